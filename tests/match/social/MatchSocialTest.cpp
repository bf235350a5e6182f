// SPDX-License-Identifier: MIT
// Chat consent, the player card, thrown emojis, the even/odd power-up, auto roll and the hand id on the
// "_Game" screen, with the server link on a fake hub and the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PreferenceManager.h"
#include "core/outbound/WhatsAppOpener.h"
#include "engine/device/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/testing/PercentDecoded.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/dice/DiceController.h"
#include "match/seats/LPlayerController.h"
#include "match/social/EmojiItem.h"
#include "match/social/PlayerHudDialogController.h"
#include "tests/match/social/MatchSocialFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kEmojiLayer = "GameCanvas/EmojiParent";

// Thrown emojis still on the board.
int Clones(engine::testing::UiHarness& harness) {
  const engine::Object* layer = harness.Find(kEmojiLayer);
  int clones = 0;
  for (std::size_t index = 0; layer != nullptr && index < layer->ChildCount(); ++index) {
    const engine::Object& child = layer->Child(index);
    clones += child.Name() == "EmojiClone" && !child.IsDestroyRequested() ? 1 : 0;
  }
  return clones;
}

// A first tap asks for consent and opens nothing; "Yes" makes the button opaque and the next tap opens
// the chat, whose lines go out as "ChatMessage" broadcasts from the own user.
TEST_F(MatchSocialTest, ChatAsksForConsentFirstThenSendsTheLinesAsBroadcasts) {
  PreferenceManager::SetChatStatus(static_cast<int>(EnableStatus::DISABLE));
  Seated(Table());
  harness_.Frames(10);
  EXPECT_FLOAT_EQ(harness_.AlphaOf(std::string(kOptions) + "ChatPlace/BtnChat"), 0.4f);

  harness_.Tap(std::string(kOptions) + "ChatPlace/BtnChat");
  harness_.Seconds(0.5);
  EXPECT_TRUE(harness_.IsActive("SharedDialogs/ConfirmationDialog"));
  EXPECT_FALSE(harness_.IsActive("GameCanvas/ChatDialog"));
  harness_.Tap(kConfirm);
  harness_.Seconds(0.5);
  EXPECT_TRUE(PreferenceManager::GetChatStatus());
  EXPECT_FALSE(harness_.IsActive("GameCanvas/ChatDialog")) << "consent alone opens nothing";
  EXPECT_FLOAT_EQ(harness_.AlphaOf(std::string(kOptions) + "ChatPlace/BtnChat"), 1);

  const std::size_t before = Sent().size();
  harness_.Tap(std::string(kOptions) + "ChatPlace/BtnChat");
  harness_.Seconds(0.5);
  harness_.Tap("GameCanvas/ChatDialog/MainPanel/ChatItems/ChatItem2");
  harness_.Seconds(0.5);
  EXPECT_FALSE(harness_.IsActive("GameCanvas/ChatDialog"));
  harness_.Frames(2);
  EXPECT_EQ(Outgoing(before),
            std::vector<std::string>{R"(ChatMessage {"UserId":"7","Message":"Well played!"})"});
}

// Chat arrives as a bubble at the sender's corner, as plain text, and only with chat enabled and from a
// seated user.
TEST_F(MatchSocialTest, ReceivedChatShowsAtTheSendersCornerOnlyWhenEnabledAndSeated) {
  const struct {
    bool enabled;
    std::string userId;
    bool shown;
  } cases[] = {{true, "8", true}, {false, "8", false}, {true, "99", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userId + (c.enabled ? " enabled" : " disabled"));
    PreferenceManager::SetChatStatus(
        static_cast<int>(c.enabled ? EnableStatus::ENABLE : EnableStatus::DISABLE));
    LGameController& match = Seated(Table());
    match.ShowChatMessage(R"({"UserId":")" + c.userId + R"(","Message":"<size=300>gg</size>"})");
    harness_.Frames(1);
    const engine::Object* layer = harness_.Find("GameCanvas/ChatLayer");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->ChildCount(), c.shown ? 1u : 0u);
    if (c.shown) {
      const auto* text = layer->Child(0).GetComponentInChildren<engine::ui::Text>();
      EXPECT_EQ(text->PlainText(), "<size=300>gg</size>") << "a peer's tags are shown, not obeyed";
      EXPECT_EQ(text->fontSize, 32);
    }
  }
}

