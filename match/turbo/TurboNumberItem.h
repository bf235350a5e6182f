// SPDX-License-Identifier: MIT
// One number of a Turbo number panel: its background (ImgBg), the number (txtValue) and the skipped mark
// (SkipedPanel). Active numbers are opaque and white; the current turn's number blinks (#FFEB04, pulsing
// to 1.05 and back every 0.2 s); a number played or skipped is half transparent.
// Main thread only.
#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/MatchEventModels.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class TurboNumberItem final : public engine::Component {
 public:
  static constexpr engine::Color kBlinkColor{1, 235.0f / 255, 4.0f / 255, 1};
  static constexpr float kInactiveAlpha = 0.5f;
  static constexpr double kFadeSeconds = 0.1;
  static constexpr float kPulseScale = 1.05f;
  static constexpr double kPulseSeconds = 0.2;

  engine::Ref<engine::ui::Image> ImgBg;
  engine::Ref<engine::Object> SkipedPanel;
  engine::Ref<engine::ui::Text> txtValue;

  // Shows the item with the number, its index and state, and the skipped mark when IsSkip.
  void Init(const DNumbers& data);
  // Fades the background and the number to opaque (true) or half transparent (false, which also stops
  // the blink) in 0.1 s; OnFade, when given, runs once the number's fade ends.
  void SetState(bool value, std::function<void()> OnFade);
  void SetBlink(bool value);
  void SetAsSkiped(bool value);
  void SetActive(bool value);

  int Index() const { return _Index; }
  int Value() const { return _number; }
  bool IsBlinking() const { return _blinking; }

 private:
  engine::ui::RectTransform& Rect() const;

  int _Index = 0;
  int _number = 0;
  bool _blinking = false;
};

// An inactive item "name" under `parent`, `size` large (a template, or a copy of one).
TurboNumberItem& BuildTurboNumberItem(engine::ui::RectTransform& parent, std::string name,
                                      engine::Vector2 size);

}  // namespace ludo
