// SPDX-License-Identifier: MIT
// The channels out of the program against the stand-in: the help form's upload, the bot message, the
// support chat link and the web page panel, with the player signed in on "_Lobby".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PreferenceManager.h"
#include "core/outbound/BrowserController.h"
#include "core/outbound/FileUploader.h"
#include "core/outbound/TelegramBot.h"
#include "core/outbound/WhatsAppOpener.h"
#include "core/ui/Widgets.h"
#include "engine/crypto/Crypto.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Codec.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

using engine::LogLevel;
using engine::json::Json;

class OutboundTest : public ClientTest {
 protected:
  // The opener is shared by the whole process, so it is put back for the tests that follow.
  // opener_ must not be used after this.
  ~OutboundTest() override { engine::device::UrlOpener::Reset(); }

  // What the stand-in recorded on one channel ("upload", "bot") or of one remote call ("getprofile").
  std::vector<standin::testing::ReceivedCall> Calls(std::string_view name) {
    std::vector<standin::testing::ReceivedCall> calls;
    for (standin::testing::ReceivedCall& call : server_.Received()) {
      // One name is tried both as a channel and as a remote method, so "bot" and "getprofile" can
      // be asked for in the same way.
      if (call.channel == name ||
          (call.method == "OnRequestEvent" && call.json.value("Method", "") == name)) {
        calls.push_back(std::move(call));
      }
    }
    return calls;
  }

  // Text that is already in the log satisfies this at once, so a repeated wait needs a line that
  // is different from the earlier ones.
  bool RunUntilLogged(LogLevel level, std::string_view text) {
    return RunUntil([&] { return log_.Contains(level, text); });
  }

