// SPDX-License-Identifier: MIT
// Headless app with a screen and a player: every frame is followed by a headless draw (the walk of
// DrawList.h, as the window would draw), and the player taps, types and presses back through the same
// routes as the desktop host. Paths are from the roots, as App::Find ("Canvas/Dialog/BtnOk").
//
// Checks that fail report a GoogleTest failure at the calling line with the reason, and the test goes on
// (a failed Tap taps nothing). The Try... forms return the reason instead, for tests of the checks.
//
//   Tap(path)      the object must exist, be active, have a RectTransform; its Selectable (on it or the
//                  nearest above) enabled and interactable, canvas groups included; no canvas group above
//                  may let the pointer through; and the object itself (or something below it) must be the
//                  top-most graphic taking the pointer at the centre of its rectangle, inside every mask.
//                  Then pointer down and up at that centre: the handlers run inside Tap, no frame passes.
//   Type(path, t)  the checks of Tap, and an InputField on the object; taps it (it takes the focus with its
//                  text selected), types `t` character by character through the field's filter, then
//                  presses Enter (onEndEdit).
//   PressBack()    presses the back key and runs the one frame in which Input::BackPressed() is true.
//   TextOf(path)   the plain text (tags removed) of the Text on the object, else the text of its
//                  InputField (unmasked), else the plain text of the first Text below.
//   SpriteOf(path) the path of the sprite the Image on the object shows (its override sprite when set),
//                  "" when it shows none.
//   AlphaOf(path)  the alpha as drawn: the graphic's colour × tint, × every canvas group above (1 for an
//                  object without a graphic, × its groups).
//   IsActive(path) active in hierarchy; false for a path that leads nowhere (no failure).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Headless.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DrawList.h"

namespace engine::testing {

class UiHarness : public Harness {
 public:
  template <class T>
  struct Checked {
    T value{};
    std::optional<std::string> failure;
  };

  void SetScreenSize(int width, int height);
  void SetSafeArea(const Rect& area);

  void Tap(std::string_view path, std::source_location at = std::source_location::current()) {
    Report(TryTap(path), at);
  }
  std::optional<std::string> TryTap(std::string_view path);
  void Type(std::string_view path, std::string_view text,
            std::source_location at = std::source_location::current()) {
    Report(TryType(path, text), at);
  }
  std::optional<std::string> TryType(std::string_view path, std::string_view text);

  void PressBack();

  std::string TextOf(std::string_view path, std::source_location at = std::source_location::current()) {
    return Unwrap(CheckedTextOf(path), at);
  }
  Checked<std::string> CheckedTextOf(std::string_view path);
  std::string SpriteOf(std::string_view path, std::source_location at = std::source_location::current()) {
    return Unwrap(CheckedSpriteOf(path), at);
  }
  Checked<std::string> CheckedSpriteOf(std::string_view path);
  float AlphaOf(std::string_view path, std::source_location at = std::source_location::current()) {
    return Unwrap(CheckedAlphaOf(path), at);
  }
  Checked<float> CheckedAlphaOf(std::string_view path);
  bool IsActive(std::string_view path) const;

  void Pause() { App().SetPaused(true); }
  void Resume() { App().SetPaused(false); }

  // What the last frame drew, back to front, through the headless backend.
  const std::vector<ui::DrawItem>& LastDraw() const { return headless_.Items(); }
  const render::DrawCommands& LastDrawCommands() const { return headless_.Commands(); }

 protected:
  void Step(double realDelta) override;

 private:
  // Why the player could not tap the object at `path`, "Action(\"path\"): " first; its centre otherwise.
  Checked<Vector2> Tappable(std::string_view action, std::string_view path);
  static void Report(const std::optional<std::string>& failure, const std::source_location& at) {
    if (failure) {
      ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << *failure;
    }
  }
  template <class T>
  static T Unwrap(Checked<T> checked, const std::source_location& at) {
    Report(checked.failure, at);
    return std::move(checked.value);
  }

  render::Headless headless_;
};

}  // namespace engine::testing
