// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Constant.h"

namespace ludo {
namespace {

// Ties a process-wide string to its name for failure messages and to the text it should end up
// with.
struct Address {
  std::string_view name;
  // A reference, not a copy: reading it shows what InitApiUrl wrote, and assigning to it in
  // TearDown changes the real address.
  std::string& value;
  std::string_view expected;
};

class ConstantTest : public ::testing::Test {
 protected:
  // Every address `InitApiUrl` may touch, with what it should hold after the call below.
  Address addresses_[13] = {
      {"API::APP_BLOCKER", API::APP_BLOCKER, "https://bo.example/Api/AppBlocker"},
      {"API::KYC", API::KYC, "https://bo.example/Api/Kyc"},
      {"API::MAINTENANCE", API::MAINTENANCE, "https://bo.example/Api/Maintenance"},
      {"API::UPLOAD_MEDIA", API::UPLOAD_MEDIA, "https://bo.example/Api/UpdateandSaveImagePath"},
      {"API::GET_TRADE_RECORD_LIST", API::GET_TRADE_RECORD_LIST, "https://bo.example/api/gettraderecordlist"},
      {"API::GET_MEMBERS", API::GET_MEMBERS, "https://bo.example/api/getmembers"},
      {"API::GET_CLUB_TABLES", API::GET_CLUB_TABLES, "https://bo.example/api/getclubtables"},
      {"API::GET_NOTICE_DATA", API::GET_NOTICE_DATA, "https://bo.example/api/getnoticedata"},
      {"API::LAST_PAYMENT_STATUS", API::LAST_PAYMENT_STATUS, "https://bo.example/api/last-payment-status"},
      {"Base::PROFILE_PIC_URL", Base::PROFILE_PIC_URL, "https://bo.example/Images/Profile/"},
      {"Base::CLUB_PIC_URL", Base::CLUB_PIC_URL, "https://bo.example/Images/Club/"},
      {"Base::NOTICE_PIC_URL", Base::NOTICE_PIC_URL, "https://bo.example/Images/Notice/"},
      {"Base::URL", Base::URL, ""},
  };

  // The addresses are process-wide: put them back for the tests that follow in the same process.
  void SetUp() override {
    // Saved in array order, so that saved_[i] belongs to addresses_[i] when they are put back.
    for (const Address& address : addresses_) {
      saved_.push_back(address.value);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(addresses_); ++i) {
      addresses_[i].value = saved_[i];
    }
  }

 private:
  // Empty at the start of SetUp, since GoogleTest builds a new fixture object for each test.
  std::vector<std::string> saved_;
};

TEST_F(ConstantTest, AddressesAreEmptyUntilInitApiUrlFillsThem) {
  // Holds only if nothing earlier in the process has filled the addresses, which is why the
  // fixture restores them.
  for (const Address& address : addresses_) {
    EXPECT_EQ(address.value, "") << address.name;
  }

  // The base has no closing slash and each picture path begins with one, so they join with exactly
  // one slash between them.
  Constant::InitApiUrl("https://bo.example", "/Images/Profile/", "/Images/Club/", "/Images/Notice/");

  for (const Address& address : addresses_) {
    // The comparison is exact, down to "Api" in some addresses and "api" in others. Base::URL is
    // listed with an empty text because the call must leave it alone.
    EXPECT_EQ(address.value, address.expected) << address.name;
  }
}

// Without the fixture nothing is saved or restored here: the test reads values as the process
// started with them, so a test that changes one has to put it back.
TEST(ConstantFlagsTest, RunTimeValuesStartFromTheirInitialValues) {
  EXPECT_FALSE(Constant::IsFun);
  EXPECT_TRUE(Constant::IsShowNotice);
  EXPECT_FALSE(Constant::IsNewUserTournament);
  EXPECT_EQ(Constant::PromoBannerUrl, "");
  // The line break is part of the title.
  EXPECT_EQ(Constant::TourneyTitle, "Mega Tournament\n(Win Upto 1 Lakh Daily)");
}

}  // namespace
}  // namespace ludo
