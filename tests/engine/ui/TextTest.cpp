// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/testing/UiHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

// The headless metrics at size 20: 11 units a character, 24 a line.
constexpr int kSize = 20;

std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    // Joins the runs of a line and drops their styles, so only the wrapping is compared.
    lines.push_back(PlainTextOf(line.runs));
  }
  return lines;
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
  const MonospaceMetrics metrics;
  const struct {
    const char* text;
    float wrapWidth;
    std::vector<std::string> lines;
    // The widest line's width, without spaces at the end of a line: "trailing" followed by three
    // spaces counts 8 characters, not 11, though the line's text keeps the spaces.
    float width;
  } cases[] = {
      {"one two three", 1000, {"one two three"}, 13 * 11},
      {"one two three", 7 * 11, {"one two", "three"}, 7 * 11},
      // Exactly the width still fits.
      {"one two", 7 * 11, {"one two"}, 7 * 11},
      {"one two three", 5 * 11, {"one", "two", "three"}, 5 * 11},
      {"abcdefgh", 3 * 11, {"abc", "def", "gh"}, 3 * 11},
      {"a\nb\n\nc", 1000, {"a", "b", "", "c"}, 11},
      {"trailing   ", 1000, {"trailing   "}, 8 * 11},
      // The rupee sign is one character.
      {"\u20b9100", 1000, {"\u20b9100"}, 4 * 11},
  };
  for (const auto& c : cases) {
    TextRun run;
    run.text = c.text;
    const TextLayout layout = LayOutText({run}, {kSize, FontStyle::Normal, 1, c.wrapWidth}, metrics);
    EXPECT_EQ(LineTexts(layout), c.lines) << c.text;
    EXPECT_FLOAT_EQ(layout.width, c.width) << c.text;
    EXPECT_FLOAT_EQ(layout.height, 24.0f * static_cast<float>(c.lines.size())) << c.text;
  }
}

TEST(TextLayoutTest, StyledRunsKeepTheirStyleAcrossLines) {
  const TextLayout layout = LayOutText(ParseRichText("ab <size=40>cd ef</size>"),
                                       {kSize, FontStyle::Normal, 1.5f, 5 * 22.0f}, MonospaceMetrics());
  // At size 40 a character takes 22. "ab cd" needs 3 x 11 + 2 x 22 = 77 of the 110, and " ef"
  // would add 66 and reach 143, so it wraps.
  ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"ab cd", "ef"}));
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  EXPECT_EQ(layout.lines[0].runs[1].size, 40);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 3 * 11 + 2 * 22);
  // Line height: the largest character's, times the spacing.
  EXPECT_FLOAT_EQ(layout.lines[0].height, 48 * 1.5f);
  EXPECT_FLOAT_EQ(layout.lines[1].height, 48 * 1.5f);
}

// The heap bytes the lines' texts hold (short texts live inside the string).
std::size_t HeldBytes(const TextLayout& layout) {
  std::size_t bytes = 0;
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      // Counts capacity and not size, because a short line can sit in a buffer as large as the
      // whole text.
      bytes += run.text.capacity() > std::string().capacity() ? run.text.capacity() : 0;
    }
  }
  return bytes;
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

TEST(TextLayoutTest, LinesHoldMemoryInProportionToTheText) {
  // Lines of eight words, 40 characters: 1,250 and 2,500 of them, in one run or two.
  for (const std::size_t words : {10'000u, 20'000u}) {
    const std::string half = Repeated("word ", words / 2);
    for (const std::string& text : {half + half, "<b>" + half + "</b>" + half}) {
      const std::vector<TextRun> runs = ParseRichText(text);
      const TextLayout layout =
          LayOutText(runs, {kSize, FontStyle::Normal, 1, 40 * 11.0f}, MonospaceMetrics());
      // Taken from the parsed runs, so the tags of the second text do not count.
      const std::size_t characters = PlainTextOf(runs).size();
      EXPECT_EQ(layout.lines.size(), characters / 40) << text.substr(0, 10) << words;
      // If each of the 1,250 lines held a buffer for the whole 50,000 characters, the sum would be
      // 62.5 million bytes against a limit of 100,000.
      EXPECT_LE(HeldBytes(layout), 2 * characters) << text.substr(0, 10) << words;
    }
  }
}

class TextTest : public ::testing::Test {
 protected:
  TextTest() {
    canvas.Owner().AddComponent<Canvas>();
    // At size 20 this holds ten characters across and two lines.
    box.sizeDelta = {110, 48};
    text.fontSize = kSize;
  }

  testing::UiHarness harness;
  RectTransform& canvas = CreateUiObject("Canvas");
  RectTransform& box = CreateUiObject("Box", canvas);
  Text& text = box.Owner().AddComponent<Text>();
};

