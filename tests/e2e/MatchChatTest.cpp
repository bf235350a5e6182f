// SPDX-License-Identifier: MIT
// Chat, emojis, the even/odd power-up and auto roll against the stand-in's "classic-social" script: the
// demo player (1001, seat 0) against a scripted Asha (2002, seat 2), whose lines and emojis come through
// the control port's push.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/LGameController.h"
#include "match/seats/LPlayerController.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

class MatchChatTest : public MatchTest {
 protected:
  void OpenSocialMatch() {
    OpenLobby();
    ASSERT_TRUE(server_.SetDefaultMatchScript("classic-social"));
    PreferenceManager::SetChatStatus(static_cast<int>(EnableStatus::ENABLE));
    TableInfoModel table = ClassicTable();
    table.IsEvenOddEnable = true;
    table.EvenOddCost = 10;
    table.EvenOddCount = 3;
    table.IsEnableAutoDiceRoll = true;
    OpenMatch(table);
    ASSERT_TRUE(RunUntil([] { return Match() != nullptr && Match()->HandId == "HND-51207"; })) << log_.All();
  }

  // Objects named `name` under `path` that are not on their way out.
  std::vector<engine::Object*> Live(std::string_view path, std::string_view name) {
    std::vector<engine::Object*> live;
    engine::Object* parent = harness_.Find(path);
    for (std::size_t index = 0; parent != nullptr && index < parent->ChildCount(); ++index) {
      engine::Object& child = parent->Child(index);
      if (child.Name() == name && !child.IsDestroyRequested()) {
        live.push_back(&child);
      }
    }
    return live;
  }
  std::vector<engine::Object*> Bubbles() { return Live("GameCanvas/ChatLayer", "ChatPanelItem"); }
  std::vector<engine::Object*> Clones() { return Live("GameCanvas/EmojiParent", "EmojiClone"); }

  // Asha's broadcast, pushed as the server relays a peer's.
  void PushFromAsha(std::string_view method, Json data) {
    const RoomInfo& room = Match()->CurrentRoomInfo;
    ASSERT_TRUE(server_.Push("OnPublicBroadcast", Json{{"RoomId", engine::json::AsString(room.RoomId)},
                                                       {"LobbyId", engine::json::AsString(room.LobbyId)},
                                                       {"Method", method},
                                                       {"Data", std::move(data)}}));
  }

  static std::string SeatPath(std::string_view userId) {
    return "GameCanvas/" + Match()->GetPlayer(std::string(userId))->Owner().Name() + "/ProfilePanel";
  }
};

// A typed line goes out as a broadcast, comes back through the relay as a bubble at the own corner and
// goes 4 s later; a peer's line shows at its corner as typed, tags and all.
TEST_F(MatchChatTest, ChatGoesThroughTheRelayAndItsBubbleGoesAfterFourSeconds) {
  OpenSocialMatch();
  harness_.Tap("GameCanvas/OptionsTop/ChatPlace/BtnChat");
  RunFor(0.5);
  harness_.Type("GameCanvas/ChatDialog/MainPanel/InputRow/inputChat", "gg all");
  harness_.Tap("GameCanvas/ChatDialog/MainPanel/BtnSend");
  ASSERT_TRUE(RunUntil([&] { return Bubbles().size() == 1; })) << log_.All();
  const std::optional<standin::testing::ReceivedCall> sent = server_.WaitForReceived("PublicBroadcast");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->json.value("Method", ""), "ChatMessage");
  EXPECT_EQ(sent->json["Data"].value("Message", ""), "gg all");
  EXPECT_EQ(sent->json["Data"].value("UserId", ""), "1001");
  EXPECT_EQ(Bubbles()[0]->GetComponentInChildren<engine::ui::Text>()->text, "gg all");
  RunFor(3.7);
  EXPECT_EQ(Bubbles().size(), 1u);
  RunFor(0.4);
  EXPECT_TRUE(Bubbles().empty()) << "4 s after it showed";

  PushFromAsha("ChatMessage", Json{{"UserId", "2002"}, {"Message", "<size=300>Hi</size>"}});
  ASSERT_TRUE(RunUntil([&] { return Bubbles().size() == 1; })) << log_.All();
  const auto* text = Bubbles()[0]->GetComponentInChildren<engine::ui::Text>();
  EXPECT_EQ(text->PlainText(), "<size=300>Hi</size>");
}

