// SPDX-License-Identifier: MIT
// Press feedback: pointer down scales the object to 0.95 over 0.05 s, pointer up back to 1 over 0.05 s.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace ludo {

class ButtonPopController final : public engine::Component,
                                  public engine::ui::IPointerDownHandler,
                                  public engine::ui::IPointerUpHandler {
 public:
  void OnPointerDown(const engine::ui::PointerEventData& event) override;
  void OnPointerUp(const engine::ui::PointerEventData& event) override;
};

}  // namespace ludo
