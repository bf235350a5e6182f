// SPDX-License-Identifier: MIT
// The marquee: one message scrolled three times across a band at the top of the screen, then hidden.
// ApplicationManager::ShowMarquee reaches it (RegisterHeadlines, lobby/News.h); nothing in the program calls
// that yet.
//
//   Marquee               inactive until a message comes; MarqueeNotificationController
//     MarqueeDestination  the left edge: where the text's right end goes
//     TxtNotification     Text with a ContentSizeFitter (as wide as the message), inactive between runs
//
// ShowMarquee(message): active, the text set, a running routine stopped, StartMarquee started: 0.1 s, then
// the text's right end is placed 100 units past the right edge and the sequence plays three loops of a
// 0.5 s pause and a 10 s linear move to MarqueeDestination; at its end ResetMarquee. A message during a run
// starts over with that message.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class MarqueeNotificationController final : public engine::Component {
 public:
  static constexpr double kStartDelay = 0.1;
  static constexpr double kPause = 0.5;
  static constexpr double kCrossing = 10;
  static constexpr int kLoops = 3;
  static constexpr float kStartGap = 100;

  engine::Ref<engine::ui::Text> TxtNotification;
  engine::Ref<engine::ui::RectTransform> MarqueeDestination;

  void ShowMarquee(std::string_view message);
  // Hides the text and the marquee, ends the sequence and the routine.
  void ResetMarquee();

 private:
  engine::Routine StartMarquee();
  // The text's right end kStartGap past its own width from the right edge.
  void PlaceText();

  engine::SequenceHandle sequence_;
  engine::RoutineHandle routine_;
};

// "Marquee" as a band at the top of `parent` (a canvas kept across screens), inactive.
MarqueeNotificationController& BuildMarqueeNotification(engine::ui::RectTransform& parent);

}  // namespace ludo
