// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "account/DepositStatusDialogController.h"
#include "account/ShopDialogController.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Passes typed amounts through the shop dialog's CheckInput and compares the text it leaves in the
// amount field.
class ShopCheckInputTest : public CoreUiTest {
 protected:
  ShopDialogController& shop = BuildShopDialog(canvas, BuildDepositStatusDialog(canvas));
};

TEST_F(ShopCheckInputTest, LeadingZerosGoAndOnlyAnAmountAboveZeroStays) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Only leading zeros go: "0.5" becomes ".5" while "12.50" keeps its last zero. Zero, negative,
  // grouped or malformed text leaves the field empty.
  const Case cases[] = {
      {"007", "7"}, {"0100", "100"}, {"0.5", ".5"}, {"12.50", "12.50"}, {"0", ""},     {"000", ""},
      {"0.0", ""},  {"abc", ""},     {"-5", ""},    {"1.2.3", ""},      {"1,000", ""}, {"", ""},
  };
  for (const Case& c : cases) {
    shop.CheckInput(c.typed);
    EXPECT_EQ(shop.InputFieldAmt.Get()->GetText(), c.shown) << c.typed;
  }
}

}  // namespace
}  // namespace ludo
