// SPDX-License-Identifier: MIT
// The one-button information dialog. Its panel pops open and closed; the dialog's object is active from the
// moment the open animation starts until the close animation ends.
#pragma once

#include <functional>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace ludo {

class InfoDialogController final : public ui::DialogController<InfoDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnAction;
  engine::Ref<engine::ui::Text> TxtTitle;
  engine::Ref<engine::ui::Text> TxtMessage;
  engine::Ref<engine::ui::Image> ImgIcon;
  std::function<void()> OnClickActionButton;

  // Opens the dialog with the texts, the button caption ButtonAction (the button shows only with
  // IsShowOkBtn; without it only Hide closes the dialog) and the icon (hidden without one). The button
  // plays BUTTON_CLICK, hides the dialog, then runs OnClickActionButton.
  void Show(std::string_view DialogTital, std::string_view Message, std::string_view ButtonAction,
            std::function<void()> OnClickActionButton, engine::ui::SpriteRef Icon = nullptr,
            bool IsShowOkBtn = true);
  // Pops the panel closed; the dialog deactivates when that ends.
  void Hide();

 private:
  void OnEnable() override;
  void ActionClicked();
};

// The dialog "InfoDialog" under `parent`, inactive: a dimmed screen with "MainPanel" holding "TxtTitle",
// "ImgIcon", "TxtMessage" and "BtnAction".
InfoDialogController& BuildInfoDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
