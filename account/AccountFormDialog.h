// SPDX-License-Identifier: MIT
// The base of the two payout-account dialogs (UPI address, bank account): what their form post shares.
//
//   InitDialog(OnResponse)  empties the fields (ResetFields of the dialog), pops open.
//   HideDialog()            pops closed.
//   Post(send)              shows Loader, makes Proceed untappable and runs `send` with the two endings;
//                           Proceed sends once until the reply. Every ending hides Loader and makes Proceed
//                           tappable: a reply runs OnResponse (the withdrawal dialog reloads its balance),
//                           then closes on Status true or toasts the server's Message on Status false; a
//                           transport failure toasts and keeps the dialog open.
#pragma once

#include <functional>
#include <string_view>

#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/models/RpcModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ludo {

template <class Self>
class AccountFormDialog : public ui::DialogController<Self> {
 public:
  using Success = std::function<void(const RpcResponseModel&)>;
  using Failure = std::function<void(std::string_view)>;

  engine::Ref<engine::ui::Button> BtnProceed;
  engine::Ref<engine::ui::Button> BtnClose;
  // The dialog's own busy line.
  engine::Ref<engine::ui::Text> Loader;
  std::function<void()> OnResponse;

  void InitDialog(std::function<void()> onResponse) {
    OnResponse = std::move(onResponse);
    static_cast<Self*>(this)->ResetFields();
    this->Open(AnimationStyle::Pop);
  }
  void HideDialog() { this->Close(AnimationStyle::Pop); }

 protected:
  void Post(const std::function<void(Success, Failure)>& send) {
    SetActive(Loader, true);
    SetInteractable(BtnProceed, false);
    const engine::Ref<Self> alive(static_cast<Self*>(this));
    send(
        [alive](const RpcResponseModel& reply) {
          if (Self* self = alive.Get()) {
            self->Replied(reply);
          }
        },
        [alive](std::string_view) {
          if (Self* self = alive.Get()) {
            self->Ended();
            dialogs::ShowToast("Could not reach the server, please try again.");
          }
        });
  }

  void ListenToClose() {
    this->Listen(BtnClose, [this] {
      PlayButtonClick();
      HideDialog();
    });
  }

 private:
  void Ended() {
    SetActive(Loader, false);
    SetInteractable(BtnProceed, true);
  }
  void Replied(const RpcResponseModel& reply) {
    Ended();
    RunAction(OnResponse);
    if (reply.Status) {
      HideDialog();
    } else {
      dialogs::ShowToast(reply.Message.value_or(""));
    }
  }
};

}  // namespace ludo
