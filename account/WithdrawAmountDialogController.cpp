// SPDX-License-Identifier: MIT
#include "account/WithdrawAmountDialogController.h"

#include <string>

#include "account/MoneyRows.h"
#include "core/AudioManager.h"
#include "core/NewsLink.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/quillet/Extensions.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Ascii.h"
#include "engine/json/Enum.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// Serves two pages from one balance reply: withdrawing winnings to a UPI address or a bank
// account, and converting them into deposit. UpdateUI asks for the balance; OnBalance stores it
// with the limits and the fee, which the later checks read, and the amount fields stay locked
// until the first reply. A typed amount passes OnAmountEdited and CalculateAmount, which unlocks
// the button; OnWithdraw then checks amount, winnings and method before WithdrawAmount sends. The
// answers arrive as controller events, listened to from enable to disable.
constexpr std::string_view kUpdateUI = "UpdateUI";

std::string Rs(const Decimal& value) {
  return "Rs. " + Quillet::Extensions::ToNumberFormat(value, true, false);
}

// A field that is gone and a text without an amount give the same empty result, so callers need
// only one test.
std::optional<Decimal> AmountIn(const engine::Ref<engine::ui::InputField>& field) {
  return field.Get() ? TypedAmount(field.Get()->GetText()) : std::nullopt;
}

// Clears without notifying, so that an edit handler can empty its own field without this counting
// as another edit.
void Empty(const engine::Ref<engine::ui::InputField>& field) {
  if (engine::ui::InputField* alive = field.Get()) {
    alive->SetText("", engine::ui::Notify::No);
  }
}

}  // namespace

// The new callback replaces that of an earlier opening. It runs when EventWithdrawAmount is
// raised, not when the dialog hides. Both send buttons start locked, because no amount of this
// opening has been checked yet.
void WithdrawAmountDialogController::InitDialog(std::function<void()> onClose) {
  OnClose = std::move(onClose);
  SetInteractable(BtnWithdraw, false);
  SetInteractable(BtnConvertDeposit, false);
  Open(AnimationStyle::LeftSlide);
}

void WithdrawAmountDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void WithdrawAmountDialogController::OnEnable() {
  // The balance is asked for half a second after the enabling. In between the fields are open only
  // if an earlier reply is still held in UserInfo, and amounts are then measured by that one.
  Invoke(kUpdateUI, 0.5, [this] { UpdateUI(); });
  ResetFields();
  // Earlier subscriptions go first, so that a repeated enabling cannot leave two handlers
  // answering one event.
  subscriptions_.clear();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    subscriptions_.push_back(rpc->EventWithdrawAmount.Subscribe(
        engine::BindWeak(this, &WithdrawAmountDialogController::OnResWithdrawAmount)));
    subscriptions_.push_back(rpc->EventConvertRequestResponse.Subscribe(
        engine::BindWeak(this, &WithdrawAmountDialogController::EventConvertRequestResponse)));
    subscriptions_.push_back(rpc->EventWithdrawRequestResponse.Subscribe(
        engine::BindWeak(this, &WithdrawAmountDialogController::EventWithdrawRequestResponse)));
  }
  if (engine::ui::InputField* field = InputFieldAmount.Get()) {
    subscriptions_.push_back(
        field->onEndEdit.Subscribe(engine::BindWeak(this, &WithdrawAmountDialogController::OnAmountEdited)));
  }
  if (engine::ui::InputField* field = InputFieldAmountCD.Get()) {
    // The widgets and limits are read through self at the moment of the edit, so a balance that
    // arrived after the subscription counts. Before the first balance there are no limits to check
    // against and the edit is passed over.
    subscriptions_.push_back(field->onEndEdit.Subscribe(
        [alive = engine::Ref<WithdrawAmountDialogController>(this)](const std::string& text) {
          if (WithdrawAmountDialogController* self = alive.Get(); self != nullptr && self->UserInfo) {
            ConvertEdited(self->FieldsCD(), self->limits, text);
          }
        }));
  }
  Owner().SetAsLastSibling();
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(BtnWithdraw, &WithdrawAmountDialogController::OnWithdraw);
  Listen(BtnConvertDeposit, [this] { SendConvert(FieldsCD(), limits); });
  Listen(ToggleUpi, [this](bool on) { OnMethodToggled(WD_TYPE::UPI, on); });
  Listen(ToggleBankAccount, [this](bool on) { OnMethodToggled(WD_TYPE::BANK, on); });
  // Both add dialogs get this reload, so a newly sent account can change its row from the add
  // button to the status the server now gives it. The Ref covers the case that this dialog is
  // destroyed before the callback runs.
  const auto reload = [alive = engine::Ref<WithdrawAmountDialogController>(this)] {
    if (WithdrawAmountDialogController* self = alive.Get()) {
      self->UpdateUI();
    }
  };
  Listen(BtnAddUpi, [this, reload] {
    PlayButtonClick();
    if (UpiAddController* upi = UpiAdd.Get()) {
      upi->InitDialog(reload);
    }
  });
  Listen(BtnAddBankAccount, [this, reload] {
    PlayButtonClick();
    if (BankAccAddController* bank = BankAccAdd.Get()) {
      bank->InitDialog(reload);
    }
  });
  Listen(BtnTDSTutorial, [this] {
    PlayButtonClick();
    // The address of the help page comes with the balance, so before the first reply, or when the
    // reply has none, the tap does no more than click.
    if (UserInfo && UserInfo->TdsQueryUrl) {
      engine::device::UrlOpener::Current().Open(*UserInfo->TdsQueryUrl);
    }
  });
  Listen(BtnTdsHistory, [this] {
    PlayButtonClick();
    const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
    if (BrowserController* browser = Browser.Get(); browser != nullptr && profile) {
      browser->LoadPage(PreferenceManager::GetContactUsData().BaseUrl.value_or("") +
                            "/user/TdsHistory/?userid=" + profile->UserId.value_or(""),
                        "Tds History");
    }
  });
}

