// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "match/GameMessage.h"
#include "match/LBaseGameController.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Checks how a match's message area shows flashes, the waiting message and its countdown. The
// fixture builds the area on a test canvas and hands it to a bare controller; each flash then goes
// through ShowToastMessage, the harness lets frames or seconds pass, and the tests read the toast
// list, the waiting panel and the recorded audio. The two kinds of message share one area: a toast
// hides the waiting message, while a waiting message leaves a toast as it was.
class PlainMatch final : public LBaseGameController {};

// The server's flash messages (event 4) on the match's message area.
class GameMessageTest : public CoreUiTest {
 protected:
  // message_ and match_ are declared further down but are already built when this body runs, so
  // the controller can be given the area here.
  GameMessageTest() {
    match_.gameMessage = engine::Ref<GameMessage>(&message_);
    harness.Frames(1);
  }

  void Flash(std::string type, std::string text) {
    MsgModel data;
    data.MsgType = std::move(type);
    data.Msg = std::move(text);
    match_.ShowToastMessage(data);
  }

  // The text of the toast on show; "" when there is none.
  std::string ToastText() const {
    // The empty check has to come first because back() needs an element. The second check covers
    // an entry whose object has since been destroyed.
    if (message_.ToastObjectList.empty() || message_.ToastObjectList.back().Get() == nullptr) {
      return "";
    }
    return message_.ToastObjectList.back().Get()->GetComponentInChildren<engine::ui::Text>()->text;
  }
  bool Waiting() const { return harness.IsActive("Canvas/GameMessage/GameWaitingToastPanel"); }
  std::string WaitingText() {
    return harness.TextOf("Canvas/GameMessage/GameWaitingToastPanel/TxtWaitingMessage");
  }
  long Ticks() const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == "ClockTick";
    });
  }

  GameMessage& message_ = BuildGameMessage(canvas);
  PlainMatch& match_ = engine::Object::Create("GameController").AddComponent<PlainMatch>();
};

TEST_F(GameMessageTest, AFlashIsAToastThatHidesItselfAndReplacesTheLastOne) {
  Flash("Flash", "Low balance");
  EXPECT_EQ(ToastText(), "Low balance");
  EXPECT_FALSE(Waiting());
  const engine::Ref<engine::Object> first = message_.ToastObjectList.back();
  Flash("Flash", "Table full");
  harness.Frames(1);
  EXPECT_EQ(ToastText(), "Table full");
  EXPECT_EQ(message_.ToastObjectList.size(), 1u);
  EXPECT_EQ(first.Get(), nullptr) << "the first toast is gone at once";
  harness.Seconds(4);
  EXPECT_EQ(ToastText(), "") << "it hid itself";
}

TEST_F(GameMessageTest, AnyOtherTypeIsTheWaitingMessageUntilAToastHidesIt) {
  // On the first pass no toast exists; on the later ones "Ready" is left from the pass before, so
  // the waiting message is seen to leave both states alone.
  for (const std::string type : {"Wait", "Other", ""}) {
    const std::string toast = ToastText();
    Flash(type, "Waiting for players");
    EXPECT_TRUE(Waiting()) << type;
    EXPECT_EQ(WaitingText(), "Waiting for players");
    EXPECT_EQ(ToastText(), toast) << "no toast of its own";
    harness.Seconds(30);
    EXPECT_TRUE(Waiting()) << "it stays";
    EXPECT_EQ(Ticks(), 0) << "no countdown";
    Flash("Flash", "Ready");
    EXPECT_FALSE(Waiting()) << "a toast hides it";
  }
}

TEST_F(GameMessageTest, AWaitingCountdownTicksDownToZeroAndStays) {
  message_.ShowGameWaitingToast("Starts in ", 5);
  EXPECT_TRUE(message_.IsEnableGameToast);
  std::string shown = WaitingText();
  // Seven seconds for a count of five: the first five bring it to 0 and the last two show that it
  // rests there.
  for (int second = 0; second < 7; ++second) {
    harness.Seconds(1);
    shown += "," + WaitingText();
  }
  EXPECT_EQ(
      shown,
      "Starts in 5,Starts in 4,Starts in 3,Starts in 2,Starts in 1,Starts in 0,Starts in 0,Starts in 0");
  EXPECT_EQ(Ticks(), 6);
  EXPECT_TRUE(Waiting());

  message_.ShowGameWaitingToast("Again ", 3);
  message_.HideGameWaitingToast();
  harness.Seconds(5);
  EXPECT_FALSE(Waiting());
  EXPECT_FALSE(message_.IsEnableGameToast);
  // The count carries on from 6: the second countdown adds a single tick, although five seconds
  // pass and it had 3 to go.
  EXPECT_EQ(Ticks(), 7) << "hiding stops the countdown";
}

}  // namespace
}  // namespace ludo
