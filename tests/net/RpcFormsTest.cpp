// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/startup/Versions.h"
#include "engine/device/DeviceInfo.h"
#include "engine/testing/EventRecorder.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

using engine::net::FormEncode;
using engine::net::HttpFailure;
using engine::net::HttpResponse;
using engine::testing::FakeHttpTransport;

// Checks the controller's HTTP form requests from the posted body to the callback. StartForms
// stores the profile and the base address and starts the controller; a test then sets a reply for
// an address on the fake transport, makes the call, and runs frames with Settle until the reply
// has been handled. Replies must be set before the frames run. Two addresses are in play: the back
// office's from the settings, and the base address from the stored contact data.
constexpr std::string_view kOkReply = R"({"Method":"m","Status":true,"Message":"fine","Data":null})";

// Adds the stored contact data and the frame-running helpers to the controller fixture.
class RpcFormsTest : public RpcControllerTest {
 protected:
  // The profile and the contact data are stored first, so both are there when the controller
  // starts. The address is spliced into JSON text and must therefore hold no quotes or
  // backslashes.
  RpcController& StartForms() {
    StoreProfile();
    PreferenceManager::SetContactUsData(R"({"BaseUrl":")" + std::string(kBaseUrl) + R"("})");
    return StartRpc();
  }
  // Runs the frames in which the transport answers and the routine resumes.
  void Settle() { harness_.Frames(2); }
  // Needs at least one request to have been made, as back() on an empty list is undefined.
  const engine::net::HttpRequest& Last() { return http_.Requests().back(); }
};

// One endpoint with the address and fields it should post. The fields are a list and not a map,
// because their order is checked too.
struct FormCase {
  std::string_view name;
  std::function<void(RpcController&)> call;
  std::string url;
  std::vector<engine::net::HttpHeader> form;
};

