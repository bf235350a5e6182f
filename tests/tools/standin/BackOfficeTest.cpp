// SPDX-License-Identifier: MIT
// The stand-in's back-office form endpoints, their control hooks and its file serving.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/models/AccountModels.h"
#include "core/models/InfoModels.h"
#include "core/models/KycModels.h"
#include "core/models/RpcModels.h"
#include "core/models/VersionModels.h"
#include "core/models/WalletModels.h"
#include "engine/json/Codec.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/time/MachineClock.h"
#include "tests/tools/standin/RecordShape.h"
#include "tests/tools/standin/WireClient.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {
namespace {

using engine::json::Json;
using Clock = engine::MachineClock;

class BackOfficeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The length of 6 keeps the zero byte and what follows it: built from the literal alone, the
    // string would end after "PKG". The serving test compares the same six bytes.
    engine::testing::WriteFile(files_.Path() / "update-1.1.0.pkg", std::string("PKG\0\x01\xff", 6));
    LaunchOptions options;
    options.filesFolder = files_.Path().string();
    ASSERT_TRUE(server_.Start(options));
  }

  // POSTs the form (fields in order, escaped as a client does) to the back-office `path` as the client
  // joins it with the address ("/api/authorize" or "api/getkycdata").
  HttpReply Post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
    // Joins the fields as name=value with "&" before all but the first, so {a, 1}, {b, 2} becomes
    // "a=1&b=2". The order is kept because the recorded form is later compared with it.
    std::string form;
    for (const auto& [name, value] : fields) {
      form += (form.empty() ? "" : "&") + Escape(name) + "=" + Escape(value);
    }
    httplib::Client http("127.0.0.1", server_.Port());
    http.set_read_timeout(std::chrono::seconds(5));
    // BackOfficeUrl gives a whole URL that starts with Url(); cutting that many characters leaves
    // the path, since the client already holds the host and port.
    const std::string target = server_.BackOfficeUrl(path).substr(server_.Url().size());
    const httplib::Result result = http.Post(target.c_str(), form, "application/x-www-form-urlencoded");
    // The result is false when no HTTP response came at all (refused, broken off or timed out);
    // the default reply then stands for it, and the tests read its status as 0.
    return result ? HttpReply{result->status, result->body} : HttpReply{};
  }

  // Takes a path on the public port with its leading slash. It does not go through BackOfficeUrl,
  // so a caller that wants a back-office path cuts the address off itself.
  HttpReply Get(const std::string& path) {
    httplib::Client http("127.0.0.1", server_.Port());
    const httplib::Result result = http.Get(path.c_str());
    return result ? HttpReply{result->status, result->body} : HttpReply{};
  }

  // Empty both for a status other than 200 and for a body that does not read as an envelope. A
  // filled result says nothing of the envelope's own Status, which can be false in a 200 reply.
  std::optional<ludo::RpcResponseModel> Reply(const HttpReply& reply) {
    if (reply.status != 200) {
      return std::nullopt;
    }
    return engine::json::Read<ludo::RpcResponseModel>(reply.body);
  }

  // Declared before server_ so that it is destroyed after it: the folder outlasts the process that
  // serves from it.
  engine::testing::TemporaryFolder files_;
  StandInProcess server_;
};

struct EndpointCase {
  const char* path;  // as the client joins it with its base address
  // The name expected in the reply's Method and in the record: no leading slash and lower case, so
  // "/api/UploadProfilePic" becomes "api/uploadprofilepic".
  const char* endpoint;
  std::vector<std::pair<std::string, std::string>> form;
  // Empty when the reply's Data is right (null Data: nullptr).
  std::string (*shape)(const Json& data);
};

// Has the signature of Shape<T>, so it fits the same table column. On a mismatch it returns the
// unexpected Data, which then shows in the failure message.
std::string NoData(const Json& data) {
  return data.is_null() ? "" : "Data " + engine::json::Dump(data);
}

