// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "account/MoneyFigures.h"

namespace ludo {
namespace {

Decimal D(std::string_view text) {
  return *Decimal::Parse(text);
}

TEST(MoneyFiguresTest, WithdrawalFeeTaxAndNetAreExact) {
  struct Case {
    const char* amount;
    const char* charge;
    bool fixed;
    const char* tdsFree;
    const char* fee;
    const char* tds;
    const char* net;
  };
  const Case cases[] = {
      {"1000", "2", false, "100", "20", "264", "716"},
      {"1000", "2", true, "100", "2", "269.4", "728.6"},
      {"110", "2", false, "100", "2.2", "2.34", "105.46"},
      {"110", "2", false, "200", "2.2", "0", "107.8"},
      // The amount less the fee exactly at the tax-free part: no tax.
      {"102", "2", true, "100", "2", "0", "100"},
      // Figures a binary reading gets wrong: 0.1 + 0.2 of fee, 0.7 % of 100.
      {"100.1", "0.2", true, "1000", "0.2", "0", "99.9"},
      {"100", "0.7", false, "1000", "0.7", "0", "99.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const WithdrawalFigures figures = WithdrawalFor(D(c.amount), D(c.charge), c.fixed, D(c.tdsFree), D("30"));
    EXPECT_EQ(figures.fee.ToString(), c.fee);
    EXPECT_EQ(figures.tds.ToString(), c.tds);
    EXPECT_EQ(figures.net.ToString(), c.net);
  }
}

TEST(MoneyFiguresTest, ExtraCashAndTotalsInTwoDecimals) {
  EXPECT_EQ(ExtraCashFor(D("150"), 5).ToTwoDecimals(), "7.50");
  EXPECT_EQ((D("150") + ExtraCashFor(D("150"), 5)).ToTwoDecimals(), "157.50");
  EXPECT_EQ(ExtraCashFor(D("150"), 0).ToTwoDecimals(), "0.00");
  // Half a paisa rounds away from zero: 3 % of 0.5 is 0.015.
  EXPECT_EQ(ExtraCashFor(D("0.5"), 3).ToTwoDecimals(), "0.02");
}

TEST(MoneyFiguresTest, TypedAmountsAndServerFigures) {
  EXPECT_EQ(TypedAmount(" 110 ")->ToString(), "110");
  EXPECT_FALSE(TypedAmount("1,000"));
  EXPECT_FALSE(TypedAmount("-5"));
  EXPECT_FALSE(TypedAmount(""));
  // What the server's platform wrote, not the binary neighbour.
  EXPECT_EQ(Money(0.1 + 0.2).ToString(), "0.3");
  EXPECT_EQ(Money(2.2f).ToString(), "2.2");
  EXPECT_EQ(Money(1e300).ToString(), "0");
  EXPECT_EQ(Plain(157.5), "157.5");
}

}  // namespace
}  // namespace ludo