// A peer's name is plain text wherever it shows: on the seat, on the corner's plate and on the card.
TEST_F(MatchSocialTest, APeersNameIsShownAsSpeltNotStyled) {
  LGameController& match = Seated(Table());
  LPlayerData named;
  named.UserId = "8";
  named.Pos = 2;
  named.Name = "<b>Ra";
  named.state = PlayerState::ACTIVE;
  match.SetPlayerData(named);
  harness_.Frames(1);
  const LPlayerController& seat = *match.GetPlayer("8");
  const std::vector<const engine::ui::Text*> names{seat.txtName.Get(),
                                                   match.GetHomePanel(seat.HomePosition())->TxtName.Get()};
  for (const engine::ui::Text* name : names) {
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->text.find("<b>"), std::string::npos) << name->text;
    EXPECT_EQ(name->PlainText(), name->text) << "its tags are shown";
  }
}

struct CardCase {
  GameType type;
  GameMode mode;
  bool opens;
};

// The card opens from a seat's picture at online and private tables only; names are shown as spelt.
TEST_F(MatchSocialTest, ThePlayerCardOpensAtOnlineAndPrivateTablesOnly) {
  const CardCase cases[] = {{GameType::ONLINE, GameMode::CLASSIC, true},
                            {GameType::PRIVATE, GameMode::CLASSIC, true},
                            {GameType::ONLINE, GameMode::TOURNAMENT, false},
                            {GameType::LOCAL, GameMode::CLASSIC, false},
                            {GameType::COMPUTER, GameMode::CLASSIC, false}};
  for (const CardCase& c : cases) {
    SCOPED_TRACE(std::string(engine::json::EnumName(c.type).value_or("")) + " " +
                 std::string(engine::json::EnumName(c.mode).value_or("")));
    LGameController& match = Seated(Table(c.type, c.mode));
    engine::ui::Button* profile = match.GetPlayer("8")->BtnProfile.Get();
    ASSERT_NE(profile, nullptr);
    profile->onClick.Raise();
    harness_.Seconds(0.5);
    EXPECT_EQ(harness_.IsActive("GameCanvas/PlayerHudDialog"), c.opens);
    if (c.opens) {
      EXPECT_EQ(harness_.TextOf("GameCanvas/PlayerHudDialog/MainPanel/txtName"), "<b>Ravi</b> (8)");
      EXPECT_EQ(harness_.TextOf("GameCanvas/PlayerHudDialog/MainPanel/Stats/txtCoinRow/txtCoin"), "250");
      EXPECT_EQ(
          harness_.TextOf("GameCanvas/PlayerHudDialog/MainPanel/Stats/txtWinRateValueRow/txtWinRateValue"),
          "55%");
      EXPECT_EQ(harness_.TextOf(
                    "GameCanvas/PlayerHudDialog/MainPanel/Stats/txtPrivateTableWinRow/txtPrivateTableWin"),
                "")
          << "a stat the record lacks shows empty";
    }
  }
}

// The card's emoji goes out at the seat when the coins read at the start cover its cost, else a toast.
TEST_F(MatchSocialTest, AnEmojiIsSentOnlyWhenTheCoinsCoverItsCost) {
  LGameController& match = Seated(Table());
  match.GetPlayer("8")->BtnProfile.Get()->onClick.Raise();
  harness_.Seconds(0.5);
  const std::size_t before = Sent().size();
  harness_.Tap("GameCanvas/PlayerHudDialog/MainPanel/Emojis/Emoji9/EmojiItem");
  harness_.Seconds(0.5);
  EXPECT_FALSE(harness_.IsActive("GameCanvas/PlayerHudDialog"));
  EXPECT_EQ(Outgoing(before),
            std::vector<std::string>{
                R"(SendEmoji {"FromUserId":"7","ToUserId":"8","ToUserPosition":2,"emojiType":"Tea"})"});

  match.UserProfile.Coins = 0.5;
  match.OnSendEmoji(*match.GetPlayer("8"), Emoji::Kiss, PlayerHudDialogController::kEmojiCost);
  harness_.Frames(2);
  EXPECT_EQ(Toasts("insufficient coin to send emoji"), 1);
  EXPECT_EQ(Outgoing(before).size(), 1u);
}

struct EmojiCase {
  std::string name;
  std::string json;
  int flying;
};

// A received emoji flies for 0.3 s, plays 0.05 s and three passes of its frames at 0.02 s, and its clone
// goes; one it cannot show is never cloned. No clone outlives its broadcast.
TEST_F(MatchSocialTest, AThrownEmojiFliesPlaysAndGoesAndNoneIsClonedThatCannotEnd) {
  const EmojiCase cases[] = {
      {"by name", R"({"FromUserId":"7","ToUserId":"8","ToUserPosition":2,"emojiType":"Tea"})", 1},
      {"by number", R"({"FromUserId":"8","ToUserId":"7","ToUserPosition":0,"emojiType":3})", 1},
      {"a name outside the ten", R"({"FromUserId":"7","ToUserPosition":2,"emojiType":"Dance"})", 0},
      {"a number outside the ten", R"({"FromUserId":"7","ToUserPosition":2,"emojiType":12})", 0},
      {"no emojiType", R"({"FromUserId":"7","ToUserPosition":2})", 0},
      {"a sender without a seat", R"({"FromUserId":"99","ToUserPosition":2,"emojiType":"Like"})", 0},
      {"a target without a seat", R"({"FromUserId":"7","ToUserPosition":1,"emojiType":"Like"})", 0},
  };
  for (const EmojiCase& c : cases) {
    SCOPED_TRACE(c.name);
    LGameController& match = Seated(Table());
    match.SendEmoji(c.json);
    harness_.Seconds(0.2);
    EXPECT_EQ(Clones(harness_), c.flying) << "in flight";
    // Flight 0.3 s, then 0.05 s and 3 x 3 frames of 0.02 s, each wait ending on a 60 fps frame: 0.7 s.
    harness_.Seconds(0.6);
    EXPECT_EQ(Clones(harness_), 0) << "after its animation";
  }
}

