// SPDX-License-Identifier: MIT
#include "account/KycDialogController.h"

#include <array>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/quillet/Extensions.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "net/RpcController.h"
#include "net/RpcSupport.h"

namespace ludo {
namespace {

// Reads the player's PAN record and takes a new submission through one shared reply path. OnEnable
// resets the form and requests the record; Submit checks that both fields hold text and hands over
// to Kyc, which checks the PAN again and sends it. Both answers end in OnGetKycDataSuccess, which
// either leaves the form open or shows the record read-only and passes a known status to
// ShowStatus. What a status looks like comes from the table kLooks, which also serves to recognise
// the status text. Resubmit reopens the form without a new read.
struct StatusLook {
  KycStatus status;
  std::string_view name;  // lower case, as the reply's text is compared
  std::string_view icon;
  std::string_view text;
  engine::Color color;
  bool resubmit;
  bool notice;
};

// A new status needs one row here, as both lookups walk this table. The name has to be lower case,
// since KycStatusOf lowers the reply's text but not the name.
constexpr std::array<StatusLook, 3> kLooks{{
    {KycStatus::APPROVED, "approved", "KycStatus/icon_verified", "Verified Successfully!",
     ui::kTheme.kycVerified, false, false},
    {KycStatus::PENDING, "pending", "KycStatus/icon_pending", "Verification Pending!", ui::kTheme.kycPending,
     false, true},
    {KycStatus::REJECTED, "rejected", "KycStatus/icon_rejected", "Verification Failed!",
     ui::kTheme.kycRejected, true, false},
}};

const StatusLook& LookOf(KycStatus status) {
  for (const StatusLook& look : kLooks) {
    if (look.status == status) {
      return look;
    }
  }
  return kLooks.front();
}

std::string FieldText(const engine::Ref<engine::ui::InputField>& field) {
  const engine::ui::InputField* alive = field.Get();
  return alive != nullptr ? alive->GetText() : std::string();
}

// Sets the text without notifying the field's listeners. OnPanChanged depends on this: it writes
// to the very field whose change called it, and a notification would call it again.
void SetFieldText(const engine::Ref<engine::ui::InputField>& field, std::string_view text) {
  if (engine::ui::InputField* alive = field.Get()) {
    alive->SetText(text, engine::ui::Notify::No);
  }
}

}  // namespace

// "Approved" and "APPROVED" both become "approved" and match the first row; "on hold" matches none
// and gives nothing, which the caller shows as a record without a status band.
std::optional<KycStatus> KycStatusOf(std::string_view text) {
  const std::string lower = engine::json::ToLowerAscii(text);
  for (const StatusLook& look : kLooks) {
    if (look.name == lower) {
      return look.status;
    }
  }
  return std::nullopt;
}

std::optional<std::string> PanNoOf(std::string_view text) {
  std::string pan = engine::json::ToUpperAscii(engine::json::TrimBlanks(text));
  if (!ApplicationManager::IsValidPanNo(pan)) {
    return std::nullopt;
  }
  return pan;
}

void KycDialogController::InitDialog() {
  Open(AnimationStyle::Pop);
}

void KycDialogController::HideDialog() {
  EmptyFields();
  EmptySubmittedTexts();
  Close(AnimationStyle::Pop);
}

void KycDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  // The last opening may have left the form read-only or without its Submit: every reading starts from
  // the empty form, so a record the back office has dropped can be submitted again.
  ShowEmptyForm();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->KycDataApi(engine::BindWeak(this, &KycDialogController::OnGetKycDataSuccess),
                    engine::BindWeak(this, &KycDialogController::OnGetKycData));
  }
  kycModel = KycModel{};
  Listen(InputFieldPanNo, &KycDialogController::OnPanChanged);
  if (engine::ui::InputField* pan = InputFieldPanNo.Get()) {
    ListenTo(pan->onEndEdit, engine::BindWeak(this, &KycDialogController::OnPanEdited));
  }
  Listen(InputFieldFullName, [](const std::string&) {});
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(BtnResubmit, &KycDialogController::Resubmit);
  Listen(BtnSubmit, &KycDialogController::Submit);
}