TEST_F(RpcFormsTest, EachEndpointPostsItsFormToItsAddress) {
  RpcController& rpc = StartForms();
  // The start-up check and the device information report this size, as the texts "1080" and
  // "2340".
  harness_.SetScreenSize(1080, 2340);
  KycModel kyc;
  kyc.UserId = "7";
  kyc.Guid = std::string(kGuid);
  kyc.PanName = "Asha K";
  kyc.PanNo = "ABCDE1234F";
  // Filled by position: user, Guid, name, phone, account, bank code. The UPI request below starts
  // with the UPI address and the name instead, while its form is posted with the user first.
  BvRequest bank{"7", std::string(kGuid), "Asha K", "9000000001", "00112233", "SBIN0001"};
  UpiRequest upi{"asha@upi", "Asha K", "7", std::string(kGuid)};
  UploadMediaModel media;
  // Plus, slash and equals have a meaning in form encoding; an unescaped plus would be read back
  // as a space.
  media.ProfilePic = "/9j/4AAQ+=";
  // The Guid is not set on this model, yet the expected form has one, so it comes from the stored
  // profile.
  media.UserId = "7";
  const std::string back(kBackOffice);
  const std::string base(kBaseUrl);
  const std::string version = ApplicationVersion();
  const std::vector<FormCase> cases = {
      {"start-up check",
       [](RpcController& c) { c.CheckForMaintenanceAndUpdateApi({}, {}); },
       back + "/api/authorize",
       {{"Width", "1080"}, {"Height", "2340"}, {"AppVer", version}}},
      {"device information",
       [](RpcController& c) { c.UpdateDeviceInfo(); },
       back + "/api/update-device-info",
       {{"UserId", "7"},
        {"Installer", engine::device::InstallerName()},
        {"DeviceModel", engine::device::DeviceModel()},
        {"DeviceName", engine::device::DeviceName()},
        {"Os", engine::device::OperatingSystem()},
        {"Width", "1080"},
        {"Height", "2340"},
        {"AppVersion", version}}},
      {"last payment",
       [](RpcController& c) { c.GetlastPaymentStatusApi({}, {}); },
       back + "/api/last-payment-status",
       {{"UserId", "7"}}},
      {"kyc data",
       [](RpcController& c) { c.KycDataApi({}, {}); },
       base + "api/getkycdata",
       {{"UserId", "7"}, {"Guid", std::string(kGuid)}}},
      {"pan",
       [kyc](RpcController& c) { c.KycApi({}, {}, kyc); },
       base + "api/panverification",
       {{"UserId", "7"}, {"Guid", std::string(kGuid)}, {"PanName", "Asha K"}, {"PanNo", "ABCDE1234F"}}},
      {"bank",
       [bank](RpcController& c) { c.BankAccountVerificationApi({}, {}, bank); },
       base + "api/bankverification",
       {{"userId", "7"},
        {"guid", std::string(kGuid)},
        {"name", "Asha K"},
        {"phone", "9000000001"},
        {"accountNo", "00112233"},
        {"ifscCode", "SBIN0001"}}},
      {"upi",
       [upi](RpcController& c) { c.UpiVerificationApi({}, {}, upi); },
       base + "api/upiverification",
       {{"userId", "7"}, {"guid", std::string(kGuid)}, {"name", "Asha K"}, {"vpa", "asha@upi"}}},
      {"location",
       [](RpcController& c) { c.UpdateLocationApi("28.61", "77.20", {}); },
       base + "api/updateloc",
       {{"UserId", "7"}, {"Guid", std::string(kGuid)}, {"Latitude", "28.61"}, {"Longitude", "77.20"}}},
      {"picture",
       [media](RpcController& c) { c.UploadMediaApi(media); },
       base + "/api/UploadProfilePic",
       {{"ProfilePic", "/9j/4AAQ+="}, {"UserId", "7"}, {"Guid", std::string(kGuid)}}},
      {"version",
       [](RpcController& c) { c.AppBlockerApi("1.2", {}); },
       base + "api/validapp",
       {{"AppVer", "1.2"}}},
  };
  for (const FormCase& c : cases) {
    const std::size_t before = http_.Requests().size();
    c.call(rpc);
    // No frame has run since the call, so the request must be handed to the transport before the
    // method returns.
    ASSERT_EQ(http_.Requests().size(), before + 1) << c.name;
    EXPECT_EQ(Last().method, engine::net::HttpMethod::Post) << c.name;
    EXPECT_EQ(Last().url, c.url) << c.name;
    EXPECT_EQ(Last().contentType, "application/x-www-form-urlencoded") << c.name;
    // The expected body goes through the same encoder, so this compares the fields, their values
    // and their order, not the encoding itself.
    EXPECT_EQ(Last().body, FormEncode(c.form)) << c.name;
  }
  // The posted bodies contain these values, so this shows that the requests are logged without
  // them.
  ExpectNoSecretInLog({kGuid, "ABCDE1234F", "00112233"});
}

TEST_F(RpcFormsTest, TheBackOfficeAddressIsJoinedWithOneSlash) {
  // Has a space at both ends and a closing slash. It is set before StartForms so that the
  // controller is built with it.
  settings_.BackOfficeAPIURL = " http://backoffice.example/ ";
  RpcController& rpc = StartForms();
  rpc.GetlastPaymentStatusApi({}, {});
  EXPECT_EQ(Last().url, "http://backoffice.example/api/last-payment-status");
}

