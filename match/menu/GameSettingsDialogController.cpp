// SPDX-License-Identifier: MIT
#include "match/menu/GameSettingsDialogController.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/base/Log.h"
#include "engine/device/Share.h"
#include "engine/json/Codec.h"
#include "engine/render/SdlPictures.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace ludo {
namespace {

int Status(bool on) {
  return static_cast<int>(on ? EnableStatus::ENABLE : EnableStatus::DISABLE);
}

// The stored status after BUTTON_CLICK.
auto Store(void (*set)(int)) {
  return [set](bool on) {
    PlayButtonClick();
    set(Status(on));
  };
}

}  // namespace

void GameSettingsDialogController::InitDialog() {
  Open(AnimationStyle::LeftSlide);
}

void GameSettingsDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void GameSettingsDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  const auto show = [](const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
    if (engine::ui::Toggle* alive = toggle.Get()) {
      alive->SetIsOn(on, engine::ui::Notify::No);
    }
  };
  show(ToggleBackgroundSound, PreferenceManager::GetBackgroundAudioStatus());
  show(ToggleSound, PreferenceManager::GetAudioStatus());
  show(ToggleVibration, PreferenceManager::GetVibrationStatus());
  show(ToggleGameChat, PreferenceManager::GetChatStatus());
  const auto hide = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, hide);
  Listen(BtnClose, hide);
  Listen(ToggleBackgroundSound, &GameSettingsDialogController::OnBackgroundSound);
  Listen(ToggleSound, Store(&PreferenceManager::SetAudioStatus));
  Listen(ToggleVibration, Store(&PreferenceManager::SetVibrationStatus));
  Listen(ToggleGameChat, Store(&PreferenceManager::SetChatStatus));
  Listen(BtnShare, &GameSettingsDialogController::Share);
  contactData_ = PreferenceManager::GetContactUsData();
}

void GameSettingsDialogController::OnBackgroundSound(bool on) {
  PlayButtonClick();
  PreferenceManager::SetBackgroundAudioStatus(Status(on));
  if (engine::App::Current().ActiveScreen() == Constant::SCENE_GAME) {
    return;
  }
  if (AudioManager* audio = AudioManager::instance.Get()) {
    if (on) {
      audio->PlayBackgroundSound();
    } else {
      audio->StopBackgroundSound();
    }
  }
}

std::string GameSettingsDialogController::ShareText() const {
  const std::string code =
      engine::json::AsString(PreferenceManager::GetUserProfile().value_or(UserProfileModel{}).RefferCode);
  return "I am Playing Ludo Korvanta! This game is awesome! You should try it!\nDownload The App and Get "
         "Signup Bonus 10 Rs.\nReferral code is :" +
         code + "\nInstall Now :-" + InviteDownloadURL;
}

void GameSettingsDialogController::Share() {
  PlayButtonClick();
  if (!ApplicationManager::GetInternetStatus()) {
    dialogs::ShowToast(Constant::MESSAGE_INTERNET_CONNECTION_ERROR);
    return;
  }
  const std::optional<std::filesystem::path> file = ApplicationManager::CacheFile(kShareFile);
  const std::shared_ptr<const engine::render::PixelBuffer> icon =
      engine::render::PixelsOf(engine::ui::Sprite{std::string(ui::kTheme.appIconSprite), 0, 0, {}});
  if (!file || icon == nullptr || !engine::render::SavePng(*icon, *file)) {
    engine::LogWarning("GameSettingsDialog: no picture to share");
    return;
  }
  engine::device::Share::Current().Open(
      {"Let's Play " + engine::json::AsString(contactData_.BrandName), ShareText(), *file});
}

GameSettingsDialogController& BuildGameSettingsDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "GameSettingsDialog",
                                                        .title = true,
                                                        .titleText = "Settings",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<GameSettingsDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.ToggleBackgroundSound = ui::AddToggleRow(frame.body, "Music", "Music");
  dialog.ToggleSound = ui::AddToggleRow(frame.body, "Sound", "Sound");
  dialog.ToggleVibration = ui::AddToggleRow(frame.body, "Vibration", "Vibration");
  dialog.ToggleGameChat = ui::AddToggleRow(frame.body, "Chat", "Chat");
  dialog.BtnShare = frame.body.AddButton("BtnShare", "Share", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
