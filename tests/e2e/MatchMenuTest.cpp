// SPDX-License-Identifier: MIT
// The match menu against the stand-in: the exit of an online match, the rules page and the support link
// at their addresses, and the issue form's upload with the picked picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/outbound/BrowserController.h"
#include "core/outbound/WhatsAppOpener.h"
#include "engine/crypto/Crypto.h"
#include "engine/device/GalleryPicker.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/testing/PercentDecoded.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/Text.h"
#include "match/menu/HelpDialogController.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

// The stand-in's standard start, with the leave answered.
const Json kLeaveAnswered =
    Json::array({Json{{"whenever", 10}, {"send", 110}}, Json{{"waitFor", 1}}, Json{{"send", 2}},
                 Json{{"send", 3}}, Json{{"send", 5}}, Json{{"send", 106}}});

class MatchMenuTest : public MatchTest {
 protected:
  ~MatchMenuTest() override {
    engine::device::UrlOpener::Reset();
    engine::device::GalleryPicker::Reset();
  }

  // An online classic match under way, its menu button shown.
  void OpenOnlineMatch() {
    OpenLobby();
    ASSERT_TRUE(server_.SetMatchScript("leave-answered", kLeaveAnswered));
    ASSERT_TRUE(server_.SetDefaultMatchScript("leave-answered"));
    OpenMatch(ClassicTable());
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("GameCanvas/BtnMenu"); })) << log_.All();
  }

  std::vector<standin::testing::ReceivedCall> Uploads() {
    std::vector<standin::testing::ReceivedCall> uploads;
    for (standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.channel == "upload") {
        uploads.push_back(std::move(call));
      }
    }
    return uploads;
  }

  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

// "Exit" asks first; "Yes" sends event 10 once, and only the server's 110 takes the player to the lobby.
TEST_F(MatchMenuTest, ExitAsksThenLeavesOnTheServersAnswer) {
  OpenOnlineMatch();
  harness_.Tap("GameCanvas/BtnMenu");
  RunFor(0.1);
  harness_.Tap("GameCanvas/GameMenu/MainPanel/BtnExit");
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive("GameCanvas/GameMenu"));
  EXPECT_EQ(harness_.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtTitle"), "Exit to Lobby");
  RunFor(1);
  EXPECT_TRUE(Events("10").empty()) << "nothing leaves before the answer";
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME);

  harness_.Tap("SharedDialogs/ConfirmationDialog/MainPanel/Buttons/BtnConfirm");
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  const std::vector<standin::testing::ReceivedCall> leaves = Events("10");
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0].json["Data"].value("UserId", ""), "1001");
  EXPECT_EQ(Received("LeaveRoom"), 1) << "the room is left after 110";
}

// The rules button opens the contact data's rules page in the browser; the support link carries the
// support number's digits and the message about the game.
TEST_F(MatchMenuTest, TheRulesPageAndTheSupportLinkOpenAtTheirAddresses) {
  OpenOnlineMatch();
  harness_.Tap("GameCanvas/BtnMenu");
  RunFor(0.1);
  harness_.Tap("GameCanvas/GameMenu/MainPanel/BtnGameRule");
  RunFor(0.1);
  ASSERT_EQ(opener_.Opened().size(), 1u);
  EXPECT_EQ(opener_.Opened()[0], server_.Url("/rules"));
  EXPECT_EQ(harness_.TextOf("GameCanvas/BrowserPanel/MainPanel/TxtTitle"), "Game Rules");

  ASSERT_TRUE(WhatsAppOpener::Instance.Get()->OpenSupportChat("HAND-42"));
  ASSERT_EQ(opener_.Opened().size(), 2u);
  const std::string head = server_.Url("/chat/send?phone=919000012345&text=");
  const std::string& link = opener_.Opened()[1];
  ASSERT_EQ(link.substr(0, head.size()), head) << link;
  EXPECT_EQ(
      engine::testing::PercentDecoded(link.substr(head.size())),
      "Hello Team,\nPlease check this Game Id: HAND-42 associated with my Player Id: 1001 as I have faced "
      "some issues in this game!");
}

// The issue form in the match: the picture the desktop's picker names (PickerImagePath) goes up once with
// the form's details; an e-mail that is no address is told when its editing ends.
TEST_F(MatchMenuTest, TheIssueFormUploadsThePickedPictureWithItsDetails) {
  const std::filesystem::path picture = Files() / "stuck board.png";
  const std::optional<std::string> bytes = SavePicture(picture);
  ASSERT_TRUE(bytes);
  engine::device::GalleryPicker::Install(std::make_unique<engine::device::FixedPathPicker>(picture.string()));
  OpenOnlineMatch();

  Match()->HelpDialog.Get()->InitDialog("HAND-42");
  RunFor(0.5);
  const std::string form = "GameCanvas/HelpDialog/MainPanel/";
  harness_.Type(form + "Email/InputFieldEmail", "asha");
  EXPECT_EQ(ToastText(), "Invalid Email Id");
  harness_.Type(form + "Email/InputFieldEmail", "asha@example.in");
  harness_.Type(form + "Issue/InputFieldIssue", "Dice froze & board stuck");
  Match()->HelpDialog.Get()->DropdownIssueCategory.Get()->SetValue(2);
  harness_.Tap(form + "BtnAttachFile");
  EXPECT_EQ(harness_.TextOf(form + "BtnAttachFile"), picture.string());
  harness_.Tap(form + "BtnSubmit");
  ASSERT_TRUE(RunUntil([&] { return !Uploads().empty(); })) << log_.All();
  RunFor(0.5);

  const std::vector<standin::testing::ReceivedCall> uploads = Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].json["parts"],
            (Json::array({{{"name", "file"},
                           {"fileName", "stuck board.png"},
                           {"size", bytes->size()},
                           {"md5", engine::crypto::Md5Hex(engine::crypto::AsBytes(*bytes),
                                                          engine::crypto::HexCase::Lower)}}})));
  EXPECT_EQ(uploads[0].json["fields"], (Json{{"description", "Dice froze & board stuck"},
                                             {"email", "asha@example.in"},
                                             {"file", ""},
                                             {"gameid", "HAND-42"},
                                             {"issue", "2. Game stucked in middle."},
                                             {"userid", "1001"}}));
  EXPECT_TRUE(harness_.IsActive("GameCanvas/HelpDialog")) << "the form stays open";
}

}  // namespace
}  // namespace ludo::testing