  // Install takes over the recorder and hands back a reference, through which the tests read the
  // opened addresses.
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(OutboundTest, TheHelpFormsPictureAndDetailsReachTheUpload) {
  OpenLobby();
  // The space in the file name and the ampersand in the description have to survive the form's
  // encoding.
  const std::filesystem::path picture = Files() / "issue shot.png";
  const std::optional<std::string> bytes = SavePicture(picture);
  ASSERT_TRUE(bytes);

  ASSERT_TRUE(FileUploader::Instance.Get());
  FileUploader::Instance.Get()->UploadFile(picture.string(), "demo@example.com", "1001", "HAND-42", "Payment",
                                           "Coins not added & no reply");
  ASSERT_TRUE(RunUntilLogged(LogLevel::Notice, "File upload complete")) << log_.All();
  const std::vector<standin::testing::ReceivedCall> uploads = Calls("upload");
  ASSERT_EQ(uploads.size(), 1u);
  // The digest is computed from the bytes that were saved, so a match with the server's own shows
  // that the content arrived unchanged, not just at the right length.
  const std::string md5 =
      engine::crypto::Md5Hex(engine::crypto::AsBytes(*bytes), engine::crypto::HexCase::Lower);
  EXPECT_EQ(
      uploads[0].json["parts"],
      (Json::array(
          {{{"name", "file"}, {"fileName", "issue shot.png"}, {"size", bytes->size()}, {"md5", md5}}})));
  // The whole object is compared, so an additional or missing field fails too. The form also
  // carries an empty text field named "file" beside the file part.
  EXPECT_EQ(uploads[0].json["fields"], (Json{{"description", "Coins not added & no reply"},
                                             {"email", "demo@example.com"},
                                             {"file", ""},
                                             {"gameid", "HAND-42"},
                                             {"issue", "Payment"},
                                             {"userid", "1001"}}));
}

TEST_F(OutboundTest, AFailingUploadReachesTheLogOnly) {
  OpenLobby();
  ASSERT_TRUE(server_.SetOutboundFault("upload", standin::BackOfficeFault{.httpStatus = 503, .count = 1}));
  const std::filesystem::path file = Files() / "note.txt";
  engine::testing::WriteFile(file, "what happened");
  // The empty game id and description are passed on purpose of the case: neither keeps the upload
  // from being sent and answered with 503.
  FileUploader::Instance.Get()->UploadFile(file.string(), "demo@example.com", "1001", "", "Other", "");
  ASSERT_TRUE(RunUntilLogged(LogLevel::Warning, "File upload failed: HTTP status 503")) << log_.All();
  EXPECT_EQ(ToastText(), "") << "the player is not told";
}

// The bot needs no signed-in player, so the server is started without opening the lobby.
TEST_F(OutboundTest, ABotMessageReachesTheChatAndAWrongTokenGets401) {
  ASSERT_TRUE(StartServer());
  struct Case {
    std::string token;
    std::string logged;
    std::string error;
  } cases[] = {
      {server_.Settings().BotToken, "Message sent successfully!", ""},
      {"9999999999:wrongTokenForThisStandIn_abcdefghijkl", "Error: HTTP status 401", "Unauthorized"},
  };
  Settings settings = server_.ClientSettings();
  settings.BotToken = cases[1].token;
  for (const Case& c : cases) {
    engine::Object& object = engine::Object::Create("Bot " + c.error);
    TelegramBot& bot = object.AddComponent<TelegramBot>(settings.BotAPIBaseURL, c.token, settings.BotChatId);
    // Cleared for each case, so that the single call expected below is the one this case sent.
    ASSERT_TRUE(server_.ClearReceived());
    // The ampersand, the line break and the Devanagari word each have to reach the server
    // unaltered.
    bot.SendMessage("Table ONLINE_CLASSIC_10 & seat 2\nचलो");
    // An empty error marks the case that succeeds, and it also selects the level: Notice for
    // success, Warning for a refusal.
    ASSERT_TRUE(RunUntilLogged(c.error.empty() ? LogLevel::Notice : LogLevel::Warning, c.logged))
        << log_.All();
    const std::vector<standin::testing::ReceivedCall> sent = Calls("bot");
    ASSERT_EQ(sent.size(), 1u) << c.logged;
    // The server records the refused message with its full body as well, so the two cases differ
    // only in the error.
    EXPECT_EQ(sent[0].json,
              (Json{{"chat_id", settings.BotChatId}, {"text", "Table ONLINE_CLASSIC_10 & seat 2\nचलो"}}));
    EXPECT_EQ(sent[0].error, c.error);
  }
  // Searches the log at every level: a refused token must not be written out along with the
  // failure.
  EXPECT_EQ(log_.All().find("wrongTokenForThisStandIn"), std::string::npos) << log_.All();
}

TEST_F(OutboundTest, TheSupportLinkAndTheRulesPageOpenAtTheirAddressesAndACloseAsksForTheProfile) {
  OpenLobby();
  // The contact data arrives after the lobby has opened, and the support link cannot be built
  // without its number.
  ASSERT_TRUE(RunUntil([] { return PreferenceManager::GetContactUsData().WhatsApp.has_value(); }));
  ASSERT_TRUE(WhatsAppOpener::Instance.Get()->OpenSupportChat("HAND-42"));
  const std::string head = server_.Url("/chat/send?phone=919000012345&text=");
  ASSERT_EQ(opener_.Opened().size(), 1u);
  // Asserted first, because cutting off the head below is only valid when the address really
  // begins with it. The remainder is then the encoded message alone.
  ASSERT_EQ(opener_.Opened()[0].substr(0, head.size()), head) << opener_.Opened()[0];
  EXPECT_EQ(
      opener_.Opened()[0].substr(head.size()),
      engine::net::PercentEncode("Hello Team,\nPlease check this Game Id: HAND-42 associated with my Player "
                                 "Id: 1001 as I have faced some issues in this game!"));

  BrowserController& browser = BuildBrowserPanel(AddScreenCanvas("PageCanvas"));
  const std::string rules = engine::json::AsString(PreferenceManager::GetContactUsData().GameRuleUrl);
  EXPECT_EQ(rules, server_.Url("/rules"));
  browser.LoadPage(rules, "Game Rules");
  RunFor(0.1);
  ASSERT_EQ(opener_.Opened().size(), 2u);
  EXPECT_EQ(opener_.Opened()[1], rules);
  // The profile may have been asked for earlier, so the close is measured against this count.
  const std::size_t before = Calls("getprofile").size();
  harness_.Tap("PageCanvas/BrowserPanel/MainPanel/BtnClose");
  ASSERT_TRUE(RunUntil([&] { return Calls("getprofile").size() > before; }));
  // The extra half second would let a second request come in, so the count below means that one
  // close asks exactly once.
  RunFor(0.5);
  const std::vector<standin::testing::ReceivedCall> asked = Calls("getprofile");
  ASSERT_EQ(asked.size(), before + 1);
  EXPECT_EQ(asked.back().json["Data"].value("UserId", ""), "1001") << engine::json::Dump(asked.back().json);
}

}  // namespace
}  // namespace ludo::testing
