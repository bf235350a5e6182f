// SPDX-License-Identifier: MIT
// Routes the pointer to widgets. The host reports the pointer in screen pixels (origin bottom-left, y up);
// each call delivers its events at once, so handlers have run when it returns.
//
// Target: the top-most graphic under the point that takes the pointer (Raycast.h). From its object the
// event goes up the parents to the first object that handles it: one with an active and enabled
// component implementing the event's interface (PointerEvents.h) or an EventTrigger with a listener for
// it. Every such component on that object gets the event, in component order. So a Button's label passes
// the click to the Button, and the Button keeps it from its parents.
//
//   PointerDown   pointer-down to the handler above the hit; remembers the up, click and drag handlers
//                 above it.
//   PointerMove   once the pointer has moved kDragThreshold pixels from the press and something above the
//                 hit handles drags: begin-drag, then drag for every move after, to that object. A press
//                 on some other object ends there: it gets its pointer-up and no click.
//   PointerUp     end-drag after a drag; pointer-up to the handler remembered at the press; a click when no
//                 drag happened and the click handler above the hit under the release point is the one
//                 remembered at the press.
//   Scroll        to the scroll handler above the hit.
//
// Keyboard: typed text goes to the focused widget (an IKeyboardHandler, InputField). A widget takes the
// focus with SetFocus; the one that had it gets OnFocusLost. A press that lands outside the focused
// widget's object (and what is below it) takes the focus away before the press is delivered.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine::ui {

class IKeyboardHandler {
 public:
  virtual void OnTextInput(std::string_view text) = 0;
  virtual void OnBackspace() = 0;
  // Enter.
  virtual void OnSubmit() = 0;
  virtual void OnFocusLost() = 0;

 protected:
  ~IKeyboardHandler() = default;
};

class EventSystem final : public AppPart {
 public:
  static constexpr float kDragThreshold = 10;

  static EventSystem& Current() { return App::Current().Part<EventSystem>(); }

  void PointerDown(Vector2 screenPoint);
  void PointerMove(Vector2 screenPoint);
  void PointerUp(Vector2 screenPoint);
  void Scroll(Vector2 screenPoint, Vector2 delta);
  bool IsPointerDown() const { return press_.has_value(); }

  // `widget` must implement IKeyboardHandler; nullptr clears the focus.
  void SetFocus(Component* widget);
  Component* Focused() const { return focused_.Get(); }
  // UTF-8 text as typed (the host's text input events), to the focused widget.
  void TypeText(std::string_view text);
  void Backspace();
  void Submit();

  // The object of the top-most graphic that takes the pointer at the point, or nullptr.
  static Object* HitObject(Vector2 screenPoint);

 private:
  struct Press {
    Ref<Object> upHandler;
    Ref<Object> clickHandler;
    Ref<Object> dragHandler;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool dragging = false;
  };

  IKeyboardHandler* FocusedHandler() const;

  std::optional<Press> press_;
  Ref<Component> focused_;
};

}  // namespace engine::ui
