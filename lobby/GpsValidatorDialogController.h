// SPDX-License-Identifier: MIT
// The location warning: a title, a text and, when allowed, a close button. It slides in from the left.
// Nothing opens it yet (the lobby's location check calls it).
//
//   InitDialog(title, notice, IsBtnCloseEnables)  opens, to the front, the texts set, BtnClose shown only
//                                                  when IsBtnCloseEnables.
//   BtnClose                                       closes, without the click, and hides the data loader.
#pragma once

#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class GpsValidatorDialogController final : public ui::DialogController<GpsValidatorDialogController> {
 public:
  engine::Ref<engine::ui::Text> TxtTitle;
  engine::Ref<engine::ui::Text> TxtNotice;
  engine::Ref<engine::ui::Button> BtnClose;

  void InitDialog(std::string_view title, std::string_view notice, bool IsBtnCloseEnables);
  void HideDialog();

 private:
  void OnEnable() override;
};

// "GpsValidatorDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "ImgLocation", "TxtNotice"
// and "Buttons" holding "BtnClose".
GpsValidatorDialogController& BuildGpsValidatorDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