// Covers a dialog made inactive without HideDialog, so that a typed name and PAN do not wait in
// the fields for the next opening.
void KycDialogController::OnDialogDisabled() {
  EmptyFields();
}

// Submit is visible but locked until OnPanEdited sees a valid PAN. The header note, the consent
// and the notice are left as they are, because the reply decides about them.
void KycDialogController::ShowEmptyForm() {
  SetInteractable(BtnSubmit, false);
  SetActive(BtnSubmit, true);
  SetActive(BtnResubmit, false);
  SetActive(ImgKycStatus, false);
  SetActive(ImgPanCard, false);
  SetActive(Submitted, false);
  SetFieldsEditable(true);
  SetActive(Loader, false);
}

// Handles the first read and the answer to a submission alike, so it may run on an empty form or
// on one just sent. Once the record is readable, the status band and Resubmit are hidden first,
// and ShowStatus brings back what the status calls for.
void KycDialogController::OnGetKycDataSuccess(const RpcResponseModel& reply) {
  if (!reply.Status) {
    dialogs::ShowToast(reply.Message.value_or(""));
    return;
  }
  // No Data, or Data without a status: nothing was submitted yet.
  const std::optional<KycModel> model =
      reply.Data.is_null() ? std::optional<KycModel>(KycModel{}) : rpc::ReadData<KycModel>(reply.Data);
  // Data that is null has become an empty record above and passes; this catches Data that is there
  // but cannot be read as a record.
  if (!model) {
    engine::LogWarning("KYC: a reply whose Data is no KYC record, dropped");
    dialogs::ShowToast("Some Error Occurred!");
    return;
  }
  SetActive(BtnResubmit, false);
  SetActive(ImgKycStatus, false);
  SetText(TxtNotice, model->Msg.value_or(""));
  // Shown for now whatever the status; ShowStatus hides it again unless the status is pending, so
  // a record without a status or with an unknown one keeps its notice.
  SetActive(TxtNotice, true);
  const std::string status = model->KycStatus.value_or("");
  if (status.empty()) {
    SetActive(TxtHeaderNote, true);
    SetActive(ToggleConsent, true);
    return;
  }
  SetActive(TxtHeaderNote, false);
  SetActive(ToggleConsent, false);
  SetActive(BtnUploadPanCard, false);
  SetActive(BtnCancelPanCard, false);
  SetActive(ImgPanCard, true);
  SetActive(Submitted, true);
  SetText(TxtFullName, model->PanName.value_or(""));
  SetText(TxtPanNo, model->PanNo.value_or(""));
  SetText(TxtPanRemark, model->PanRemark.value_or(""));
  SetFieldText(InputFieldFullName, model->PanName.value_or(""));
  SetFieldText(InputFieldPanNo, model->PanNo.value_or(""));
  // Locks the fields after they are filled with the stored values; Resubmit is what makes them
  // editable again in the same opening.
  SetFieldsEditable(false);
  if (const std::optional<KycStatus> known = KycStatusOf(status)) {
    ShowStatus(*known);
  }
}

void KycDialogController::ShowStatus(KycStatus status) {
  const StatusLook& look = LookOf(status);
  SetActive(ImgKycStatus, true);
  if (engine::ui::Image* icon = ImgKycStatusIcon.Get()) {
    icon->sprite = NamedSprite(look.icon);
  }
  SetText(TxtKycStatus, look.text);
  if (engine::ui::Text* text = TxtKycStatus.Get()) {
    text->color = look.color;
  }
  SetActive(BtnSubmit, false);
  SetActive(BtnResubmit, look.resubmit);
  SetActive(TxtNotice, look.notice);
  // Runs for a read as well as for a submission, so an approval given since the last opening
  // reaches the stored profile the next time the dialog is opened.
  if (status == KycStatus::APPROVED) {
    PreferenceManager::UpdateUserProfile({.IsKYC = "true"});
  }
}

// The form stays as ShowEmptyForm left it, so the player can still fill it in after a failed read.
void KycDialogController::OnGetKycData(std::string_view /*message*/) {
  dialogs::ShowToast("Some Error Occurred!");
}

