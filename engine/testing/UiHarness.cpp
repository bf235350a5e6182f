// SPDX-License-Identifier: MIT
#include "engine/testing/UiHarness.h"

#include <cstdio>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Drives and reads the UI by object path, and says in words why something could not be done. Taps
// and typing both start in Tappable, which walks the parents for a reason to refuse, brings the
// layout up to date, then hit-tests the object's centre; only when it gives a point do pointer
// events follow. The Checked readers return a value or a failure text, which the header's wrappers
// turn into test failures. Step draws after each frame, so the last draw matches the state the
// test sees.
std::string PathOf(const Object& object) {
  std::string path = object.Name();
  for (const Object* above = object.Parent(); above != nullptr; above = above->Parent()) {
    path = above->Name() + "/" + path;
  }
  return path;
}

std::string Quoted(const Object& object) {
  std::string quoted = PathOf(object);
  quoted.insert(quoted.begin(), '\'');
  quoted.push_back('\'');
  return quoted;
}

// One decimal is enough for a message: (12.34, 5) reads "(12.3, 5.0)".
std::string PointText(Vector2 point) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(point.x),
                static_cast<double>(point.y));
  return text;
}

// The top-most inactive object on the way down to `object`.
const Object* InactiveAbove(const Object& object) {
  const Object* inactive = nullptr;
  // Goes on to the root instead of stopping at the first match, so the last one found is the
  // highest. With both Dialog and BtnOk off in Canvas/Dialog/BtnOk, it returns Dialog, the one to
  // switch on first.
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    if (!at->ActiveSelf()) {
      inactive = at;
    }
  }
  return inactive;
}

// The nearest enabled group, the object's own included, for which `stops` is true. Disabled groups
// are passed over.
const Object* GroupAbove(const Object& object, bool (*stops)(const ui::CanvasGroup&)) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    const ui::CanvasGroup* group = at->GetComponent<ui::CanvasGroup>();
    if (group != nullptr && group->Enabled() && stops(*group)) {
      return at;
    }
  }
  return nullptr;
}

// Starts at the parent, so a mask on the object itself does not count against it. Only the given
// point is tested: an object partly cut off passes while its centre shows.
const Object* MaskCutting(const Object& object, Vector2 point) {
  for (const Object* at = object.Parent(); at != nullptr; at = at->Parent()) {
    const ui::Mask* mask = at->GetComponent<ui::Mask>();
    const ui::RectMask2D* rectMask = at->GetComponent<ui::RectMask2D>();
    const bool clips = (mask != nullptr && mask->Enabled()) || (rectMask != nullptr && rectMask->Enabled());
    const ui::RectTransform* rect = at->GetComponent<ui::RectTransform>();
    if (clips && rect != nullptr && !rect->ScreenRect().Contains(point)) {
      return at;
    }
  }
  return nullptr;
}