// Plays three replies in a row: full data, no data, and data without a banner. Missing data leaves
// the stored values as they were, while a missing banner inside present data clears the old one.
TEST_F(RpcFormsTest, TheStartUpCheckStoresTheScaleAndBannerWhenTheReplyCarriesData) {
  RpcController& rpc = StartForms();
  const std::string url = std::string(kBackOffice) + "/api/authorize";
  engine::testing::EventRecorder<> scale(RpcController::OnGetScaleRatio);
  // Holds one optional for each successful reply, so an empty entry means that the callback ran
  // without a record.
  std::vector<std::optional<MaintenanceUpdateModel>> models;
  auto success = [&models](const RpcResponseModel&, const std::optional<MaintenanceUpdateModel>& model) {
    models.push_back(model);
  };

  http_.ReplyTo(
      url,
      FakeHttpTransport::Bytes(
          R"({"Status":true,"Data":{"ScaleRatio":1.25,"PromoBannerUrl":"http://promo.example/a.png"}})"));
  rpc.CheckForMaintenanceAndUpdateApi(success, {});
  Settle();
  ASSERT_EQ(models.size(), 1u);
  ASSERT_TRUE(models[0]);
  // An exact comparison works here because 1.25 has an exact binary form.
  EXPECT_EQ(PreferenceManager::GetScaleRatio(), 1.25f);
  EXPECT_EQ(Constant::PromoBannerUrl, "http://promo.example/a.png");
  EXPECT_EQ(scale.Count(), 1u);

  // Replaces the earlier reply for the same address. Without Data the callback still runs, but
  // with an empty model.
  http_.ReplyTo(url, FakeHttpTransport::Bytes(R"({"Status":true})"));
  rpc.CheckForMaintenanceAndUpdateApi(success, {});
  Settle();
  ASSERT_EQ(models.size(), 2u);
  EXPECT_FALSE(models[1]);
  EXPECT_EQ(PreferenceManager::GetScaleRatio(), 1.25f);
  EXPECT_EQ(Constant::PromoBannerUrl, "http://promo.example/a.png");
  EXPECT_EQ(scale.Count(), 1u) << "no Data, no scale event";

  http_.ReplyTo(url, FakeHttpTransport::Bytes(R"({"Status":true,"Data":{"ScaleRatio":0.9}})"));
  rpc.CheckForMaintenanceAndUpdateApi(success, {});
  Settle();
  EXPECT_EQ(Constant::PromoBannerUrl, "") << "a reply without a banner clears it";
  EXPECT_EQ(scale.Count(), 2u);
}

TEST_F(RpcFormsTest, AReplyIsLoggedByItsStatusAndSizeNotItsBody) {
  RpcController& rpc = StartForms();
  const std::string url = std::string(kBaseUrl) + "api/getkycdata";
  // The name is a marker to search for in the log, and the 5000 letters make a body whose size
  // cannot be mistaken for that of a short one.
  const std::string body =
      R"({"Status":true,"Data":{"PanName":"Asha K","Note":")" + std::string(5000, 'n') + R"("}})";
  http_.ReplyTo(url, FakeHttpTransport::Bytes(body));
  rpc.KycDataApi({}, {});
  Settle();
  // The line holds the address, the status and the byte count, which is computed from the body so
  // that the text above can change freely.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "FormResponse:::" + url + "::::HTTP 200, " +
                                                        std::to_string(body.size()) + " bytes"))
      << log_.All();
  EXPECT_EQ(log_.All().find("Asha K"), std::string::npos);
}

// Success with a record and success with null Data both reach the success callback; the optional
// argument is what tells them apart.
TEST_F(RpcFormsTest, TheLastPaymentPassesItsRecordOrNothing) {
  RpcController& rpc = StartForms();
  const std::string url = std::string(kBackOffice) + "/api/last-payment-status";
  std::vector<std::optional<LastPaymentInfo>> heard;
  auto success = [&heard](const RpcResponseModel&, const std::optional<LastPaymentInfo>& info) {
    heard.push_back(info);
  };
  http_.ReplyTo(url,
                FakeHttpTransport::Bytes(R"({"Status":true,"Data":{"Status":"SUCCESS","TotalCoin":"100"}})"));
  rpc.GetlastPaymentStatusApi(success, {});
  Settle();
  http_.ReplyTo(url, FakeHttpTransport::Bytes(std::string(kOkReply)));
  rpc.GetlastPaymentStatusApi(success, {});
  Settle();
  ASSERT_EQ(heard.size(), 2u);
  ASSERT_TRUE(heard[0]);
  EXPECT_EQ(heard[0]->TotalCoin, "100");
  EXPECT_FALSE(heard[1]);
}