void WithdrawAmountDialogController::OnDialogDisabled() {
  // This ends the server events as well as the field edits: an answer that comes while the dialog
  // is disabled is not handled here.
  subscriptions_.clear();
}

// Both fields are switched together because the amounts of both pages are measured against the
// same balance reply.
void WithdrawAmountDialogController::EnableInput(bool enabled) {
  for (const auto* field : {&InputFieldAmount, &InputFieldAmountCD}) {
    if (engine::ui::InputField* alive = field->Get()) {
      alive->SetInteractable(enabled);
    }
  }
}

void WithdrawAmountDialogController::ResetFields() {
  Empty(InputFieldAmount);
  Empty(InputFieldAmountCD);
  // Nothing to compare an amount with before the first balance.
  EnableInput(UserInfo.has_value());
  // The buttons are locked along with the emptying, since whatever unlocked them belonged to the
  // amount that has just been removed.
  SetInteractable(BtnWithdraw, false);
  SetInteractable(BtnConvertDeposit, false);
  for (const auto* text : {&TxtWithdrawalAmt, &TxtChargesAmt, &TxtTotalAmt, &TxtTdsAmt, &TxtAmtCD,
                           &TxtExtraCashAmtCD, &TxtTotalAmtCD}) {
    SetText(*text, "0");
  }
}

void WithdrawAmountDialogController::UpdateUI() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // The bonus comes from the stored profile and not from the balance reply, so it is shown before
  // the reply arrives; without a profile it is 0.
  SetText(TxtBonus, "Rs. " + Plain(profile ? profile->BonusCoin : 0));
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetUserCoinBalance(engine::BindWeak(this, &WithdrawAmountDialogController::OnBalance));
  }
}

