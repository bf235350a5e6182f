// SPDX-License-Identifier: MIT
// The PAN verification from the lobby home against the stand-in's review of the demo account.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/PreferenceManager.h"
#include "tests/e2e/MoneyFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kKyc = "_LobbyCanvas/KycDialog/MainPanel";
constexpr std::string_view kPan = "ABCDE1234F";

class KycTest : public MoneyTest {
 protected:
  // Opens the dialog and waits for the read's answer (the header note or a status shows).
  void OpenKyc(std::string_view shown) {
    // Counted before the tap, so a read left over from an earlier opening cannot end the wait
    // below.
    const long reads = Received("api/getkycdata");
    harness_.Tap("_LobbyCanvas/Bar/BtnKyc");
    ASSERT_TRUE(RunUntil([&] {
      return Received("api/getkycdata") > reads && harness_.IsActive(At(kKyc, shown));
    })) << log_.All();
    RunFor(0.5);
  }
  void CloseKyc() {
    harness_.Tap(At(kKyc, "BtnClose"));
    RunFor(0.5);
    ASSERT_FALSE(harness_.IsActive("_LobbyCanvas/KycDialog"));
  }
  // No log line of the run shows the PAN, the PIN (as a whole token: ports hold its digits) or the
  // session's Guid.
  void ExpectNoSecretsLogged() {
    const std::string log = log_.All();
    for (const std::string_view secret : {kPan, kDemoGuid}) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
    // The cast matters: std::isalnum is undefined for a negative char, which a byte of UTF-8 text
    // in the log can be.
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // Each search restarts one character after the last hit, so overlapping occurrences are
    // examined too.
    for (std::size_t at = log.find(kDemoPin); at != std::string::npos; at = log.find(kDemoPin, at + 1)) {
      const std::size_t end = at + kDemoPin.size();
      // An occurrence is accepted when a letter or digit touches it on either side. With a PIN of
      // 4321, "port 54321" passes and "pin=4321," fails. The two bounds checks keep the neighbour
      // lookups inside the string.
      EXPECT_TRUE((at > 0 && isWordChar(log[at - 1])) || (end < log.size() && isWordChar(log[end])))
          << "the PIN in: " << log.substr(at < 200 ? 0 : at - 200, 300);
    }
  }
};

TEST_F(KycTest, APanIsSubmittedReviewedAndApprovedIntoTheProfile) {
  OpenLobby();
  OpenKyc("TxtHeaderNote");
  EXPECT_EQ(harness_.TextOf(At(kKyc, "TxtNotice")), "Verify your PAN to withdraw your winnings");
  harness_.Type(At(kKyc, "FullName/InputFieldFullName"), "Demo Player");
  // Typed with a leading space and in lower case on purpose: the form expected below holds kPan,
  // so the client has to trim and upper-case the entry before sending it.
  harness_.Type(At(kKyc, "PanNo/InputFieldPanNo"), " abcde1234f");
  harness_.Tap(At(kKyc, "BtnSubmit"));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At(kKyc, "ImgKycStatus")); })) << log_.All();
  // The whole form is compared, so an extra or a missing field fails as well as a wrong value.
  EXPECT_EQ(LastForm("api/panverification"),
            (engine::json::Json{
                {"UserId", "1001"}, {"Guid", kDemoGuid}, {"PanName", "Demo Player"}, {"PanNo", kPan}}));
  EXPECT_EQ(harness_.TextOf(At(kKyc, "ImgKycStatus/TxtKycStatus")), "Verification Pending!");
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  CloseKyc();

  OpenKyc("ImgKycStatus");
  EXPECT_EQ(harness_.TextOf(At(kKyc, "ImgKycStatus/TxtKycStatus")), "Verification Pending!");
  EXPECT_EQ(harness_.TextOf(At(kKyc, "PanNo/InputFieldPanNo")), kPan);
  EXPECT_FALSE(PreferenceManager::GetUserProfile()->IsKYC);
  CloseKyc();

  // The state changes while the dialog is closed; the read made by the next opening has to bring
  // both the new text and the IsKYC flag.
  ASSERT_TRUE(server_.SetKycState("1001", "approved"));
  OpenKyc("ImgKycStatus");
  EXPECT_EQ(harness_.TextOf(At(kKyc, "ImgKycStatus/TxtKycStatus")), "Verified Successfully!");
  EXPECT_TRUE(PreferenceManager::GetUserProfile()->IsKYC);
  CloseKyc();
  ExpectNoSecretsLogged();
}

TEST_F(KycTest, ARejectionOffersResubmitAndAReplyWithoutStatusIsAnEmptyForm) {
  OpenLobby();
  ASSERT_TRUE(server_.SetKycState("1001", "rejected", "The name does not match"));
  OpenKyc("BtnResubmit");
  EXPECT_EQ(harness_.TextOf(At(kKyc, "ImgKycStatus/TxtKycStatus")), "Verification Failed!");
  EXPECT_EQ(harness_.TextOf(At(kKyc, "Submitted/TxtPanRemark")), "The name does not match");
  CloseKyc();
  // Follows a rejection in the same run, so the dialog must also drop the earlier status and bring
  // the submit button back.
  ASSERT_TRUE(server_.SetKycState("1001", "nostatus"));
  OpenKyc("TxtHeaderNote");
  EXPECT_FALSE(harness_.IsActive(At(kKyc, "ImgKycStatus")));
  EXPECT_TRUE(harness_.IsActive(At(kKyc, "BtnSubmit")));
  EXPECT_FALSE(PreferenceManager::GetUserProfile()->IsKYC);
  ExpectNoSecretsLogged();
}

TEST_F(KycTest, AFailedReadToastsAndAFailedSubmissionHidesTheLoaders) {
  OpenLobby();
  // With a count of 1 the fault is used up by the first read, which lets the reopening further
  // down get a normal answer.
  ASSERT_TRUE(
      server_.SetBackOfficeFault("api/getkycdata", standin::BackOfficeFault{.httpStatus = 500, .count = 1}));
  // Tapped directly because OpenKyc would wait for a note or status, while here the toast is the
  // sign that the read ended.
  harness_.Tap("_LobbyCanvas/Bar/BtnKyc");
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Some Error Occurred!"; })) << log_.All();
  CloseKyc();

  OpenKyc("TxtHeaderNote");
  ASSERT_TRUE(
      server_.SetBackOfficeFault("api/panverification", standin::BackOfficeFault{.drop = true, .count = 1}));
  harness_.Type(At(kKyc, "FullName/InputFieldFullName"), "Demo Player");
  harness_.Type(At(kKyc, "PanNo/InputFieldPanNo"), kPan);
  harness_.Tap(At(kKyc, "BtnSubmit"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Something went wrong!"; })) << log_.All();
  // A submission without a reply must clear both the shared loader and the dialog's own, or the
  // player would be left waiting.
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  EXPECT_FALSE(harness_.IsActive(At(kKyc, "Loader")));
  ExpectNoSecretsLogged();
}

}  // namespace
}  // namespace ludo::testing