// Data that is there but no record (the back office sends "" for nothing, or a text or a list): the
// request fails, and nothing is stored, raised or shown.
TEST_F(RpcFormsTest, AReplyWhoseDataIsNoRecordFailsAndStoresNothing) {
  RpcController& rpc = StartForms();
  Record(rpc);
  // Known values are stored beforehand, so that any write caused by a refused reply would show as
  // a change.
  PreferenceManager::SetScaleRatio(1.5f);
  Constant::PromoBannerUrl = "http://promo.example/kept.png";
  const std::string picture = PreferenceManager::GetUserProfile()->PPic.value_or("");
  engine::testing::EventRecorder<> scale(RpcController::OnGetScaleRatio);
  UploadMediaModel media;
  media.ProfilePic = "AAAA";
  media.UserId = "7";
  const std::string unreadable = "The server's reply could not be read";
  // Each text is put into the reply as raw JSON, so the first is a quoted empty string, not a
  // missing value. The last is a list that wraps a proper record, which must not be unpacked.
  for (const std::string data : {R"("")", R"("1.25")", "0", "false", "[]", R"([{"ScaleRatio":2}])"}) {
    SCOPED_TRACE(data);
    // This pair answers with Status false and the next pair with true, so bad data has to be
    // refused under both.
    for (const std::string path : {"api/updateloc", "/api/UploadProfilePic"}) {
      http_.ReplyTo(std::string(kBaseUrl) + path,
                    FakeHttpTransport::Bytes(R"({"Status":false,"Message":"","Data":)" + data + "}"));
    }
    for (const std::string path : {"/api/authorize", "/api/last-payment-status"}) {
      http_.ReplyTo(std::string(kBackOffice) + path,
                    FakeHttpTransport::Bytes(R"({"Status":true,"Data":)" + data + "}"));
    }
    // The log is kept across the loop, so the lines are counted as a difference: four requests
    // should add four.
    const long errors = LogLinesWith(", not a record");
    // Collects the callbacks passed below, apart from heard_, which collects the controller's own
    // slots and events.
    std::vector<std::string> heard;
    auto fail = [&heard](std::string name) {
      return [&heard, name](std::string_view error) { heard.push_back(name + ":" + std::string(error)); };
    };
    rpc.CheckForMaintenanceAndUpdateApi([&heard](const auto&, const auto&) { heard.push_back("check"); },
                                        fail("check"));
    rpc.GetlastPaymentStatusApi([&heard](const auto&, const auto&) { heard.push_back("payment"); },
                                fail("payment"));
    // The location and picture calls are given no failure callback, so their failures can be seen
    // in the log count alone.
    rpc.UpdateLocationApi("1", "2", [&heard](const UpdateLocationModel&) { heard.push_back("location"); });
    rpc.UploadMediaApi(media);
    Settle();
    // Two failures and nothing else: neither the success callbacks nor the location callback may
    // have run.
    EXPECT_EQ(heard, (std::vector<std::string>{"check:" + unreadable, "payment:" + unreadable}));
    EXPECT_EQ(LogLinesWith(", not a record") - errors, 4);
    EXPECT_EQ(PreferenceManager::GetScaleRatio(), 1.5f);
    EXPECT_EQ(Constant::PromoBannerUrl, "http://promo.example/kept.png");
    EXPECT_EQ(scale.Count(), 0u);
    EXPECT_EQ(PreferenceManager::GetUserProfile()->PPic.value_or(""), picture);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(Toasts("Profile picture updated successfully!"), 0);
  }
}

// Each request ends in exactly one of its callbacks, whatever comes back.
struct EndingCase {
  std::string_view name;
  HttpResponse response;
  bool succeeds;
  std::string failure;
};

TEST_F(RpcFormsTest, EveryRequestEndsInExactlyOneCallback) {
  RpcController& rpc = StartForms();
  const std::string url = std::string(kBaseUrl) + "api/getkycdata";
  const std::vector<EndingCase> cases = {
      {"a reply", FakeHttpTransport::Bytes(std::string(kOkReply)), true, ""},
      {"a reply with Status false", FakeHttpTransport::Bytes(R"({"Status":false,"Message":"no"})"), true, ""},
      {"a body that is not JSON", FakeHttpTransport::Bytes("<html>busy</html>"), false,
       "The server's reply could not be read"},
      {"an empty body", FakeHttpTransport::Bytes(""), false, "The server's reply could not be read"},
      {"a broken connection", HttpResponse::Failed(HttpFailure::Network, "connection refused"), false,
       "connection refused"},
      {"a server error", FakeHttpTransport::Bytes("oops", 500), false, ""},
  };
  for (const EndingCase& c : cases) {
    http_.ReplyTo(url, c.response);
    // Fresh counters for each case, so a late callback from one case cannot be hidden in the sum
    // of another.
    int successes = 0;
    std::vector<std::string> failures;
    rpc.KycDataApi([&successes](const RpcResponseModel&) { ++successes; },
                   [&failures](std::string_view error) { failures.emplace_back(error); });
    harness_.Frames(3);
    // The sum catches a request that ends in silence as well as one that calls both callbacks or
    // the same one twice.
    EXPECT_EQ(successes + failures.size(), 1u) << c.name;
    EXPECT_EQ(successes, c.succeeds ? 1 : 0) << c.name;
    if (!c.succeeds && !c.failure.empty()) {
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0], c.failure) << c.name;
    }
  }
}

