// SPDX-License-Identifier: MIT
// Shows a private table's code and shares it. InitDialog(code) shows the code and slides the dialog in
// from the left; while active it stands in front of its siblings with close and share wired (each clicks
// first). Close slides it out to the left and deactivates it. Share writes the picture "app_icon" as PNG
// to "capture.png" in the temporary-cache folder and offers it with the subject "Let's Play " and the
// brand name, and ShareText; a picture that cannot be written is logged and nothing is shared. It keeps no
// state but the code shown. Nothing opens it yet: in a match the private room's own dialog shares the code.
//
//   PrivateGameCodeDialog   this component
//     MainPanel             TxtTitle, CodePanel (TxtGameCode), Buttons (BtnShare, BtnClose)
#pragma once

#include <string>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class PrivateGameCodeDialogController final : public ui::DialogController<PrivateGameCodeDialogController> {
 public:
  static constexpr std::string_view kShareFile = "capture.png";

  engine::Ref<engine::ui::Text> TxtGameCode;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnShare;

  void InitDialog(std::string_view code);
  void HideDialog();
  // "Let's Play " + BrandName + ", Enter room code: " + the code + "\n " + ShareLink, from the stored
  // contact data.
  std::string ShareText() const;

 private:
  void OnEnable() override;
  void Share();
};

// "PrivateGameCodeDialog" under `parent`, inactive, laid out as the header says.
PrivateGameCodeDialogController& BuildPrivateGameCodeDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
