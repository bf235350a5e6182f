// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/ApplicationManager.h"
#include "core/dialogs/ToastController.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/core/ApplicationManagerFixture.h"

namespace ludo {
namespace {

// The toasts' canvas holds the template toast; the manager knows it.
class ApplicationToastTest : public testing::ApplicationManagerFixture {
 protected:
  // Clones the setup a running game has: the template is the canvas's first child, and toasts made
  // by ShowToast are added after it. The Message and Alpha helpers rely on that order.
  void SetUp() override {
    manager_ = &StartOnSplash();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("ToastCanvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    manager_->Toast = engine::Ref<ToastController>(&BuildToast(canvas.Owner()));
    canvas_ = &canvas.Owner();
  }

  // The toasts under the canvas that are shown (the template stays inactive).
  std::size_t Shown() const {
    std::size_t shown = 0;
    for (std::size_t i = 0; i < canvas_->ChildCount(); ++i) {
      shown += canvas_->Child(i).ActiveSelf() ? 1 : 0;
    }
    return shown;
  }
  // The text of the last toast made.
  std::string Message() const {
    // The last child is a toast only while one exists; with none left this would read the
    // template's text.
    return canvas_->Child(canvas_->ChildCount() - 1).GetComponentInChildren<engine::ui::Text>()->text;
  }

  float Alpha() const {
    return canvas_->Child(canvas_->ChildCount() - 1).GetComponent<engine::ui::CanvasGroup>()->alpha;
  }

  ApplicationManager* manager_ = nullptr;
  engine::Object* canvas_ = nullptr;
};

TEST_F(ApplicationToastTest, ANewToastReplacesTheOldOneAtOnce) {
  manager_->ShowToast("first");
  harness_.Seconds(1);
  EXPECT_EQ(Shown(), 1u);
  EXPECT_EQ(Message(), "first");

  manager_->ShowToast("second");
  // A frame passes before the children are counted, so that the replaced toast has left the
  // canvas.
  harness_.Frames(1);
  EXPECT_EQ(canvas_->ChildCount(), 2u);  // the template and the new toast
  EXPECT_EQ(Shown(), 1u);
  EXPECT_EQ(Message(), "second");
  EXPECT_EQ(manager_->ToastObjectList.size(), 1u);
  // ShowToast must leave the template itself inactive, or Shown would count it as well.
  EXPECT_FALSE(manager_->Toast.Get()->Owner().ActiveSelf());

  // Fully there until it fades from 3.35 s, gone at 3.7 s.
  harness_.Seconds(3.3);
  // The toast's age is now one frame plus 3.3 s, about 3.32 s, just short of the fade. The next
  // steps bring it to about 3.52 s, inside the fade, and 3.82 s, past the end.
  EXPECT_FLOAT_EQ(Alpha(), 1);
  harness_.Seconds(0.2);
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
  harness_.Seconds(0.3);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_EQ(canvas_->ChildCount(), 1u);
}

TEST_F(ApplicationToastTest, AToastThatStaysGoesWithTheNext) {
  // With false as second argument the toast has no end of its own: 10 s is far beyond the 3.7 s of
  // an ordinary one.
  manager_->ShowToast("stays", false);
  harness_.Seconds(10);
  EXPECT_EQ(Shown(), 1u);
  manager_->ShowToast("next");
  harness_.Frames(1);
  EXPECT_EQ(Shown(), 1u);
  EXPECT_EQ(Message(), "next");
}

TEST_F(ApplicationToastTest, AMessageOfAMegabyteIsCutBeforeItIsLaidOut) {
  std::string message;
  // Each piece is 15 characters, so the loop ends at 1,000,005. The text is plain ASCII, which
  // lets substr below count bytes and still match a limit counted in characters.
  while (message.size() < 1'000'000) {
    message += "Server failure ";
  }
  manager_->ShowToast(message);
  harness_.Frames(1);
  const engine::ui::Text& shown =
      *canvas_->Child(canvas_->ChildCount() - 1).GetComponentInChildren<engine::ui::Text>();
  const std::string plain = shown.PlainText();
  // The ellipsis comes on top of the limit and does not take the place of a kept character.
  EXPECT_EQ(plain, message.substr(0, engine::ui::Text::kMaxShownCharacters) + "\u2026");
  // The lines, as drawn, hold no more than the cut text.
  std::size_t laidOut = 0;
  for (const engine::ui::TextLine& line : shown.Layout().lines) {
    // Adds up bytes, the same unit as plain.size(), so the two can be compared below.
    laidOut += engine::ui::PlainTextOf(line.runs).size();
  }
  EXPECT_LE(laidOut, plain.size());
  // Without this an empty layout would pass the upper bound.
  EXPECT_GT(laidOut, 0u);
}

TEST_F(ApplicationToastTest, WithoutATemplateTheMessageIsLogged) {
  // An empty reference stands for a manager that has no template; the message must then reach the
  // log instead of being lost.
  manager_->Toast = {};
  engine::testing::LogCapture log;
  manager_->ShowToast("nowhere to go");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nowhere to go"));
}

}  // namespace
}  // namespace ludo
