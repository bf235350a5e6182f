// SPDX-License-Identifier: MIT
// The program's start against the stand-in server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "engine/base/TextFile.h"
#include "engine/crypto/Crypto.h"
#include "engine/device/UpdatePackage.h"
#include "engine/json/Codec.h"
#include "engine/storage/Storage.h"
#include "net/RpcController.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

constexpr std::string_view kInfoDialog = "SharedDialogs/InfoDialog";
constexpr std::string_view kInfoButton = "SharedDialogs/InfoDialog/MainPanel/BtnAction";

class StartupTest : public ClientTest {
 protected:
  // Both parts are needed: the text alone could be left over from a notice already closed. It is
  // read only while the dialog is active.
  bool InfoDialogShows(std::string_view message) {
    return harness_.IsActive(kInfoDialog) &&
           harness_.TextOf(std::string(kInfoDialog) + "/MainPanel/TxtMessage") == message;
  }

  // A package of this application signed with the stand-in's development key, served at /files/NAME.
  std::string ServePackage(std::string_view name, bool tampered) {
    // The first parent_path drops the file name and the second climbs one folder, so root/dir/file
    // gives root, and the key is looked up from there.
    const std::filesystem::path key =
        std::filesystem::path(DefaultSettingsFile()).parent_path().parent_path() /
        "tools/standin-server/fixtures/dev-test-update-signing-key.pem";
    // An unreadable key file becomes an empty text, which gives no key, and the check below
    // reports it. That check is an EXPECT because ASSERT cannot be used in a function that returns
    // a string.
    const std::optional<engine::crypto::Bytes> privateKey =
        engine::crypto::Ed25519PrivateKeyFromPem(engine::ReadWholeFile(key.string()).value_or(""));
    EXPECT_TRUE(privateKey);
    // Version 9.9 here has to agree with the UpdatedAndroidAppVersion the tests announce along
    // with the link.
    engine::crypto::Bytes package =
        *engine::device::MakeUpdatePackage({std::string(DialogAutoUpdateController::kPackageName), "9.9"},
                                           engine::crypto::AsBytes("the new build"), *privateKey);
    // An Ed25519 signature is 64 bytes long, so five bytes before it is the "b" of "build", which
    // the flipped bit turns into "c". The length stays the same, leaving the signature as the only
    // thing that no longer fits.
    if (tampered) {
      package[package.size() - 64 - 5] ^= 0x01;  // a byte of the payload, just before the signature
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its address is handed out.
    std::ofstream(Files() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    return server_.Url("/files/" + std::string(name));
  }
};

TEST_F(StartupTest, AFreshInstallOpensTheSignInScreenAndStillAsksForTheContactData) {
  ASSERT_TRUE(StartServer());
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  EXPECT_TRUE(RunUntil([&] { return !PreferenceManager::GetContactUsData().BaseUrl.value_or("").empty(); }));
  // The contact data is asked for without a login, while no login request is sent because nothing
  // is saved.
  EXPECT_EQ(Received("getcontactusdata"), 1);
  EXPECT_EQ(Received("loginuser"), 0);
}

TEST_F(StartupTest, AFreshInstallSignsInByNumberAndOtpAndTheNextStartSignsInByItself) {
  ASSERT_TRUE(StartServer());
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  // The blanks around the number are deliberate: the saved LoginId below must come out without
  // them.
  ASSERT_TRUE(EnterMobile(" 9988776655 ")) << log_.All();
  EnterOtp(kSignInOtp);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  // The strip shows the first ten characters of the name, followed by dots.
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Player 665...");
  const std::optional<LoginReqModel> saved = PreferenceManager::GetLoginCred();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->LoginId, "9988776655");
  EXPECT_EQ(saved->Pin, kSignInOtp) << "the OTP is the account's PIN";
  EXPECT_FALSE(saved->MobNo);

  const std::string guid = engine::json::AsString(PreferenceManager::GetUserProfile()->Guid);
  // An empty guid would make the log search below meaningless, since an empty text is found at
  // position 0 of any log.
  ASSERT_FALSE(guid.empty());
  // The folders are kept so that the storage can be opened again on the same files, and the next
  // start has to find what the first one saved.
  const engine::storage::DataFolders folders = engine::storage::Storage::Folders();
  engine::storage::Storage::Open(folders);
  harness_.LoadScreen(Constant::SCENE_SPLASH);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  // One login request in total, and it belongs to the second start: signing in by number and OTP
  // does not send loginuser.
  EXPECT_EQ(Received("loginuser"), 1);
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Player 665...");
  // Leaves time for late log lines before the log is searched.
  RunFor(1);
  // The OTP, which is the PIN too, and the session id never reach the log.
  for (std::string_view secret : {kSignInOtp, std::string_view(guid)}) {
    const std::size_t at = log_.All().find(secret);
    // The message is built only when the check fails, so at is then a real position. It prints up
    // to 400 characters from 300 before the find: a secret at 1000 shows 700 to 1099.
    EXPECT_EQ(at, std::string::npos) << secret << " in: " << log_.All().substr(at < 300 ? 0 : at - 300, 400);
  }
}

TEST_F(StartupTest, ASavedLoginOpensTheLobbySignedInAndNoSecretIsLogged) {
  ASSERT_TRUE(StartServer());
  // Saved before the client starts, because the splash decides between signing in and the sign-in
  // screen by it.
  SaveLogin(kDemoMobile, kDemoPin);
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Demo Playe...");
  EXPECT_EQ(PreferenceManager::GetUserProfile()->UserId, "1001");
  EXPECT_TRUE(server_.WaitForReceived("ConnectUser"));
  EXPECT_TRUE(RunUntil([&] { return Received("currentgame") == 1; }));
  // The device information went to the back office once the login succeeded.
  EXPECT_TRUE(server_.WaitForReceived("api/update-device-info"));
  RunFor(1);
  // The PIN is searched for with its quotes, as a JSON value would show it; the bare digits could
  // also turn up inside some longer number.
  for (std::string_view secret : {std::string_view("demo-session-0001"), std::string_view("\"1234\""),
                                  std::string_view(server_.Settings().GameServerKey)}) {
    EXPECT_EQ(log_.All().find(secret), std::string::npos) << secret;
  }
}

TEST_F(StartupTest, AWrongSavedLoginOpensTheSignInScreenWithTheServersMessage) {
  ASSERT_TRUE(StartServer());
  SaveLogin(kDemoMobile, "9999");
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  EXPECT_EQ(ToastText(), "Invalid mobile number or PIN");
  // A refused login is not tried again by itself.
  EXPECT_EQ(Received("loginuser"), 1);
}

TEST_F(StartupTest, ADamagedKeyFileOpensTheSignInScreenAndTheNextSignInIsKeptForTheNextStart) {
  ASSERT_TRUE(StartServer());
  SaveLogin(kDemoMobile, kDemoPin);
  // The key file cut short, as a full disk or a crash at the wrong moment leaves it.
  const engine::storage::DataFolders folders = engine::storage::Storage::Folders();
  // Closed first, so that the key file is not cut while the storage has it in use; opening it
  // again then meets the damage.
  engine::storage::Storage::Close();
  std::filesystem::resize_file(folders.persistentData / "protected" / "storage.key", 16);
  engine::storage::Storage::Open(folders);
  // The damage must be logged as an error, and the client must still start afterwards.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "kept as")) << log_.All();
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();

  // The player signs in again, as the sign-in dialog does.
  LoginReqModel login;
  login.MobNo = std::string(kDemoMobile);
  login.Pin = std::string(kDemoPin);
  bool signedIn = false;
  // The callback is the only place that sets signedIn, so the wait below passes only if the login
  // succeeded. The credentials are saved after that, never for a login that failed.
  RpcController::Instance.Get()->LoginUser(login, [&signedIn](const UserProfileModel&) { signedIn = true; },
                                           {});
  ASSERT_TRUE(RunUntil([&signedIn] { return signedIn; })) << log_.All();
  PreferenceManager::SaveLoginCred(login);

  // The next start finds both PINs and signs in by itself.
  engine::storage::Storage::Open(folders);
  EXPECT_EQ(PreferenceManager::GetLoginCred()->Pin, kDemoPin);
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Pin, kDemoPin);
  // Earlier logins are already in the count, so the next start is measured as one more than this.
  const long logins = Received("loginuser");
  harness_.LoadScreen(Constant::SCENE_SPLASH);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(Received("loginuser"), logins + 1);
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Demo Playe...");
}

