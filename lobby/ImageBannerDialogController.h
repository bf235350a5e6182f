// SPDX-License-Identifier: MIT
// The promotion picture with a button to the tournaments. It slides in from the left.
//
//   InitDialog(promoBannerUrl)  opens and fetches the picture into ImgBanner
//                               (ApplicationManager::GetImageFromURL; a failed fetch leaves it as it was).
//   Off, Close                  close, without the click.
//   BtnAction                   opens the tournament list (TournamentDialog: until it is built, nothing
//                               opens) and closes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class ImageBannerDialogController final : public ui::DialogController<ImageBannerDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Image> ImgBanner;
  engine::Ref<engine::ui::Button> BtnAction;
  // Not written.
  engine::Ref<engine::ui::Text> TxtAction;
  // Opens the tournament list; empty until the list is built.
  std::function<void()> TournamentDialog;

  void InitDialog(std::string_view promoBannerUrl);
  void HideDialog();

 private:
  void OnEnable() override;
};

// "ImageBannerDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "ImgBanner", "BtnAction"
// ("Play Now", its caption TxtAction) and "BtnClose".
ImageBannerDialogController& BuildImageBannerDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
