// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "core/outbound/FileUploader.h"
#include "core/outbound/OutboundChannels.h"
#include "core/outbound/TelegramBot.h"
#include "core/outbound/WhatsAppOpener.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "engine/storage/Storage.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/PercentDecoded.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/testing/TemporaryFolder.h"

namespace ludo {
namespace {

using engine::LogLevel;
using engine::net::HttpFailure;
using engine::net::HttpFormPart;
using engine::net::HttpMethod;
using engine::net::HttpResponse;
using engine::testing::FakeHttpTransport;

// Checks what FileUploader, TelegramBot and WhatsAppOpener send out, down to the exact form parts,
// body or link, and what they log when they succeed, fail or refuse. The fixture builds the three
// with BuildOutboundChannels, and the tests reach them through their static Instance. An upload or
// bot message waits in the fake transport until Respond answers it, and a frame is run before the
// log is read; a chat link is in the recording opener as soon as the call returns. Tests that need
// a blank setting create a component of their own with it.
constexpr std::string_view kUpload = "http://127.0.0.1:5081/upload";
// Shaped like a real one, and found nowhere else, so a log line that shows it can only have it from the bot.
constexpr std::string_view kToken = "4815162342:AAtestTokenOfTheOutboundChannels_x1";

// The channels as the first screen builds them, from settings that point at a stand-in's addresses; the
// HTTP transport and the URL opener are fakes, the stored state lives in a fresh folder.
class OutboundTest : public ::testing::Test {
 protected:
  OutboundTest() {
    // Storage is opened before the channels are built. The fakes are in place by then too, because
    // the members are initialised before this body runs.
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    Settings settings;
    settings.FileUploadURL = std::string(kUpload) + " ";
    settings.BotAPIBaseURL = "http://127.0.0.1:5081/bot/";
    settings.BotToken = kToken;
    settings.BotChatId = "-100200300";
    settings.ClickToChatBaseURL = " http://127.0.0.1:5081/chat//";
    BuildOutboundChannels(settings);
    harness_.Frames(1);
  }
  // Storage is closed while its folder still exists, since folder_ is destroyed only after this
  // body. After the two Reset calls http_ and opener_ must not be used.
  ~OutboundTest() override {
    engine::device::UrlOpener::Reset();
    engine::net::Http::Reset();
    engine::storage::Storage::Close();
  }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder_.Path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. Binary mode keeps line ends in the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  engine::testing::TemporaryFolder folder_;
  engine::testing::LogCapture log_;
  FakeHttpTransport& http_ = engine::net::Http::Install(std::make_unique<FakeHttpTransport>());
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  engine::testing::Harness harness_;
};

using FileUploaderTest = OutboundTest;
using TelegramBotTest = OutboundTest;
using WhatsAppOpenerTest = OutboundTest;

TEST_F(FileUploaderTest, TheWholeFileAndTheFormsDetailsGoAsOneMultipartPost) {
  // The length is given because the bytes contain zeros: 8 of signature, 4 of length and 4 of
  // chunk name make 16. Without it the string would stop at the first zero, after 8 bytes.
  const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  const std::string path = WriteFile("screenshot 1.png", picture);
  ASSERT_TRUE(FileUploader::Instance.Get());
  FileUploader::Instance.Get()->UploadFile(path, "asha@example.com", "1001", "G-77", "Payment",
                                           "Coins & rank <missing>");
  ASSERT_EQ(http_.Requests().size(), 1u);
  const engine::net::HttpRequest& request = http_.Requests()[0];
  EXPECT_EQ(request.method, HttpMethod::Post);
  EXPECT_EQ(request.url, kUpload);
  // Each row is a part's name, data and file name, in sending order. The name "file" is expected
  // twice, first with the bytes and the file name without its folder, then as an empty field.
  const std::vector<std::vector<std::string>> expected{{"file", picture, "screenshot 1.png"},
                                                       {"file", "", ""},
                                                       {"email", "asha@example.com", ""},
                                                       {"userid", "1001", ""},
                                                       {"gameid", "G-77", ""},
                                                       {"issue", "Payment", ""},
                                                       {"description", "Coins & rank <missing>", ""}};
  // Stops the test on a different count, since the loop indexes parts by the expected size.
  ASSERT_EQ(request.parts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const HttpFormPart& part = request.parts[i];
    EXPECT_EQ((std::vector<std::string>{part.name, part.data, part.fileName}), expected[i]) << i;
  }

  ASSERT_TRUE(http_.Respond(FakeHttpTransport::Bytes("stored 16 bytes")));
  harness_.Frames(1);
  EXPECT_TRUE(log_.Contains(LogLevel::Notice, "File upload complete: stored 16 bytes")) << log_.All();
}

TEST_F(FileUploaderTest, AFailedUploadReachesTheLogOnly) {
  // The game id and the description are empty here, and the upload still goes out.
  FileUploader::Instance.Get()->UploadFile(WriteFile("a.jpg", "jpeg"), "a@b.in", "1", "", "Other", "");
  ASSERT_TRUE(http_.Respond(FakeHttpTransport::Bytes("full", 507)));
  harness_.Frames(1);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "File upload failed: HTTP status 507")) << log_.All();
}