TEST_F(BackOfficeTest, EachEndpointAnswersItsReplyAndRecordsTheFormAsItCame) {
  const std::vector<EndpointCase> cases{
      {"/api/authorize",
       "api/authorize",
       {{"Width", "1080"}, {"Height", "2340"}, {"AppVer", "1.0.0"}},
       Shape<ludo::MaintenanceUpdateModel>},
      {"/api/update-device-info",
       "api/update-device-info",
       {{"UserId", "1001"},
        {"Installer", "desktop"},
        {"DeviceModel", "PC"},
        {"DeviceName", "box"},
        {"Os", "Linux 6.1"},
        {"Width", "1280"},
        {"Height", "720"},
        {"AppVersion", "1.0.0"}},
       NoData},
      {"/api/last-payment-status",
       "api/last-payment-status",
       {{"UserId", "1001"}},
       Shape<ludo::LastPaymentInfo>},
      {"api/getkycdata", "api/getkycdata", {{"UserId", "1001"}, {"Guid", "g-1"}}, Shape<ludo::KycModel>},
      {"api/panverification",
       "api/panverification",
       {{"UserId", "1001"}, {"Guid", "g-1"}, {"PanName", "DEMO PLAYER"}, {"PanNo", "ABCDE1234F"}},
       Shape<ludo::KycModel>},
      {"api/bankverification",
       "api/bankverification",
       {{"userId", "1001"},
        {"guid", "g-1"},
        {"name", "Demo Player"},
        {"phone", "9876543210"},
        {"accountNo", "0012345678"},
        {"ifscCode", "DEMO0001234"}},
       NoData},
      {"api/upiverification",
       "api/upiverification",
       {{"userId", "1001"}, {"guid", "g-1"}, {"name", "Demo Player"}, {"vpa", "demo@upi"}},
       NoData},
      {"api/updateloc",
       "api/updateloc",
       {{"UserId", "1001"}, {"Guid", "g-1"}, {"Latitude", "28.6139"}, {"Longitude", "77.2090"}},
       Shape<ludo::UpdateLocationModel>},
      {"/api/UploadProfilePic",
       "api/uploadprofilepic",
       {{"ProfilePic", "/9j/4AAQ+abc=="}, {"UserId", "1001"}, {"Guid", "g-1"}},
       Shape<ludo::UploadMediaModel>},
      {"api/validapp", "api/validapp", {{"AppVer", "1.0.0"}}, NoData},
  };
  for (const EndpointCase& item : cases) {
    SCOPED_TRACE(item.path);
    // Emptied for each case, so that the check for exactly one record below counts this request
    // alone.
    ASSERT_TRUE(server_.ClearReceived());
    const std::optional<ludo::RpcResponseModel> reply = Reply(Post(item.path, item.form));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Status);
    EXPECT_EQ(engine::json::AsString(reply->Method), item.endpoint);
    EXPECT_EQ(item.shape(reply->Data), "");
    // Searching the dumped text finds an unfilled "{base}" at any depth of Data, not just in its
    // top members.
    EXPECT_EQ(engine::json::Dump(reply->Data).find("{base}"), std::string::npos);

    const std::vector<ReceivedCall> received = server_.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].channel, "http");
    EXPECT_EQ(received[0].method, item.endpoint);
    // Values stay text, so a Width of "1080" must be recorded as a string and not as the number
    // 1080.
    Json form = Json::object();
    for (const auto& [name, value] : item.form) {
      form[name] = value;
    }
    // The same fields in the same order, secrets included.
    EXPECT_EQ(engine::json::Dump(received[0].json), engine::json::Dump(form));
  }
}