void WithdrawAmountDialogController::OnBalance(const UserCoinBalanceResModel& balance) {
  // The reply is stored whole before anything else, because SetWithdrawalCharge and the methods it
  // calls read UserInfo and not the parameter.
  UserInfo = balance;
  EnableInput(true);
  const Decimal deposit = Money(balance.DepositeCoin);
  const Decimal winnings = Money(balance.WinCoin);
  for (const auto* text : {&TxtDepositAmt, &TxtDepositAmtCD}) {
    SetText(*text, "Rs. " + deposit.ToString());
  }
  for (const auto* text : {&TxtWithdrawableAmt, &TxtWithdrawableAmtCD}) {
    SetText(*text, "Rs. " + winnings.ToString());
  }
  for (const auto* text : {&TxtTotalDepositWithdrawable, &TxtTotalDepositWithdrawableCD}) {
    SetText(*text, "Rs. " + (deposit + winnings).ToString());
  }
  SetText(TxtWinAmtCD, winnings.ToString());
  SetText(TxtWinAmount, winnings.ToString());
  SetText(TxtNoticeCD, balance.CdNote.value_or(""));
  const Decimal tdsFree = Money(balance.TdsFreeAmt);
  SetText(TxtTdsFreeWithdrawal,
          tdsFree <= Decimal{} ? "" : "You can withdraw upto Rs. " + tdsFree.ToString() + " without any TDS");
  // The limits have to be in place before SetWithdrawalCharge: with an amount already typed it
  // goes on to CalculateAmount, which would otherwise judge that amount by the limits of the
  // previous reply.
  withdrawableAmt = winnings;
  minWithdrawal = Money(balance.MinWithdraw);
  maxWithdrawal = Money(balance.MaxWithdraw);
  limits = ConvertLimits::Of(balance);
  SetWithdrawalCharge();
  SetText(TxtInputFieldAmountTitle, LimitsTitle(minWithdrawal, maxWithdrawal));
  SetText(TxtInputFieldAmountTitleCD, limits.Title());
  SetText(TxtUpiRemark, balance.UpiRemark.value_or(""));
  SetActive(TxtUpiRemark, !balance.UpiRemark.value_or("").empty());
  SetText(TxtBankAccRemark, balance.BankAccountRemark.value_or(""));
  SetActive(TxtBankAccRemark, !balance.BankAccountRemark.value_or("").empty());
  // The rows are settled before a toggle is switched on below, so the toggle of an approved
  // account is already showing when it becomes the chosen one.
  ShowRow(balance.UpiAddStatus, BtnAddUpi, ToggleUpi);
  ShowRow(balance.BankAccAddStatus, BtnAddBankAccount, ToggleBankAccount);
  // One group: the approved UPI comes first; an approved bank account alone is switched on as well.
  if (balance.UpiAddStatus == AccountApprovalStatus::APPROVED) {
    SetIsOn(ToggleUpi, true);
  } else if (balance.BankAccAddStatus == AccountApprovalStatus::APPROVED) {
    SetIsOn(ToggleBankAccount, true);
  }
  dialogs::HideDataLoader();
}

// Shows one method either as its add button or as its toggle. APPROVED swaps the button for the
// toggle and returns; NONE, PENDING and REJECTED only choose a picture and go on to the button
// part below. A status outside these four returns at once and leaves the row as it was.
void WithdrawAmountDialogController::ShowRow(AccountApprovalStatus status,
                                             const engine::Ref<engine::ui::Button>& add,
                                             const engine::Ref<engine::ui::Toggle>& toggle) {
  std::string_view picture;
  switch (status) {
    case AccountApprovalStatus::NONE:
      picture = "Withdraw/status-new";
      break;
    case AccountApprovalStatus::PENDING:
      picture = "Withdraw/status-pending";
      break;
    case AccountApprovalStatus::REJECTED:
      picture = "Withdraw/status-retry";
      break;
    case AccountApprovalStatus::APPROVED:
      SetActive(add, false);
      SetInteractable(add, false);
      SetActive(toggle, true);
      return;
    default:
      return;
  }
  SetActive(add, true);
  // A pending account cannot be sent again while it waits, but a rejected one stays open to the
  // tap so that the player can try once more.
  SetInteractable(add, status != AccountApprovalStatus::PENDING);
  SetActive(toggle, false);
  if (engine::ui::Button* button = add.Get()) {
    // The picture tells the state: a pending row is not dimmed as well, so its caption stays readable.
    button->colors.disabledColor = engine::Color::White();
    if (auto* image = button->Owner().GetComponent<engine::ui::Image>()) {
      image->sprite = NamedSprite(picture);
      image->color = engine::Color::White();
    }
  }
}