TEST_F(MatchSocialTest, AnEmojiWithoutFramesIsNotLeftOnTheBoard) {
  engine::testing::TemporaryFolder empty;
  LGameController& match = Seated(Table());
  engine::Resources::SetRootForTesting(empty.Path());
  match.SendEmoji(R"({"FromUserId":"7","ToUserPosition":2,"emojiType":"Like"})");
  harness_.Frames(1);
  engine::Resources::SetRootForTesting(std::nullopt);
  EXPECT_EQ(Clones(harness_), 0);
}

// The own seat's count, 117 and 118 drive the toggles; toggles switched off by code send nothing.
TEST_F(MatchSocialTest, ThePowerUpChainFromPurchaseToTheRoll) {
  LGameController& match = Seated(Table());
  EXPECT_TRUE(harness_.IsActive("GameCanvas/EvenOddPanel"));
  EXPECT_EQ(harness_.TextOf(std::string(kEvenOdd) + "txtEvenOddStatus"), "0 Left");
  const std::size_t before = Sent().size();

  match.UpdateEvenOdd({"7", 3, 2.5, false}, true);
  harness_.Frames(1);
  EXPECT_EQ(harness_.TextOf(std::string(kEvenOdd) + "txtEvenOddStatus"), "3 Left");
  EXPECT_EQ(Toasts("Successfully subscribed!"), 1);
  EXPECT_DOUBLE_EQ(PreferenceManager::GetUserProfile()->Coins, 2.5);
  EXPECT_DOUBLE_EQ(match.GetMePlayer()->Coins(), 2.5);
  EXPECT_FALSE(match.GetMePlayer()->IsCanBuyEvenOdd());

  harness_.Tap(std::string(kEvenOdd) + "toggleEven");
  harness_.Tap(std::string(kEvenOdd) + "toggleOdd");
  EXPECT_FALSE(match.toggleEven.Get()->IsOn()) << "one choice at a time";
  harness_.Tap(std::string(kEvenOdd) + "toggleOdd");
  harness_.Frames(1);
  match.SetActiveEvenOddPabel(false);  // the own roll
  match.UpdateEvenOdd({"7", 0, 0, false}, false);
  harness_.Frames(1);
  EXPECT_FALSE(match.toggleEven.Get()->IsInteractable());
  EXPECT_FALSE(match.toggleOdd.Get()->IsOn());
  EXPECT_EQ(harness_.TextOf(std::string(kEvenOdd) + "txtEvenOddStatus"), "0 Left");
  EXPECT_EQ(Outgoing(before), (std::vector<std::string>{R"(18 {"UserId":"7","NumberType":"EVEN"})",
                                                        R"(18 {"UserId":"7","NumberType":"ODD"})",
                                                        R"(18 {"UserId":"7","NumberType":"ALL"})"}));
}

struct OfferCase {
  std::string name;
  int left;
  bool canBuy;
  double coins;
  std::string toast;
  bool offered;
};