// Each account's PAN review: nothing, pending with what was submitted, then what the control port sets.
TEST_F(BackOfficeTest, TheKycReadFollowsTheAccountsReview) {
  const std::vector<std::pair<std::string, std::string>> read{{"UserId", "1001"}, {"Guid", "g-1"}};
  struct Step {
    const char* state;  // set from the control port; empty: a submission
    const char* remark;
    const char* status;  // null: no KycStatus member
    const char* panNo;
  };
  // The steps share one account and build on each other: the number submitted in the second is
  // still expected after the approval, the rejection and the state without a status.
  const std::vector<Step> steps{
      {"none", "", "", ""},
      {"", "", "Pending", "ABCDE1234F"},
      {"approved", "", "Approved", "ABCDE1234F"},
      {"rejected", "The name does not match", "Rejected", "ABCDE1234F"},
      {"nostatus", "", nullptr, "ABCDE1234F"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.state);
    if (std::string_view(step.state).empty()) {
      const std::optional<ludo::RpcResponseModel> submitted =
          Reply(Post("api/panverification",
                     {{"UserId", "1001"}, {"Guid", "g-1"}, {"PanName", "DEMO"}, {"PanNo", "ABCDE1234F"}}));
      ASSERT_TRUE(submitted);
      // The submission's own reply already carries the number, before any later read.
      EXPECT_EQ(submitted->Data.value("PanNo", ""), "ABCDE1234F");
    } else {
      ASSERT_TRUE(server_.SetKycState("1001", step.state, step.remark));
    }
    const std::optional<ludo::RpcResponseModel> reply = Reply(Post("api/getkycdata", read));
    ASSERT_TRUE(reply);
    EXPECT_EQ(Shape<ludo::KycModel>(reply->Data), "");
    // Presence is checked apart from the value, because value() with a "" default gives the same
    // for an absent member and an empty one. "none" expects it present and empty, "nostatus"
    // expects it absent.
    EXPECT_EQ(reply->Data.contains("KycStatus"), step.status != nullptr);
    if (step.status != nullptr) {
      EXPECT_EQ(reply->Data.value("KycStatus", ""), step.status);
    }
    EXPECT_EQ(reply->Data.value("PanNo", ""), step.panNo);
    EXPECT_EQ(reply->Data.value("PanRemark", ""), step.remark);
  }
  // A state name the server does not know is refused, not stored.
  EXPECT_FALSE(server_.SetKycState("1001", "verified"));
  const std::optional<ludo::RpcResponseModel> other =
      Reply(Post("api/getkycdata", {{"UserId", "2002"}, {"Guid", "g-2"}}));
  ASSERT_TRUE(other);
  // The default "?" makes an absent KycStatus fail here: for an account with no submission the
  // member must be there and empty.
  EXPECT_EQ(other->Data.value("KycStatus", "?"), "") << "another account submitted nothing";
}

// An unknown path gives 404 and a known one asked with GET gives 405. Both are still recorded, in
// order of arrival, with the reason in error.
TEST_F(BackOfficeTest, UnknownPathsAndOtherMethodsAreRefusedAndRecorded) {
  EXPECT_EQ(Post("/api/nosuch", {{"a", "1"}}).status, 404);
  EXPECT_EQ(Get(server_.BackOfficeUrl("api/authorize").substr(server_.Url().size())).status, 405);
  const std::vector<ReceivedCall> received = server_.Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].error, "no such back-office endpoint");
  EXPECT_EQ(received[1].error, "not a POST");
}