// A change within the group can report one toggle going off and the other coming on. Only the one
// coming on sets the method, so the order of the two reports does not matter.
void WithdrawAmountDialogController::OnMethodToggled(WD_TYPE method, bool on) {
  PlayButtonClick();
  if (on) {
    withdrawType = method;
    SetWithdrawalCharge();
  }
}

// Takes the fee of the chosen method and works a typed amount out again with it. The same charge
// means different things by its kind: a charge printed as 5 is labelled "Withdrawal Fee (5%)" as a
// percentage and "Withdrawal Fee (5)" when fixed. Without a balance the fee is zero.
void WithdrawAmountDialogController::SetWithdrawalCharge() {
  Decimal charge;
  bool fixed = false;
  std::string unit;
  if (UserInfo) {
    const bool bank = withdrawType == WD_TYPE::BANK;
    charge = Money(bank ? UserInfo->WithdrawChargeBank : UserInfo->WithdrawChargeUpi);
    fixed = bank ? UserInfo->IsBankFixed : UserInfo->IsUpiFixed;
    unit = fixed ? "" : "%";
  }
  SetText(TxtCharges, "Withdrawal Fee (" + charge.ToString() + unit + ")");
  SetText(TxtTds, "TDS (30%)");
  // The fee and its kind must be stored before the recalculation at the end, since ShowFigures
  // takes them from these members.
  withdrawalCharge = charge;
  IsFixed = fixed;
  for (const auto* text : {&TxtWithdrawalAmt, &TxtChargesAmt, &TxtTotalAmt, &TxtTdsAmt}) {
    SetText(*text, Rs(Decimal{}));
  }
  // An empty field keeps the zeros just written; going on from here would judge an amount that
  // nobody has typed.
  if (InputFieldAmount.Get() && !InputFieldAmount.Get()->GetText().empty()) {
    CalculateAmount();
  }
}

void WithdrawAmountDialogController::OnAmountEdited(const std::string& text) {
  const std::optional<Decimal> amount = TypedAmount(text);
  // The comparison is with the winnings alone, not with the sum of the pots, and the full sum is
  // allowed: with winnings of 500, an amount of 500 goes on to the limits, while 500.01 is emptied
  // with a toast. Before the first balance this test is skipped.
  if (UserInfo && amount && *amount > Money(UserInfo->WinCoin)) {
    dialogs::ShowToast("Insufficient Balance!");
    Empty(InputFieldAmount);
    return;
  }
  CalculateAmount();
}

// Works the figures out from the field's present text and returns that same amount, so OnWithdraw
// tests the number it has just shown. Without an amount or a balance it returns nothing and leaves
// the labels untouched.
std::optional<Decimal> WithdrawAmountDialogController::ShowFigures() {
  const std::optional<Decimal> amount = AmountIn(InputFieldAmount);
  if (!amount || !UserInfo) {
    return std::nullopt;
  }
  const WithdrawalFigures figures = WithdrawalFor(*amount, withdrawalCharge, IsFixed,
                                                  Money(UserInfo->TdsFreeAmt), Money(UserInfo->TdsPercent));
  SetText(TxtWithdrawalAmt, Rs(figures.net));
  SetText(TxtTdsAmt, Rs(figures.tds));
  SetText(TxtChargesAmt, Rs(figures.fee));
  // The total is the amount as typed; what is left for the player is the net figure in
  // TxtWithdrawalAmt.
  SetText(TxtTotalAmt, Rs(*amount));
  return amount;
}

