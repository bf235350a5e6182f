// SPDX-License-Identifier: MIT
// The match menu's dialogs on the test canvas, on the virtual clock: the settings' toggles and share, the
// issue form's drop-down and its uploads, the remove-player rows, the menu's exit by table type.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/dialogs/ConfirmationDialogController.h"
#include "core/outbound/FileUploader.h"
#include "engine/device/GalleryPicker.h"
#include "engine/device/Share.h"
#include "engine/json/Codec.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/scene/Object.h"
#include "engine/testing/FakeGalleryPicker.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingShare.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/LBaseGameController.h"
#include "match/board/BoardBuilder.h"
#include "match/menu/GameMenuController.h"
#include "match/menu/GameSettingsDialogController.h"
#include "match/menu/HelpDialogController.h"
#include "match/menu/RemovePlayerDialogController.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/SeatBuilder.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using engine::audio::SilentAudio;

// Fixture for the settings dialog. Its lists of four statuses share one order, music, sound,
// vibration, chat, so that shown, stored and expected values can be compared directly.
class SettingsDialogTest : public CoreUiTest {
 protected:
  // The cache path, the share and the reachability probe are process-wide, so whatever a test
  // replaced is put back here, even after a failed assertion.
  ~SettingsDialogTest() override {
    ApplicationManager::CachePath = cachePath_;
    engine::device::Share::Reset();
    engine::net::Reachability::SetProbe(nullptr);
  }

  // The record keeps growing during a test, so callers take a count before an action and compare
  // the difference.
  long Music(SilentAudio::Action action) const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [&](const auto& entry) {
      return entry.action == action && entry.clip == "BackgroundMusic";
    });
  }

  // The half second lets the dialog finish opening before its toggles are read or tapped.
  void Open() {
    dialog->InitDialog();
    harness.Seconds(0.5);
  }

  std::vector<bool> Shown() const {
    return {IsOn(dialog->ToggleBackgroundSound), IsOn(dialog->ToggleSound), IsOn(dialog->ToggleVibration),
            IsOn(dialog->ToggleGameChat)};
  }
  static std::vector<bool> Stored() {
    return {PreferenceManager::GetBackgroundAudioStatus(), PreferenceManager::GetAudioStatus(),
            PreferenceManager::GetVibrationStatus(), PreferenceManager::GetChatStatus()};
  }
  // Expects exactly four entries; the indexes are not checked.
  static void Store(const std::vector<bool>& statuses) {
    PreferenceManager::SetBackgroundAudioStatus(statuses[0] ? 1 : 0);
    PreferenceManager::SetAudioStatus(statuses[1] ? 1 : 0);
    PreferenceManager::SetVibrationStatus(statuses[2] ? 1 : 0);
    PreferenceManager::SetChatStatus(statuses[3] ? 1 : 0);
  }

  // A pointer and not a reference, because the music test points it at a new dialog on each screen
  // it loads.
  GameSettingsDialogController* dialog = &BuildGameSettingsDialog(canvas);
  // Copied while the fixture is built, before a test body can change the path, so the destructor
  // has the original value.
  const std::string cachePath_ = ApplicationManager::CachePath;
};