TEST_F(BackOfficeTest, TheAuthorizeReplyTakesMaintenanceVersionsAndLinksFromTheControlPort) {
  // The patch is merged into the current reply: nested objects keep the members it does not name,
  // and a null takes a member out. What comes back is the whole resulting Data, not the patch, so
  // it can be compared with the next reply.
  const std::optional<Json> data =
      server_.PatchAuthorize({{"MaintenanceModel", {{"IsForefull", true}, {"Msg", "Back at six"}}},
                              {"ActiveAppVersion", {{"UpdatedAndroidAppVersion", "1.1.0"}}},
                              {"PromoBannerUrl", nullptr}});
  ASSERT_TRUE(data);
  const std::optional<ludo::RpcResponseModel> reply = Reply(Post("/api/authorize", {{"AppVer", "1.0.0"}}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Data, *data);
  const auto model = engine::json::FromJson<ludo::MaintenanceUpdateModel>(reply->Data);
  ASSERT_TRUE(model.MaintenanceModel);
  EXPECT_TRUE(model.MaintenanceModel->IsForefull);
  EXPECT_EQ(engine::json::AsString(model.MaintenanceModel->Msg), "Back at six");
  ASSERT_TRUE(model.ActiveAppVersion);
  EXPECT_EQ(engine::json::AsString(model.ActiveAppVersion->UpdatedAndroidAppVersion), "1.1.0");
  // Members the patch did not name stay.
  EXPECT_EQ(engine::json::AsString(model.ActiveAppVersion->ContactSupport), "+91 90000 00000");
  EXPECT_FALSE(reply->Data.contains("PromoBannerUrl"));

  // A null removes the whole object the first patch had filled, not just its members.
  ASSERT_TRUE(server_.PatchAuthorize({{"MaintenanceModel", nullptr}}));
  EXPECT_FALSE(Reply(Post("/api/authorize", {}))->Data.contains("MaintenanceModel"));
}

TEST_F(BackOfficeTest, AFaultFailsTheNextRequestsThenTheFixtureAnswersAgain) {
  BackOfficeFault failTwice;
  failTwice.httpStatus = 503;
  // The fault is used up by two requests: the first and second get 503 and the third is answered
  // normally.
  failTwice.count = 2;
  ASSERT_TRUE(server_.SetBackOfficeFault("api/authorize", failTwice));
  EXPECT_EQ(Post("/api/authorize", {}).status, 503);
  EXPECT_EQ(Post("/api/authorize", {}).status, 503);
  EXPECT_TRUE(Reply(Post("/api/authorize", {})));
  // Other endpoints are not touched.
  ASSERT_TRUE(server_.SetBackOfficeFault("api/validapp", failTwice));
  EXPECT_TRUE(Reply(Post("/api/authorize", {})));

  // With no count given the fault does not wear off: both requests break off, and it takes the
  // std::nullopt below to end it.
  BackOfficeFault drop;
  drop.drop = true;
  ASSERT_TRUE(server_.SetBackOfficeFault("api/getkycdata", drop));
  EXPECT_EQ(Post("api/getkycdata", {}).status, 0);
  EXPECT_EQ(Post("api/getkycdata", {}).status, 0);
  ASSERT_TRUE(server_.SetBackOfficeFault("api/getkycdata", std::nullopt));
  EXPECT_TRUE(Reply(Post("api/getkycdata", {})));

  // A silent fault delays the answer without spoiling it: the reply must still read as an
  // envelope. 400 ms is well within the five-second read timeout in Post.
  BackOfficeFault silent;
  silent.silentMs = 400;
  silent.count = 1;
  ASSERT_TRUE(server_.SetBackOfficeFault("api/updateloc", silent));
  const Clock::time_point start = Clock::now();
  EXPECT_TRUE(Reply(Post("api/updateloc", {})));
  // Just a lower bound is checked, so a slow machine cannot fail it.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(400));

  EXPECT_FALSE(server_.SetBackOfficeFault("api/nosuch", drop));
}

TEST_F(BackOfficeTest, TheBackOfficeIsDownThenUpAgain) {
  // The listener comes back by itself after 500 ms. The first request has to fall within that
  // time; WaitUntil then repeats the request until one gets 200.
  ASSERT_TRUE(server_.StopListenerFor(500));
  EXPECT_EQ(Post("/api/authorize", {}).status, 0);
  EXPECT_TRUE(WaitUntil([&] { return Post("/api/authorize", {}).status == 200; }));
}

TEST_F(BackOfficeTest, AReplacedReplyIsServedUntilRestored) {
  // A "fail" entry turns into an envelope with Status false and this text as its Message, while
  // the HTTP status stays 200, which is why Reply still returns it.
  ASSERT_TRUE(server_.SetBackOfficeFixture("api/validapp", Json{{"fail", "This version is blocked"}}));
  const std::optional<ludo::RpcResponseModel> blocked = Reply(Post("api/validapp", {{"AppVer", "0.9"}}));
  ASSERT_TRUE(blocked);
  EXPECT_FALSE(blocked->Status);
  EXPECT_EQ(engine::json::AsString(blocked->Message), "This version is blocked");
  // std::nullopt drops the replacement and brings the usual reply back.
  ASSERT_TRUE(server_.SetBackOfficeFixture("api/validapp", std::nullopt));
  EXPECT_TRUE(Reply(Post("api/validapp", {{"AppVer", "1.0.0"}}))->Status);
}

TEST_F(BackOfficeTest, FilesAreServedByPlainNameOnly) {
  const HttpReply package = Get("/files/update-1.1.0.pkg");
  EXPECT_EQ(package.status, 200);
  EXPECT_EQ(package.body, std::string("PKG\0\x01\xff", 6));
  EXPECT_EQ(Get("/files/missing.pkg").status, 404);
  // A plain name with no file behind it is 404, but a name that is not plain is 400: empty,
  // starting with a dot, or holding a slash. "%2F" is an encoded "/" and "%2E%2E" an encoded "..",
  // so encoding must not get round the check.
  for (const char* unsafe :
       {"/files/..", "/files/..%2Fsecret", "/files/.hidden", "/files/a%2Fb", "/files/", "/files/%2E%2E"}) {
    SCOPED_TRACE(unsafe);
    EXPECT_EQ(Get(unsafe).status, 400);
  }
}

TEST_F(BackOfficeTest, FileRequestsAreRecordedAndMayBeMadeSlowOrFail) {
  // Each of the two faults here has a count of 1, so the request right after it uses it up and the
  // third request is served normally.
  ASSERT_TRUE(server_.SetOutboundFault("files", BackOfficeFault{.silentMs = 300, .count = 1}));
  const Clock::time_point begun = Clock::now();
  EXPECT_EQ(Get("/files/update-1.1.0.pkg").status, 200);
  EXPECT_GE(Clock::now() - begun, std::chrono::milliseconds(300));
  ASSERT_TRUE(server_.SetOutboundFault("files", BackOfficeFault{.httpStatus = 503, .count = 1}));
  EXPECT_EQ(Get("/files/update-1.1.0.pkg").status, 503);
  EXPECT_EQ(Get("/files/update-1.1.0.pkg").status, 200);
  std::vector<std::string> files;
  for (const ReceivedCall& call : server_.Received()) {
    if (call.channel == "files") {
      files.push_back(call.method);
    }
  }
  // All three requests are in the record, the delayed and the failed one included.
  EXPECT_EQ(files, std::vector<std::string>(3, "files/update-1.1.0.pkg"));
}

TEST_F(BackOfficeTest, TheIpEchoAnswersTheCallersAddress) {
  const std::string& echo = server_.Settings().IpEchoURL;
  const HttpReply reply = Get(echo.substr(echo.find('/', echo.find("://") + 3)));
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "127.0.0.1");
}

