// SPDX-License-Identifier: MIT
// An on/off Selectable. A click flips it while it is interactable. The mark (SetMark) is drawn while on
// and hidden (tint alpha 0) while off.
//
// SetIsOn(on, Notify::Yes) raises onValueChanged(on) when the state changes; Notify::No changes it
// silently. In a ToggleGroup (ToggleGroup.h) turning one on first turns the one that was on off, with
// its own notification, and only then raises the new one's; the last one on in a group that does not
// allow switching off stays on (no notification). A toggle takes part in its group while it is active
// and enabled.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  Graphic* Mark() const { return mark_.Get(); }
  void SetMark(Graphic* mark);

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on, Notify notify = Notify::Yes);
  ToggleGroup* Group() const { return group_.Get(); }
  // Joins `group` (leaves it for nullptr); joining while on turns the group's other toggle off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;

  bool InLiveGroup() const;
  // Sets the state without asking the group (the group itself turning members off).
  void Change(bool on, Notify notify);
  void ShowMark();

  bool isOn_ = false;
  Ref<Graphic> mark_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