void KycDialogController::SetFieldsEditable(bool editable) {
  for (const engine::Ref<engine::ui::InputField>* field : {&InputFieldFullName, &InputFieldPanNo}) {
    if (engine::ui::InputField* alive = field->Get()) {
      alive->SetInteractable(editable);
    }
  }
}

// Does not change Submit's lock, so a caller that keeps the form open has to set it, as Resubmit
// does.
void KycDialogController::EmptyFields() {
  SetFieldText(InputFieldFullName, "");
  SetFieldText(InputFieldPanNo, "");
}

void KycDialogController::EmptySubmittedTexts() {
  SetText(TxtFullName, "");
  SetText(TxtPanNo, "");
  SetText(TxtPanRemark, "");
}

// Raises the case but does not trim, so a blank just typed stays until the editing ends.
void KycDialogController::OnPanChanged(const std::string& text) {
  SetFieldText(InputFieldPanNo, engine::json::ToUpperAscii(text));
}

// The cleaned text goes back into the field even when it is invalid, so the player corrects what
// was checked. "abcde1234f " unlocks Submit as "ABCDE1234F"; "ABCDE123" locks it and toasts.
void KycDialogController::OnPanEdited(const std::string& text) {
  const std::string trimmed = engine::json::ToUpperAscii(engine::json::TrimBlanks(text));
  SetFieldText(InputFieldPanNo, trimmed);
  const bool valid = PanNoOf(trimmed).has_value();
  if (!valid) {
    dialogs::ShowToast("Invalid PAN No.!");
  }
  SetInteractable(BtnSubmit, valid);
}

void KycDialogController::Submit() {
  PlayButtonClick();
  if (Quillet::Extensions::IsNullOrEmpty(FieldText(InputFieldFullName)) ||
      Quillet::Extensions::IsNullOrEmpty(FieldText(InputFieldPanNo))) {
    dialogs::ShowToast("Please fill the details!");
    return;
  }
  Kyc();
}

void KycDialogController::Kyc() {
  // Typed on after the check: only a whole PAN goes out, and only its ten characters.
  const std::optional<std::string> pan = PanNoOf(FieldText(InputFieldPanNo));
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // Checked before the connection and the profile, so that a bad number is reported to the player
  // in either case. Submit is locked until the next valid edit.
  if (!pan) {
    dialogs::ShowToast("Invalid PAN No.!");
    SetInteractable(BtnSubmit, false);
    return;
  }
  if (rpc == nullptr || !profile) {
    engine::LogWarning("KYC: no remote calls or no stored profile, nothing submitted");
    return;
  }
  // Raised after the early returns above, because the loaders are taken down by the reply
  // callbacks and a return from here on would leave them up.
  dialogs::ShowLoader("Uploading Data!");
  SetActive(Loader, true);
  kycModel.UserId = profile->UserId;
  kycModel.Guid = profile->Guid;
  kycModel.PanName = FieldText(InputFieldFullName);
  kycModel.PanNo = *pan;
  // A dialog gone meanwhile (another screen) still leaves no shared loader behind.
  const engine::Ref<KycDialogController> alive(this);
  rpc->KycApi(
      [alive](const RpcResponseModel& reply) {
        if (KycDialogController* self = alive.Get()) {
          self->OnSuccess(reply);
        } else {
          dialogs::HideLoader();
        }
      },
      [alive](std::string_view message) {
        if (KycDialogController* self = alive.Get()) {
          self->OnFailure(message);
        } else {
          dialogs::HideLoader();
        }
      },
      kycModel);
}

// Hides the loaders first, since the shared handler has early returns for a refused or unreadable
// reply.
void KycDialogController::OnSuccess(const RpcResponseModel& reply) {
  HideLoaders();
  OnGetKycDataSuccess(reply);
}

void KycDialogController::OnFailure(std::string_view /*message*/) {
  HideLoaders();
  dialogs::ShowToast("Something went wrong!");
}

void KycDialogController::HideLoaders() {
  dialogs::HideLoader();
  SetActive(Loader, false);
}