void WithdrawAmountDialogController::CalculateAmount() {
  // Locking and zeroing come first, so that each early return below leaves neither an open button
  // nor figures from an earlier amount. With a minimum of 100, typing 50 ends in the first toast
  // with the figures at zero and the button locked.
  SetInteractable(BtnWithdraw, false);
  for (const auto* text : {&TxtWithdrawalAmt, &TxtChargesAmt, &TxtTotalAmt, &TxtTdsAmt}) {
    SetText(*text, Rs(Decimal{}));
  }
  switch (CheckLimits(AmountIn(InputFieldAmount), minWithdrawal, maxWithdrawal)) {
    case Limit::BelowMinimum:
      dialogs::ShowToast("Min. withdrawal amount is " + minWithdrawal.ToString());
      return;
    case Limit::AboveMaximum:
      dialogs::ShowToast("Max. withdrawal amount is " + maxWithdrawal.ToString());
      return;
    case Limit::Within:
      break;
  }
  // An added account of either kind is enough to open the button; whether the chosen method can be
  // used is tested at the tap, in OnWithdraw. The figures are shown in both cases, so the fee can
  // be seen before an account is added.
  if (UserInfo && (UserInfo->IsBankAccountAdded || UserInfo->IsUpiAdded)) {
    SetInteractable(BtnWithdraw, true);
  } else {
    dialogs::ShowToast("Please Add UPI Or Bank Account!");
  }
  ShowFigures();
}

// Checks the amount, the winnings and the method in that order. The first failure shows its toast
// and returns with the typed amount still in the field, so it can be corrected; only a full pass
// reaches WithdrawAmount, which empties the fields.
void WithdrawAmountDialogController::OnWithdraw() {
  PlayButtonClick();
  const std::optional<Decimal> amount = ShowFigures();
  if (!amount) {
    dialogs::ShowToast("All fields are mandatory!");
    return;
  }
  if (*amount > withdrawableAmt) {
    dialogs::ShowToast("Insufficient Withdrawable Balance!");
    return;
  }
  // The method whose fee is shown: the toggles are one group, so at most one is on.
  // A hidden toggle (its account not approved) counts as off, whatever its group left it at.
  const auto chosen = [](const engine::Ref<engine::ui::Toggle>& toggle) {
    return IsOn(toggle) && toggle.Get()->Owner().ActiveInHierarchy();
  };
  if (!chosen(ToggleUpi) && !chosen(ToggleBankAccount)) {
    dialogs::ShowToast("Please Add UPI Or Bank Account!");
    return;
  }
  WithdrawAmount();
}

void WithdrawAmountDialogController::WithdrawAmount() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  RpcController* rpc = RpcController::Instance.Get();
  if (profile && rpc != nullptr && InputFieldAmount.Get()) {
    const bool bank = withdrawType == WD_TYPE::BANK;
    // The server pays to the registered account: the method's own fields go empty, the others unset.
    const Text empty = std::string();
    // For UPI, Upi is an empty text and the three bank fields are unset; for the bank it is the
    // other way round. PaytmNo and Otp are unset for both. Type carries the enum's name, and the
    // amount goes as the typed text without its outer blanks.
    withdrawAmountReqModel = WithdrawAmountReqModel{
        .UserId = profile->UserId,
        .Guid = profile->Guid,
        .Type = std::string(engine::json::EnumName(withdrawType).value_or("")),
        .PaytmNo = std::nullopt,
        .Upi = bank ? std::nullopt : empty,
        .AccountHolderName = bank ? empty : std::nullopt,
        .AccountNumber = bank ? empty : std::nullopt,
        .IfscCode = bank ? empty : std::nullopt,
        .Amount = std::string(engine::json::TrimBlanks(InputFieldAmount.Get()->GetText())),
        .Otp = std::nullopt};
    rpc->WithdrawAmount(withdrawAmountReqModel);
  }
  // Emptying the fields and locking the buttons straight after the send keeps a second tap from
  // sending the same amount again.
  ResetFields();
}

// Bundles the convert page's widgets for the shared convert functions. It is made anew for each
// call and holds Refs, so every bundle leads to the same widgets.
ConvertFields WithdrawAmountDialogController::FieldsCD() const {
  return {InputFieldAmountCD, TxtAmtCD, TxtExtraCashAmtCD, TxtTotalAmtCD, BtnConvertDeposit};
}

void WithdrawAmountDialogController::CalculateAmountCD() {
  CalculateConvert(FieldsCD(), limits);
}

void WithdrawAmountDialogController::OnResWithdrawAmount() {
  // Only the opener's callback runs here; the dialog stays open until EventWithdrawRequestResponse
  // hides it.
  RunAction(OnClose);
}

