// SPDX-License-Identifier: MIT
#include "account/MoneyFigures.h"

#include "engine/json/Ascii.h"

namespace ludo {

// Turns typed text and server numbers into Decimal and works the withdrawal, conversion and limit
// results out of them. Conversion happens at the edge, in TypedAmount and Money, so the functions
// after them compare and calculate on Decimal alone. They keep no state, so the order of calls
// does not matter.
std::optional<Decimal> TypedAmount(std::string_view text) {
  return Decimal::ParseTyped(engine::json::TrimBlanks(text));
}

Decimal Money(double value) {
  return Decimal::FromDouble(value).value_or(Decimal{});
}

Decimal Money(float value) {
  return Decimal::FromFloat(value).value_or(Decimal{});
}

std::string Plain(double value) {
  return Money(value).ToString();
}

WithdrawalFigures WithdrawalFor(const Decimal& amount, const Decimal& charge, bool isFixed,
                                const Decimal& tdsFree, const Decimal& tdsPercent) {
  const Decimal fee = isFixed ? charge : amount * charge.DivideBy100();
  // The test is strict: an amount less fee equal to the tax-free part is untaxed. Example: 1000 at
  // 2 percent, 100 tax-free, 30 percent tax gives fee 20, tax (1000 - 120) * 0.3 = 264, net 716.
  const Decimal tds =
      amount - fee > tdsFree ? (amount - (fee + tdsFree)) * tdsPercent.DivideBy100() : Decimal{};
  return {fee, tds, amount - (fee + tds)};
}

Decimal ExtraCashFor(const Decimal& amount, std::int32_t cashBackPercent) {
  return Decimal(cashBackPercent).DivideBy100() * amount;
}

ConvertTexts ConvertTextsFor(const Decimal& amount, std::int32_t cashBackPercent) {
  const Decimal extra = ExtraCashFor(amount, cashBackPercent);
  return {amount.ToTwoDecimals(), cashBackPercent == 0 ? "0" : extra.ToTwoDecimals(),
          (amount + extra).ToTwoDecimals()};
}

std::string LimitsTitle(const Decimal& minimum, const Decimal& maximum) {
  return "*(Min-" + minimum.ToString() + ", Max-" + maximum.ToString() + ")";
}

Limit CheckLimits(const std::optional<Decimal>& amount, const Decimal& minimum, const Decimal& maximum) {
  // The empty check comes first, as both dereferences of the amount rely on it.
  if (!amount || *amount < minimum) {
    return Limit::BelowMinimum;
  }
  return *amount > maximum ? Limit::AboveMaximum : Limit::Within;
}

}  // namespace ludo
