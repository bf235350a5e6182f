// SPDX-License-Identifier: MIT
// Keeps at most one of its toggles on (Toggle.h has the order of notifications). Without allowSwitchOff
// the one on cannot be turned off by the player, and at its Start a group with toggles but none on turns
// the first on (notifying); with several on, all but the first are turned off.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The members that are on.
  std::vector<Toggle*> ActiveToggles() const;
  // Every member off, allowed or not.
  void SetAllTogglesOff(Notify notify = Notify::Yes);

 protected:
  void Start() override;

 private:
  friend class Toggle;

  std::vector<Toggle*> Members() const;
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  void TurnOthersOff(const Toggle& on, Notify notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
