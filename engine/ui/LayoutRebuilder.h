// SPDX-License-Identifier: MIT
// Runs the layout groups and content size fitters. Nothing is tracked as dirty: a rebuild lays out the
// whole tree from its current fields, which keeps it simple and always right, and costs a walk.
//
// When: RebuildAll() before every draw and every pointer routing (both walk DrawList, which calls it);
// so once per frame, after the frame's hooks and before the window draws. Code that needs the sizes in
// the same frame (a scroll view reading its content's size) calls ForceRebuild on the subtree.
//
// Order within a rebuild, over the active objects: horizontal inputs (children before parents), then
// horizontal placement (parents before children; on one object the fitter before the group), then the
// same for the vertical axis.
#pragma once

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  static void RebuildAll();
  static void ForceRebuild(RectTransform& rect);
};

}  // namespace engine::ui