// The server's message appears as a toast, and a tds above zero adds a second message about the
// refund; zero or less adds none. The winnings label takes `coins` from the answer itself, without
// asking for the balance again.
void WithdrawAmountDialogController::EventWithdrawRequestResponse(double coins, double tds,
                                                                  std::string_view message) {
  dialogs::ShowToast(message);
  if (Money(tds) > Decimal{}) {
    ShowMessage("TDS of Rs." + Plain(tds) + " successfully refunded to your wallet");
  }
  SetText(TxtWinAmount, Plain(coins));
  HideDialog();
}

void WithdrawAmountDialogController::EventConvertRequestResponse(std::string_view message) {
  ShowMessage(message);
  HideDialog();
  // The answer frees the button again. The next opening locks it once more, in InitDialog and in
  // ResetFields, until an amount has been checked.
  SetInteractable(BtnConvertDeposit, true);
}

WithdrawAmountDialogController& BuildWithdrawAmountDialog(engine::ui::RectTransform& parent,
                                                          UpiAddController& upi, BankAccAddController& bank,
                                                          BrowserController& browser) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "WithdrawAmountDialog", .title = true, .titleText = "Withdraw", .closeButton = true});
  auto& dialog = frame.Add<WithdrawAmountDialogController>();
  dialog.BtnClose = frame.close;
  // The three dialogs opened from here are built by the caller and must exist before this one;
  // only Refs to them are kept.
  dialog.UpiAdd = engine::Ref<UpiAddController>(&upi);
  dialog.BankAccAdd = engine::Ref<BankAccAddController>(&bank);
  dialog.Browser = engine::Ref<BrowserController>(&browser);
  // This row is added to the body and not to a page, so it does not switch with the tabs.
  ui::Row balances = frame.body.AddRow("Balances", 0);
  dialog.TxtDepositAmt = AddFigureColumn(balances, "Deposit", "Deposit", "TxtDepositAmt");
  dialog.TxtWithdrawableAmt = AddFigureColumn(balances, "Winnings", "Winnings", "TxtWithdrawableAmt");
  dialog.TxtTotalDepositWithdrawable =
      AddFigureColumn(balances, "Total", "Total", "TxtTotalDepositWithdrawable");
  dialog.TxtBonus = AddFigureColumn(balances, "Bonus", "Bonus", "TxtBonus");
  dialog.TxtWinAmount = AddFigureColumn(balances, "Win", "Win", "TxtWinAmount");
  ui::Tabs tabs = ui::AddTabs(frame.body, "Tabs", {"Withdraw", "Convert"});

  // The pages follow the captions given to AddTabs: 0 is "Withdraw" and 1 is "Convert".
  ui::Column& page = tabs.pages[0];
  dialog.TxtInputFieldAmountTitle = page.AddText("TxtInputFieldAmountTitle", ui::kTheme.small);
  // The limit of ten characters counts the decimal point too: 9999999.99 just fits.
  dialog.InputFieldAmount =
      ui::AddInputRow(page, {.name = "Amount",
                             .fieldName = "InputFieldAmount",
                             .label = "Amount",
                             .placeholder = "Amount in Rs.",
                             .contentType = engine::ui::InputField::ContentType::DecimalNumber,
                             .characterLimit = 10})
          .field;
  dialog.TxtTdsFreeWithdrawal = page.AddText("TxtTdsFreeWithdrawal", ui::kTheme.small);
  ui::Row methods = page.AddRow("Methods");
  engine::ui::ToggleGroup& group = methods.AddToggleGroup();
  // Each toggle is followed by the add button of its method, so whichever of the two ShowRow
  // leaves visible stands in the same place in the row.
  dialog.ToggleUpi = methods.AddToggle("ToggleUpi", "UPI", ui::kTheme.choice, &group);
  dialog.BtnAddUpi = methods.AddButton("BtnAddUpi", "Add UPI");
  dialog.ToggleBankAccount = methods.AddToggle("ToggleBankAccount", "Bank", ui::kTheme.choice, &group);
  dialog.BtnAddBankAccount = methods.AddButton("BtnAddBankAccount", "Add Bank");
  // The balance's reply shows each method's toggle or its add button; the four at once are wider than the
  // panel.
  SetActive(dialog.BtnAddUpi, false);
  SetActive(dialog.BtnAddBankAccount, false);
  dialog.TxtUpiRemark = page.AddText("TxtUpiRemark", ui::kTheme.small);
  dialog.TxtBankAccRemark = page.AddText("TxtBankAccRemark", ui::kTheme.small);
  ui::Column figures = page.AddColumn("Figures", 0);
  ui::Row charges = figures.AddRow("Charges");
  dialog.TxtCharges = charges.AddText("TxtCharges", ui::kTheme.body);
  dialog.TxtChargesAmt = charges.AddText("TxtChargesAmt", ui::kTheme.body);
  ui::Row tds = figures.AddRow("Tds");
  dialog.TxtTds = tds.AddText("TxtTds", ui::kTheme.body);
  dialog.TxtTdsAmt = tds.AddText("TxtTdsAmt", ui::kTheme.body);
  dialog.TxtWithdrawalAmt = AddFigureRow(figures, "Net", "You get", "TxtWithdrawalAmt");
  dialog.TxtTotalAmt = AddFigureRow(figures, "Total", "Amount", "TxtTotalAmt");
  ui::Row buttons = page.AddRow("Buttons", ui::kTheme.spacing);
  dialog.BtnTDSTutorial = buttons.AddButton("BtnTDSTutorial", "TDS?", ui::kTheme.toggle);
  dialog.BtnWithdraw = buttons.AddButton("BtnWithdraw", "Withdraw", ui::kTheme.toggle);
  dialog.BtnTdsHistory = buttons.AddButton("BtnTdsHistory", "History", ui::kTheme.toggle);

  ui::Column& convert = tabs.pages[1];
  ui::Column balancesCD = convert.AddColumn("Balances", 0);
  dialog.TxtDepositAmtCD = AddFigureRow(balancesCD, "Deposit", "Deposit", "TxtDepositAmtCD");
  dialog.TxtWithdrawableAmtCD = AddFigureRow(balancesCD, "Winnings", "Winnings", "TxtWithdrawableAmtCD");
  dialog.TxtTotalDepositWithdrawableCD =
      AddFigureRow(balancesCD, "Total", "Total", "TxtTotalDepositWithdrawableCD");
  dialog.TxtWinAmtCD = AddFigureRow(balancesCD, "Convertible", "Convertible", "TxtWinAmtCD");
  dialog.TxtInputFieldAmountTitleCD = convert.AddText("TxtInputFieldAmountTitleCD", ui::kTheme.small);
  // Names such as "Amount", "Balances" and "Figures" appear a second time in this dialog, under
  // another parent. The input field and the value texts carry "CD" to tell them from those of the
  // withdraw page.
  dialog.InputFieldAmountCD =
      ui::AddInputRow(convert, {.name = "Amount",
                                .fieldName = "InputFieldAmountCD",
                                .label = "Amount",
                                .placeholder = "Amount in Rs.",
                                .contentType = engine::ui::InputField::ContentType::DecimalNumber,
                                .characterLimit = 10})
          .field;
  ui::Column figuresCD = convert.AddColumn("Figures", 0);
  dialog.TxtAmtCD = AddFigureRow(figuresCD, "Amt", "Amount", "TxtAmtCD");
  dialog.TxtExtraCashAmtCD = AddFigureRow(figuresCD, "ExtraCash", "Extra cash", "TxtExtraCashAmtCD");
  dialog.TxtTotalAmtCD = AddFigureRow(figuresCD, "TotalAmt", "Total", "TxtTotalAmtCD");
  dialog.TxtNoticeCD = convert.AddText("TxtNoticeCD", ui::kTheme.small);
  dialog.BtnConvertDeposit = convert.AddButton("BtnConvertDeposit", "Convert", ui::kTheme.wideButton);
  // BuildNews is a hook that may be unset, and the dialog then has no news. It is called last, so
  // whatever it adds to the body comes after the tabs.
  if (NewsLink::BuildNews) {
    NewsLink::BuildNews(frame.body, DIALOG::WITHDRAW);
  }
  return dialog;
}

}  // namespace ludo