TEST_F(TextTest, PreferredSizeIsUnwrappedWidthAndWrappedHeight) {
  text.text = "<b>twenty</b> characters long";
  EXPECT_EQ(text.PlainText(), "twenty characters long");
  // The box's width plays no part here: 22 characters ask for 242 although the box has 110.
  EXPECT_FLOAT_EQ(text.PreferredSize(Axis::Horizontal), 22 * 11);
  EXPECT_FLOAT_EQ(text.PreferredSize(Axis::Vertical), 3 * 24);  // "twenty", "characters", "long"
  // Turns wrapping off, so the height asked for drops from three lines to one, with the box
  // unchanged.
  text.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  EXPECT_FLOAT_EQ(text.PreferredSize(Axis::Vertical), 24);
  text.supportRichText = false;
  EXPECT_EQ(text.PlainText(), "<b>twenty</b> characters long");
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  text.resizeTextForBestFit = true;
  text.resizeTextMinSize = 5;
  text.resizeTextMaxSize = 60;
  text.text = "abcdefghij";  // 10 characters in 110 x 48: size 20 fits on one line, 21 does not
  // At 21 the text is wider than 110, and breaking it would need two lines of 25.2, together 50.4
  // and above 48.
  EXPECT_EQ(text.Layout().fontSize, 20);
  text.text = "ab";  // height bound: 1.2 x size <= 48
  EXPECT_EQ(text.Layout().fontSize, 40);
  // Nothing fits in this box, so the size stops at the minimum, not below it.
  box.sizeDelta = {1, 1};
  EXPECT_EQ(text.Layout().fontSize, 5);
}

TEST_F(TextTest, TextLongerThanAScreenIsCutWithAnEllipsis) {
  // Counts characters, not bytes, and leaves out the ellipsis, so a cut text shows one character
  // more than this.
  constexpr std::size_t kMax = Text::kMaxShownCharacters;
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {std::string(kMax, 'a'), std::string(kMax, 'a')},
      {std::string(kMax + 1, 'a'), std::string(kMax, 'a') + "\u2026"},
      // A character of several bytes counts once.
      {Repeated("\u20b9", kMax + 5), Repeated("\u20b9", kMax) + "\u2026"},
      // Tags do not count; the cut run keeps its style and the runs after it go.
      {"<b>" + std::string(kMax - 1, 'a') + "</b>bc<i>d</i>", std::string(kMax - 1, 'a') + "b\u2026"},
      {std::string(kMax, 'a') + "<i>b</i>", std::string(kMax, 'a') + "\u2026"},
      {std::string(1'000'000, 'a'), std::string(kMax, 'a') + "\u2026"},
  };
  for (const auto& c : cases) {
    text.text = c.text;
    EXPECT_EQ(text.PlainText(), c.shown) << c.text.substr(0, 20) << " of " << c.text.size();
  }
  text.text = "<b>" + std::string(kMax - 1, 'a') + "</b>bc<i>d</i>";
  // The bold run leaves room for one more character, so the plain run keeps "b" and takes the
  // ellipsis, and the italic run is gone.
  ASSERT_EQ(text.Runs().size(), 2u);
  EXPECT_TRUE(text.Runs()[0].bold);
  EXPECT_FALSE(text.Runs()[1].bold);
  text.supportRichText = false;
  text.text = std::string(kMax + 1, '<');
  EXPECT_EQ(text.PlainText(), std::string(kMax, '<') + "\u2026");
}

class WideMetrics final : public FontMetrics {
 public:
  float Advance(std::string_view, int fontSize, FontStyle) const override {
    // The font size for any character: three characters at size 20 give 60, where the default
    // gives 33.
    return static_cast<float>(fontSize);
  }
  float LineHeight(int fontSize) const override { return static_cast<float>(fontSize); }
};

TEST_F(TextTest, InstalledMetricsReplaceTheDefault) {
  text.text = "abc";
  EXPECT_FLOAT_EQ(text.PreferredSize(Axis::Horizontal), 33);
  const std::shared_ptr<const FontMetrics> previous = SetFontMetrics(std::make_shared<WideMetrics>());
  // Text and box are unchanged since the last reading, so the new metrics must take effect without
  // any edit to them.
  EXPECT_FLOAT_EQ(text.PreferredSize(Axis::Horizontal), 60);
  // The metrics are set by a free function and not per text, so they are put back here; otherwise
  // later tests in the same process could measure with the wide ones.
  SetFontMetrics(previous);
  EXPECT_FLOAT_EQ(text.PreferredSize(Axis::Horizontal), 33);
}

}  // namespace
}  // namespace engine::ui
