// SPDX-License-Identifier: MIT
// The stand-in's sign-up accounts: the OTP requests, a registration that "loginuser" then takes, and the
// switches that fail them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/standin-server/Accounts.h"

namespace standin {
namespace {

using engine::json::Json;

// Sends requests by method name to Accounts and compares the status and message of the answer. An
// empty optional is a result in its own right: it means that Accounts leaves the request to the
// fixtures, as with a login for a number nobody registered. Each test has its own Accounts, but
// within a test registrations and switches carry over from call to call, so the order of the calls
// matters.
struct Expected {
  bool status;
  std::string message;
};

void ExpectAnswer(const std::optional<Accounts::Answer>& answer, const Expected& expected) {
  // Stops only this function when there is no answer, which keeps the lines below from reading an
  // empty optional; the calling test goes on.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, expected.status);
  EXPECT_EQ(answer->message, expected.message);
}

TEST(AccountsTest, OtpRequestsGoThroughForAnyNumberAndOnlyTheOneOtpVerifies) {
  struct Case {
    Json data;
    Expected expected;
  };
  const std::vector<Case> cases{
      {{{"VerificationReqType", "RETRIEVE_OTP"}, {"MobileNo", "9000000001"}, {"Otp", ""}},
       {true, "OTP sent"}},
      {{{"VerificationReqType", "GET_OTP"}, {"MobileNo", "12"}}, {true, "OTP sent"}},
      {{{"VerificationReqType", "VERIFY_MOBILE"}, {"Otp", "123456"}}, {true, "Mobile number verified"}},
      {{{"VerificationReqType", "VERIFY_MOBILE"}, {"Otp", "654321"}}, {false, "Wrong OTP, please try again"}},
      {{{"VerificationReqType", "VERIFY_MOBILE"}, {"Otp", 123456}}, {false, "Wrong OTP, please try again"}},
  };
  // One object serves all rows. The verifying rows carry no number, so the result hangs on the OTP
  // alone, and it must be a string: the JSON number 123456 is refused.
  Accounts accounts;
  for (const Case& c : cases) {
    // Failures are reported from inside ExpectAnswer, so the trace is what tells which row was
    // running.
    SCOPED_TRACE(c.data.dump());
    ExpectAnswer(accounts.Reply("mobileregistration", c.data), c.expected);
  }
  EXPECT_FALSE(accounts.Reply("getprofile", Json::object())) << "the fixtures answer the rest";
}

TEST(AccountsTest, ARegistrationMakesTheAccountThatLoginThenTakes) {
  Accounts accounts;
  EXPECT_FALSE(accounts.Reply("loginuser", {{"LoginId", "9988776655"}, {"Pin", "123456"}}))
      << "an unknown number is the fixtures'";
  ExpectAnswer(accounts.Reply("registeruser", {{"LoginId", "9988776655"}}),
               {false, "LoginId and PIN are required"});
  // Registering reads the member "PIN", while logging in reads "Pin".
  const std::optional<Accounts::Answer> made =
      accounts.Reply("registeruser", {{"LoginId", "9988776655"}, {"PIN", "123456"}});
  ExpectAnswer(made, {true, "Registered"});
  EXPECT_EQ(made->data["UserId"], "5001");
  // The name is built from the last four digits: 9988776655 gives 6655.
  EXPECT_EQ(made->data["UName"], "Player 6655");
  EXPECT_EQ(made->data["Pin"], "123456");

  ExpectAnswer(accounts.Reply("loginuser", {{"LoginId", "9988776655"}, {"Pin", "123456"}}),
               {true, "Login successful"});
  // MobNo is accepted in place of LoginId.
  ExpectAnswer(accounts.Reply("loginuser", {{"MobNo", "9988776655"}, {"Pin", "123456"}}),
               {true, "Login successful"});
  // A known number with a wrong PIN is refused with an answer, whereas an unknown number gets
  // none.
  ExpectAnswer(accounts.Reply("loginuser", {{"LoginId", "9988776655"}, {"Pin", "1234"}}),
               {false, "Invalid mobile number or PIN"});

  // Signing up again takes the new OTP as the PIN.
  ExpectAnswer(accounts.Reply("registeruser", {{"LoginId", "9988776655"}, {"PIN", "222222"}}),
               {true, "Registered"});
  // The first PIN no longer works, so the second registration replaced it.
  ExpectAnswer(accounts.Reply("loginuser", {{"LoginId", "9988776655"}, {"Pin", "123456"}}),
               {false, "Invalid mobile number or PIN"});
}

TEST(AccountsTest, TheSwitchesFailRegistrationsAndTheNextUserConnects) {
  Accounts accounts;
  // Stays on until it is set to false again.
  accounts.FailRegistration(true);
  ExpectAnswer(accounts.Reply("registeruser", {{"LoginId", "9988776655"}, {"PIN", "123456"}}),
               {false, "Registration failed"});
  EXPECT_FALSE(accounts.Reply("loginuser", {{"LoginId", "9988776655"}, {"Pin", "123456"}}))
      << "none was made";
  accounts.FailRegistration(false);
  ExpectAnswer(accounts.Reply("registeruser", {{"LoginId", "9988776655"}, {"PIN", "123456"}}),
               {true, "Registered"});

  EXPECT_FALSE(accounts.TakeUserConnectFailure());
  // A count, not a switch: each call to TakeUserConnectFailure uses one up, so two succeed and the
  // third finds none left.
  accounts.FailUserConnects(2);
  EXPECT_TRUE(accounts.TakeUserConnectFailure());
  EXPECT_TRUE(accounts.TakeUserConnectFailure());
  EXPECT_FALSE(accounts.TakeUserConnectFailure());
}

}  // namespace
}  // namespace standin
