// SPDX-License-Identifier: MIT
// The profile page and its editor from "_Lobby" against the stand-in: a profile completed with a state
// from the server's list, and a save the server refuses.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/PreferenceManager.h"
#include "engine/json/Record.h"
#include "engine/ui/InputField.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kNewMobile = "9123456780";
constexpr std::string_view kPage = "_LobbyCanvas/ProfileDialog/MainPanel/";
constexpr std::string_view kEditor = "_LobbyCanvas/ProfileModificationDialog/MainPanel/";
constexpr std::string_view kPicker = "_LobbyCanvas/CountryDialog/MainPanel/";

// Joins without adding a slash, so the base must end in one: kPage with "BtnEditProfile" gives
// "_LobbyCanvas/ProfileDialog/MainPanel/BtnEditProfile".
std::string At(std::string_view base, std::string_view path) {
  return std::string(base) + std::string(path);
}

class ProfileTest : public ClientTest {
 protected:
  // Signed in with that login on "_Lobby", the profile page and then the editor opened, the editor's
  // state list answered.
  void OpenEditor(std::string_view mobile, std::string_view stateShown) {
    ASSERT_TRUE(StartServer());
    // Saved before the client starts, so that the client finds the login in storage and reaches
    // the lobby without a tap on the login screen.
    SaveLogin(mobile, kDemoPin);
    StartClient();
    ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
    ASSERT_TRUE(server_.WaitForReceived("ConnectUser"));
    // The check for BtnClose below looks once and does not wait, so loading has to be over by
    // then.
    ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive("SharedDialogs/DataLoaderDialog"); })) << log_.All();
    // An incomplete profile gets the editor by itself; a complete one opens it from the profile page.
    if (!harness_.IsActive(At(kEditor, "BtnClose"))) {
      OpenPage();
      harness_.Tap(At(kPage, "BtnEditProfile"));
    }
    // The field's text is the sign that the state list was answered: "Select State" for a profile
    // without a state, "Delhi" for the demo user.
    ASSERT_TRUE(RunUntil([&] {
      return harness_.TextOf(At(kEditor, "State/InputFieldCountry")) == stateShown;
    })) << log_.All();
    RunFor(0.5);
  }

  void OpenPage() {
    harness_.Tap("_LobbyCanvas/Strip/BtnProfile");
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At(kPage, "BtnEditProfile")); }));
    RunFor(0.5);
  }

  // Gives the Data of the first edit sent, or a JSON null when there was none, so callers check
  // is_object() before they read fields.
  engine::json::Json SentEdit() {
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.method == "OnRequestEvent" && call.json.value("Method", "") == "editprofileguid") {
        return call.json["Data"];
      }
    }
    return nullptr;
  }
};

TEST_F(ProfileTest, AProfileIsCompletedWithAStateFromTheServersList) {
  OpenEditor(kNewMobile, "Select State");
  EXPECT_TRUE(harness_.IsActive(At(kEditor, "BtnEditCountry")));
  EXPECT_TRUE(harness_.TryTap(At(kEditor, "BtnClose")).has_value()) << "no way out before it is complete";
  // Typed with a space, yet the request and the stored profile below must both hold the ten digits
  // without it.
  harness_.Type(At(kEditor, "Mobile/InputFieldMobile"), "91234 56780");
  harness_.Type(At(kEditor, "Email/InputFieldEmail"), "new@example.com");
  harness_.Tap(At(kEditor, "BtnEditCountry"));
  // The picker's own request, a tenth of a second after it opened.
  ASSERT_TRUE(RunUntil([&] {
    // The active check comes first, so the text is read only once the row is showing.
    return harness_.IsActive(At(kPicker, "States/Content/Row0/BtnCountry")) &&
           harness_.TextOf(At(kPicker, "States/Content/Row0/BtnCountry")) == "Andhra Pradesh";
  })) << log_.All();
  harness_.Type(At(kPicker, "Search/InputFieldSearch"), "ma");
  harness_.Frames(1);
  EXPECT_EQ(harness_.TextOf(At(kPicker, "States/Content/Row1/BtnCountry")), "Maharashtra");
  harness_.Tap(At(kPicker, "States/Content/Row1/BtnCountry"));
  // Picking the row already fills the editor's field, before BtnConfirm is tapped.
  EXPECT_EQ(harness_.TextOf(At(kEditor, "State/InputFieldCountry")), "Maharashtra");
  harness_.Tap(At(kPicker, "BtnConfirm"));
  harness_.Tap(At(kEditor, "Buttons/BtnSave"));
  ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive("_LobbyCanvas/ProfileModificationDialog"); }))
      << log_.All();

  const engine::json::Json sent = SentEdit();
  ASSERT_TRUE(sent.is_object());
  // The state travels and is stored by its id, so the "Maharashtra" picked on screen appears here
  // as "21".
  EXPECT_EQ(sent.value("StateId", ""), "21");
  EXPECT_EQ(sent.value("MobNo", ""), "9123456780");
  EXPECT_EQ(sent.value("UserId", ""), "1002");
  const std::optional<UserProfileModel> stored = PreferenceManager::GetUserProfile();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->StateId, "21");
  EXPECT_EQ(stored->MobNo, "9123456780");
  EXPECT_EQ(stored->Email, "new@example.com");
  EXPECT_TRUE(stored->IsProfileLock);

  // Opened again, the profile is locked and its state fixed.
  OpenPage();
  EXPECT_EQ(harness_.TextOf(At(kPage, "Header/Info/TxtMob")), "9123456780");
  harness_.Tap(At(kPage, "BtnEditProfile"));
  ASSERT_TRUE(
      RunUntil([&] { return harness_.TextOf(At(kEditor, "State/InputFieldCountry")) == "Maharashtra"; }));
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(At(kEditor, "BtnEditCountry")));
  EXPECT_FALSE(harness_.Find(At(kEditor, "Mobile/InputFieldMobile"))
                   ->GetComponent<engine::ui::InputField>()
                   ->Interactable());
  // The pin is searched with its quotes because the bare digits 1234 also occur inside the mobile
  // number 9123456780.
  for (std::string_view secret : {std::string_view("new-session-0002"), std::string_view("\"1234\"")}) {
    EXPECT_EQ(log_.All().find(secret), std::string::npos) << secret;
  }
}

TEST_F(ProfileTest, ASaveTheServerRefusesKeepsTheEditorOpenAndTheProfileAsItWas) {
  OpenEditor(kDemoMobile, "Delhi");
  harness_.Type(At(kEditor, "Mobile/InputFieldMobile"), "9000000000");
  harness_.Tap(At(kEditor, "Buttons/BtnSave"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Mobile in use"; })) << log_.All();
  // Lets the client run on after the toast, so an editor that closed late would still be noticed.
  RunFor(0.5);
  EXPECT_TRUE(harness_.IsActive("_LobbyCanvas/ProfileModificationDialog"));
  // The stored number is still the old one and not the 9000000000 typed above, so an edit must not
  // reach storage before the server accepts it.
  EXPECT_EQ(PreferenceManager::GetUserProfile()->MobNo, "9876543210");
  EXPECT_FALSE(PreferenceManager::GetUserProfile()->IsProfileLock);
  for (std::string_view secret : {std::string_view("demo-session-0001"), std::string_view("\"1234\"")}) {
    EXPECT_EQ(log_.All().find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace ludo::testing
