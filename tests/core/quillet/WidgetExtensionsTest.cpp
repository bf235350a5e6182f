// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/quillet/Extensions.h"
#include "core/quillet/ScrollRectExtensions.h"
#include "engine/base/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using engine::Color;
using engine::ui::CreateUiObject;
using engine::ui::RectTransform;
using Quillet::Colors;
using Quillet::Extensions;

using WidgetExtensionsTest = CoreUiTest;

// Exercises helpers that colour widgets, test them for blank text, attach pointer handlers, take a
// snapshot of a transform and jump a scroll view. A test builds widgets on the fixture's canvas,
// calls a static helper and reads the outcome from the widget or the returned value. Cases in a
// table share one widget, so what one case leaves behind is what the next starts from unless the
// loop resets it.
TEST_F(WidgetExtensionsTest, ImageTakesTheColourOfTheTable) {
  auto& image = CreateUiObject("Image", canvas).Owner().AddComponent<engine::ui::Image>();
  const Color unchanged{0.25f, 0.5f, 0.75f, 1};
  const struct {
    Colors color;
    Color expected;
  } cases[] = {
      {Colors::red, {1, 0, 0, 1}},
      {Colors::boldYellow, {0xDE / 255.0f, 0xAD / 255.0f, 0x2D / 255.0f, 1}},
      {Colors::boldGreen, {0x0D / 255.0f, 0x7A / 255.0f, 0x1F / 255.0f, 0}},  // alpha 00, as written
      {static_cast<Colors>(40), unchanged},                                   // "40" is no colour
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.color));
    // Reset before each call, so the last case proves that an unknown value leaves the image alone
    // rather than keeping the colour of the case before it.
    image.color = unchanged;
    Extensions::ToColor(image, c.color);
    EXPECT_NEAR(image.color.r, c.expected.r, 1e-6);
    EXPECT_NEAR(image.color.g, c.expected.g, 1e-6);
    EXPECT_NEAR(image.color.b, c.expected.b, 1e-6);
    EXPECT_EQ(image.color.a, c.expected.a);
  }
}

// The sign is found by looking for a minus anywhere in the text, not by parsing a number: "₹ 1-2"
// turns red although it starts with a currency sign. Text without a minus turns green, and that
// includes the empty string.
TEST_F(WidgetExtensionsTest, TextIsRedForALossAndGreenOtherwise) {
  auto& text = CreateUiObject("Text", canvas).Owner().AddComponent<engine::ui::Text>();
  const struct {
    const char* text;
    Color expected;
  } cases[] = {{"-250", {1, 0, 0, 1}}, {"₹ 1-2", {1, 0, 0, 1}}, {"250", {0, 1, 0, 1}}, {"", {0, 1, 0, 1}}};
  for (const auto& c : cases) {
    text.text = c.text;
    Extensions::ToColor(text);
    EXPECT_EQ(text.color, c.expected) << c.text;
  }
}

TEST_F(WidgetExtensionsTest, BlankWidgetsAreNullOrEmpty) {
  auto& text = CreateUiObject("Text", canvas).Owner().AddComponent<engine::ui::Text>();
  auto& field = CreateUiObject("Field", canvas).Owner().AddComponent<engine::ui::InputField>();
  for (const char* blank : {"", "   ", "\t\n"}) {
    text.text = blank;
    field.SetText(blank);
    EXPECT_TRUE(Extensions::IsNullOrEmpty(text)) << '"' << blank << '"';
    EXPECT_TRUE(Extensions::IsNullOrEmpty(field)) << '"' << blank << '"';
  }
  // Spaces around a letter do not make the text blank; only text made of nothing but whitespace
  // counts as empty.
  text.text = " a ";
  field.SetText("9");
  EXPECT_FALSE(Extensions::IsNullOrEmpty(text));
  EXPECT_FALSE(Extensions::IsNullOrEmpty(field));
}

