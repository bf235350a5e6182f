// SPDX-License-Identifier: MIT
#include "account/ConvertRules.h"

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/Widgets.h"
#include "engine/json/Ascii.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// Holds the conversion rules as functions over a bundle of widgets and a set of limits, so
// different screens can share them. Limits are derived once from a balance and passed in
// unchanged. The end of editing leads through the balance check to the calculation, which alone
// makes Convert tappable. Sending reads the field again and then resets it.
std::optional<Decimal> AmountIn(const ConvertFields& fields) {
  return fields.field.Get() ? TypedAmount(fields.field.Get()->GetText()) : std::nullopt;
}

}  // namespace

// Example: WinCoin 500 with CdMaxAmt 0 gives a maximum of 500; with CdMaxAmt 200 the maximum is
// 200, while winCoin and convertibleAmt stay 500.
ConvertLimits ConvertLimits::Of(const UserCoinBalanceResModel& balance) {
  const Decimal winnings = Money(balance.WinCoin);
  return {winnings, winnings, Decimal(balance.CdMinAmt),
          balance.CdMaxAmt == 0 ? winnings : Decimal(balance.CdMaxAmt), balance.CdCashBackPerc};
}

std::string ConvertLimits::Title() const {
  return LimitsTitle(minConvertible, maxConvertible);
}

void ResetConvert(const ConvertFields& fields) {
  if (engine::ui::InputField* field = fields.field.Get()) {
    // Emptied without notifying, so a reset is not taken for an edit by the player.
    field->SetText("", engine::ui::Notify::No);
  }
  SetInteractable(fields.convert, false);
  for (const auto* text : {&fields.amount, &fields.extra, &fields.total}) {
    SetText(*text, "0");
  }
}

void ConvertEdited(const ConvertFields& fields, const ConvertLimits& limits, const std::string& text) {
  const std::optional<Decimal> amount = TypedAmount(text);
  // With winnings of 100, a typed 150 is refused here and 100 goes on. Text that gives no amount
  // also goes on, to the limit check.
  if (amount && *amount > limits.winCoin) {
    dialogs::ShowToast("Insufficient Balance!");
    if (engine::ui::InputField* field = fields.field.Get()) {
      field->SetText("", engine::ui::Notify::No);
    }
    return;
  }
  CalculateConvert(fields, limits);
}

void CalculateConvert(const ConvertFields& fields, const ConvertLimits& limits) {
  // Locked and zeroed before the check, so a refusal leaves no figures from an earlier amount and
  // no tappable Convert.
  SetInteractable(fields.convert, false);
  for (const auto* text : {&fields.amount, &fields.extra, &fields.total}) {
    SetText(*text, "0");
  }
  const std::optional<Decimal> amount = AmountIn(fields);
  switch (CheckLimits(amount, limits.minConvertible, limits.maxConvertible)) {
    case Limit::BelowMinimum:
      dialogs::ShowToast("Min. convertible amount is " + limits.minConvertible.ToString());
      return;
    case Limit::AboveMaximum:
      dialogs::ShowToast("Max. convertible amount is " + limits.maxConvertible.ToString());
      return;
    case Limit::Within:
      break;
  }
  SetInteractable(fields.convert, true);
  // Dereferencing amount relies on CheckLimits not answering Within for an empty one; keep that if
  // the check changes.
  const ConvertTexts texts = ConvertTextsFor(*amount, limits.cashBackPercent);
  SetText(fields.amount, texts.amount);
  SetText(fields.extra, texts.extra);
  SetText(fields.total, texts.total);
}

void SendConvert(const ConvertFields& fields, const ConvertLimits& limits) {
  PlayButtonClick();
  const std::optional<Decimal> amount = AmountIn(fields);
  if (!amount) {
    dialogs::ShowToast("All fields are mandatory!");
    return;
  }
  if (*amount > limits.convertibleAmt) {
    dialogs::ShowToast("Insufficient Convertible Balance!");
    return;
  }
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (rpc != nullptr && profile) {
    // Sends the typed text trimmed, not the parsed Decimal. The field is known to be alive here,
    // since AmountIn returned an amount from it.
    rpc->ConvertAmount({.UserId = profile->UserId,
                        .Guid = profile->Guid,
                        .Amount = std::string(engine::json::TrimBlanks(fields.field.Get()->GetText()))});
  }
  // Locks Convert again, so a second tap cannot repeat the amount; a new one must be entered
  // first.
  ResetConvert(fields);
}

void ShowMessage(std::string_view message) {
  if (ApplicationDialogManager* shared = ApplicationDialogManager::Instance.Get()) {
    shared->ShowInfoDialog("Message", message, "Ok", {});
  }
}

}  // namespace ludo