// Each opening shows what is stored without a click or a store; each tap clicks once and stores the flip.
TEST_F(SettingsDialogTest, TogglesShowTheStoredStatusesAndStoreEachTap) {
  // The two alternating cases would expose neighbouring toggles wired to each other's setting,
  // which all-on and all-off cannot.
  const std::vector<std::vector<bool>> cases = {{true, true, true, true},
                                                {false, true, false, true},
                                                {true, false, true, false},
                                                {false, false, false, false}};
  const std::vector<std::string> rows = {"Music", "Sound", "Vibration", "Chat"};
  for (const std::vector<bool>& stored : cases) {
    SCOPED_TRACE(testing::Message() << stored[0] << stored[1] << stored[2] << stored[3]);
    Store(stored);
    const long clicks = Clicks();
    Open();
    EXPECT_EQ(Shown(), stored);
    EXPECT_EQ(Stored(), stored) << "setting the toggles stores nothing";
    EXPECT_EQ(Clicks(), clicks);
    // Flips add up from row to row, so each comparison also proves that the tap left the other
    // three settings alone.
    std::vector<bool> expected = stored;
    // Whether a tap is heard depends on the sound setting at that moment. Starting with all on,
    // Music and Sound click, then the sound is off and Vibration and Chat are silent: two clicks.
    // Starting with all off, the first two are silent and the last two click.
    long expectedClicks = clicks;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      // The click comes first, so it sounds while the sound setting is still on.
      expectedClicks += PreferenceManager::GetAudioStatus() ? 1 : 0;
      harness.Tap("Canvas/GameSettingsDialog/MainPanel/" + rows[k] + "/Toggle");
      expected[k] = !expected[k];
      EXPECT_EQ(Stored(), expected) << rows[k];
      EXPECT_EQ(Clicks(), expectedClicks) << rows[k];
    }
    harness.Tap("Canvas/GameSettingsDialog/MainPanel/BtnClose");
    // The dialog needs this time to hide; the next case opens the same one again.
    harness.Seconds(0.5);
    EXPECT_FALSE(dialog->Owner().ActiveSelf());
  }
}

// Outside the match the music toggle starts and stops the music; inside "_Game" it only stores.
TEST_F(SettingsDialogTest, TheMusicToggleOnlyStoresInsideTheMatch) {
  for (const std::string screen : {"_Lobby", "_Game"}) {
    SCOPED_TRACE(screen);
    // The builder runs when the screen loads and redirects the fixture's pointer, so Open and the
    // taps below work on the dialog of the current screen.
    harness.App().RegisterScreen(screen, [this](engine::App&) {
      engine::ui::RectTransform& root = engine::ui::CreateUiObject("Canvas");
      root.Owner().AddComponent<engine::ui::Canvas>();
      dialog = &BuildGameSettingsDialog(root);
    });
    harness.LoadScreen(screen);
    // Music starts off, so the first tap turns it on and the second turns it off: one Play and one
    // Stop in "_Lobby", none in "_Game".
    Store({false, true, true, true});
    Open();
    // Counted after the opening, so that sounds from loading the screen or showing the dialog do
    // not enter the differences.
    const long played = Music(SilentAudio::Action::Play);
    const long stopped = Music(SilentAudio::Action::Stop);
    harness.Tap("Canvas/GameSettingsDialog/MainPanel/Music/Toggle");
    EXPECT_TRUE(PreferenceManager::GetBackgroundAudioStatus());
    harness.Tap("Canvas/GameSettingsDialog/MainPanel/Music/Toggle");
    EXPECT_FALSE(PreferenceManager::GetBackgroundAudioStatus());
    const bool outside = screen != "_Game";
    EXPECT_EQ(Music(SilentAudio::Action::Play) - played, outside ? 1 : 0);
    EXPECT_EQ(Music(SilentAudio::Action::Stop) - stopped, outside ? 1 : 0);
  }
}

