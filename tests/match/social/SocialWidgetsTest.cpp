// SPDX-License-Identifier: MIT
// The chat bubble, the chat dialog and an emoji's animation on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "match/board/HomePanel.h"
#include "match/social/ChatDialogController.h"
#include "match/social/ChatPanelItem.h"
#include "match/social/EmojiItem.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// A corner with its bubble layer.
class ChatBubbleTest : public CoreUiTest {
 protected:
  ChatBubbleTest() {
    home.ChatLayer = engine::Ref<engine::ui::RectTransform>(&layer);
    harness.Frames(1);
  }
  ~ChatBubbleTest() override { harness.App().Clock().SetTimeScale(1); }

  std::size_t Bubbles() const {
    std::size_t shown = 0;
    for (std::size_t index = 0; index < layer.Owner().ChildCount(); ++index) {
      shown += layer.Owner().Child(index).IsDestroyRequested() ? 0 : 1;
    }
    return shown;
  }

  engine::ui::RectTransform& layer = engine::ui::CreateUiObject("ChatLayer", canvas);
  board::HomePanel& home =
      engine::ui::CreateUiObject("Home", canvas).Owner().AddComponent<board::HomePanel>();
};

// A bubble lasts 4 s of real time whatever the game's time scale; a second line replaces the first.
TEST_F(ChatBubbleTest, ABubbleGoesAfterFourRealSecondsAtAnyTimeScale) {
  for (const double scale : {1.0, 0.25, 3.0, 0.0}) {
    SCOPED_TRACE(scale);
    harness.App().Clock().SetTimeScale(scale);
    home.SetChatMessage("Hello!");
    harness.Seconds(2);
    home.SetChatMessage("Good luck!");
    harness.Frames(1);
    ASSERT_EQ(Bubbles(), 1u) << "the second line replaces the first";
    EXPECT_EQ(
        layer.Owner().Child(layer.Owner().ChildCount() - 1).GetComponentInChildren<engine::ui::Text>()->text,
        "Good luck!");
    harness.Seconds(ChatPanelItem::kShowSeconds - 0.1);
    EXPECT_EQ(Bubbles(), 1u);
    harness.Seconds(0.2);
    EXPECT_EQ(Bubbles(), 0u);
  }
}

// The chat dialog on a canvas, its sent lines kept.
class ChatDialogTest : public CoreUiTest {
 protected:
  void Open() {
    dialog.InitDialog([this](const std::string& line) { sent.push_back(line); });
    harness.Seconds(0.5);
  }

  ChatDialogController& dialog = BuildChatDialog(canvas);
  std::vector<std::string> sent;
};

TEST_F(ChatDialogTest, PresetsAndTypedLinesAreSentButBlankOnesAreNot) {
  const struct {
    std::string name;
    std::string typed;  // empty: the preset "Hello!" is tapped
    std::vector<std::string> sent;
    bool stays;
  } cases[] = {{"a preset", "", {"Hello!"}, false},
               {"a typed line", "gg wp", {"gg wp"}, false},
               {"only spaces", "   ", {}, true},
               {"nothing typed", "-", {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    Open();
    if (c.typed.empty()) {
      harness.Tap("Canvas/ChatDialog/MainPanel/ChatItems/ChatItem0");
    } else {
      if (c.typed != "-") {
        harness.Type("Canvas/ChatDialog/MainPanel/InputRow/inputChat", c.typed);
      }
      harness.Tap("Canvas/ChatDialog/MainPanel/BtnSend");
    }
    harness.Seconds(0.5);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(harness.IsActive("Canvas/ChatDialog"), c.stays);
    EXPECT_EQ(dialog.inputChat.Get()->GetText(), c.stays ? c.typed == "-" ? "" : c.typed : "")
        << "a sent line leaves the field empty";
    if (c.stays) {
      harness.Tap("Canvas/ChatDialog/MainPanel/BtnClose");
      harness.Seconds(0.5);
    }
    EXPECT_FALSE(harness.IsActive("Canvas/ChatDialog"));
  }
}

// An emoji's animation: 0.05 s, then three passes over its frames at 0.02 s a frame (each wait ends on a
// frame of the 60 fps clock), then OnComplete; without frames it ends at once and never completes.
using EmojiItemTest = CoreUiTest;

TEST_F(EmojiItemTest, AnEmojiPlaysThreePassesOfItsFramesThenCompletes) {
  EmojiItem& item = BuildEmojiItem(canvas, "EmojiItem", {120, 120}, false);
  item.SetEmojiSprites(Emoji::Smile);
  ASSERT_EQ(item.sprites.size(), 3u) << "the folder's frames";
  std::vector<std::string> shown;
  int completed = 0;
  item.Play(Emoji::Smile, [&] { ++completed; });
  for (int frame = 0; frame < 40 && completed == 0; ++frame) {
    harness.Frames(1);
    const std::string path = item.ImgIcon.Get()->sprite->path;
    if (shown.empty() || shown.back() != path) {
      shown.push_back(path);
    }
  }
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(shown.size(), 9u) << "three passes of three frames";
  EXPECT_EQ(shown[0], "Emoji/smile_emoji/frame_01");
  EXPECT_EQ(shown[3], "Emoji/smile_emoji/frame_01");
  EXPECT_EQ(shown[8], "Emoji/smile_emoji/frame_03");

  item.sprites.clear();
  item.Play(Emoji::Smile, [&] { ++completed; });
  harness.Seconds(1);
  EXPECT_EQ(completed, 1) << "no frames, no completion";
}

}  // namespace
}  // namespace ludo
