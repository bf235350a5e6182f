// SPDX-License-Identifier: MIT
// Pointer events and the interfaces a component implements to get them (EventSystem.h routes them).
// Positions are in screen pixels (Geometry.h).
#pragma once

#include "engine/base/Math.h"

namespace engine::ui {

struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;  // where the pointer went down
  Vector2 delta;          // since the last event of this press (drags)
  Vector2 scrollDelta;    // wheel steps (Scroll)
};

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& event) = 0;

 protected:
  ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& event) = 0;

 protected:
  ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& event) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& event) = 0;

 protected:
  ~IBeginDragHandler() = default;
};

class IDragHandler {
 public:
  virtual void OnDrag(const PointerEventData& event) = 0;

 protected:
  ~IDragHandler() = default;
};

class IEndDragHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& event) = 0;

 protected:
  ~IEndDragHandler() = default;
};

class IScrollHandler {
 public:
  virtual void OnScroll(const PointerEventData& event) = 0;

 protected:
  ~IScrollHandler() = default;
};

}  // namespace engine::ui
