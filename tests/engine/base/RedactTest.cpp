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

TEST_F(RedactTest, MasksRegisteredSecretsAnywhereLongestFirst) {
  RegisterSecret("dev-api-key-0123456789ab");
  RegisterSecret("0123");
  RegisterSecret("");
  EXPECT_EQ(Redact("key dev-api-key-0123456789ab, again dev-api-key-0123456789ab; 0123 and x0123y"),
            "key ***, again ***; *** and x***y");
  ForgetSecrets();
  EXPECT_EQ(Redact("0123"), "0123");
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
