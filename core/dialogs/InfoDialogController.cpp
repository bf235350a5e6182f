// SPDX-License-Identifier: MIT
#include "core/dialogs/InfoDialogController.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/animation/AnimationController.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"

namespace ludo {
using engine::Ref;

void InfoDialogController::Show(std::string_view DialogTital, std::string_view Message,
                                std::string_view ButtonAction, std::function<void()> OnClickActionButton,
                                engine::ui::SpriteRef Icon, bool IsShowOkBtn) {
  SetActiveOf(BtnAction, IsShowOkBtn);
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::OpenAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), true));
  }
  this->OnClickActionButton = std::move(OnClickActionButton);
  if (engine::ui::Button* button = BtnAction.Get()) {
    SetCaption(*button, ButtonAction);
  }
  if (engine::ui::Text* title = TxtTitle.Get()) {
    title->text = std::string(DialogTital);
  }
  if (engine::ui::Text* message = TxtMessage.Get()) {
    message->text = std::string(Message);
  }
  if (engine::ui::Image* icon = ImgIcon.Get()) {
    icon->sprite = Icon;
    icon->Owner().SetActive(Icon != nullptr);
  }
}

void InfoDialogController::Hide() {
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::CloseAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), false));
  }
}

void InfoDialogController::OnEnable() {
  // Assigning a new token ends the old subscription, so the action never runs twice for one click.
  actionClick_ = ListenToClicks(BtnAction, this, &InfoDialogController::ActionClicked);
}

void InfoDialogController::OnDisable() {
  actionClick_.Unsubscribe();
}

void InfoDialogController::ActionClicked() {
  PlayButtonClick();
  Hide();
  RunAction(OnClickActionButton);
}

InfoDialogController& BuildInfoDialog(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "InfoDialog");
  auto& dialog = root.Owner().AddComponent<InfoDialogController>();
  engine::ui::RectTransform& panel = AddImage(root, "MainPanel", kPanelSprite, {}, {920, 760}).Transform();
  dialog.MainPanel = Ref<engine::ui::RectTransform>(&panel);
  dialog.TxtTitle = Ref<engine::ui::Text>(&AddText(panel, "TxtTitle", {0, 300}, {840, 90}, 52));
  engine::ui::Image& icon = AddImage(panel, "ImgIcon", "", {0, 160}, {150, 150});
  icon.Owner().SetActive(false);
  dialog.ImgIcon = Ref<engine::ui::Image>(&icon);
  dialog.TxtMessage = Ref<engine::ui::Text>(&AddText(panel, "TxtMessage", {0, -30}, {840, 260}, 40));
  dialog.BtnAction = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnAction", "OK", {0, -270}));
  return dialog;
}

}  // namespace ludo