// Returns to the empty form after a rejection without reading the record again. ShowStatus had
// hidden Submit, so it is shown here, but locked until a new PAN passes OnPanEdited.
void KycDialogController::Resubmit() {
  SetFieldsEditable(true);
  EmptyFields();
  EmptySubmittedTexts();
  SetActive(ImgKycStatus, false);
  SetActive(Submitted, false);
  SetActive(TxtNotice, false);
  SetActive(BtnResubmit, false);
  SetActive(BtnSubmit, true);
  SetInteractable(BtnSubmit, false);
}

KycDialogController& BuildKycDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "KycDialog", .title = true, .titleText = "PAN Verification", .closeButton = true});
  auto& dialog = frame.Add<KycDialogController>();
  dialog.BtnClose = frame.close;
  engine::Ref<engine::ui::Text> note = frame.body.AddText(
      "TxtHeaderNote", ui::kTheme.small, "Verify your PAN card to withdraw your winnings and claim gifts.");
  dialog.TxtHeaderNote = engine::Ref<engine::Object>(&note.Get()->Owner());
  dialog.ImgKycStatus = frame.body.AddImage("ImgKycStatus", "", ui::kTheme.statusBandSize);
  dialog.ImgKycStatus.Get()->color = ui::kTheme.statusBand;
  ui::Row band = ui::Row::On(dialog.ImgKycStatus.Get()->Transform(), ui::kTheme.spacing);
  dialog.ImgKycStatusIcon = band.AddImage("Icon", "", ui::kTheme.icon);
  dialog.TxtKycStatus = band.AddText("TxtKycStatus", ui::kTheme.status);
  dialog.TxtNotice = frame.body.AddText("TxtNotice", ui::kTheme.body);
  ui::Row card = frame.body.AddRow("Card");
  dialog.ImgPanCard = card.AddImage("ImgPanCard", "KycStatus/pan_card", ui::kTheme.panCard);
  dialog.BtnUploadPanCard = card.AddButton("BtnUploadPanCard", "Upload");
  dialog.BtnCancelPanCard = card.AddButton("BtnCancelPanCard", "Cancel");
  // Uploading a card picture is not offered: the area only shows the card once a PAN is on record.
  SetActive(dialog.BtnUploadPanCard, false);
  SetActive(dialog.BtnCancelPanCard, false);
  dialog.InputFieldFullName = ui::AddInputRow(frame.body, {.name = "FullName",
                                                           .fieldName = "InputFieldFullName",
                                                           .placeholder = "Name as on the PAN card"})
                                  .field;
  dialog.InputFieldPanNo = ui::AddInputRow(frame.body, {.name = "PanNo",
                                                        .fieldName = "InputFieldPanNo",
                                                        .placeholder = "PAN number, as ABCDE1234F"})
                               .field;
  ui::Column submitted = frame.body.AddColumn("Submitted", 0);
  dialog.Submitted = engine::Ref<engine::Object>(&submitted.Rect().Owner());
  dialog.TxtFullName = submitted.AddText("TxtFullName", ui::kTheme.small);
  dialog.TxtPanNo = submitted.AddText("TxtPanNo", ui::kTheme.small);
  dialog.TxtPanRemark = submitted.AddText("TxtPanRemark", ui::kTheme.small);
  engine::Ref<engine::ui::Toggle> consent =
      ui::AddToggleRow(frame.body, "ToggleConsent", "My PAN may be checked");
  // Keeps the toggle's parent rather than the toggle, so that hiding the consent hides the whole
  // row with its label.
  dialog.ToggleConsent = engine::Ref<engine::Object>(consent.Get()->Owner().Parent());
  engine::Ref<engine::ui::Text> loader = frame.body.AddText("Loader", ui::kTheme.small, "Please wait...");
  dialog.Loader = engine::Ref<engine::Object>(&loader.Get()->Owner());
  dialog.BtnSubmit = frame.body.AddButton("BtnSubmit", "Submit", ui::kTheme.wideButton);
  dialog.BtnResubmit = frame.body.AddButton("BtnResubmit", "Resubmit", ui::kTheme.wideButton);
  SetActive(dialog.TxtHeaderNote, false);
  SetActive(dialog.ToggleConsent, false);
  SetActive(dialog.Loader, false);
  SetActive(dialog.BtnResubmit, false);
  return dialog;
}

}  // namespace ludo
