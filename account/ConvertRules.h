// SPDX-License-Identifier: MIT
// The conversion's rules on one amount field, shared by the convert dialog and the withdrawal dialog's
// conversion page: the limits from the balance, the figures while the player types, the refusals and the
// request.
#pragma once

#include <cstdint>
#include <string>

#include "account/MoneyFigures.h"
#include "core/models/WalletModels.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ludo {

struct ConvertFields {
  engine::Ref<engine::ui::InputField> field;
  engine::Ref<engine::ui::Text> amount;
  engine::Ref<engine::ui::Text> extra;
  engine::Ref<engine::ui::Text> total;
  engine::Ref<engine::ui::Button> convert;
};

struct ConvertLimits {
  Decimal winCoin;
  Decimal convertibleAmt;
  Decimal minConvertible;
  // CdMaxAmt, or WinCoin when that is 0.
  Decimal maxConvertible;
  std::int32_t cashBackPercent = 0;

  static ConvertLimits Of(const UserCoinBalanceResModel& balance);
  // LimitsTitle of the two limits.
  std::string Title() const;
};

// The field emptied, Convert untappable, "0" in the three figures.
void ResetConvert(const ConvertFields& fields);
// The end of editing: an amount above the winnings is refused ("Insufficient Balance!") and emptied;
// anything else is worked out.
void ConvertEdited(const ConvertFields& fields, const ConvertLimits& limits, const std::string& text);
// Convert untappable and "0"s, then the minimum and maximum refusals, or the figures and Convert tappable.
void CalculateConvert(const ConvertFields& fields, const ConvertLimits& limits);
// The Convert tap: the click, the refusals ("All fields are mandatory!", "Insufficient Convertible
// Balance!"), else "convertamount" with the trimmed text, and the fields reset.
void SendConvert(const ConvertFields& fields, const ConvertLimits& limits);
// The information dialog "Message" with the server's message and "Ok".
void ShowMessage(std::string_view message);

}  // namespace ludo