TEST_F(WidgetExtensionsTest, AddedEventsListenForPointerDownWhateverTheType) {
  RectTransform& target = CreateUiObject("Target", canvas);
  // The image gives the target a graphic for the pointer to hit.
  target.Owner().AddComponent<engine::ui::Image>();
  int runs = 0;
  // The requested type is PointerClick, yet the handler is registered for PointerDown, so it runs
  // on the press and the release adds nothing.
  Extensions::ToAddEvent(target.Owner(), engine::ui::EventTriggerType::PointerClick, [&runs] { ++runs; });
  const auto* trigger = target.Owner().GetComponent<engine::ui::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->Handles(engine::ui::EventTriggerType::PointerDown));
  EXPECT_FALSE(trigger->Handles(engine::ui::EventTriggerType::PointerClick));
  const engine::Vector2 centre{540, 960};
  engine::ui::EventSystem::Current().PointerDown(centre);
  EXPECT_EQ(runs, 1);
  engine::ui::EventSystem::Current().PointerUp(centre);
  EXPECT_EQ(runs, 1);
  // No pointer event follows, so this handler never adds its 10; the call only shows that a second
  // trigger component joins the first.
  Extensions::ToAddEvent(target.Owner(), engine::ui::EventTriggerType::PointerUp, [&runs] { runs += 10; });
  EXPECT_EQ(target.Owner().GetComponents<engine::ui::EventTrigger>().size(), 2u) << "a new trigger each time";
}

TEST_F(WidgetExtensionsTest, CloneRecordsWhereTheElementStands) {
  RectTransform& parent = CreateUiObject("Parent", canvas);
  parent.localEulerAngles.z = 60;
  RectTransform& element = CreateUiObject("Element", parent);
  element.sizeDelta = {200, 80};
  element.pivot = {0, 1};
  element.localScale = {2, 3, 1};
  element.localEulerAngles.z = 30;
  const Quillet::TransformClone clone = Extensions::Clone(element);
  const engine::Vector3 position = element.Position();
  EXPECT_EQ(clone.position, (std::array<float, 3>{position.x, position.y, 0}));
  EXPECT_EQ(clone.localScale, (std::array<float, 3>{2, 3, 1}));
  EXPECT_EQ(clone.pivot, (std::array<float, 2>{0, 1}));
  // The parent's 60 degrees and the element's 30 add up to 90, so the clone holds the world
  // rotation. As a quaternion in x, y, z, w order that is sin 45° for z and cos 45° for w, both
  // about 0.7071.
  const float half = std::sqrt(0.5f);  // a quarter turn about z
  EXPECT_NEAR(clone.rotation[0], 0, 1e-6);
  EXPECT_NEAR(clone.rotation[1], 0, 1e-6);
  EXPECT_NEAR(clone.rotation[2], half, 1e-6);
  EXPECT_NEAR(clone.rotation[3], half, 1e-6);
  EXPECT_EQ(clone.sizeDelta, (std::array<float, 2>{200, 80}));
  EXPECT_EQ(clone.RowIndex, 0);
  EXPECT_EQ(clone.CardIndex, 0);

  element.anchorMin = {0, 0};
  element.anchorMax = {1, 1};
  element.sizeDelta = {-20, -20};
  // With anchors stretched from 0 to 1 the size is the parent's size plus the delta: 100 - 20 = 80
  // on each axis. A clone that copied the delta would hold -20.
  EXPECT_EQ(Extensions::Clone(element).sizeDelta, (std::array<float, 2>{80, 80}))
      << "the rectangle's size, not the size delta";
}

TEST_F(WidgetExtensionsTest, ScrollViewsJumpToTheTopAndTheBottom) {
  RectTransform& viewport = CreateUiObject("Scroll", canvas);
  viewport.sizeDelta = {400, 400};
  RectTransform& content = CreateUiObject("Content", viewport);
  content.sizeDelta = {400, 1600};
  auto& scroll = viewport.Owner().AddComponent<engine::ui::ScrollRect>();
  scroll.SetContent(&content);
  // Content of 1600 in a viewport of 400 leaves 1200 to scroll. Going to the bottom first means
  // the jump to the top has to move the content to pass.
  ScrollRectExtensions::ScrollToBottom(scroll);
  EXPECT_NEAR(scroll.NormalizedPosition().y, 0, 1e-5);
  ScrollRectExtensions::ScrollToTop(scroll);
  EXPECT_NEAR(scroll.NormalizedPosition().y, 1, 1e-5);
  EXPECT_NEAR(scroll.NormalizedPosition().x, 0, 1e-5);
}

}  // namespace
}  // namespace ludo