// The power-up button: nothing while power-ups are left, a toast when the seat may not buy or the stored
// coins fall short, else the offer, whose "Subscribe" sends 17 with the table's cost.
TEST_F(MatchSocialTest, ThePowerUpButtonOffersThePurchaseOnlyWhenItCanBeMade) {
  const OfferCase cases[] = {
      {"power-ups left", 2, true, 50, "", false},
      {"out of power-ups", 0, false, 50, "Out of Even-Odd Powerups!", false},
      {"too few coins", 0, true, 9, "Insufficient coin to subscribe Even-Odd powerups!", false},
      {"offered", 0, true, 10, "", true},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    LPlayerData mine;
    mine.EOCount = c.left;
    mine.IsCanBuyEO = c.canBuy;
    Seated(Table(), mine);
    PreferenceManager::UpdateUserProfile({.Coins = std::to_string(c.coins)});
    const long toastsBefore = c.toast.empty() ? 0 : Toasts(c.toast);
    const std::size_t before = Sent().size();
    harness_.Tap(std::string(kEvenOdd) + "BtnEvenOdd");
    harness_.Seconds(0.5);
    if (!c.toast.empty()) {
      EXPECT_EQ(Toasts(c.toast), toastsBefore + 1);
    }
    EXPECT_EQ(harness_.IsActive("SharedDialogs/ConfirmationDialog"), c.offered);
    if (c.offered) {
      EXPECT_EQ(
          harness_.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtMessage"),
          "Even-Odd powerups subscription cost is 10Coins.\nYou will get 3 chance to play!\n Do you want "
          "to subscribe?");
      harness_.Tap(kConfirm);
      harness_.Frames(2);
      EXPECT_EQ(Outgoing(before), std::vector<std::string>{R"(17 {"UserId":"7","EOCost":"10"})"});
    } else {
      EXPECT_TRUE(Outgoing(before).empty());
    }
    harness_.Seconds(0.5);
  }
}

// Event 22 names the hand; the auto-roll toggle shows as the table allows, never in TURBO, and sends 25.
TEST_F(MatchSocialTest, TheHandIdAndTheAutoRollToggle) {
  const struct {
    GameMode mode;
    bool allowed;
    bool shown;
  } cases[] = {
      {GameMode::CLASSIC, true, true}, {GameMode::CLASSIC, false, false}, {GameMode::TURBO, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::json::EnumName(c.mode).value_or("")) + (c.allowed ? " allowed" : ""));
    TableInfoModel table = Table(GameType::ONLINE, c.mode);
    table.IsEnableAutoDiceRoll = c.allowed;
    LGameController& match = Seated(table);
    EXPECT_FALSE(harness_.IsActive(std::string(kOptions) + "AutoRollPlace/toggleAutoDiceRoll"));
    match.SetGameHandId({"H-20417"});
    harness_.Frames(1);
    EXPECT_EQ(match.HandId, "H-20417");
    EXPECT_EQ(harness_.TextOf("GameCanvas/TxtHandId"), "H-20417");
    EXPECT_EQ(harness_.IsActive(std::string(kOptions) + "AutoRollPlace/toggleAutoDiceRoll"), c.shown);
    if (c.shown) {
      const std::size_t before = Sent().size();
      harness_.Tap(std::string(kOptions) + "AutoRollPlace/toggleAutoDiceRoll");
      harness_.Frames(2);
      EXPECT_EQ(Outgoing(before), std::vector<std::string>{R"(25 {"UserId":"7","IsDiceAuto":"True"})"});
    }
  }
}

// While auto roll is on the server rolls: the own dice takes no tap on the own turn.
TEST_F(MatchSocialTest, WithAutoRollOnTheOwnDiceTakesNoTap) {
  for (const bool autoRoll : {false, true}) {
    SCOPED_TRACE(autoRoll ? "auto roll" : "by hand");
    TableInfoModel table = Table();
    table.IsEnableAutoDiceRoll = true;
    LGameController& match = Seated(table);
    match.SetGameHandId({"H-1"});
    harness_.Frames(1);
    if (autoRoll) {
      harness_.Tap(std::string(kOptions) + "AutoRollPlace/toggleAutoDiceRoll");
    }
    LTurnModel turn;
    turn.UserId = "7";
    turn.TableActionTime = 15;
    turn.ActionTime = 15;
    turn.SetTimer = true;
    turn.DiceNumber = 3;
    match.SetPlayerTurn(turn);
    harness_.Frames(1);
    const engine::Object& dice = match.GetMePlayer()->diceController.Get()->Owner();
    EXPECT_EQ(dice.GetComponent<engine::ui::Button>()->IsInteractable(), !autoRoll);
  }
}

// Help opens the support chat about the hand id shown.
TEST_F(MatchSocialTest, HelpOpensTheSupportChatAboutTheHandId) {
  engine::testing::RecordingUrlOpener& urls =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  engine::Object::Create("Chat").AddComponent<WhatsAppOpener>("http://127.0.0.1:5081/chat");
  PreferenceManager::SetContactUsData(R"({"WhatsApp": "+91 90000 00000"})");
  LGameController& match = Seated(Table());
  match.SetGameHandId({"H-77"});
  harness_.Frames(1);
  harness_.Tap(std::string(kOptions) + "HelpPlace/BtnHelp");
  ASSERT_EQ(urls.Opened().size(), 1u);
  EXPECT_NE(urls.Opened()[0].find("/chat/send?phone=919000000000&text="), std::string::npos);
  EXPECT_NE(engine::testing::PercentDecoded(urls.Opened()[0]).find("Game Id: H-77 associated"),
            std::string::npos);
  engine::device::UrlOpener::Reset();
}

}  // namespace
}  // namespace ludo::testing
