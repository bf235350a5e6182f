// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

// Checks how tagged text becomes styled runs and which parts stay as literal text. The small
// helpers take a run by value, set one style and return it, so they nest into the expected runs.
// Well-formed input is compared run by run, while malformed input is mostly compared through the
// plain text of the parsed result, where a refused tag has to show up again. The last test feeds
// very long input and expects it back unchanged.
TextRun Plain(std::string text) {
  TextRun run;
  run.text = std::move(text);
  return run;
}
TextRun Bold(TextRun run) {
  run.bold = true;
  return run;
}
TextRun Italic(TextRun run) {
  run.italic = true;
  return run;
}
TextRun Colored(TextRun run, Color color) {
  run.color = color;
  return run;
}
TextRun Sized(TextRun run, int size) {
  run.size = size;
  return run;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};

TEST(RichTextTest, ParsesTagsIntoRuns) {
  const struct {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"", {}},
      {"plain", {Plain("plain")}},
      {"a <b>bold</b> word", {Plain("a "), Bold(Plain("bold")), Plain(" word")}},
      {"<i>x</i>", {Italic(Plain("x"))}},
      {"<color=#FF0000>red</color>", {Colored(Plain("red"), kRed)}},
      {"<color=red>red</color>", {Colored(Plain("red"), kRed)}},
      {"<color=\"yellow\">y</color>", {Colored(Plain("y"), kYellow)}},
      {"<size=30>big</size>", {Sized(Plain("big"), 30)}},
      // Nesting: the inner colour wins inside, the outer comes back after.
      {"<color=red>a<color=yellow>b</color>c</color>",
       {Colored(Plain("a"), kRed), Colored(Plain("b"), kYellow), Colored(Plain("c"), kRed)}},
      {"<b><i>both</i></b>", {Italic(Bold(Plain("both")))}},
      {"<size=20><b>x</b></size>", {Bold(Sized(Plain("x"), 20))}},
      // Empty pairs leave nothing, and same-style neighbours merge.
      {"a<b></b>b", {Plain("ab")}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
  }
}

TEST(RichTextTest, BrokenTagsStayAsWritten) {
  const char* const cases[] = {
      "<b>never closed",
      "closes nothing</b>",
      "<B>upper case</B>",
      "<u>unknown</u>",
      "<color=nocolour>x</color>",
      "<color=#12345>x</color>",
      "<color>x</color>",
      "<size=0>x</size>",
      "<size=301>x</size>",
      "<size=12px>x</size>",
      "<size=-5>x</size>",
      "<b=1>x</b>",
      "a < b > c",
      "<",
      "<<>>",
      "<size=999999999999999999999>x</size>",
  };
  for (const char* text : cases) {
    // A tag that is refused must come out as it went in, so the plain text has to equal the input.
    EXPECT_EQ(PlainTextOf(ParseRichText(text)), text) << text;
  }
}

TEST(RichTextTest, OnlyTheBrokenPartIsShownLiterally) {
  // The closing b arrives while i is the innermost open tag, so it stays as text; the closing i
  // then matches, and the b left open at the end is shown too.
  EXPECT_EQ(PlainTextOf(ParseRichText("<b>a<i>b</b></i>")), "<b>ab</b>");
  EXPECT_EQ(PlainTextOf(ParseRichText("<b>ok</b> and <i>open")), "ok and <i>open");
  EXPECT_EQ(PlainTextOf(ParseRichText("<<b>x</b>")), "<x");
  EXPECT_EQ(ParseRichText("1 < 2 <b>yes</b>"), (std::vector<TextRun>{Plain("1 < 2 "), Bold(Plain("yes"))}));
}

TEST(RichTextTest, HostileTextParsesInOnePass) {
  const std::string many(200000, '<');
  EXPECT_EQ(PlainTextOf(ParseRichText(many + ">")), many + ">");
  // None of these 10,000 tags is ever closed, so each has to come back as text.
  std::string deep;
  for (int i = 0; i < 10000; ++i) {
    deep += "<b>";
  }
  EXPECT_EQ(PlainTextOf(ParseRichText(deep)), deep);
}

}  // namespace
}  // namespace engine::ui