// The nearest Selectable decides and those further up are not looked at. Without one there is no
// problem to report, since a plain graphic may still take the pointer.
std::optional<std::string> SelectableProblem(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    const ui::Selectable* selectable = at->GetComponent<ui::Selectable>();
    if (selectable == nullptr) {
      continue;
    }
    if (!selectable->Enabled()) {
      return "the widget on " + Quoted(*at) + " is disabled";
    }
    if (!selectable->Interactable()) {
      return "the widget on " + Quoted(*at) + " is not interactable";
    }
    // Searched from the widget, not from the object first asked about: a group between the two
    // does not make the widget uninteractable.
    if (const Object* group = GroupAbove(*at, [](const ui::CanvasGroup& g) { return !g.interactable; })) {
      return "the CanvasGroup on " + Quoted(*group) + " is not interactable";
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void UiHarness::SetScreenSize(int width, int height) {
  Screen::Current().SetSize(width, height);
}

void UiHarness::SetSafeArea(const Rect& area) {
  Screen::Current().SetSafeArea(area);
}

// The first failed check wins. Causes that can be named come before the hit test, which could only
// say that nothing, or something else, was hit. The value counts only when failure is empty.
UiHarness::Checked<Vector2> UiHarness::Tappable(std::string_view action, std::string_view path) {
  const std::string failed = std::string(action) + "(\"" + std::string(path) + "\"): ";
  Object* object = Find(path);
  if (object == nullptr) {
    return {{}, failed + "no object at this path"};
  }
  if (const Object* inactive = InactiveAbove(*object)) {
    return {{}, failed + Quoted(*inactive) + " is inactive"};
  }
  const ui::RectTransform* rect = object->GetComponent<ui::RectTransform>();
  if (rect == nullptr) {
    return {{}, failed + "it has no RectTransform"};
  }
  if (std::optional<std::string> problem = SelectableProblem(*object)) {
    return {{}, failed + *problem};
  }
  // Starts at the object itself, unlike the interactable check, because here it is the object's
  // own graphics that must catch the pointer.
  if (const Object* group = GroupAbove(*object, [](const ui::CanvasGroup& g) { return !g.blocksRaycasts; })) {
    return {{}, failed + "the CanvasGroup on " + Quoted(*group) + " lets the pointer through"};
  }
  // The centre as the player sees it: after the layout the next draw would make.
  ui::LayoutRebuilder::RebuildAll();
  // Read after the rebuild, or the centre could be that of an old layout. The centre is taken in
  // the rectangle's own space and then mapped to the screen.
  const ui::RectGeometry geometry = rect->Geometry();
  const Vector2 centre = geometry.toScreen.Apply(geometry.rect.Center());
  if (const Object* mask = MaskCutting(*object, centre)) {
    return {{}, failed + "its centre " + PointText(centre) + " is outside the mask on " + Quoted(*mask)};
  }
  const Object* hit = ui::EventSystem::HitObject(centre);
  if (hit == nullptr) {
    return {{}, failed + "nothing that takes the pointer is at its centre " + PointText(centre)};
  }
  // A hit below the object counts too, such as the label on a button.
  if (!hit->IsChildOf(*object)) {
    return {{}, failed + Quoted(*hit) + " is on top of it at its centre " + PointText(centre)};
  }
  return {centre, std::nullopt};
}

// On failure no pointer event is sent, so the UI gets no half-finished tap.
std::optional<std::string> UiHarness::TryTap(std::string_view path) {
  const Checked<Vector2> centre = Tappable("Tap", path);
  if (!centre.failure) {
    ui::EventSystem& events = ui::EventSystem::Current();
    events.PointerDown(centre.value);
    events.PointerUp(centre.value);
  }
  return centre.failure;
}

std::optional<std::string> UiHarness::TryType(std::string_view path, std::string_view text) {
  // Checked under its own name, so that messages begin with Type and not Tap.
  const Checked<Vector2> centre = Tappable("Type", path);
  if (centre.failure) {
    return centre.failure;
  }
  ui::InputField* field = Find(path)->GetComponent<ui::InputField>();
  if (field == nullptr) {
    return "Type(\"" + std::string(path) + "\"): no InputField on it";
  }
  ui::EventSystem& events = ui::EventSystem::Current();
  events.PointerDown(centre.value);
  events.PointerUp(centre.value);
  // TypeText is not told which field to write to, so the focus is checked before any character is
  // sent.
  if (!field->IsFocused()) {
    return "Type(\"" + std::string(path) + "\"): the tap did not give it the focus";
  }
  events.TypeText(text);
  events.Submit();
  return std::nullopt;
}

void UiHarness::PressBack() {
  Input::Current().PressBack();
  Frames(1);
}

UiHarness::Checked<std::string> UiHarness::CheckedTextOf(std::string_view path) {
  const Object* object = Find(path);
  if (object == nullptr) {
    return {{}, "TextOf(\"" + std::string(path) + "\"): no object at this path"};
  }
  const ui::Text* text = object->GetComponent<ui::Text>();
  if (text == nullptr) {
    // Asked before the texts below, so the result is the field's content and not what a child Text
    // displays.
    if (const ui::InputField* field = object->GetComponent<ui::InputField>()) {
      return {field->GetText(), std::nullopt};
    }
    // Inactive children are searched too, so a hidden label can still be read.
    text = object->GetComponentInChildren<ui::Text>(Inactive::Include);
  }
  if (text == nullptr) {
    return {{}, "TextOf(\"" + std::string(path) + "\"): no Text on it or below"};
  }
  return {text->PlainText(), std::nullopt};
}

UiHarness::Checked<std::string> UiHarness::CheckedSpriteOf(std::string_view path) {
  const Object* object = Find(path);
  if (object == nullptr) {
    return {{}, "SpriteOf(\"" + std::string(path) + "\"): no object at this path"};
  }
  const ui::Image* image = object->GetComponent<ui::Image>();
  if (image == nullptr) {
    return {{}, "SpriteOf(\"" + std::string(path) + "\"): no Image on it"};
  }
  const ui::SpriteRef& shown = image->ActiveSprite();
  // An Image without a sprite gives "" and no failure, which keeps it apart from an object without
  // an Image.
  return {shown != nullptr ? shown->path : std::string(), std::nullopt};
}

UiHarness::Checked<float> UiHarness::CheckedAlphaOf(std::string_view path) {
  const Object* object = Find(path);
  if (object == nullptr) {
    return {0, "AlphaOf(\"" + std::string(path) + "\"): no object at this path"};
  }
  // Starts from the groups, so an object without a graphic still has an alpha. Group alpha 0.5,
  // colour alpha 0.8 and tint alpha 0.5 give 0.2.
  float alpha = ui::GroupAlpha(*object);
  if (const ui::Graphic* graphic = object->GetComponent<ui::Graphic>()) {
    alpha *= graphic->color.a * graphic->Tint().a;
  }
  return {alpha, std::nullopt};
}

bool UiHarness::IsActive(std::string_view path) const {
  const Object* object = Find(path);
  return object != nullptr && object->ActiveInHierarchy();
}

void UiHarness::Step(double realDelta) {
  // The frame runs first: drawing before it would leave LastDraw() one frame behind.
  App().Frame(realDelta);
  headless_.Draw();
}

}  // namespace engine::testing