// The share sends the game's icon as "capture.png" with the invitation; without the network nothing.
TEST_F(SettingsDialogTest, ShareSendsTheIconWithTheReferralCode) {
  // Install takes ownership of the recorder and hands back a reference, which stays usable until
  // the fixture resets the share.
  auto& share = engine::device::Share::Install(std::make_unique<engine::testing::RecordingShare>());
  // Sends the written picture to the test's temporary folder, where the attachment is looked up
  // below.
  ApplicationManager::CachePath = folder_.Path().string();
  // The brand name is expected in the subject; the body of the message has its own fixed wording.
  PreferenceManager::SetContactUsData(R"({"BrandName": "Pelmora"})");
  UserProfileModel profile;
  profile.RefferCode = "DEMO1001";
  PreferenceManager::SetUserProfile(engine::json::Write(profile));
  dialog->InviteDownloadURL = "http://get.example/ludo";
  Open();

  // A probe that answers false stands for a lost network; the tap must then leave the recorder
  // empty.
  engine::net::Reachability::SetProbe([] { return false; });
  harness.Tap("Canvas/GameSettingsDialog/MainPanel/BtnShare");
  EXPECT_TRUE(share.Shared().empty());

  // Clearing the probe lifts the simulated outage, so the same button now has to share exactly
  // once.
  engine::net::Reachability::SetProbe(nullptr);
  harness.Tap("Canvas/GameSettingsDialog/MainPanel/BtnShare");
  // An ASSERT, because the next line indexes the list and must not run on an empty one.
  ASSERT_EQ(share.Shared().size(), 1u);
  const engine::device::ShareContent& sent = share.Shared()[0];
  EXPECT_EQ(sent.subject, "Let's Play Pelmora");
  EXPECT_EQ(sent.text,
            "I am Playing Ludo Korvanta! This game is awesome! You should try it!\nDownload The App and Get "
            "Signup Bonus 10 Rs.\nReferral code is :DEMO1001\nInstall Now :-http://get.example/ludo");
  EXPECT_EQ(sent.attachment, folder_.Path() / "capture.png");
  // The first four bytes of the PNG signature show that real image data was written, not just a
  // file with the right name.
  EXPECT_EQ(engine::testing::ReadFile(sent.attachment).substr(0, 4), "\x89PNG");
}