TEST_F(StartupTest, AForcefulMaintenanceNoticeStaysWhileItLastsThenTheAppConnects) {
  ASSERT_TRUE(StartServer());
  // The reply holds a notice and a newer version together, to show that the notice comes first and
  // that the version alone installs nothing.
  ASSERT_TRUE(server_.PatchAuthorize(
      {{"MaintenanceModel", {{"IsForefull", true}, {"Msg", "Back at noon"}}},
       {"ActiveAppVersion", {{"UpdatedAndroidAppVersion", "9.9"}, {"AndroidAppLink", ""}}}}));
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InfoDialogShows("Back at noon"); })) << log_.All();
  RunFor(0.5);
  harness_.Tap(std::string(kInfoButton));
  // Forceful, and this version is not above the server's: the check runs again and the notice returns.
  ASSERT_TRUE(RunUntil([&] { return Received("api/authorize") == 2 && InfoDialogShows("Back at noon"); }));
  // The notice on screen comes from the second check. This patch takes effect only with the check
  // that the next tap on the button starts, which then finds no notice and no newer version.
  ASSERT_TRUE(server_.PatchAuthorize(
      {{"MaintenanceModel", nullptr}, {"ActiveAppVersion", {{"UpdatedAndroidAppVersion", "1.0"}}}}));
  RunFor(0.5);
  harness_.Tap(std::string(kInfoButton));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  EXPECT_TRUE(installer_.Installed().empty());
}

