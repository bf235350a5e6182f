// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Settles what size an object asks for by putting the answers of its enabled layout components to
// a running vote, one for each kind of size. The result does not depend on the order of the
// components.
struct Say {
  float value = 0;
  int priority = std::numeric_limits<int>::min();

  void Offer(float offered, int offeredPriority) {
    // A negative size is no opinion, so it must not raise the priority and shut out weaker
    // components.
    if (offered < 0) {
      return;
    }
    if (offeredPriority > priority) {
      value = offered;
      priority = offeredPriority;
    } else if (offeredPriority == priority) {
      value = std::max(value, offered);
    }
  }
};

}  // namespace

LayoutSizes LayoutSizesOf(const RectTransform& rect, Axis axis) {
  Say min;
  Say preferred;
  Say flexible;
  for (const UiParts::LayoutSource& source : rect.Parts().layoutSources) {
    if (source.component->Enabled()) {
      const int priority = source.element->LayoutPriority();
      min.Offer(source.element->MinSize(axis), priority);
      preferred.Offer(source.element->PreferredSize(axis), priority);
      flexible.Offer(source.element->FlexibleSize(axis), priority);
    }
  }
  // A min of 100 with a preferred of 80 gives 100 for both.
  return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool IgnoresLayout(const RectTransform& rect) {
  const LayoutElement* element = rect.Parts().layoutElement;
  return element != nullptr && element->Enabled() && element->ignoreLayout;
}

}  // namespace engine::ui
