// SPDX-License-Identifier: MIT
// The PAN verification: shows what the back office holds of the player's PAN and lets the player submit
// or resubmit the name and number ("api/getkycdata", "api/panverification"). It pops open.
//
//   InitDialog()  pops open; the dialog reads the stored verification as it becomes active (a frame later).
//   HideDialog()  empties the fields and the submitted-data texts, pops closed.
//
// Each activation shows the empty form first (fields editable, Submit shown and untappable, no status,
// Resubmit hidden), then the reply:
//   Status false          the server's Message as a toast, nothing else changes
//   no status (or none)   nothing submitted: the header note and the consent, the form stays editable
//   a status              the submitted name, number and remark, the fields read-only, then by the status
//                         (letter case ignored): approved "Verified Successfully!" (writes IsKYC "true"),
//                         pending "Verification Pending!", rejected "Verification Failed!" with Resubmit;
//                         any other status shows the data alone
// A failed read toasts "Some Error Occurred!". The PAN field shows upper case as it is typed; when its
// editing ends it is trimmed and, when it is a whole PAN, Submit becomes tappable, else "Invalid PAN No.!".
// Submit (click) sends the name as typed and exactly the ten characters of the PAN, under the shared
// loader "Uploading Data!" and the dialog's Loader, both hidden on every outcome; a failure toasts
// "Something went wrong!". Resubmit (no click) empties and reopens the form. Close plays the click.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/models/KycModels.h"
#include "core/models/RpcModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ludo {

// What the back office says of a submitted PAN, by the member's name in lower case.
enum class KycStatus { APPROVED = 0, PENDING = 1, REJECTED = 2 };

// The status a reply's text names (letter case ignored); nothing for an empty or unknown text.
std::optional<KycStatus> KycStatusOf(std::string_view text);

// The trimmed, upper-cased text when it is a whole PAN; nothing otherwise.
std::optional<std::string> PanNoOf(std::string_view text);

class KycDialogController final : public ui::DialogController<KycDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::Object> TxtHeaderNote;
  engine::Ref<engine::Object> ToggleConsent;
  engine::Ref<engine::ui::InputField> InputFieldFullName;
  engine::Ref<engine::ui::InputField> InputFieldPanNo;
  engine::Ref<engine::ui::Button> BtnUploadPanCard;
  engine::Ref<engine::ui::Button> BtnCancelPanCard;
  engine::Ref<engine::ui::Image> ImgPanCard;
  engine::Ref<engine::ui::Button> BtnSubmit;
  engine::Ref<engine::ui::Button> BtnResubmit;
  engine::Ref<engine::ui::Text> TxtNotice;
  engine::Ref<engine::ui::Text> TxtFullName;
  engine::Ref<engine::ui::Text> TxtPanNo;
  engine::Ref<engine::ui::Text> TxtPanRemark;
  // The column of the three texts above, shown while a PAN is on record.
  engine::Ref<engine::Object> Submitted;
  // The status band, on a dark ground: its icon, then the status text.
  engine::Ref<engine::ui::Image> ImgKycStatus;
  engine::Ref<engine::ui::Image> ImgKycStatusIcon;
  engine::Ref<engine::ui::Text> TxtKycStatus;
  engine::Ref<engine::Object> Loader;
  KycModel kycModel;

  void InitDialog();
  void HideDialog();
  // A reply of either endpoint.
  void OnGetKycDataSuccess(const RpcResponseModel& reply);
  // The read failed.
  void OnGetKycData(std::string_view message);
  void Kyc();
  void OnSuccess(const RpcResponseModel& reply);
  void OnFailure(std::string_view message);

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void ShowEmptyForm();
  void ShowStatus(KycStatus status);
  void SetFieldsEditable(bool editable);
  void EmptyFields();
  void EmptySubmittedTexts();
  void OnPanChanged(const std::string& text);
  void OnPanEdited(const std::string& text);
  void Submit();
  void Resubmit();
  void HideLoaders();
};

// "KycDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "TxtHeaderNote", "ImgKycStatus"
// (the band: "Icon", "TxtKycStatus"), "TxtNotice", "Card" ("ImgPanCard", "BtnUploadPanCard",
// "BtnCancelPanCard"), "FullName" ("InputFieldFullName"), "PanNo" ("InputFieldPanNo"), "Submitted"
// ("TxtFullName", "TxtPanNo", "TxtPanRemark"), "ToggleConsent", "Loader", "BtnSubmit", "BtnResubmit" and
// "BtnClose".
KycDialogController& BuildKycDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
