// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Flattens the active tree into a list of fitters and groups, each object ahead of its
// descendants, and lays it out from that list alone: measuring reads it backwards and placing
// reads it forwards, once per axis. The list holds plain pointers and is built anew for each
// rebuild.
struct Controllers {
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
};

void Collect(const Object& object, std::vector<Controllers>& found) {
  if (!object.ActiveSelf()) {
    // Leaving here also drops everything below an inactive object.
    return;
  }
  Controllers controllers;
  if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
    const UiParts& parts = rect->Parts();
    if (parts.fitter != nullptr && parts.fitter->Enabled()) {
      controllers.fitter = parts.fitter;
    }
    if (parts.layoutGroup != nullptr && parts.layoutGroup->Enabled()) {
      controllers.group = parts.layoutGroup;
    }
  }
  if (controllers.fitter != nullptr || controllers.group != nullptr) {
    found.push_back(controllers);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    Collect(object.Child(i), found);
  }
}

void Rebuild(const std::vector<Controllers>& preorder) {
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    // A group's totals may build on those of groups below it; reversed preorder reaches
    // descendants first.
    for (auto at = preorder.rbegin(); at != preorder.rend(); ++at) {
      if (at->group != nullptr) {
        at->group->CalculateLayoutInput(axis);
      }
    }
    for (const Controllers& controllers : preorder) {
      // The fitter sizes the object before its group shares that size out among the children.
      if (controllers.fitter != nullptr) {
        controllers.fitter->SetLayout(axis);
      }
      if (controllers.group != nullptr) {
        controllers.group->SetLayout(axis);
      }
    }
  }
}

}  // namespace

void LayoutRebuilder::RebuildAll() {
  std::vector<Controllers> preorder;
  const App& app = App::Current();
  for (std::size_t i = 0; i < app.RootCount(); ++i) {
    Collect(app.Root(i), preorder);
  }
  Rebuild(preorder);
}

void LayoutRebuilder::ForceRebuild(RectTransform& rect) {
  std::vector<Controllers> preorder;
  // Nothing above rect is rerun, so a size given to it by a parent group is taken as it stands.
  Collect(rect.Owner(), preorder);
  Rebuild(preorder);
}

}  // namespace engine::ui
