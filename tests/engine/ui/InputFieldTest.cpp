// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EventRecorder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using Type = InputField::ContentType;

// Drives an input field through simulated taps and keys, and checks its text, events, focus and
// caret. Text from typing and from SetText passes the same filter before it is stored, and the
// label then shows it, masked for a pin. A tap gives focus and selects everything. Editing ends on
// submit, on a press elsewhere or when the object is hidden, and the end event fires then.
class InputFieldTest : public ::testing::Test, public UiTestScene {
 protected:
  InputFieldTest() {
    field.SetTextComponent(
        &Place(CreateUiObject("Text", box.Transform()), {0, 0, 400, 80}).Owner().AddComponent<Text>());
    placeholder.text = "Enter mobile number";
    field.SetPlaceholder(&placeholder);
  }

  RectTransform& root = AddCanvas("Canvas");
  Image& box = AddImage(root, "Input", {100, 100, 400, 80});
  InputField& field = box.Owner().AddComponent<InputField>();
  Text& placeholder =
      Place(CreateUiObject("Placeholder", box.Transform()), {0, 0, 400, 80}).Owner().AddComponent<Text>();
};

TEST_F(InputFieldTest, TypingIsFilteredByContentTypeAndLimit) {
  // A limit of 0 means none, and limits count characters, not bytes: two rupee signs fit a limit
  // of 2 though each takes three bytes. A minus is kept only at the front of a number and never in
  // a pin, and a second decimal point is dropped. Names drop leading and repeated spaces, and an
  // apostrophe after a space or another apostrophe. The first letter of a word is raised and later
  // ones lowered, but a letter after an apostrophe keeps its case: "o'neil" gives "O'neil" and
  // "d'ARCY" gives "D'Arcy".
  const struct {
    Type type;
    int limit;
    const char* typed;
    const char* text;
  } cases[] = {
      {Type::Standard, 0, "Hi there! \u20b9", "Hi there! \u20b9"},
      {Type::Standard, 0, "a\tb\nc\x7f", "abc"},
      {Type::Standard, 4, "abcdef", "abcd"},
      {Type::Standard, 2, "\u20b9\u20b9\u20b9", "\u20b9\u20b9"},
      {Type::IntegerNumber, 0, "-12-3.4a5", "-12345"},
      {Type::IntegerNumber, 0, "7-", "7"},
      {Type::DecimalNumber, 0, "-1.5.2,0", "-1.520"},
      {Type::Pin, 4, "-12a345", "1234"},
      {Type::Alphanumeric, 0, "ab_C 9!\u00e9", "abC9"},
      {Type::Name, 0, " jOHN  o'neil", "John O'neil"},
      {Type::Name, 0, "ram ' kumar''", "Ram Kumar'"},
      {Type::Name, 0, "d'ARCY", "D'Arcy"},
      {Type::Name, 0, "\u0930\u093e\u092e 1", "\u0930\u093e\u092e "},
      {Type::EmailAddress, 0, "a..b@@c.d e", "a.b@c.de"},
      {Type::EmailAddress, 0, "x+y_z@host.in\u20b9", "x+y_z@host.in"},
      {Type::Password, 0, "p@ss word", "p@ss word"},
      {Type::Pin, 0, "9876", "9876"},
  };
  for (const auto& c : cases) {
    field.contentType = c.type;
    field.characterLimit = c.limit;
    // Each row starts from an empty field, because the filter looks at the text already there.
    field.SetText("", Notify::No);
    harness.Type("Canvas/Input", c.typed);
    EXPECT_EQ(field.GetText(), c.text) << c.typed;
    // SetText filters the same way.
    field.SetText(c.typed);
    EXPECT_EQ(field.GetText(), c.text) << c.typed;
  }
}

TEST_F(InputFieldTest, TypingReplacesTheSelectionAndEndsWithEndEdit) {
  const testing::EventRecorder changed(field.onValueChanged);
  const testing::EventRecorder ended(field.onEndEdit);
  field.characterLimit = 3;
  field.SetText("old");
  // "old" already fills the limit of 3, so "new" fits only because the first key replaces the
  // selection. The "!" is over the limit and raises no change event.
  harness.Type("Canvas/Input", "new!");
  EXPECT_EQ(field.GetText(), "new");
  // SetText, then one change per character typed.
  EXPECT_EQ(changed.Count(), 4u);
  ASSERT_EQ(ended.Count(), 1u);
  EXPECT_EQ(std::get<0>(ended.Last()), "new");
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(harness.TextOf("Canvas/Input"), "new");
}

