// SPDX-License-Identifier: MIT
// The base of a dialog's component (and of a screen's, for its listeners): `class InfoDialogController
// final : public ui::DialogController<InfoDialogController>`. It gives
//
//   Open(style), Close(style)  MainPanel animated by AnimationController; the dialog is active from the
//                              open animation's start until the close animation's end. Without a panel the
//                              dialog turns on or off at once.
//   Listen(widget, handler)    a button's clicks, a toggle's, field's or dropdown's changes to a member
//                              function of the dialog or a lambda. One subscription per widget: listening
//                              to a widget again replaces the old one, so showing a dialog twice never
//                              doubles what a click does. Every subscription ends when the component is
//                              disabled (then OnDialogDisabled runs) or destroyed.
//   ListenTo(event, handler)   the same for any other event of a widget (a field's onEndEdit).
//
// The dialog's own public calls (InitDialog, InitListner, HideDialog, ...) are written with these.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "core/animation/AnimationController.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ludo::ui {

// The event a widget's listeners hear.
inline engine::Event<>& ListenedEvent(engine::ui::Button& button) {
  return button.onClick;
}
inline engine::Event<bool>& ListenedEvent(engine::ui::Toggle& toggle) {
  return toggle.onValueChanged;
}
inline engine::Event<const std::string&>& ListenedEvent(engine::ui::InputField& field) {
  return field.onValueChanged;
}
inline engine::Event<int>& ListenedEvent(engine::ui::Dropdown& dropdown) {
  return dropdown.onValueChanged;
}

template <class Self>
class DialogController : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> MainPanel;

 protected:
  void Open(AnimationStyle style) {
    if (engine::ui::RectTransform* panel = MainPanel.Get()) {
      AnimationController::OpenAnimate(*panel, style, SetActiveLater(Owner(), true));
    } else {
      Owner().SetActive(true);
    }
  }

  void Close(AnimationStyle style) {
    if (engine::ui::RectTransform* panel = MainPanel.Get()) {
      AnimationController::CloseAnimate(*panel, style, SetActiveLater(Owner(), false));
    } else {
      Owner().SetActive(false);
    }
  }

  // Nothing when the widget is gone. `handler` is a member function of Self or a callable; either runs
  // only while the dialog lives.
  template <class Widget, class Handler>
  void Listen(const engine::Ref<Widget>& widget, Handler handler) {
    if (Widget* alive = widget.Get()) {
      ListenTo(ListenedEvent(*alive), std::move(handler));
    }
  }

  // The same for another event of a widget (an input field's onEndEdit): one subscription per event.
  template <class... Args, class Handler>
  void ListenTo(engine::Event<Args...>& event, Handler handler) {
    engine::Subscription subscription = event.Subscribe(Bound(std::move(handler)));
    for (Listener& listener : listeners_) {
      if (listener.event == &event) {
        listener.subscription = std::move(subscription);
        return;
      }
    }
    listeners_.push_back({&event, std::move(subscription)});
  }

  // Runs after the listeners ended, when the dialog is disabled.
  virtual void OnDialogDisabled() {}

 private:
  struct Listener {
    const void* event;  // only compared, never reached through
    engine::Subscription subscription;
  };

  template <class Handler>
  auto Bound(Handler handler) {
    Self* self = static_cast<Self*>(this);
    if constexpr (std::is_member_function_pointer_v<Handler>) {
      return engine::BindWeak(self, handler);
    } else {
      return [alive = engine::Ref<Self>(self), handler = std::move(handler)](auto&&... args) {
        if (alive.Get() != nullptr) {
          handler(std::forward<decltype(args)>(args)...);
        }
      };
    }
  }

  void OnDisable() final {
    listeners_.clear();
    OnDialogDisabled();
  }

  std::vector<Listener> listeners_;
};

}  // namespace ludo::ui