TEST_F(FileUploaderTest, NoReadableFileOrNoAddressSendsNothing) {
  // A folder has its own row because on Linux a directory can be opened for reading and fails only
  // at the read, so a path that exists or opens is not enough.
  const std::string folder = (folder_.Path() / "a-folder").string();
  std::filesystem::create_directory(folder);
  struct Case {
    std::string name;
    std::string url;
    std::string path;
    std::string logged;
  } cases[] = {
      {"missing file", std::string(kUpload), (folder_.Path() / "gone.png").string(), "cannot be read"},
      {"a folder", std::string(kUpload), folder, "cannot be read"},
      {"empty path", std::string(kUpload), "", "cannot be read"},
      {"no address", "", WriteFile("b.png", "png"), "no upload address is set (FileUploadURL)"},
  };
  for (const Case& c : cases) {
    engine::Object& object = engine::Object::Create(c.name);
    // The address is a constructor argument, so each row gets its own uploader instead of the
    // shared Instance.
    object.AddComponent<FileUploader>(c.url).UploadFile(c.path, "a@b.in", "1", "2", "Other", "text");
    EXPECT_TRUE(http_.Requests().empty()) << c.name;
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, c.logged)) << c.name << "\n" << log_.All();
  }
}

TEST_F(TelegramBotTest, OneUrlEncodedPostToTheTokensSendMessage) {
  TelegramBot::Instance.Get()->SendMessage("Room R-9 & seat 2\nचलो");
  ASSERT_EQ(http_.Requests().size(), 1u);
  const engine::net::HttpRequest& request = http_.Requests()[0];
  EXPECT_EQ(request.method, HttpMethod::Post);
  // The configured base ends in "/bot/". Its last slash is dropped, and the path then adds its own
  // "/bot" directly before the token, hence "/bot/bot".
  EXPECT_EQ(request.url, "http://127.0.0.1:5081/bot/bot" + std::string(kToken) + "/sendMessage");
  EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
  // A space is written as %20 and not as a plus sign, the newline as %0A, and each Devanagari code
  // point as its three UTF-8 bytes, so च becomes %E0%A4%9A. The minus of the chat id stays as it
  // is.
  EXPECT_EQ(request.body,
            "chat_id=-100200300&text=Room%20R-9%20%26%20seat%202%0A%E0%A4%9A%E0%A4%B2%E0%A5%8B");
  EXPECT_EQ(engine::testing::PercentDecoded(request.body.substr(request.body.find("text=") + 5)),
            "Room R-9 & seat 2\nचलो");

  ASSERT_TRUE(http_.Respond(FakeHttpTransport::Bytes(R"({"ok":true})")));
  harness_.Frames(1);
  EXPECT_TRUE(log_.Contains(LogLevel::Notice, "Message sent successfully!")) << log_.All();
}

TEST_F(TelegramBotTest, AWrongTokenIsLoggedAsAnErrorWithoutTheToken) {
  TelegramBot::Instance.Get()->SendMessage("hello");
  // at(0) throws when nothing was sent, which fails the test instead of reading past the list.
  const std::string url = http_.Requests().at(0).url;
  // As a transport might word it: the address, token and all, in the error text.
  ASSERT_TRUE(http_.Respond(HttpResponse::Failed(HttpFailure::Status, "HTTP status 401 from " + url, 401)));
  harness_.Frames(1);
  // The status at the front of the error text must survive, while the token inside the address
  // must be taken out before the text is logged.
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Error: HTTP status 401")) << log_.All();
  EXPECT_EQ(log_.All().find(kToken), std::string::npos) << log_.All();
}

TEST_F(TelegramBotTest, AnEmptyTokenSendsNothingAndSaysWhy) {
  // The token given is a single space, so a blank token has to count as an empty one.
  engine::Object::Create("Bot")
      .AddComponent<TelegramBot>("http://127.0.0.1:5081/bot", " ", "-1")
      .SendMessage("x");
  EXPECT_TRUE(http_.Requests().empty());
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no bot token is set (BotToken); the message is not sent"))
      << log_.All();
}

