// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/base/Culture.h"
#include "engine/base/Random.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Reachability.h"
#include "engine/testing/EventRecorder.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/core/ApplicationManagerFixture.h"

namespace ludo {
namespace {

using engine::testing::EventRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exercises ApplicationManager from two sides: static helpers called with no screen loaded, and
// behaviour that needs the manager alive on a screen. The tests on this fixture have storage in a
// temporary folder and call StartOnSplash when they need the manager itself. Event recorders count
// from the moment they are attached, so where they stand in a test matters. Much of the state is
// static and outlives a test; what the fixture does not put back, such as the picture address or
// the random source, the test resets itself.
class ApplicationManagerTest : public testing::ApplicationManagerFixture {};

TEST(ApplicationManagerValidators, EachPatternAcceptsAndRejects) {
  // Passwords need both a letter and a digit and have a length range: 8 and 14 characters pass,
  // while 6 and 15 fail.
  const struct {
    bool (*validator)(std::string_view);
    const char* text;
    bool valid;
  } cases[] = {
      {ApplicationManager::IsValidEmail, "player.one@example.com", true},
      {ApplicationManager::IsValidEmail, "Player_1-x@Mail.Example.IN", true},
      {ApplicationManager::IsValidEmail, "user@[10.0.0.1]", true},
      {ApplicationManager::IsValidEmail, "user@10.0.0.1", true},
      {ApplicationManager::IsValidEmail, "plainaddress", false},
      {ApplicationManager::IsValidEmail, "user@example", false},
      {ApplicationManager::IsValidEmail, "user@example.technology", false},
      {ApplicationManager::IsValidEmail, "two@@example.com", false},
      {ApplicationManager::IsValidEmail, "a b@example.com", false},
      {ApplicationManager::IsValidEmail, "", false},
      {ApplicationManager::IsValidUpi, "player@okbank", true},
      {ApplicationManager::IsValidUpi, "98765.43210@upi", true},
      {ApplicationManager::IsValidUpi, "player.okbank", false},
      {ApplicationManager::IsValidUpi, "player@", false},
      {ApplicationManager::IsValidUpi, "pla yer@bank", false},
      {ApplicationManager::IsValidPanNo, "ABCDE1234F", true},
      {ApplicationManager::IsValidPanNo, "abcde1234f", true},
      {ApplicationManager::IsValidPanNo, "my pan is ABCDE1234F, thanks", false},
      {ApplicationManager::IsValidPanNo, "XXABCDE1234FYY99", false},
      {ApplicationManager::IsValidPanNo, "ABCDE1234F ", false},
      {ApplicationManager::IsValidPanNo, "ABCDE\u0661234F", false},
      {ApplicationManager::IsValidPanNo, "ABCD1234F", false},
      {ApplicationManager::IsValidPanNo, "ABCDE12345", false},
      {ApplicationManager::IsValidPassword, "abcd1234", true},
      {ApplicationManager::IsValidPassword, "A1bcdefghijklm", true},
      {ApplicationManager::IsValidPassword, "abc123", false},
      {ApplicationManager::IsValidPassword, "abcdefghij", false},
      {ApplicationManager::IsValidPassword, "1234567890", false},
      {ApplicationManager::IsValidPassword, "a1bcdefghijklmn", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.validator(c.text), c.valid) << c.text;
  }
}

TEST(ApplicationManagerPaths, PicturePathsAndFileNames) {
  // A static setting, used only when the name is empty; it is cleared after the loop so that later
  // tests do not see it.
  Base::PROFILE_PIC_URL = "http://127.0.0.1/pics/";
  // A name wins over the picture address and is cut at its first dot, so "avatar.v2.png" becomes
  // "avatar". With both empty only the folder is left.
  const struct {
    const char* name;
    const char* picUrl;
    const char* path;
  } pictures[] = {
      {"avatar_3.png", "", "default/User/avatar_3"},
      {"avatar.v2.png", "ignored.png", "default/User/avatar"},
      {"avatar_3", "", "default/User/avatar_3"},
      {"", "u/17.jpg", "http://127.0.0.1/pics/u/17.jpg"},
      {"", "", "default/User/"},
  };
  for (const auto& c : pictures) {
    EXPECT_EQ(ApplicationManager::GetDefaultUserImagePath(c.name, c.picUrl), c.path) << c.name << c.picUrl;
  }
  Base::PROFILE_PIC_URL.clear();

  // The name is what follows the last slash, so a link ending in a slash gives an empty one.
  const struct {
    const char* link;
    const char* name;
  } links[] = {
      {"http://127.0.0.1/a/b/banner.png", "banner.png"},
      {"banner.png", "banner.png"},
      {"http://127.0.0.1/a/", ""},
      {"", ""},
  };
  for (const auto& c : links) {
    EXPECT_EQ(ApplicationManager::GetFileName(c.link), c.name) << c.link;
  }
}

TEST_F(ApplicationManagerTest, ChatFilesStayInTheirFolderUnderSafeNames) {
  const std::string folder = (folder_.Path() / "cache" / "ChatData").string();
  const std::string longName(300, 'z');
  // Slashes become underscores and leading dots go, so "../../etc/passwd" ends as
  // "_.._etc_passwd". An empty name becomes "_", and 300 letters are cut to 100 before the
  // extension is added.
  const struct {
    std::string table;
    std::string file;
  } cases[] = {
      {"CLASSIC_ONLINE_10", "CLASSIC_ONLINE_10.txt"},
      {"../../etc/passwd", "_.._etc_passwd.txt"},
      {"a/b", "a_b.txt"},
      {"", "_.txt"},
      {longName, std::string(100, 'z') + ".txt"},
  };
  for (const auto& c : cases) {
    const std::string path = ApplicationManager::GetChatDirectoryPath(c.table);
    EXPECT_EQ(path, folder + "/" + c.file) << c.table;
    // Asking for the path also creates the file; nothing else in this loop does.
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
  }
  EXPECT_EQ(ApplicationManager::GetChatFiles().size(), 5u);
  // Taken literally, "../../etc" from cache/ChatData would land here, two levels up.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "etc"));

  // An existing file keeps what was written to it.
  engine::testing::WriteFile(folder + "/a_b.txt", "hello");
  ApplicationManager::InitChatDirecotry("a/b");
  EXPECT_EQ(engine::testing::ReadFile(folder + "/a_b.txt"), "hello");
}

TEST_F(ApplicationManagerTest, ClearingChatFilesKeepsTheOnesAsked) {
  EXPECT_THAT(ApplicationManager::GetChatFiles(), IsEmpty());
  // The lobby match ignores case and looks anywhere in the name, so both "Lobby_1" and
  // "club_LOBBY" go.
  for (const char* table : {"Lobby_1", "club_LOBBY", "club_7", "club_8", "game"}) {
    ApplicationManager::InitChatDirecotry(table);
  }
  ApplicationManager::ClearLobbyChatData();
  const std::string folder = (folder_.Path() / "cache" / "ChatData").string() + "/";
  // ElementsAre also checks the order, so the files have to come back sorted by name.
  EXPECT_THAT(ApplicationManager::GetChatFiles(),
              ElementsAre(folder + "club_7.txt", folder + "club_8.txt", folder + "game.txt"));
  // The list names the files to keep, with their extension; club_7.txt is not on it and goes.
  ApplicationManager::ClearClubChatData({"club_8.txt", "game.txt"});
  EXPECT_THAT(ApplicationManager::GetChatFiles(), ElementsAre(folder + "club_8.txt", folder + "game.txt"));
}

TEST_F(ApplicationManagerTest, BecomingActiveKeepsTheManagerAndClearsLobbyChats) {
  // Written before the manager exists, so that its start has a lobby file to clear and another to
  // leave.
  ApplicationManager::InitChatDirecotry("lobby_chat");
  ApplicationManager::InitChatDirecotry("club_1");
  StartOnSplash();
  EXPECT_EQ(ApplicationManager::GetChatFiles().size(), 1u);
  EXPECT_EQ(ApplicationManager::CachePath, (folder_.Path() / "cache").string() + "/Resources/Cache/");
  EXPECT_TRUE(std::filesystem::is_directory(ApplicationManager::CachePath));

  // A screen change removes the old screen's objects, and the manager has to outlive it.
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_NE(ApplicationManager::Instance.Get(), nullptr);
  EXPECT_NE(harness_.Find("ApplicationManager"), nullptr);

  engine::testing::WriteFile(ApplicationManager::CachePath + "banner.png", "x");
  engine::testing::WriteFile(ApplicationManager::CachePath + "icon.png", "y");
  ApplicationManager::DeleteCache();
  // is_empty throws when the path does not exist, so this also shows that the folder itself stays.
  EXPECT_TRUE(std::filesystem::is_empty(ApplicationManager::CachePath));
}

TEST_F(ApplicationManagerTest, OfflineModeBlocksTheReturnToTheForeground) {
  StartOnSplash();
  EventRecorder<> forground(ApplicationManager::OnApplicationForground);
  EventRecorder<bool> offline(ApplicationManager::OfflineModeChanged);

  // Pausing and resuming counts as one return to the foreground, so the event comes once per pair.
  harness_.App().SetPaused(true);
  harness_.App().SetPaused(false);
  EXPECT_EQ(forground.Count(), 1u);

  ApplicationManager::SetOfflineMode(true);
  EXPECT_TRUE(ApplicationManager::IsOfflineMode());
  harness_.App().SetPaused(true);
  harness_.App().SetPaused(false);
  EXPECT_EQ(forground.Count(), 1u);

  // SetOnlineMode does not tell the hub client; SetOfflineMode always does.
  ApplicationManager::SetOnlineMode();
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
  harness_.App().SetPaused(true);
  harness_.App().SetPaused(false);
  EXPECT_EQ(forground.Count(), 2u);
  // The mode is already online here, yet the event is still raised; the recorded true and false
  // also show that SetOnlineMode raised nothing.
  ApplicationManager::SetOfflineMode(false);
  EXPECT_EQ(offline.Calls(), (std::vector<std::tuple<bool>>{{true}, {false}}));
}

TEST_F(ApplicationManagerTest, SceneChangesCarryTheScaleOnceOneIsStored) {
  StartOnSplash();
  EventRecorder<float> scenes(ApplicationManager::OnSceneChanged);

  harness_.LoadScreen(Constant::SCENE_LOBBY);
  // With no ratio stored there is no scale to send, so the change of screen stays silent.
  EXPECT_EQ(scenes.Count(), 0u);

  // The start-up check's reply stores the ratio.
  PreferenceManager::SetScaleRatio(0.9f);
  // This event makes the manager read the stored ratio and raise OnSceneChanged at once, without a
  // change of screen.
  ApplicationManager::ScaleRatioStored.Raise();
  ASSERT_EQ(scenes.Count(), 1u);
  EXPECT_FLOAT_EQ(std::get<0>(scenes.Last()), 0.9f);

  harness_.LoadScreen(Constant::SCENE_GAME);
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  // One from the stored ratio and one for each of the two screens.
  EXPECT_EQ(scenes.Count(), 3u);
  EXPECT_FLOAT_EQ(std::get<0>(scenes.Last()), 0.9f);

  // Only the scale-ratio event replaces a known scale.
  PreferenceManager::SetScaleRatio(0.5f);
  harness_.LoadScreen(Constant::SCENE_GAME);
  // The manager sends the copy it holds, so 0.5 in the preferences changes nothing until
  // ScaleRatioStored is raised.
  EXPECT_FLOAT_EQ(std::get<0>(scenes.Last()), 0.9f);
}

TEST_F(ApplicationManagerTest, AScaleStoredByAnEarlierRunIsReadAtTheFirstScreenChange) {
  PreferenceManager::SetScaleRatio(0.75f);
  EventRecorder<float> scenes(ApplicationManager::OnSceneChanged);
  ApplicationManager& manager = StartOnSplash();
  // "_Splash" itself raises nothing.
  EXPECT_EQ(scenes.Count(), 0u);
  // Zero means that no scale has been read yet, although 0.75 is already stored.
  EXPECT_EQ(manager.scaleFactor, 0);
  harness_.LoadScreen(Constant::SCENE_LOGIN);
  ASSERT_EQ(scenes.Count(), 1u);
  EXPECT_FLOAT_EQ(std::get<0>(scenes.Last()), 0.75f);

  // Deactivated, the manager no longer answers.
  manager.Owner().SetActive(false);
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  ApplicationManager::ScaleRatioStored.Raise();
  EXPECT_EQ(scenes.Count(), 1u);
}

TEST_F(ApplicationManagerTest, ServicesAndTheirHooks) {
  StartOnSplash();
  EXPECT_TRUE(std::regex_match(ApplicationManager::GetAppVersion(), std::regex(R"(Version \d+\.\d+\.\d+)")));
  EXPECT_EQ(ApplicationManager::GetAppVersion(true), ApplicationManager::GetAppVersion());
  // Ties this test to a Linux build.
  EXPECT_EQ(ApplicationManager::GetDeviceType(), "Linux");
  EXPECT_EQ(ApplicationManager::GetDeviceId().size(), 32u);

  EXPECT_TRUE(ApplicationManager::GetInternetStatus());
  engine::net::Reachability::SetProbe([] { return false; });
  EXPECT_FALSE(ApplicationManager::GetInternetStatus());
  // Takes the fake probe away, or later tests would find the network down.
  engine::net::Reachability::SetProbe(nullptr);

  std::vector<std::string> marquee;
  // With no listener the text is dropped and not kept for later, so only "Big win!" arrives below.
  ApplicationManager::ShowMarquee("nobody listens");
  ApplicationManager::onShowMarquee = [&marquee](std::string_view text) { marquee.emplace_back(text); };
  ApplicationManager::ShowMarquee("Big win!");
  EXPECT_THAT(marquee, ElementsAre("Big win!"));

  engine::testing::LogCapture log;
  ApplicationManager::Vibrate();
  // Vibration stays off until the setting has been stored as enabled.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Vibrate"));
  PreferenceManager::SetVibrationStatus(static_cast<int>(EnableStatus::ENABLE));
  ApplicationManager::Vibrate();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibrate"));

  ApplicationManager::Logout();
  // The login screen is checked only after a frame has run.
  harness_.Frames(1);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOGIN);
}

TEST_F(ApplicationManagerTest, LikeAppOpensTheSocialPage) {
  auto& opener = engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  // No contact data is stored yet, so this call opens nothing and the recorder holds a single
  // address at the end.
  ApplicationManager::LikeApp();
  PreferenceManager::SetContactUsData(R"({"Facebook": "https://www.example.com/pelmora"})");
  ApplicationManager::LikeApp();
  EXPECT_THAT(opener.Opened(), ElementsAre("https://www.example.com/pelmora"));
  engine::device::UrlOpener::Reset();
}

// Counts its runs; stays until it is stopped.
struct PeerProbe {
  int started = 0;
  int finished = 0;
  std::vector<bool> logouts;
};

// The probe is passed by pointer because a coroutine copies its parameters; it has to outlive the
// routine. A run that is stopped during the one-second wait raises started but not finished.
engine::Routine PeerUpdate(PeerProbe* probe, bool IsLogout, float delayTime) {
  ++probe->started;
  probe->logouts.push_back(IsLogout);
  // The hook is expected to get 0 although the test gives UpdatePeer a delay of 5.
  EXPECT_EQ(delayTime, 0);
  co_await engine::Seconds(1);
  ++probe->finished;
}

TEST_F(ApplicationManagerTest, UpdatePeerRestartsTheServerLinksRoutine) {
  ApplicationManager& manager = StartOnSplash();
  // No hook is set yet, so this call must do nothing.
  manager.UpdatePeer();
  PeerProbe probe;
  ApplicationManager::onUpdateUserPeer = [&probe](bool IsLogout, float delayTime) {
    return PeerUpdate(&probe, IsLogout, delayTime);
  };
  manager.UpdatePeer(false, 5);
  // Stops the first routine during its wait and starts another, hence two starts, one finish and
  // both logout values recorded.
  manager.UpdatePeer(true, 5);
  harness_.Seconds(2);
  EXPECT_EQ(probe.started, 2);
  EXPECT_EQ(probe.finished, 1);
  EXPECT_THAT(probe.logouts, ElementsAre(false, true));
}

TEST(ApplicationManagerText, MaskedNumbersDrawLetters) {
  // The ends of both letter ranges: 0 to 25 give a to z and 26 to 51 give A to Z, so these draws
  // spell "azAZ".
  std::vector<int> draws = {0, 25, 26, 51};
  std::size_t next = 0;
  engine::Random::SetSourceForTesting([&](int minInclusive, int maxExclusive) {
    EXPECT_EQ(minInclusive, 0);
    EXPECT_EQ(maxExclusive, 52);
    return draws[next++ % draws.size()];
  });
  EXPECT_EQ(ApplicationManager::GetNumberAsEncy(4), "azAZ");
  EXPECT_EQ(ApplicationManager::GetNumberAsEncy(0), "");
  EXPECT_EQ(ApplicationManager::GetNumberAsEncy(-3), "");
  // The fake source holds references to draws and next, so it has to go before they do; the last
  // check then uses real random numbers.
  engine::Random::SetSourceForTesting(nullptr);
  EXPECT_TRUE(std::regex_match(ApplicationManager::GetNumberAsEncy(40), std::regex("[a-zA-Z]{40}")));
}

TEST(ApplicationManagerText, TheRupeeSymbolSwitchesTheCultureForGood) {
  EXPECT_EQ(engine::Culture::FormatNumber(123456.5, 2), "123,456.50");
  // The call does more than return the symbol: it also makes en-IN the current culture, which
  // groups by two digits above the last three, so 123,456.50 becomes 1,23,456.50.
  EXPECT_EQ(ApplicationManager::GetRupeeSymbol(), "₹");
  EXPECT_EQ(engine::Culture::CurrentName(), "en-IN");
  EXPECT_EQ(engine::Culture::FormatNumber(123456.5, 2), "1,23,456.50");
  EXPECT_EQ(engine::Culture::FormatCurrency(123456.5, 2), "₹1,23,456.50");
  // The culture is process-wide and this test has no fixture to put it back.
  engine::Culture::SetCurrent("");
}

}  // namespace
}  // namespace ludo