// A good upload must change the stored profile, raise one event with the new address and show one
// toast. A failed one after it must add no event and write its error to the log.
TEST_F(RpcFormsTest, AnUploadedPictureUpdatesTheProfileAndTellsTheScreens) {
  RpcController& rpc = StartForms();
  Record(rpc);
  const std::string url = std::string(kBaseUrl) + "/api/UploadProfilePic";
  http_.ReplyTo(
      url, FakeHttpTransport::Bytes(R"({"Status":true,"Data":{"ProfilePic":"http://pics.example/7.jpg"}})"));
  UploadMediaModel media;
  media.ProfilePic = "AAAA";
  media.UserId = "7";
  rpc.UploadMediaApi(media);
  Settle();
  EXPECT_EQ(PreferenceManager::GetUserProfile()->PPic, "http://pics.example/7.jpg");
  // Compares the whole list, so any other slot or event set off by the upload would fail the test.
  EXPECT_EQ(heard_, std::vector<std::string>{"EventDelegateProfilePicUpdated:http://pics.example/7.jpg"});
  EXPECT_EQ(Toasts("Profile picture updated successfully!"), 1);

  http_.ReplyTo(url, HttpResponse::Failed(HttpFailure::Timeout, "timed out"));
  rpc.UploadMediaApi(media);
  Settle();
  // Still the single entry from the first upload.
  EXPECT_EQ(heard_.size(), 1u);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "timed out"));
}

// Both requests are under way at the same time and are settled together, so each reply has to find
// its own callback.
TEST_F(RpcFormsTest, TheLocationAndVersionRepliesReachTheirCallbacks) {
  RpcController& rpc = StartForms();
  http_.ReplyTo(std::string(kBaseUrl) + "api/updateloc",
                FakeHttpTransport::Bytes(R"({"Status":true,"Data":{"IsStateLocked":true,"Msg":"locked"}})"));
  std::vector<std::string> locations;
  rpc.UpdateLocationApi("1", "2", [&locations](const UpdateLocationModel& model) {
    locations.push_back(engine::json::AsString(model.Msg));
  });
  // Status false here means that the version is not valid. It reaches the callback as the value
  // false and is not treated as a failed request.
  http_.ReplyTo(std::string(kBaseUrl) + "api/validapp", FakeHttpTransport::Bytes(R"({"Status":false})"));
  std::vector<bool> valid;
  rpc.AppBlockerApi("1.0", [&valid](bool status) { valid.push_back(status); });
  Settle();
  EXPECT_EQ(locations, std::vector<std::string>{"locked"});
  EXPECT_EQ(valid, std::vector<bool>{false});
}

// Joins the two channels: a registration reply on the hub reports to its slot and also makes the
// controller post the device information over HTTP.
TEST_F(RpcFormsTest, ADeviceRegistrationPostsTheDeviceInformation) {
  RpcController& rpc = StartForms();
  Record(rpc);
  Reply("mobileregistration", true, "null", "OTP sent");
  Settle();
  EXPECT_EQ(heard_, std::vector<std::string>{"OnResMobileRegistration:True:OTP sent"});
  // Starting the controller makes no form request of its own, so the single one recorded here
  // comes from the reply.
  ASSERT_EQ(http_.Requests().size(), 1u);
  EXPECT_EQ(Last().url, std::string(kBackOffice) + "/api/update-device-info");
}

}  // namespace
}  // namespace ludo::testing