TEST_F(WhatsAppOpenerTest, TheLinkCarriesTheDigitsAndTheEncodedMessage) {
  // Only the digits 0-9 of the number are kept: "+91 98765-43210" gives 919876543210. An empty
  // number still opens a link, with an empty phone value; it is OpenSupportChat that refuses to go
  // on without one.
  struct Case {
    std::string number;
    std::string msg;
    std::string address;
  } cases[] = {
      {"+91 98765-43210", "Hi & bye",
       "http://127.0.0.1:5081/chat/send?phone=919876543210&text=Hi%20%26%20bye"},
      // Digits of other scripts are not ASCII digits: a phone number is written in 0-9.
      {"(0)९१ 12", "a=b?c#d", "http://127.0.0.1:5081/chat/send?phone=012&text=a%3Db%3Fc%23d"},
      {"", "", "http://127.0.0.1:5081/chat/send?phone=&text="},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(WhatsAppOpener::Instance.Get()->OpenWhatsApp(c.number, c.msg)) << c.number;
    // Checked with ASSERT because back() on an empty list is undefined.
    ASSERT_FALSE(opener_.Opened().empty());
    EXPECT_EQ(opener_.Opened().back(), c.address) << c.number;
    // The first "&text=" is the separator itself, since an ampersand in the message is written as
    // %26. The 6 is the length of that separator.
    EXPECT_EQ(engine::testing::PercentDecoded(c.address.substr(c.address.find("&text=") + 6)), c.msg);
  }
}

TEST_F(WhatsAppOpenerTest, TheSupportChatTakesTheStoredNumberAndPlayer) {
  PreferenceManager::SetContactUsData(R"({"WhatsApp": "+91 90000 00000"})");
  ASSERT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId": "1001", "UName": "Demo Player"})"));
  EXPECT_TRUE(WhatsAppOpener::Instance.Get()->OpenSupportChat("G-77"));
  ASSERT_EQ(opener_.Opened().size(), 1u);
  const std::string& address = opener_.Opened()[0];
  const std::string head = "http://127.0.0.1:5081/chat/send?phone=919000000000&text=";
  // Stops here on a wrong start, so that the text decoded below is the message and nothing else.
  ASSERT_EQ(address.substr(0, head.size()), head);
  EXPECT_EQ(engine::testing::PercentDecoded(address.substr(head.size())),
            "Hello Team,\nPlease check this Game Id: G-77 associated with my Player Id: 1001 as I have faced "
            "some issues in this game!");
}

TEST_F(WhatsAppOpenerTest, NoNumberOrNoBaseOpensNothingAndSaysWhy) {
  // The stored text holds no digits, so it counts as no number.
  PreferenceManager::SetContactUsData(R"({"WhatsApp": "not given"})");
  EXPECT_FALSE(WhatsAppOpener::Instance.Get()->OpenSupportChat("G-1"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no support number")) << log_.All();
  // The base " / " comes down to nothing once its blanks and slash are trimmed. The number is a
  // usable one, so the refusal can only come from the base.
  EXPECT_FALSE(engine::Object::Create("Chat").AddComponent<WhatsAppOpener>(" / ").OpenWhatsApp("91", "x"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no click-to-chat address is set")) << log_.All();
  EXPECT_TRUE(opener_.Opened().empty());
}

TEST_F(OutboundTest, BuiltOnceAndKeptAcrossScreens) {
  harness_.App().RegisterScreen("_Lobby", [](engine::App&) {});
  FileUploader* uploader = FileUploader::Instance.Get();
  // A second build with default settings must neither replace the channels nor change them: the
  // chat id and the chat base checked below are still the fixture's.
  BuildOutboundChannels(Settings{});
  harness_.LoadScreen("_Lobby");
  harness_.Frames(1);
  // The same address after the screen change shows that the object was kept and not built anew.
  EXPECT_EQ(FileUploader::Instance.Get(), uploader);
  ASSERT_TRUE(TelegramBot::Instance.Get() && WhatsAppOpener::Instance.Get());
  EXPECT_EQ(TelegramBot::Instance.Get()->chatId, "-100200300");
  EXPECT_EQ(WhatsAppOpener::Instance.Get()->clickToChatBaseUrl, "http://127.0.0.1:5081/chat");
}

}  // namespace
}  // namespace ludo
