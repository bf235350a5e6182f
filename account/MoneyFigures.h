// SPDX-License-Identifier: MIT
// The money dialogs' arithmetic, in exact decimals: what a player typed, what the server sent, and the
// fee, tax and extra cash worked out of them. No binary rounding reaches a comparison or a figure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/quillet/Decimal.h"

namespace ludo {

using Quillet::Decimal;

// The field's text, blanks around it trimmed: digits with at most one "."; nothing for any other text,
// which counts as an empty field.
std::optional<Decimal> TypedAmount(std::string_view text);
// A figure of the server's: its binary value read at 15 (double) or 7 (float) digits, as the server's
// platform writes it; 0 when it is not a finite number in range.
Decimal Money(double value);
Decimal Money(float value);
// The server's figure as plain text, trailing zeros dropped: 150 gives "150", 7.5 "7.5".
std::string Plain(double value);

struct WithdrawalFigures {
  Decimal fee;
  Decimal tds;
  Decimal net;
};

// The fee is `charge` rupees when fixed, else `charge` percent of the amount; the tax is `tdsPercent`
// of what the amount exceeds the fee and the tax-free part by, when the amount less the fee exceeds that
// part; the net is the amount less both.
WithdrawalFigures WithdrawalFor(const Decimal& amount, const Decimal& charge, bool isFixed,
                                const Decimal& tdsFree, const Decimal& tdsPercent);

// The extra cash of a conversion: `cashBackPercent` percent of the amount.
Decimal ExtraCashFor(const Decimal& amount, std::int32_t cashBackPercent);

// A conversion's three figures as shown: the amount, the extra cash ("0" when there is no percentage)
// and their total, in two decimals.
struct ConvertTexts {
  std::string amount;
  std::string extra;
  std::string total;
};
ConvertTexts ConvertTextsFor(const Decimal& amount, std::int32_t cashBackPercent);

// A field's limits as its title shows them: "*(Min-{0}, Max-{1})".
std::string LimitsTitle(const Decimal& minimum, const Decimal& maximum);

// Where a typed amount stands against a minimum and a maximum; no amount counts as below.
enum class Limit { Within, BelowMinimum, AboveMaximum };
Limit CheckLimits(const std::optional<Decimal>& amount, const Decimal& minimum, const Decimal& maximum);

}  // namespace ludo
