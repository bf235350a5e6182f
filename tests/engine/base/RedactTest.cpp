// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Redact.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

struct Case {
  std::string line;
  std::string redacted;
};

class RedactTest : public ::testing::Test {
 protected:
  void TearDown() override { ForgetSecrets(); }
};

TEST_F(RedactTest, MasksTheValuesOfSecretMembersWhereverTheyStand) {
  const std::vector<Case> cases{
      {R"({"UserId":"u1","Pin":"1234","Coins":5})", R"({"UserId":"u1","Pin":"***","Coins":5})"},
      {R"({"pin": 1234, "otp" : "998877"})", R"({"pin": ***, "otp" : "***"})"},
      {R"({"Guid":"3f2a-91c4","AccountNumber":"001122","PanNo":"ABCDE1234F"})",
       R"({"Guid":"***","AccountNumber":"***","PanNo":"***"})"},
      // JSON nested as text inside JSON, once and twice.
      {R"({"profile":"{\"Pin\":\"1234\",\"Name\":\"A\"}"})",
       R"({"profile":"{\"Pin\":\"***\",\"Name\":\"A\"}"})"},
      {R"("{\\\"Otp\\\":\\\"55\\\"}")", R"("{\\\"Otp\\\":\\\"***\\\"}")"},
      // Addresses and forms.
      {"http://x/user/ledger/?userid=7&&guid=ab-12&page=2",
       "http://x/user/ledger/?userid=7&&guid=***&page=2"},
      {"mobile=98&otp=4321", "mobile=98&otp=***"},
      // A line break or blanks after the colon, raw or escaped in dumped JSON.
      {"{\"Pin\":\n\"1234\",\"Otp\" :\r\n\t5678}", "{\"Pin\":\n\"***\",\"Otp\" :\r\n\t***}"},
      {R"({"profile":"{\"Pin\":\n  \"1234\"}"})", R"({"profile":"{\"Pin\":\n  \"***\"}"})"},
      // snake_case and upper-case names.
      {R"({"new_pin":"1234","ACCOUNT_NUMBER":"0011","pan_no":"ABCDE1234F","pin_color":3})",
       R"({"new_pin":"***","ACCOUNT_NUMBER":"***","pan_no":"***","pin_color":3})"},
      // An escaped quote or backslash inside the value, plain and nested as text.
      {R"({"Pin":"12\"34","Name":"A"})", R"({"Pin":"***","Name":"A"})"},
      {R"({"Pin":"12\\","Name":"A"})", R"({"Pin":"***","Name":"A"})"},
      {R"({"profile":"{\"Otp\":\"9\\\"9\",\"Name\":\"A\"}"})",
       R"({"profile":"{\"Otp\":\"***\",\"Name\":\"A\"}"})"},
      // Array and object values are masked whole, brackets in their strings included.
      {R"({"Pin":["1234","5]6"],"Name":"A"})", R"({"Pin":[***],"Name":"A"})"},
      {R"({"otp": [[1,2],[3]], "pan":{"No":"X"}, "guid":[]})", R"({"otp": [***], "pan":{***}, "guid":[]})"},
      // URL-encoded forms and JSON.
      {"next=%2Fprofile%3Fpin%3D1234%26tab%3D2", "next=%2Fprofile%3Fpin%3D***%26tab%3D2"},
      {"Data=%7B%22Pin%22%3A%221234%22%2C%22Name%22%3A%22A%22%7D",
       "Data=%7B%22Pin%22%3A%22***%22%2C%22Name%22%3A%22A%22%7D"},
      // Names that only contain a secret name, values that are null or empty, prose.
      {R"({"PinColor":2,"IsEnablePinIndex":true,"PanName":"A B"})",
       R"({"PinColor":2,"IsEnablePinIndex":true,"PanName":"A B"})"},
      {R"({"Pin":null,"Guid":""})", R"({"Pin":null,"Guid":""})"},
      {"OTP sent to the player", "OTP sent to the player"},
      {R"({"Method":"pin","Data":"otp"})", R"({"Method":"pin","Data":"otp"})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Redact(c.line), c.redacted) << c.line;
  }
}

TEST_F(RedactTest, MasksRegisteredSecretsWhereTheyStandAsWholeTokens) {
  RegisterSecret("dev-api-key-0123456789ab");
  RegisterSecret("4123");
  RegisterSecret("k+y/9=");
  RegisterSecret("ab-4123-cd");
  RegisterSecret("");
  const std::vector<Case> cases{
      {"key dev-api-key-0123456789ab, again dev-api-key-0123456789ab;", "key ***, again ***;"},
      // A known PIN as a token of its own, also after an escaped line break or URL-encoded.
      {"pin 4123.", "pin ***."},
      {"(4123)", "(***)"},
      {R"({"Message":"Your PIN is\n4123"})", R"({"Message":"Your PIN is\n***"})"},
      {"q=%204123%20", "q=%20***%20"},
      {"k=k%2By%2F9%3D&x=1", "k=***&x=1"},
      // One secret inside another is masked once, with the whole.
      {"id ab-4123-cd.", "id ***."},
      // Inside a longer number or word it is left alone: a port, a balance, an identifier.
      {"connecting to 127.0.0.1:41234", "connecting to 127.0.0.1:41234"},
      {"balance 41230 then 412345 and x4123y or 4123_a", "balance 41230 then 412345 and x4123y or 4123_a"},
      {"dev-api-key-0123456789abc", "dev-api-key-0123456789abc"},
      {"q=%344123", "q=%344123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Redact(c.line), c.redacted) << c.line;
  }
  ForgetSecrets();
  EXPECT_EQ(Redact("4123"), "4123");
}

TEST_F(RedactTest, EveryLogLineIsRedactedBeforeTheSink) {
  engine::testing::LogCapture log;
  RegisterSecret("s3cret-key");
  LogInfo(R"(RaiseApi--->Url:::http://x/?key=s3cret-key::::Data:::{"Pin":"1234"})");
  EXPECT_EQ(log.All(), R"(RaiseApi--->Url:::http://x/?key=***::::Data:::{"Pin":"***"}
)");
}

}  // namespace
}  // namespace engine