// The card of Asha's seat throws an emoji at her: it goes out as a broadcast and, relayed, flies from the
// own seat to hers and goes. Asha's emoji outside the ten clones nothing.
TEST_F(MatchChatTest, AnEmojiThrownAtAshasSeatFliesThereAndGoes) {
  OpenSocialMatch();
  harness_.Tap(SeatPath("2002"));
  RunFor(0.5);
  EXPECT_EQ(harness_.TextOf("GameCanvas/PlayerHudDialog/MainPanel/txtName"), "Asha (2002)");
  EXPECT_EQ(harness_.TextOf("GameCanvas/PlayerHudDialog/MainPanel/Stats/txtWinRateValueRow/txtWinRateValue"),
            "62%");
  harness_.Tap("GameCanvas/PlayerHudDialog/MainPanel/Emojis/Emoji1/EmojiItem");
  ASSERT_TRUE(RunUntil([&] { return Clones().size() == 1; })) << log_.All();
  const std::optional<standin::testing::ReceivedCall> sent = server_.WaitForReceived("PublicBroadcast");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->json.value("Method", ""), "SendEmoji");
  EXPECT_EQ(engine::json::Dump(sent->json["Data"]),
            R"({"FromUserId":"1001","ToUserId":"2002","ToUserPosition":2,"emojiType":"Kiss"})");
  engine::ui::RectTransform& flying = *Clones()[0]->GetComponent<engine::ui::RectTransform>();
  RunFor(0.35);
  const engine::Vector3 landed = flying.Position();
  const engine::Vector3 asha = Match()->GetPlayer("2002")->EmojiPanel.Get()->Position();
  EXPECT_NEAR(landed.x, asha.x, 1);
  EXPECT_NEAR(landed.y, asha.y, 1);
  ASSERT_TRUE(RunUntil([&] { return Clones().empty(); }, 60)) << "gone once it played";

  PushFromAsha(
      "SendEmoji",
      Json{{"FromUserId", "2002"}, {"ToUserId", "1001"}, {"ToUserPosition", 0}, {"emojiType", "Dance"}});
  RunFor(0.3);
  EXPECT_TRUE(Clones().empty());
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "SendEmoji dropped: no emoji of the ten"));
}

// 17 is answered by 117 (the new coins and three power-ups), a choice sends 18 and 118 counts it down;
// the auto-roll toggle the table allows sends 25, which the script takes.
TEST_F(MatchChatTest, ThePowerUpIsBoughtAndChosenAndAutoRollIsSent) {
  OpenSocialMatch();
  harness_.Tap("GameCanvas/EvenOddPanel/BtnEvenOdd");
  RunFor(0.5);
  harness_.Tap("SharedDialogs/ConfirmationDialog/MainPanel/Buttons/BtnConfirm");
  ASSERT_TRUE(RunUntil([&] {
    return harness_.TextOf("GameCanvas/EvenOddPanel/txtEvenOddStatus") == "3 Left";
  })) << log_.All();
  EXPECT_EQ(Sent("17", "EOCost"), std::vector<std::string>{"10"});
  EXPECT_EQ(ToastText(), "Successfully subscribed!");
  EXPECT_DOUBLE_EQ(PreferenceManager::GetUserProfile()->Coins, 490);

  harness_.Tap("GameCanvas/EvenOddPanel/toggleEven");
  ASSERT_TRUE(RunUntil([&] {
    return harness_.TextOf("GameCanvas/EvenOddPanel/txtEvenOddStatus") == "2 Left";
  })) << log_.All();
  EXPECT_EQ(Sent("18", "NumberType"), std::vector<std::string>{"EVEN"});

  ASSERT_TRUE(harness_.IsActive("GameCanvas/OptionsTop/AutoRollPlace/toggleAutoDiceRoll"));
  harness_.Tap("GameCanvas/OptionsTop/AutoRollPlace/toggleAutoDiceRoll");
  ASSERT_TRUE(RunUntil([&] { return !Sent("25", "IsDiceAuto").empty(); })) << log_.All();
  EXPECT_EQ(Sent("25", "IsDiceAuto"), std::vector<std::string>{"True"});
}

}  // namespace
}  // namespace ludo::testing
