// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Combines the enabled CanvasGroups from an object up to the root of its tree, the object itself
// included. The three queries share ForEachGroup and differ only in how they fold: alpha
// multiplies, the flags are and-ed. GroupOn reads the group from RectTransform's Parts where there
// is one and searches the components otherwise.
const CanvasGroup* GroupOn(const Object& object) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect != nullptr ? rect->Parts().group : object.GetComponent<CanvasGroup>();
}

template <class Visit>
void ForEachGroup(const Object& object, Visit visit) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    if (const CanvasGroup* group = GroupOn(*at); group != nullptr && group->Enabled()) {
      visit(*group);
    }
  }
}

}  // namespace

float GroupAlpha(const Object& object) {
  // Stays 1 without groups; 0.5 on the object and 0.5 on its parent give 0.25.
  float alpha = 1;
  ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool GroupsAllowInteraction(const Object& object) {
  bool allowed = true;
  ForEachGroup(object, [&allowed](const CanvasGroup& group) { allowed = allowed && group.interactable; });
  return allowed;
}

bool GroupsBlockRaycasts(const Object& object) {
  bool blocks = true;
  ForEachGroup(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

}  // namespace engine::ui
