// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EventRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using Trace = std::vector<std::string>;

// Records the pointer events it gets as "Name.Event".
class PressProbe final : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler {
 public:
  explicit PressProbe(Trace* trace) : trace_(trace) {}

  void OnPointerDown(const PointerEventData&) override { Record(*trace_, "Down"); }
  void OnPointerUp(const PointerEventData&) override { Record(*trace_, "Up"); }
  void OnPointerClick(const PointerEventData&) override { Record(*trace_, "Click"); }

 private:
  void Record(Trace& trace, const std::string& what) { trace.push_back(Owner().Name() + "." + what); }

  // Borrowed from the test and shared by several probes, so the order of events across objects can
  // be checked in one list.
  Trace* trace_;
};

class DragProbe final : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  explicit DragProbe(Trace* trace) : trace_(trace) {}

  void OnBeginDrag(const PointerEventData&) override { trace_->push_back(Owner().Name() + ".BeginDrag"); }
  void OnDrag(const PointerEventData& event) override {
    trace_->push_back(Owner().Name() + ".Drag " + std::to_string(static_cast<int>(event.delta.y)));
  }
  void OnEndDrag(const PointerEventData&) override { trace_->push_back(Owner().Name() + ".EndDrag"); }

 private:
  Trace* trace_;
};

void Tap(Vector2 at) {
  EventSystem::Current().PointerDown(at);
  EventSystem::Current().PointerUp(at);
}

class PointerTest : public ::testing::Test, public UiTestScene {
 protected:
  // The body runs after the members below are initialized, so both images exist when the probes
  // are added.
  PointerTest() {
    back.Owner().AddComponent<PressProbe>(&trace);
    front.Owner().AddComponent<PressProbe>(&trace);
  }

  Trace trace;
  RectTransform& root = AddCanvas("Canvas");
  Image& back = AddImage(root, "Back", {0, 0, 500, 500});
  // Added after Back, so it lies on top of it. The point 150, 150 is inside both images, and 50,
  // 50 is inside Back only.
  Image& front = AddImage(root, "Front", {100, 100, 100, 100});
  EventSystem& events = EventSystem::Current();
};

TEST_F(PointerTest, TopMostGraphicThatTakesThePointerGetsIt) {
  Tap({150, 150});
  EXPECT_EQ(trace, (Trace{"Front.Down", "Front.Up", "Front.Click"}));
  trace.clear();
  Tap({50, 50});
  EXPECT_EQ(trace, (Trace{"Back.Down", "Back.Up", "Back.Click"}));
  trace.clear();
  Tap({600, 600});
  EXPECT_EQ(trace, Trace{});
}

TEST(PointerRoutingTest, WhatDoesNotTakeThePointerLetsItThrough) {
  const struct {
    const char* what;
    void (*arrange)(Image& front);
  } cases[] = {
      {"raycastTarget off", [](Image& image) { image.raycastTarget = false; }},
      {"inactive", [](Image& image) { image.Owner().SetActive(false); }},
      {"graphic disabled", [](Image& image) { image.SetEnabled(false); }},
      {"group lets the pointer through",
       [](Image& image) { image.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false; }},
      {"outside a mask",
       [](Image& image) {
         // The clip covers 0 to 120 on both axes and the image 100 to 200, so 150, 150 is on the
         // image but cut off, while 110, 110 is on its visible part.
         Image& clip = UiTestScene::AddImage(*image.Transform().ParentRect(), "Clip", {0, 0, 120, 120});
         clip.raycastTarget = false;
         clip.Owner().AddComponent<RectMask2D>();
         image.Owner().SetParent(&clip.Owner());
         // Placed again after the change of parent; the clip's lower-left corner is the canvas's,
         // so the same numbers give the same place on screen.
         UiTestScene::Place(image.Transform(), {100, 100, 100, 100});
       }},
  };
  for (const auto& c : cases) {
    const UiTestScene scene;
    Trace trace;
    RectTransform& canvas = UiTestScene::AddCanvas("Canvas");
    UiTestScene::AddImage(canvas, "Back", {0, 0, 500, 500}).Owner().AddComponent<PressProbe>(&trace);
    Image& image = UiTestScene::AddImage(canvas, "Front", {100, 100, 100, 100});
    image.Owner().AddComponent<PressProbe>(&trace);
    c.arrange(image);
    Tap({150, 150});
    EXPECT_EQ(trace, (Trace{"Back.Down", "Back.Up", "Back.Click"})) << c.what;
    // Inside the mask the masked image still takes it.
    trace.clear();
    EventSystem::Current().PointerDown({110, 110});
    ASSERT_FALSE(trace.empty());
    // The mask case is the only one where Front still gets the second point. It is picked out by
    // its label, so renaming it in the table means changing it here too.
    EXPECT_EQ(trace.front(), std::string(c.what) == "outside a mask" ? "Front.Down" : "Back.Down") << c.what;
  }
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameHandler) {
  events.PointerDown({150, 150});
  // The release goes to the object that took the press, wherever the pointer is by then. Back lies
  // under this point but saw no press, so it gets nothing, and there is no click.
  events.PointerUp({50, 50});
  EXPECT_EQ(trace, (Trace{"Front.Down", "Front.Up"}));
}

