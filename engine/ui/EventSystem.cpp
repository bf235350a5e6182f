// SPDX-License-Identifier: MIT
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Verify.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Raycast.h"

namespace engine::ui {
namespace {

// Turns raw pointer and keyboard calls into handler calls. A pointer call finds its target with
// HitObject and FindHandler, or takes one remembered in press_, and hands it to Deliver, where
// Route ties a handler interface to its method and its EventTrigger type. press_ lives from
// PointerDown to PointerUp; moves and releases without it are ignored. Keyboard calls go through
// FocusedHandler and do nothing without a focused widget. Targets are kept as Ref, so one that is
// gone by delivery is skipped.
template <class Handler>
struct Route;

template <>
struct Route<IPointerDownHandler> {
  static constexpr EventTriggerType kTrigger = EventTriggerType::PointerDown;
  static void Deliver(IPointerDownHandler& handler, const PointerEventData& event) {
    handler.OnPointerDown(event);
  }
};
template <>
struct Route<IPointerUpHandler> {
  static constexpr EventTriggerType kTrigger = EventTriggerType::PointerUp;
  static void Deliver(IPointerUpHandler& handler, const PointerEventData& event) {
    handler.OnPointerUp(event);
  }
};
template <>
struct Route<IPointerClickHandler> {
  static constexpr EventTriggerType kTrigger = EventTriggerType::PointerClick;
  static void Deliver(IPointerClickHandler& handler, const PointerEventData& event) {
    handler.OnPointerClick(event);
  }
};
template <>
struct Route<IBeginDragHandler> {
  static constexpr EventTriggerType kTrigger = EventTriggerType::BeginDrag;
  static void Deliver(IBeginDragHandler& handler, const PointerEventData& event) {
    handler.OnBeginDrag(event);
  }
};
template <>
struct Route<IDragHandler> {
  static constexpr EventTriggerType kTrigger = EventTriggerType::Drag;
  static void Deliver(IDragHandler& handler, const PointerEventData& event) { handler.OnDrag(event); }
};
template <>
struct Route<IEndDragHandler> {
  static constexpr EventTriggerType kTrigger = EventTriggerType::EndDrag;
  static void Deliver(IEndDragHandler& handler, const PointerEventData& event) { handler.OnEndDrag(event); }
};
template <>
struct Route<IScrollHandler> {
  static constexpr EventTriggerType kTrigger = EventTriggerType::Scroll;
  static void Deliver(IScrollHandler& handler, const PointerEventData& event) { handler.OnScroll(event); }
};

template <class Handler>
bool Handles(const Component& component) {
  if (!component.IsActiveAndEnabled()) {
    return false;
  }
  // An EventTrigger is judged by its listeners: one that listens for clicks only lets a drag go on
  // to the parents.
  if (const auto* trigger = dynamic_cast<const EventTrigger*>(&component)) {
    return trigger->Handles(Route<Handler>::kTrigger);
  }
  return dynamic_cast<const Handler*>(&component) != nullptr;
}

template <class Handler>
Object* FindHandler(Object* from) {
  for (Object* at = from; at != nullptr; at = at->Parent()) {
    for (const Component* component : at->GetComponents<Component>()) {
      if (Handles<Handler>(*component)) {
        return at;
      }
    }
  }
  return nullptr;
}

template <class Handler>
void Deliver(const Ref<Object>& target, const PointerEventData& event) {
  Object* object = target.Get();
  if (object == nullptr) {
    return;
  }
  // Destroys wait for the frame's apply point, so the snapshot's components outlive the calls; one that
  // an earlier handler disabled is skipped.
  for (Component* component : object->GetComponents<Component>()) {
    if (!Handles<Handler>(*component)) {
      continue;
    }
    if (auto* trigger = dynamic_cast<EventTrigger*>(component)) {
      trigger->Fire(Route<Handler>::kTrigger, event);
    } else {
      // The cast cannot give null: Handles has just found the interface on this component.
      Route<Handler>::Deliver(*dynamic_cast<Handler*>(component), event);
    }
  }
}

float Distance(Vector2 a, Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Object* EventSystem::HitObject(Vector2 screenPoint) {
  const std::vector<const Graphic*> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : &hits.front()->Owner();
}

void EventSystem::PointerDown(Vector2 screenPoint) {
  Object* hit = HitObject(screenPoint);
  if (const Component* focused = Focused();
      focused != nullptr && (hit == nullptr || !hit->IsChildOf(focused->Owner()))) {
    SetFocus(nullptr);
  }
  // The three handlers may sit on different objects: for a Button inside something draggable, the
  // click belongs to the Button and the drag to the object around it. Stored before the delivery,
  // so IsPointerDown is already true in pointer-down handlers.
  press_ = Press{Ref<Object>(FindHandler<IPointerUpHandler>(hit)),
                 Ref<Object>(FindHandler<IPointerClickHandler>(hit)),
                 Ref<Object>(FindHandler<IDragHandler>(hit)), screenPoint, screenPoint};
  Deliver<IPointerDownHandler>(Ref<Object>(FindHandler<IPointerDownHandler>(hit)),
                               {screenPoint, screenPoint, {}, {}});
}

void EventSystem::PointerMove(Vector2 screenPoint) {
  if (!press_) {
    return;
  }
  Press& press = *press_;
  const PointerEventData event{screenPoint, press.pressPosition, screenPoint - press.lastPosition, {}};
  // Updated below the threshold too, so deltas run from the last move: a press at x 100 moved to
  // 106 and then 112 begins the drag with a delta of 6, not 12.
  press.lastPosition = screenPoint;
  if (!press.dragging) {
    // Measured from the press, so small moves add up.
    if (!press.dragHandler || Distance(screenPoint, press.pressPosition) < kDragThreshold) {
      return;
    }
    press.dragging = true;
    const Ref<Object> dragHandler = press.dragHandler;
    // An object that handles both keeps its pointer-up until the release. The exchange empties
    // upHandler, so PointerUp does not send a second one.
    if (press.upHandler && !(press.upHandler == dragHandler)) {
      Deliver<IPointerUpHandler>(std::exchange(press.upHandler, {}), event);
    }
    press.clickHandler = {};
    Deliver<IBeginDragHandler>(dragHandler, event);
  }
  // A begin-drag handler may have ended the press, which empties press_.
  if (press_) {
    Deliver<IDragHandler>(press_->dragHandler, event);
  }
}

void EventSystem::PointerUp(Vector2 screenPoint) {
  if (!press_) {
    return;
  }
  // Taken out before any delivery, so handlers see IsPointerDown false and a press they start is
  // not wiped.
  const Press press = *std::exchange(press_, std::nullopt);
  const PointerEventData event{screenPoint, press.pressPosition, screenPoint - press.lastPosition, {}};
  if (press.dragging) {
    Deliver<IEndDragHandler>(press.dragHandler, event);
  }
  Deliver<IPointerUpHandler>(press.upHandler, event);
  if (!press.dragging && press.clickHandler) {
    // This hit test runs after pointer-up is delivered, so what those handlers changed counts.
    // Handler objects are compared, not graphics: pressing a Button's label and releasing on its
    // background is still a click.
    Object* clickHandler = FindHandler<IPointerClickHandler>(HitObject(screenPoint));
    if (clickHandler != nullptr && clickHandler == press.clickHandler.Get()) {
      Deliver<IPointerClickHandler>(press.clickHandler, event);
    }
  }
}

void EventSystem::Scroll(Vector2 screenPoint, Vector2 delta) {
  const Ref<Object> handler(FindHandler<IScrollHandler>(HitObject(screenPoint)));
  Deliver<IScrollHandler>(handler, {screenPoint, screenPoint, {}, delta});
}

void EventSystem::SetFocus(Component* widget) {
  ENGINE_VERIFY(widget == nullptr || dynamic_cast<IKeyboardHandler*>(widget) != nullptr);
  if (widget == focused_.Get()) {
    return;
  }
  // Read before focused_ changes. OnFocusLost runs afterwards, so the widget that lost the focus
  // already sees the new one in Focused.
  IKeyboardHandler* lost = FocusedHandler();
  focused_ = Ref<Component>(widget);
  if (lost != nullptr) {
    lost->OnFocusLost();
  }
}

void EventSystem::TypeText(std::string_view text) {
  if (IKeyboardHandler* handler = FocusedHandler()) {
    handler->OnTextInput(text);
  }
}

void EventSystem::Backspace() {
  if (IKeyboardHandler* handler = FocusedHandler()) {
    handler->OnBackspace();
  }
}

void EventSystem::Submit() {
  if (IKeyboardHandler* handler = FocusedHandler()) {
    handler->OnSubmit();
  }
}

IKeyboardHandler* EventSystem::FocusedHandler() const {
  // With no focus, or a focused widget that is gone, the cast of a null pointer gives null.
  return dynamic_cast<IKeyboardHandler*>(focused_.Get());
}

}  // namespace engine::ui
