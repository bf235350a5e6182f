// SPDX-License-Identifier: MIT
// The accounts players make by signing up with a mobile number, kept for the stand-in's life:
//   mobileregistration  RETRIEVE_OTP (and GET_OTP) for any number: Status true, "OTP sent";
//                       VERIFY_MOBILE only with the OTP "123456" ("Mobile number verified"), any other
//                       Otp gets Status false, "Wrong OTP, please try again"
//   registeruser        makes (or makes again) the account of LoginId with the request's PIN and answers
//                       its profile (UserId from 5001 up, "Player " + the number's last four digits, a
//                       session Guid); without LoginId or PIN Status false; while FailRegistration is set
//                       Status false, "Registration failed"
//   loginuser           for an account made here (by LoginId, else MobNo): its profile when the Pin is
//                       its PIN, else Status false, "Invalid mobile number or PIN"; for any other number
//                       nothing, so the fixtures answer
//   pinchange           (ChangePin) for an account made here, or the fixtures' "loginuser" account (its
//                       reply's UserId): Status false "Wrong PIN" unless CurrentPin is its PIN; else the
//                       PIN becomes NewPin, so "loginuser" takes only the new one from then on (the
//                       fixture's entry is replaced), and the reply is {Pin, MobNo, UserId}; for any other
//                       user nothing, so the fixtures answer
// FailUserConnects(n) makes the hub's next n ConnectUser calls fail. Loop thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Record.h"

namespace standin {

class Accounts {
 public:
  static constexpr std::string_view kOtp = "123456";

  struct Answer {
    bool status = false;
    std::string message;
    engine::json::Json data;
  };

  // The answer to the remote call `call` with the request's Data; nothing when the fixtures answer it.
  std::optional<Answer> Reply(std::string_view call, const engine::json::Json& data);
  // `login` is the fixtures' "loginuser" entry (null when there is none); a PIN changed there is written
  // into it for the caller to put back.
  std::optional<Answer> ChangePin(const engine::json::Json& data, engine::json::Json& login);

  void FailRegistration(bool fail) { failRegistration_ = fail; }
  void FailUserConnects(int count) { failUserConnects_ = count; }
  // True (and one fewer to fail) when this user connect is to fail.
  bool TakeUserConnectFailure();

 private:
  struct Account {
    std::string pin;
    engine::json::Json profile;
  };

  Answer MobileRegistration(const engine::json::Json& data) const;
  Answer Register(const engine::json::Json& data);
  std::optional<Answer> Login(const engine::json::Json& data) const;

  std::map<std::string, Account> byLoginId_;
  bool failRegistration_ = false;
  int failUserConnects_ = 0;
  int nextUserId_ = 5001;
};

}  // namespace standin