TEST_F(PointerTest, DragBeyondTheThresholdEndsThePressOfAnotherObject) {
  // The list handles drags; the press on its item ends once the pointer moves far enough.
  back.Owner().AddComponent<DragProbe>(&trace);
  front.Owner().SetParent(&back.Owner());
  events.PointerDown({150, 150});
  events.PointerMove({150, 155});  // within the threshold: still a press
  // Now 15 from the press, past the threshold. Front gets its Up first, then the drag begins on
  // Back, and its first delta is 10, counted from the last move and not from the press.
  events.PointerMove({150, 165});
  events.PointerMove({150, 175});
  // Front had its Up when the drag began, so the release brings only EndDrag, without a second Up
  // or a click.
  events.PointerUp({150, 175});
  EXPECT_EQ(trace, (Trace{"Front.Down", "Front.Up", "Back.BeginDrag", "Back.Drag 10", "Back.Drag 10",
                          "Back.EndDrag"}));
}

TEST_F(PointerTest, ButtonLabelPassesTheClickAndTheButtonKeepsIt) {
  Button& button = front.Owner().AddComponent<Button>();
  const testing::EventRecorder clicks(button.onClick);
  // The label covers the button and has no handler of its own, so the press it takes goes up to
  // the button's object.
  Text& label = UiTestScene::Place(CreateUiObject("Label", front.Transform()), {0, 0, 100, 100})
                    .Owner()
                    .AddComponent<Text>();
  label.text = "OK";
  Tap({150, 150});
  EXPECT_EQ(clicks.Count(), 1u);
  // The probe on Button's object gets the events too; Back, its parent's sibling, nothing.
  EXPECT_EQ(trace, (Trace{"Front.Down", "Front.Up", "Front.Click"}));

  button.SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(clicks.Count(), 1u);
  root.Owner().AddComponent<CanvasGroup>().interactable = false;
  // The button's own flag is on again, so from here only the group above it can hold the click
  // back.
  button.SetInteractable(true);
  Tap({150, 150});
  EXPECT_EQ(clicks.Count(), 1u);
}

TEST_F(PointerTest, ButtonTintsItsGraphicByState) {
  Button& button = front.Owner().AddComponent<Button>();
  EXPECT_EQ(front.Tint(), button.colors.normalColor);
  events.PointerDown({150, 150});
  EXPECT_EQ(front.Tint(), button.colors.pressedColor);
  events.PointerUp({150, 150});
  EXPECT_EQ(front.Tint(), button.colors.normalColor);
  button.SetInteractable(false);
  EXPECT_EQ(front.Tint(), button.colors.disabledColor);
  // Turned on again first, so that the disabled colour at the end can come only from the group.
  button.SetInteractable(true);
  CanvasGroup& group = root.Owner().AddComponent<CanvasGroup>();
  group.interactable = false;
  harness.Frames(1);  // its Update sees the group
  EXPECT_EQ(front.Tint(), button.colors.disabledColor);
}

TEST_F(PointerTest, EventTriggerHandlesOnlyWhatItListensFor) {
  Button& button = front.Owner().AddComponent<Button>();
  const testing::EventRecorder clicks(button.onClick);
  Image& icon = AddImage(front.Transform(), "Icon", {0, 0, 100, 100});
  EventTrigger& trigger = icon.Owner().AddComponent<EventTrigger>();
  // The handler for each event is looked up separately: Icon takes Down, while Up and Click pass
  // on to Front, and the button still counts a click.
  trigger.AddListener(EventTriggerType::PointerDown,
                      [trace = &trace](const PointerEventData&) { trace->push_back("Icon.Down"); });
  Tap({150, 150});
  EXPECT_EQ(trace, (Trace{"Icon.Down", "Front.Up", "Front.Click"}));
  EXPECT_EQ(clicks.Count(), 1u);
}

}  // namespace
}  // namespace engine::ui