TEST_F(BackOfficeTest, TheControlPortRefusesMalformedRequests) {
  // The bodies fail for different reasons: a needed member left out, a status of 42 outside the
  // HTTP range, the text "yes" where a boolean belongs, a name the server does not know, or a
  // negative time.
  const std::vector<std::pair<const char*, Json>> refused{
      {"/backoffice/fault", {{"status", 503}}},
      {"/backoffice/fault", {{"endpoint", "api/authorize"}, {"status", 42}}},
      {"/backoffice/fault", {{"endpoint", "api/authorize"}, {"drop", "yes"}}},
      {"/backoffice/fault", {{"endpoint", "api/elsewhere"}, {"status", 503}}},
      {"/fixture/rpc", {{"method", "notice"}, {"entry", {{"silent", "yes"}}}}},
      {"/fixture/rpc", {{"entry", {{"silent", true}}}}},
      {"/fixture/http", {{"path", "api/validapp"}, {"entry", {{"then", {1}}}}}},
      {"/fixture/push", {{"method", "nosuchcall"}}},
      {"/listener/stop", {{"forMs", -1}}},
  };
  for (const auto& [path, body] : refused) {
    SCOPED_TRACE(std::string(path) + " " + engine::json::Dump(body));
    EXPECT_FALSE(server_.Control("POST", path, body));
  }
  // Nothing of it took: the endpoint answers, the public port listens.
  EXPECT_TRUE(Reply(Post("/api/authorize", {})));
}

TEST(StandInFixturesFile, AFileThatIsNoFixturesKeepsTheStandInFromStarting) {
  engine::testing::TemporaryFolder folder;
  // Three kinds of bad content: text that is not JSON, JSON whose "rpc" is an array instead of an
  // object, and an entry with a key that is not accepted.
  const std::vector<std::string> contents{"not json", R"({"rpc": []})",
                                          R"({"rpc": {"notice": {"twice": 2}}})"};
  for (const std::string& content : contents) {
    SCOPED_TRACE(content);
    engine::testing::WriteFile(folder.Path() / "fixtures.json", content);
    LaunchOptions options;
    options.fixturesFile = (folder.Path() / "fixtures.json").string();
    StandInProcess server;
    EXPECT_FALSE(server.Start(options));
  }
  // A path that was given but leads to no file also stops the start; it is not taken as having no
  // fixtures.
  LaunchOptions missing;
  missing.fixturesFile = (folder.Path() / "none.json").string();
  StandInProcess server;
  EXPECT_FALSE(server.Start(missing));
}

}  // namespace
}  // namespace standin::testing