TEST_F(StartupTest, ANoticeThatIsNotForcefulConnectsAfterOkEvenWithANewerVersion) {
  ASSERT_TRUE(StartServer());
  ASSERT_TRUE(server_.PatchAuthorize({{"MaintenanceModel", {{"IsForefull", false}, {"Msg", "Slow today"}}},
                                      {"ActiveAppVersion", {{"UpdatedAndroidAppVersion", "9.9"}}}}));
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return InfoDialogShows("Slow today"); })) << log_.All();
  RunFor(0.5);
  harness_.Tap(std::string(kInfoButton));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  // Still one request: OK on this notice goes on to connect, where a forceful one runs the check
  // again.
  EXPECT_EQ(Received("api/authorize"), 1);
  EXPECT_FALSE(harness_.IsActive("SplashCanvas/DialogAutoUpdate"));
}

TEST_F(StartupTest, ANewerVersionIsDownloadedCheckedAndHandedToTheInstaller) {
  ASSERT_TRUE(StartServer());
  // The package has to be in the served folder before the authorize reply points to it.
  const std::string link = ServePackage("Pelmora-9.9.apk", false);
  ASSERT_TRUE(server_.PatchAuthorize(
      {{"ActiveAppVersion", {{"UpdatedAndroidAppVersion", "9.9"}, {"AndroidAppLink", link}}}}));
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return !installer_.Installed().empty(); })) << log_.All();
  EXPECT_EQ(installer_.Installed().front(), DialogAutoUpdateController::PackagePath());
  // Once the package has been handed over the app asks to quit, and it never leaves the splash
  // screen.
  EXPECT_TRUE(harness_.App().QuitRequested());
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_SPLASH);
}

TEST_F(StartupTest, ATamperedPackageIsDeletedAndNothingIsInstalled) {
  ASSERT_TRUE(StartServer());
  const std::string link = ServePackage("Pelmora-9.9.apk", true);
  ASSERT_TRUE(server_.PatchAuthorize(
      {{"ActiveAppVersion", {{"UpdatedAndroidAppVersion", "9.9"}, {"AndroidAppLink", link}}}}));
  StartClient();
  const std::string updateNow = "SplashCanvas/DialogAutoUpdate/MainPanel/BtnUpdateNow";
  // Waits for the log line and also for the button to be usable again, since the player must be
  // able to retry. Find is tested for null first because the dialog may not exist yet while this
  // is polled.
  ASSERT_TRUE(RunUntil([&] {
    return log_.All().find("failed its check") != std::string::npos && harness_.Find(updateNow) != nullptr &&
           harness_.Find(updateNow)->GetComponent<engine::ui::Button>()->Interactable();
  })) << log_.All();
  EXPECT_NE(log_.All().find("signature does not match"), std::string::npos);
  EXPECT_TRUE(installer_.Installed().empty());
  // The rejected file must be gone from the disk, so that no later step can pick it up.
  EXPECT_FALSE(std::filesystem::exists(DialogAutoUpdateController::PackagePath()));
  EXPECT_FALSE(harness_.App().QuitRequested());
}