// Before the cache folder is known the picture has nowhere to go: nothing is written or shared.
TEST_F(SettingsDialogTest, ShareWithoutTheCacheFolderWritesNothing) {
  auto& share = engine::device::Share::Install(std::make_unique<engine::testing::RecordingShare>());
  ApplicationManager::CachePath.clear();
  // Has to exist before the tap, since the warning is logged during it.
  engine::testing::LogCapture log;
  Open();
  harness.Tap("Canvas/GameSettingsDialog/MainPanel/BtnShare");
  EXPECT_TRUE(share.Shared().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no cache folder"));
}

// Fixture for the issue form, with the gallery and the network replaced by fakes. Members are
// built in the order they are declared: picture path, picker, transport, uploader, dialog. The
// constructor body then writes the picture and the profile and sets the reply.
class HelpDialogTest : public CoreUiTest {
 protected:
  static constexpr std::string_view kUploadUrl = "http://upload.test/upload";

  HelpDialogTest() {
    // The upload reads real bytes from disk, so the file must exist before a test submits the
    // form.
    engine::testing::WriteFile(picture, "the picture's bytes");
    UserProfileModel profile;
    // This id is expected again as the "userid" field of the uploads.
    profile.UserId = "1001";
    PreferenceManager::SetUserProfile(engine::json::Write(profile));
    http.ReplyTo(std::string(kUploadUrl), engine::testing::FakeHttpTransport::Bytes("{}"));
  }
  // Both fakes are installed globally; resetting them keeps them out of later tests.
  ~HelpDialogTest() override {
    engine::device::GalleryPicker::Reset();
    engine::net::Http::Reset();
  }

  void Open() {
    // The id given here comes back as the "gameid" field of an upload.
    dialog.InitDialog("HAND-7");
    harness.Seconds(0.5);
  }

  std::vector<std::string> Options() const {
    std::vector<std::string> texts;
    for (const auto& option : dialog.DropdownIssueCategory.Get()->options) {
      texts.push_back(option.text);
    }
    return texts;
  }

  // The text fields of each upload, by name ("file" is the empty field after the file part).
  std::vector<std::map<std::string, std::string>> Uploads() const {
    std::vector<std::map<std::string, std::string>> uploads;
    for (const engine::net::HttpRequest& request : http.Requests()) {
      // The transport records requests to other addresses too, and those must not count as
      // uploads.
      if (request.url != kUploadUrl) {
        continue;
      }
      std::map<std::string, std::string> fields;
      for (const engine::net::HttpFormPart& part : request.parts) {
        // The file part and an empty text field are both called "file". Adding the file name gives
        // the keys "file:shot.png" and "file"; without it the later part would overwrite the
        // earlier one in the map.
        fields[part.name + (part.fileName.empty() ? "" : ":" + part.fileName)] = part.data;
      }
      uploads.push_back(fields);
    }
    return uploads;
  }

  // Must stay above the picker, whose initializer uses this path.
  const std::filesystem::path picture = folder_.Path() / "shot.png";
  engine::testing::FakeGalleryPicker& picker = engine::device::GalleryPicker::Install(
      std::make_unique<engine::testing::FakeGalleryPicker>(picture.string()));
  engine::testing::FakeHttpTransport& http =
      engine::net::Http::Install(std::make_unique<engine::testing::FakeHttpTransport>());
  // Built in place by a lambda because the object needs its uploader attached before the dialog is
  // constructed. The uploader sits on its own object, not on the dialog.
  engine::Object& channels = []() -> engine::Object& {
    engine::Object& object = engine::Object::Create("OutboundChannels");
    object.AddComponent<FileUploader>(std::string(kUploadUrl));
    return object;
  }();
  HelpDialogController& dialog = BuildHelpDialog(canvas);
};

const std::string kForm = "Canvas/HelpDialog/MainPanel/";

TEST_F(HelpDialogTest, EachOpeningRefillsTheCategoriesInOrder) {
  const std::vector<std::string> categories = {"Select your issue", "1. Game is slow.",
                                               "2. Game stucked in middle.", "3. Not able to play."};
  // Three rounds on one dialog: if an opening appended to the options instead of replacing them,
  // the second would list eight entries, not four.
  for (int opening = 0; opening < 3; ++opening) {
    Open();
    EXPECT_EQ(Options(), categories) << "opening " << opening;
    EXPECT_EQ(harness.TextOf(kForm + "Category/Dropdown"), "Select your issue");
    dialog.HideDialog();
    harness.Seconds(0.5);
    EXPECT_FALSE(dialog.Owner().ActiveSelf());
  }
}

// One scenario for the form. The category is an index into the drop-down, uploads is the number of
// new requests expected, and issue is the text that the chosen category must send, left empty
// where nothing is uploaded.
struct SubmitCase {
  const char* name;
  int openings;
  std::string email;
  bool attach;
  int category;
  int submits;
  std::size_t uploads;
  std::string issue;
};

// One upload per submit with a typed e-mail (valid or not) and a picked file, however often the form was
// opened; nothing without an e-mail or without a file.
TEST_F(HelpDialogTest, EachSubmitWithAnEmailUploadsOnce) {
  const std::vector<SubmitCase> cases = {
      {"opened three times", 3, "asha@example.in", true, 0, 1, 1, "Select your issue"},
      {"no e-mail", 1, "", true, 1, 1, 0, ""},
      {"an address that is no e-mail", 1, "asha", true, 2, 1, 1, "2. Game stucked in middle."},
      {"two submits", 1, "asha@example.in", true, 3, 2, 2, "3. Not able to play."},
      {"no file", 1, "asha@example.in", false, 1, 1, 0, ""},
  };
  for (const SubmitCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Requests pile up over all cases, so the check further down uses the growth since this point.
    const std::size_t before = Uploads().size();
    // The dialog is shared by the cases; without this, a file picked earlier would still be
    // attached in the "no file" case.
    dialog.filePath.clear();
    // Repeated openings without closing in between: a submit handler added per opening would turn
    // one tap into three uploads.
    for (int opening = 0; opening < test.openings; ++opening) {
      Open();
    }
    if (!test.email.empty()) {
      harness.Type(kForm + "Email/InputFieldEmail", test.email);
    } else {
      // Overwrites the address typed in the case before, so the field is really empty.
      dialog.InputFieldEmail.Get()->SetText("");
    }
    harness.Type(kForm + "Issue/InputFieldIssue", "Dice froze");
    // Set after the opening, because opening refills the drop-down and this value indexes the new
    // options.
    dialog.DropdownIssueCategory.Get()->SetValue(test.category);
    if (test.attach) {
      harness.Tap(kForm + "BtnAttachFile");
      // The button's own label shows the picked path, which proves that the picker's answer
      // reached the form.
      EXPECT_EQ(harness.TextOf(kForm + "BtnAttachFile"), picture.string());
    }
    for (int submit = 0; submit < test.submits; ++submit) {
      harness.Tap(kForm + "BtnSubmit");
    }
    // Gives the submitted requests frames to run before they are counted.
    harness.Frames(2);
    const std::vector<std::map<std::string, std::string>> uploads = Uploads();
    ASSERT_EQ(uploads.size() - before, test.uploads);
    EXPECT_TRUE(dialog.Owner().ActiveSelf()) << "the form stays open";
    if (test.uploads == 0) {
      continue;
    }
    // The whole map is compared, so an extra field fails the test just as a missing one does.
    EXPECT_EQ(uploads.back(), (std::map<std::string, std::string>{{"file:shot.png", "the picture's bytes"},
                                                                  {"file", ""},
                                                                  {"email", test.email},
                                                                  {"userid", "1001"},
                                                                  {"gameid", "HAND-7"},
                                                                  {"issue", test.issue},
                                                                  {"description", "Dice froze"}}));
  }
  // Four of the five cases attach a file, one tap each. The case with three openings still shows
  // the gallery once, so its handler does not pile up either.
  EXPECT_EQ(picker.Shows().size(), 4u);
  EXPECT_EQ(picker.Shows()[0].title, "Select Image");
}

class RemovePlayerDialogTest : public CoreUiTest {
 protected:
  // The position is both the seat's place and the index of its pawns on the board, so it must lie
  // within the board's pawns.
  LPlayerController& Seat(int position, const std::string& name, const std::string& userId) {
    LPlayerController& seat =
        BuildSeat(canvas, "Seat" + std::to_string(position), board.pawns[static_cast<std::size_t>(position)]);
    seat.SetPosition(position);
    seat.SetName(name);
    seat.SetUserId(userId);
    return seat;
  }

  // Comes from the same canvas as the seats and has to outlive them, since each seat is built with
  // a reference into its pawns.
  board::Board board = board::BuildBoard(canvas);
  RemovePlayerDialogController& dialog = BuildRemovePlayerDialog(canvas);
};

// Nothing marks a seat as playing, so the rows of the seats show blank and cannot be tapped; a seat that
// were playing would show its name, and its row would pass its own user id.
TEST_F(RemovePlayerDialogTest, RowsOfSeatsThatAreNotPlayingStayBlankAndDisabled) {
  LPlayerController& red = Seat(0, "Asha", "2002");
  LPlayerController& yellow = Seat(2, "Ravi", "3003");
  std::vector<std::string> removed;
  // Run twice in this test. Both runs append to the same list, so a callback left over from the
  // first would show up as a second entry.
  const auto init = [&] {
    dialog.Init({&red, &yellow}, [&](std::string userId) { removed.push_back(std::move(userId)); });
    harness.Seconds(0.5);
  };
  init();
  const std::string rows = "Canvas/RemovePlayerDialog/MainPanel/Player";
  // Rows follow the seat's position, not its place in the list passed in: seats 0 and 2 light up
  // rows 0 and 2, while 1 and 3 stay hidden.
  const std::vector<bool> shown = {true, false, true, false};
  for (std::size_t k = 0; k < shown.size(); ++k) {
    EXPECT_EQ(harness.IsActive(rows + std::to_string(k)), shown[k]) << k;
  }
  EXPECT_EQ(harness.TextOf(rows + "0/TxtName"), "");
  EXPECT_EQ(harness.TextOf(rows + "2/TxtName"), "");
  // TryTap returns a value when the tap is refused, so having one is the expected result here.
  EXPECT_TRUE(harness.TryTap(rows + "2/BtnRemovePlayer").has_value()) << "not interactable";

  // The rows are filled in by Init, so the changed state is checked after initializing again; the
  // other seat stays blank.
  yellow.SetIsPlaying(true);
  init();
  EXPECT_EQ(harness.TextOf(rows + "2/TxtName"), "Ravi");
  EXPECT_EQ(harness.TextOf(rows + "0/TxtName"), "");
  const long clicks = Clicks();
  harness.Tap(rows + "2/BtnRemovePlayer");
  // Exactly one id, that of yellow: row 2 is tied to its own seat, and the second Init did not
  // double the handler.
  EXPECT_EQ(removed, (std::vector<std::string>{"3003"}));
  EXPECT_EQ(Clicks(), clicks + 1);
}

// A match controller that only counts its leaves.
class LeaveCounter final : public LBaseGameController {
 public:
  void LeavePlayerResponse() override { ++leaves; }
  // Never reset by the class itself; the test sets it to zero before each game type.
  int leaves = 0;
};

// Fixture for the match menu: a counting match controller stands in for the real game, and the
// shared dialogs provide the confirmation.
class GameMenuTest : public CoreUiTest {
 protected:
  // The shared dialogs must be there before the test body, which reaches the confirmation through
  // the ApplicationDialogManager instance.
  GameMenuTest() {
    BuildSharedDialogs();
    harness.Frames(1);
  }

  // Created before the menu, so a match controller already exists when the menu is built.
  LeaveCounter& match = engine::Object::Create("Match").AddComponent<LeaveCounter>();
  GameMenuController& menu = BuildGameMenu(canvas);
};

// Local games leave at once; the others ask "Exit to Lobby" first, and "No" leaves nothing.
TEST_F(GameMenuTest, ExitLeavesLocalGamesAtOnceAndAsksForTheOthers) {
  ConfirmationDialogController& confirm = *ApplicationDialogManager::Instance.Get()->ConfirmationDialog.Get();
  // The flag tells whether the type asks first. It decides both checks below: an asking type opens
  // the dialog and leaves 0 times, the others leave once and keep it closed.
  const std::vector<std::pair<GameType, bool>> cases = {{GameType::LOCAL, false},
                                                        {GameType::COMPUTER, false},
                                                        {GameType::ONLINE, true},
                                                        {GameType::PRIVATE, true}};
  for (const auto& [type, asks] : cases) {
    SCOPED_TRACE(testing::Message() << engine::json::EnumName(type).value_or("?"));
    match.leaves = 0;
    menu.Show(type);
    harness.Frames(1);
    // Taken after the menu is shown, so the difference covers the exit button alone.
    const long clicks = Clicks();
    harness.Tap("Canvas/GameMenu/MainPanel/BtnExit");
    harness.Seconds(0.5);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(menu.Owner().ActiveSelf()) << "every button hides the menu";
    EXPECT_EQ(match.leaves, asks ? 0 : 1);
    EXPECT_EQ(confirm.Owner().ActiveSelf(), asks);
    if (asks) {
      EXPECT_EQ(harness.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtTitle"), "Exit to Lobby");
      EXPECT_EQ(harness.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtMessage"),
                "Are you sure you want to leave the game?");
      // Raises the button's event directly instead of tapping it, so this step does not depend on
      // the button's place on the canvas.
      confirm.BtnCancel.Get()->onClick.Raise();
      harness.Seconds(0.5);
      // Checked a second time, after the answer: the first check shows that asking does not leave,
      // this one that "No" does not either.
      EXPECT_EQ(match.leaves, 0);
    }
  }
}

}  // namespace
}  // namespace ludo
