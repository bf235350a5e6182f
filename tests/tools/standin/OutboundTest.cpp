// SPDX-License-Identifier: MIT
// The stand-in's outbound services: the file upload, the bot API and the plain pages, with their faults.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/json/Codec.h"
#include "tests/tools/standin/WireClient.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {
namespace {

using engine::json::Json;

class OutboundTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test's body, so no test goes on without
  // a server.
  void SetUp() override { ASSERT_TRUE(server_.Start()); }

  // Makes a new client per request, so no connection is carried from one to the next. The read
  // timeout turns a reply that does not come into a failed result after 5 seconds.
  httplib::Client Http() const {
    httplib::Client client("127.0.0.1", server_.Port());
    client.set_read_timeout(std::chrono::seconds(5));
    return client;
  }

  // The path and query of a client setting's address on this stand-in.
  std::string Target(const std::string& address) const { return address.substr(server_.Url().size()); }

  // Without an HTTP answer the result is empty and may not be read, so a default HttpReply is
  // returned and the caller's check of the status reports it.
  HttpReply Upload(const httplib::MultipartFormDataItems& items) {
    const httplib::Result result = Http().Post(Target(server_.ClientSettings().FileUploadURL).c_str(), items);
    return result ? HttpReply{result->status, result->body} : HttpReply{};
  }

  // The token is part of the path and is joined on without a slash, so the base address has to end
  // with one. Chat and text are escaped; an unescaped "&" in the text would start a new form
  // field.
  HttpReply SendMessage(const std::string& token, const std::string& chatId, const std::string& text) {
    const std::string path = Target(server_.ClientSettings().BotAPIBaseURL) + "bot" + token + "/sendMessage";
    const httplib::Result result =
        Http().Post(path.c_str(), "chat_id=" + Escape(chatId) + "&text=" + Escape(text),
                    "application/x-www-form-urlencoded");
    return result ? HttpReply{result->status, result->body} : HttpReply{};
  }

  // Keeps the calls of one channel in the order the server lists them. Moving them out is fine, as
  // the list belongs to this loop.
  std::vector<ReceivedCall> Received(const std::string& channel) {
    std::vector<ReceivedCall> calls;
    for (ReceivedCall& call : server_.Received()) {
      if (call.channel == channel) {
        calls.push_back(std::move(call));
      }
    }
    return calls;
  }

  StandInProcess server_;
};

// The length is given because the bytes contain zeros, at which a plain C string would end. They
// come to 8 + 4 + 4 + 1 = 17, the size expected in the record.
TEST_F(OutboundTest, AnUploadRecordsEachFilePartAndField) {
  const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17);
  const HttpReply reply = Upload({{"file", picture, "shot.png", "image/png"},
                                  {"file", "", "", ""},
                                  {"email", "asha@example.com", "", ""},
                                  {"description", "Stuck on 13 & more", "", ""}});
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(engine::json::Parse(reply.body), (Json{{"Status", true}, {"Message", "File received"}}));
  const std::vector<ReceivedCall> uploads = Received("upload");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].method, "upload");
  const std::string md5 =
      engine::crypto::Md5Hex(engine::crypto::AsBytes(picture), engine::crypto::HexCase::Lower);
  EXPECT_EQ(uploads[0].json["parts"],
            Json::parse(R"([{"name":"file","fileName":"shot.png","size":17,"md5":")" + md5 + R"("}])"));
  // The second "file" item has no file name, so it counts as a field with an empty value and not
  // as another part.
  EXPECT_EQ(uploads[0].json["fields"],
            (Json{{"description", "Stuck on 13 & more"}, {"email", "asha@example.com"}, {"file", ""}}));
}

TEST_F(OutboundTest, AnUploadFailsAsOftenAsAskedAndAFormWithoutPartsIsRefused) {
  // With a count of 1 the fault is spent on the first upload, and the second goes through.
  ASSERT_TRUE(server_.SetOutboundFault("upload", BackOfficeFault{.httpStatus = 503, .count = 1}));
  // A back-office path is not one of the outbound services, so a fault for it is refused here.
  EXPECT_FALSE(server_.SetOutboundFault("api/authorize", BackOfficeFault{.httpStatus = 500}));
  const httplib::MultipartFormDataItems form{{"file", "x", "a.png", ""}};
  EXPECT_EQ(Upload(form).status, 503);
  EXPECT_EQ(Upload(form).status, 200);
  EXPECT_EQ(Received("upload").size(), 2u) << "a failed upload is recorded too";

  // Sends the same field name but as a URL-encoded form, which has no parts.
  const httplib::Result plain = Http().Post(Target(server_.ClientSettings().FileUploadURL).c_str(), "file=x",
                                            "application/x-www-form-urlencoded");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 400);
}

TEST_F(OutboundTest, TheBotApiTakesOnlyTheSettingsToken) {
  const std::string token = server_.Settings().BotToken;
  struct Case {
    std::string token;
    int status;
    std::string error;
  } cases[] = {{token, 200, ""}, {token + "x", 401, "Unauthorized"}, {"", 401, "Unauthorized"}};
  for (const Case& c : cases) {
    // Empties the record on each pass, so that a size of 1 below means this message.
    ASSERT_TRUE(server_.ClearReceived());
    const HttpReply reply = SendMessage(c.token, "-100200300", "Hello & bye\nचलो");
    EXPECT_EQ(reply.status, c.status) << c.token;
    const std::optional<Json> body = engine::json::Parse(reply.body);
    ASSERT_TRUE(body) << reply.body;
    EXPECT_EQ(body->value("ok", false), c.status == 200) << reply.body;
    const std::vector<ReceivedCall> sent = Received("bot");
    ASSERT_EQ(sent.size(), 1u) << c.token;
    EXPECT_EQ(sent[0].method, "sendMessage");
    // Refused messages are recorded in full as well. The text must come back with its "&", line
    // break and Devanagari letters as they were before escaping.
    EXPECT_EQ(sent[0].json, (Json{{"chat_id", "-100200300"}, {"text", "Hello & bye\nचलो"}}));
    EXPECT_EQ(sent[0].error, c.error);
  }
  // This fault goes by the method's name, although the record keeps these calls under the channel
  // "bot".
  ASSERT_TRUE(server_.SetOutboundFault("sendMessage", BackOfficeFault{.httpStatus = 502, .count = 1}));
  EXPECT_EQ(SendMessage(token, "1", "x").status, 502);
  EXPECT_EQ(SendMessage(token, "1", "x").status, 200);
}

TEST_F(OutboundTest, TheRulesAndClickToChatAddressesArePlainPages) {
  const std::string chat =
      Target(server_.ClientSettings().ClickToChatBaseURL) + "send?phone=919000012345&text=Hi%20there";
  // A path below /rules shows the same page, and the chat page repeats the text decoded:
  // "Hi%20there" comes back as "Hi there".
  for (const auto& [path, shows] : {std::pair<std::string, std::string>{"/rules", "Game Rules"},
                                    {"/rules/classic", "Game Rules"},
                                    {chat, "text: Hi there"}}) {
    const httplib::Result page = Http().Get(path.c_str());
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 200) << path;
    EXPECT_NE(page->body.find(shows), std::string::npos) << page->body;
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/plain; charset=UTF-8");
  }
  // The address exists but is there for reading, so a POST gets 405.
  const httplib::Result post = Http().Post("/rules", "", "text/plain");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 405);
}

}  // namespace
}  // namespace standin::testing
