// SPDX-License-Identifier: MIT
// A screen of 1000 x 2000 pixels with a canvas at scale 1, and widgets placed by their screen rectangle.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class UiTestScene {
 public:
  UiTestScene() { harness.SetScreenSize(1000, 2000); }

  // Placed from the parent's lower-left corner.
  static RectTransform& Place(RectTransform& rect, const engine::Rect& at) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.anchoredPosition = at.Min();
    rect.sizeDelta = at.Size();
    return rect;
  }
  static Image& AddImage(RectTransform& parent, std::string name, const engine::Rect& at) {
    return Place(CreateUiObject(std::move(name), parent), at).Owner().AddComponent<Image>();
  }
  static RectTransform& AddCanvas(std::string name, int sortingOrder = 0) {
    RectTransform& rect = CreateUiObject(std::move(name));
    rect.Owner().AddComponent<Canvas>().sortingOrder = sortingOrder;
    return rect;
  }

  testing::UiHarness harness;
};

}  // namespace engine::ui