TEST_F(StartupTest, WhileTheBackOfficeIsDownTheCheckIsRetriedUntilItAnswers) {
  ASSERT_TRUE(StartServer());
  standin::BackOfficeFault fault;
  fault.httpStatus = 503;
  ASSERT_TRUE(server_.SetBackOfficeFault("api/authorize", fault));
  StartClient();
  // Eleven seconds cover the requests at about 0, 5 and 10 s, which gives the three expected
  // below.
  RunFor(11);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_SPLASH);
  EXPECT_EQ(harness_.TextOf("SharedDialogs/LoaderDialog/TxtLoading"), "Connecting");
  EXPECT_GE(Received("api/authorize"), 3);  // at once, then every 5 s
  // An empty optional takes the fault away, and the next retry gets a normal answer.
  ASSERT_TRUE(server_.SetBackOfficeFault("api/authorize", std::nullopt));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
}

TEST_F(StartupTest, AGameLeftRunningSendsThePlayerBackIntoTheMatch) {
  ASSERT_TRUE(StartServer());
  ASSERT_TRUE(server_.SetFixture("currentgame", Json{{"reply",
                                                      {{"Status", true},
                                                       {"Message", ""},
                                                       {"Data",
                                                        {{"RoomId", "room-7"},
                                                         {"LobbyId", "ONLINE_CLASSIC"},
                                                         {"RoomName", "ONLINE_CLASSIC_10"},
                                                         {"LobbyName", "ONLINE_CLASSIC"},
                                                         {"MaxPlayer", 2},
                                                         {"Bet", 10}}}}}}));
  // The running game is looked up for a signed-in player, so the test needs a saved login to get
  // that far.
  SaveLogin(kDemoMobile, kDemoPin);
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  const std::optional<TableInfoModel> table = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->RoomId, "room-7");
  // The room's fixture names only ONLINE_CLASSIC; the game type is worked out by the client.
  EXPECT_EQ(table->gameType, GameType::ONLINE);
  // Marks the table as one to join again rather than a new one.
  EXPECT_TRUE(table->IsJoinRoom);
}

TEST_F(StartupTest, AGameServerDownAtStartIsReachedOnceItIsBackAndThePlayerSignsIn) {
  // The back office answers from a stand-in of its own; the game server's port is down for 8 s.
  standin::testing::StandInProcess backOffice;
  ASSERT_TRUE(backOffice.Start(Launch()));
  ASSERT_TRUE(StartServer());
  // The client gets the game server's address from server_ and the back office's from the other
  // process, so that stopping the one port leaves authorize working.
  Settings settings = server_.ClientSettings();
  settings.BackOfficeAPIURL = backOffice.ClientSettings().BackOfficeAPIURL;
  SaveLogin(kDemoMobile, kDemoPin);
  // Stopped before the client starts, so its first attempt to connect already fails.
  ASSERT_TRUE(server_.StopListenerFor(8000));
  StartClient(settings);
  ASSERT_TRUE(RunUntil([&] { return Listening(server_); }, 1 << 17));
  // With the port only just back, the client must still be waiting on the splash screen and not
  // have given up.
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_SPLASH);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Demo Playe...");
  EXPECT_EQ(Received("getcontactusdata"), 1);
  EXPECT_EQ(Received("loginuser"), 1);
  // Counted on the second process, since that is where the client's authorize requests go.
  EXPECT_EQ(Received(backOffice, "api/authorize"), 2) << "at start, and again on the reconnect";
}

TEST_F(StartupTest, ALoginWhoseConnectionWentBeforeTheReplyIsSentAgainOnTheReconnect) {
  ASSERT_TRUE(StartServer());
  ASSERT_TRUE(server_.SetFixture("loginuser", Json{{"silent", true}}));
  SaveLogin(kDemoMobile, kDemoPin);
  StartClient();
  ASSERT_TRUE(RunUntil([&] { return Received("loginuser") == 1; })) << log_.All();
  // The reply went with the connection.
  ASSERT_TRUE(server_.SetFixture("loginuser", std::nullopt));
  // The normal reply is restored before this, because the client sends the login again as soon as
  // it reconnects and would otherwise meet the silence a second time.
  ASSERT_TRUE(server_.CloseConnections());
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Demo Playe...");
  // One login before the cut and one after it: the open request is repeated exactly once.
  EXPECT_EQ(Received("loginuser"), 2);
}

}  // namespace
}  // namespace ludo::testing