TEST_F(InputFieldTest, AHandlerOfEndEditMayWriteBackPartOfWhatItGot) {
  // The text a handler gets is the field's own: writing a part of it back must not read freed text.
  const engine::Subscription trim = field.onEndEdit.Subscribe(
      [this](const std::string& text) { field.SetText(std::string_view(text).substr(0, 1), Notify::No); });
  // The field holds "12" when editing ends, and the handler then cuts it to its first character
  // from inside the event.
  harness.Type("Canvas/Input", "12");
  EXPECT_EQ(field.GetText(), "1");
}

TEST_F(InputFieldTest, BackspaceAndFocusLoss) {
  const testing::EventRecorder ended(field.onEndEdit);
  EventSystem& events = EventSystem::Current();
  field.SetText("abc");
  harness.Tap("Canvas/Input");
  ASSERT_TRUE(field.IsFocused());
  events.Backspace();  // everything is selected
  EXPECT_EQ(field.GetText(), "");
  events.TypeText("xy\u20b9");
  // One backspace removes the whole rupee sign, not just the last of its bytes.
  events.Backspace();
  EXPECT_EQ(field.GetText(), "xy");
  // A press elsewhere ends editing.
  events.PointerDown({900, 900});
  events.PointerUp({900, 900});
  EXPECT_FALSE(field.IsFocused());
  ASSERT_EQ(ended.Count(), 1u);
  // Keys typed after the focus is gone must not reach the field.
  events.TypeText("z");
  EXPECT_EQ(field.GetText(), "xy");
  // So does hiding the field.
  harness.Tap("Canvas/Input");
  // No frame runs before the check, so the end event has to fire during the deactivation itself.
  box.Owner().SetActive(false);
  EXPECT_EQ(ended.Count(), 2u);
}

TEST_F(InputFieldTest, ShowsMaskedTextAndThePlaceholderWhenEmpty) {
  const Text& shown = *field.TextComponent();
  EXPECT_TRUE(placeholder.Enabled());
  field.contentType = Type::Pin;
  field.SetText("1234");
  // The label gets one star per character, and the placeholder goes off as soon as there is text.
  EXPECT_EQ(shown.text, "****");
  EXPECT_FALSE(placeholder.Enabled());
  field.contentType = Type::Standard;
  field.SetText("<b>x</b>");
  // Markup typed by a user has to appear as written and not be taken as formatting.
  EXPECT_EQ(harness.TextOf("Canvas/Input/Text"), "<b>x</b>");
}

TEST_F(InputFieldTest, TypeRefusesWhatCannotBeTyped) {
  field.SetInteractable(false);
  EXPECT_EQ(
      harness.TryType("Canvas/Input", "1"),
      std::optional<std::string>("Type(\"Canvas/Input\"): the widget on 'Canvas/Input' is not interactable"));
  field.SetInteractable(true);
  // The path must name the object that carries the InputField. Its child label is not enough,
  // although it lies inside the field.
  EXPECT_EQ(harness.TryType("Canvas/Input/Text", "1"),
            std::optional<std::string>("Type(\"Canvas/Input/Text\"): no InputField on it"));
  EXPECT_EQ(field.GetText(), "");
}

TEST_F(InputFieldTest, TheCaretBlinksAfterTheTextWhileFocused) {
  Image& caret = AddImage(box.Transform(), "Caret", {0, 0, 4, 10});
  field.SetCaret(&caret);
  EventSystem& events = EventSystem::Current();
  harness.Frames(1);
  EXPECT_FALSE(caret.Enabled());

  harness.Tap("Canvas/Input");
  harness.Frames(1);
  ASSERT_TRUE(caret.Enabled());
  // Empty: where the placeholder's first line starts (its top left here), as tall as the line.
  const float line = placeholder.Layout().lines.at(0).height;
  EXPECT_FLOAT_EQ(caret.Transform().Position().x, 100);
  // The box spans 100 to 180 in height. The caret is placed by its middle, so it sits half a line
  // below the top edge.
  EXPECT_FLOAT_EQ(caret.Transform().Position().y, 180 - line / 2);
  EXPECT_FLOAT_EQ(caret.Transform().sizeDelta.y, line);

  // Half a second on, half a second off.
  harness.Seconds(0.55);
  EXPECT_FALSE(caret.Enabled());
  harness.Seconds(0.5);
  EXPECT_TRUE(caret.Enabled());
  harness.Seconds(0.5);
  EXPECT_FALSE(caret.Enabled());

  // A key brings it back at once, after the last character.
  events.TypeText("Ab");
  // The caret was in its off half just before the keys, so finding it on shows that typing
  // restarts the blinking.
  harness.Frames(1);
  ASSERT_TRUE(caret.Enabled());
  EXPECT_FLOAT_EQ(caret.Transform().Position().x, 100 + field.TextComponent()->Layout().lines.at(0).width);

  // Submitting ends the editing, and the caret goes with the focus instead of finishing its half
  // second.
  events.Submit();
  harness.Frames(1);
  EXPECT_FALSE(caret.Enabled());
}

}  // namespace
}  // namespace engine::ui
