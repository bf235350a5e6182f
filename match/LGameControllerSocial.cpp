// SPDX-License-Identifier: MIT
// Chat, the player card and emojis, the even/odd power-up, auto roll, the hand id and help.
#include <string>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/WhatsAppOpener.h"
#include "core/quillet/Extensions.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/LEventController.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/dice/DiceController.h"
#include "match/seats/LPlayerController.h"
#include "match/social/ChatDialogController.h"
#include "match/social/EmojiItem.h"
#include "match/social/PlayerHudDialogController.h"

namespace ludo {
namespace {

// Connects the match's social and side controls to the event channel and shows what comes back on
// seats, panels and toggles. ListenToSocialOptions wires the widgets; their handlers mostly check
// a condition, then send through LEventController, while incoming data arrives in separate
// methods. An emoji, for example, leaves through OnSendEmoji and is flown across the board by
// SendEmoji. EvenOddCount is shared by the whole even/odd part: it blocks a new purchase and gates
// the two toggles. Callbacks hold a Ref and ask it again when they run, as the match or seat may
// be gone by then.
constexpr double kChatFadeSeconds = 0.1;
constexpr float kChatEnabledAlpha = 1;
constexpr float kChatDisabledAlpha = 0.4f;
constexpr double kEmojiFlightSeconds = 0.3;
constexpr std::string_view kChatConsent =
    "When chat is enable, other player may be able to see your messages. Do you want to enable chat option?";

// A missing toggle counts as not interactable, so SetEvenOdd stops at its first check when the
// table has no such widget.
bool IsInteractable(const engine::Ref<engine::ui::Toggle>& toggle) {
  const engine::ui::Toggle* alive = toggle.Get();
  return alive != nullptr && alive->IsInteractable();
}

void SetToggle(const engine::Ref<engine::ui::Toggle>& toggle, bool interactable) {
  if (engine::ui::Toggle* alive = toggle.Get()) {
    alive->SetInteractable(interactable);
  }
}

// "{0}" and "{1}" of a text the system words that way.
std::string EvenOddOffer(int cost, int count) {
  // Cost comes first and count second; both are plain ints, so a call with the two swapped would
  // compile and only show in the text.
  return "Even-Odd powerups subscription cost is " + std::to_string(cost) + "Coins.\nYou will get " +
         std::to_string(count) + " chance to play!\n Do you want to subscribe?";
}

void Toast(std::string_view message) {
  dialogs::ShowToast(message);
}

// Where a seat's emoji starts or lands on the screen; none without its panel.
std::optional<engine::Vector3> EmojiSpot(const LPlayerController& seat) {
  // The position is read once, at the call, so an emoji in flight does not follow a panel that
  // moves later.
  const engine::ui::RectTransform* panel = seat.EmojiPanel.Get();
  return panel != nullptr ? std::optional(panel->Position()) : std::nullopt;
}

}  // namespace

// --- listeners -------------------------------------------------------------------------------------------

void LGameController::ListenToSocialOptions() {
  // Emptied first, so that after a second call the list holds only the newest subscriptions.
  socialListeners_.clear();
  // Generic in both arguments because a toggle's event hands over a bool and a button's hands over
  // nothing.
  auto listen = [this](auto& event, auto handler) { socialListeners_.push_back(event.Subscribe(handler)); };
  if (engine::ui::Toggle* toggle = toggleAutoDiceRoll.Get()) {
    // Reset silently and before the subscription below, so that starting with the toggle off sends
    // no auto-roll choice.
    toggle->SetIsOn(false, engine::ui::Notify::No);
    listen(toggle->onValueChanged, [self = engine::Ref<LGameController>(this)](bool) {
      if (LGameController* alive = self.Get()) {
        PlayButtonClick();
        alive->SetAutoDiceRoll();
      }
    });
  }
  // OnClickChat and OnClickHelp play the click sound themselves, so they are bound directly; the
  // even/odd and profile handlers below play it in the lambda.
  if (engine::ui::Button* button = BtnChat.Get()) {
    listen(button->onClick, engine::BindWeak(this, &LGameController::OnClickChat));
  }
  if (engine::ui::Button* button = BtnHelp.Get()) {
    listen(button->onClick, engine::BindWeak(this, &LGameController::OnClickHelp));
  }
  if (engine::ui::Button* button = BtnEvenOdd.Get()) {
    listen(button->onClick, [self = engine::Ref<LGameController>(this)] {
      if (LGameController* alive = self.Get()) {
        PlayButtonClick();
        alive->EnableEvenOddOption();
      }
    });
  }
  // One event a tap: turning one toggle on turns the other off without a second event.
  const std::pair<engine::Ref<engine::ui::Toggle>, engine::Ref<engine::ui::Toggle>> pairs[] = {
      {toggleEven, toggleOdd}, {toggleOdd, toggleEven}};
  // Example: even is on and the player taps odd. The odd handler gets true, switches even off
  // silently, and SetEvenOdd sends ODD. A second tap on odd leaves both off, and ALL is sent.
  for (const auto& [toggle, other] : pairs) {
    if (engine::ui::Toggle* alive = toggle.Get()) {
      listen(alive->onValueChanged, [self = engine::Ref<LGameController>(this), other](bool on) {
        // The opposite toggle must go off before SetEvenOdd runs, because that method looks at
        // toggleEven first: with even still on, a tap on odd would send EVEN.
        if (engine::ui::Toggle* opposite = other.Get(); opposite != nullptr && on) {
          opposite->SetIsOn(false, engine::ui::Notify::No);
        }
        if (LGameController* match = self.Get()) {
          match->SetEvenOdd();
        }
      });
    }
  }
  for (const engine::Ref<LPlayerController>& seat : Players) {
    // A seat that is gone or has no profile button is skipped, and the rest are still wired.
    engine::ui::Button* button = seat.Get() != nullptr ? seat.Get()->BtnProfile.Get() : nullptr;
    if (button == nullptr) {
      continue;
    }
    listen(button->onClick, [self = engine::Ref<LGameController>(this), seat] {
      LGameController* match = self.Get();
      LPlayerController* player = seat.Get();
      if (match == nullptr || player == nullptr) {
        return;
      }
      PlayButtonClick();
      // In a tournament the tap still clicks but opens no player card.
      if (match->tableInfo.gameMode != GameMode::TOURNAMENT) {
        match->OnClickPlayer(*player);
      }
    });
  }
}

void LGameController::HideSocialOptions() {
  SetActive(BtnChat, false);
  ludo::SetActive(EvenOddPanel, false);
  SetActiveAutoDiceRoll(false);
}

// Brings back chat and the even/odd panel but not the auto-roll toggle, which HideSocialOptions
// also hides: that one returns with SetGameHandId. Local games and tournaments keep all of it as
// it is.
void LGameController::ShowSocialOptions() {
  if (!IsOnlineGame() || tableInfo.gameMode == GameMode::TOURNAMENT) {
    return;
  }
  SetActive(BtnChat, true);
  ValidateChatOption();
  ludo::SetActive(EvenOddPanel, tableInfo.IsEvenOddEnable);
}

// --- chat ------------------------------------------------------------------------------------------------

void LGameController::OnClickChat() {
  PlayButtonClick();
  // The stored consent decides what the button does: with it the chat dialog opens, without it the
  // player is asked first and has to tap again to write.
  if (PreferenceManager::GetChatStatus()) {
    if (ChatDialogController* dialog = ChatDialog.Get()) {
      dialog->InitDialog([self = engine::Ref<LGameController>(this)](const std::string& message) {
        LGameController* match = self.Get();
        LEventController* channel = LEventController::Instance.Get();
        if (match != nullptr && channel != nullptr) {
          channel->SendMessage({match->UserProfile.UserId, message});
        }
      });
    }
    return;
  }
  ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
  if (dialogs == nullptr) {
    return;
  }
  dialogs->ShowConfirmationDialog(
      "Chat Setting", kChatConsent, "Yes", "No",
      [self = engine::Ref<LGameController>(this)] {
        // Stored before the match is looked at, so a Yes counts even if the match has gone while
        // the question was open.
        PreferenceManager::SetChatStatus(static_cast<int>(EnableStatus::ENABLE));
        if (LGameController* match = self.Get()) {
          match->ValidateChatOption();
        }
      },
      [] {});
}

// Shows the consent as a fade and changes nothing else, so the dimmed button can still be tapped,
// which is how the player reaches the consent question.
void LGameController::ValidateChatOption() {
  engine::ui::Button* button = BtnChat.Get();
  engine::ui::Image* image = button != nullptr ? button->Owner().GetComponent<engine::ui::Image>() : nullptr;
  if (image != nullptr) {
    engine::TweenFade(*image, PreferenceManager::GetChatStatus() ? kChatEnabledAlpha : kChatDisabledAlpha,
                      kChatFadeSeconds);
  }
}

// Without consent the line is dropped before it is even parsed, and it is not kept for a later
// change of mind. Data that can't be read is logged as an error, while a user without a seat is
// only a debug note.
void LGameController::ShowChatMessage(const std::string& jsonData) {
  if (!PreferenceManager::GetChatStatus()) {
    return;
  }
  const std::optional<ChatModel> chat = engine::json::Read<ChatModel>(jsonData);
  if (!chat) {
    engine::LogError("LGameController::ChatMessage dropped: the data is not a chat line");
    return;
  }
  const LPlayerController* seat = GetPlayer(engine::json::AsString(chat->UserId));
  if (seat == nullptr) {
    Debug("ChatMessage from a user without a seat: ignored");
    return;
  }
  if (board::HomePanel* home = GetHomePanel(seat->HomePosition())) {
    home->SetChatMessage(engine::json::AsString(chat->Message));
  }
}

// --- player card and emojis ------------------------------------------------------------------------------

void LGameController::OnClickPlayer(LPlayerController& player) {
  if (!IsOnlineGame()) {
    return;
  }
  PlayerHudDialogController* card = PlayerHudDialog.Get();
  if (card == nullptr) {
    return;
  }
  // The seat is held as a Ref because the player may leave while the card is open; the chosen
  // emoji is then dropped.
  card->InitDialog(player, [self = engine::Ref<LGameController>(this),
                            target = engine::Ref<LPlayerController>(&player)](Emoji emoji, int cost) {
    LGameController* match = self.Get();
    const LPlayerController* seat = target.Get();
    if (match != nullptr && seat != nullptr) {
      match->OnSendEmoji(*seat, emoji, cost);
    }
  });
}

// Coins equal to the cost are enough: 50 coins send an emoji of 50, 49 get the toast. Nothing is
// deducted here.
void LGameController::OnSendEmoji(const LPlayerController& target, Emoji emoji, int cost) {
  if (UserProfile.Coins < cost) {
    Toast("insufficient coin to send emoji");
    return;
  }
  if (LEventController* channel = LEventController::Instance.Get()) {
    channel->SendEmoji({UserProfile.UserId, target.UserId(), target.Position(), emoji});
  }
}

// Plays an emoji that has arrived as JSON; sending one is the work of OnSendEmoji. The steps are
// parse, find both seats, clone the pattern, fly it, play it and destroy it.
void LGameController::SendEmoji(const std::string& jsonData) {
  // Parsed without exceptions: broken text gives a value that is no object, so type stays empty
  // and the message is dropped below.
  const engine::json::Json data = engine::json::Json::parse(jsonData, nullptr, false);
  const std::optional<Emoji> type =
      data.is_object() && data.contains("emojiType") ? EmojiItem::FromWire(data["emojiType"]) : std::nullopt;
  const std::optional<EmojiDataModel> emoji = engine::json::Read<EmojiDataModel>(jsonData);
  if (!type || !emoji) {
    engine::LogError("LGameController::SendEmoji dropped: no emoji of the ten");
    return;
  }
  // The sender is found by user id but the target by board position.
  const LPlayerController* sender = GetPlayer(engine::json::AsString(emoji->FromUserId));
  const LPlayerController* target = GetPlayer({}, emoji->ToUserPosition);
  // A seat without a player has no one to throw at.
  if (target != nullptr && !target->IsPlayer()) {
    target = nullptr;
  }
  const EmojiItem* pattern = emojiItem.Get();
  engine::ui::RectTransform* layer = EmojiParent.Get();
  const std::optional<engine::Vector3> from = sender != nullptr ? EmojiSpot(*sender) : std::nullopt;
  const std::optional<engine::Vector3> to = target != nullptr ? EmojiSpot(*target) : std::nullopt;
  // Nothing is cloned that could not fly and end: a clone that never plays would stay on the board.
  if (!from || !to || pattern == nullptr || layer == nullptr) {
    Debug("SendEmoji between seats that are not both on the board: ignored");
    return;
  }
  // The clone takes its size from the pattern, so resizing the pattern resizes each thrown emoji.
  EmojiItem& clone = BuildEmojiItem(
      *layer, "EmojiClone", pattern->Owner().GetComponent<engine::ui::RectTransform>()->sizeDelta, false);
  // Frames are checked before the flight starts, since the end of Play is what normally destroys
  // the clone; one without frames is destroyed right here.
  clone.SetFrames(*type, FramesOf(*type));
  if (!clone.HasFrames()) {
    engine::LogWarning("LGameController::SendEmoji: no frames for the emoji; its clone goes at once");
    clone.Owner().Destroy();
    return;
  }
  auto& transform = *clone.Owner().GetComponent<engine::ui::RectTransform>();
  transform.SetPosition(*from);
  const engine::Ref<EmojiItem> flying(&clone);
  const Emoji shown = *type;
  // The clone lives through a chain: 0.3 seconds of flight, then Play, then Destroy. Each link
  // asks the Ref again, because the clone may be destroyed before the next one runs.
  engine::TweenMove(transform, *to, kEmojiFlightSeconds).OnComplete([flying, shown] {
    if (EmojiItem* item = flying.Get()) {
      item->Play(shown, [flying] {
        if (EmojiItem* done = flying.Get()) {
          done->Owner().Destroy();
        }
      });
    }
  });
}

const std::vector<engine::ui::SpriteRef>& LGameController::FramesOf(Emoji emoji) {
  // The index operator creates an empty entry on first use. A load that yields no frames leaves it
  // empty, so the next emoji of that kind tries to load again.
  std::vector<engine::ui::SpriteRef>& frames = emojiFrames_[emoji];
  // Loaded once a match: a table in full swing throws many.
  if (frames.empty()) {
    frames = EmojiItem::LoadFrames(emoji);
  }
  return frames;
}

// --- even/odd power-up -----------------------------------------------------------------------------------

void LGameController::EnableEvenOddOption() {
  const LPlayerController* me = GetMePlayer();
  // Chances still left block a new purchase, so the offer appears only when the count is at zero.
  if (me == nullptr || EvenOddCount != 0) {
    return;
  }
  if (!me->IsCanBuyEvenOdd()) {
    Toast("Out of Even-Odd Powerups!");
    return;
  }
  // Reads the stored profile, which is also where UpdateEvenOdd writes the new coins; a default
  // profile stands in when none is stored.
  const UserProfileModel stored = PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
  if (stored.Coins < tableInfo.EvenOddCost) {
    Toast("Insufficient coin to subscribe Even-Odd powerups!");
    return;
  }
  ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
  if (dialogs == nullptr) {
    return;
  }
  // Copied, so the amount sent is the one the dialog showed, even if tableInfo changes while it is
  // open.
  const int cost = tableInfo.EvenOddCost;
  dialogs->ShowConfirmationDialog(
      "Shop", EvenOddOffer(cost, tableInfo.EvenOddCount), "Subscribe", "Cancel",
      [cost] {
        // The cost sent is the client's advice; the server charges what it charges.
        if (LEventController* channel = LEventController::Instance.Get()) {
          channel->PurchasesEvenOdd(cost);
        }
      },
      [] {});
}

void LGameController::UpdateEvenOdd(const EvenOddDataModel& data, bool IsPurchased) {
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    Debug("UpdateEvenOdd for a user without a seat: ignored");
    return;
  }
  // Seat, stored coins and toast change only on a purchase; the count below is applied either way.
  if (IsPurchased) {
    seat->SetIsCanBuyEvenOdd(data.IsCanBuyEO);
    seat->SetCoins(data.Coins);
    PreferenceManager::UpdateUserProfile({.Coins = Quillet::Extensions::ToNumberFormat(data.Coins, false)});
    Toast("Successfully subscribed!");
  }
  SetEvenOddStatus(data.EOCount);
}

void LGameController::SetEvenOddStatus(int count) {
  // Must be set before SetActiveEvenOddPabel, which reads it. With 2 the label says "2 Left" and
  // both toggles can be used.
  EvenOddCount = count;
  SetText(txtEvenOddStatus, std::to_string(count) + " Left");
  SetActiveEvenOddPabel(count > 0);
}

// Acts on the two toggles, not on the panel around them, which ShowSocialOptions shows. Passing
// false also clears the choice made.
void LGameController::SetActiveEvenOddPabel(bool value) {
  if (EvenOddCount <= 0) {
    return;
  }
  // Disabled first, so that switching them off below sends nothing.
  SetToggle(toggleEven, value);
  SetToggle(toggleOdd, value);
  if (!value) {
    SetIsOn(toggleEven, false);
    SetIsOn(toggleOdd, false);
  }
}

void LGameController::SetEvenOdd() {
  // This check gives the order in SetActiveEvenOddPabel its effect: toggles cleared after being
  // disabled end here, without a click sound or a message.
  if (!IsInteractable(toggleEven)) {
    return;
  }
  PlayButtonClick();
  const NumberChoice choice = IsOn(toggleEven)  ? NumberChoice::EVEN
                              : IsOn(toggleOdd) ? NumberChoice::ODD
                                                : NumberChoice::ALL;
  if (LEventController* channel = LEventController::Instance.Get()) {
    channel->SetEvenOdd(choice);
  }
}

// --- auto roll, hand id, help ----------------------------------------------------------------------------

void LGameController::SetAutoDiceRoll() {
  if (LEventController* channel = LEventController::Instance.Get()) {
    channel->SetAutoDiceRoll(IsOn(toggleAutoDiceRoll));
  }
}

void LGameController::SetActiveAutoDiceRoll(bool value) {
  SetActive(toggleAutoDiceRoll, value);
}

void LGameController::SetGameHandId(const HandIdDataModel& data) {
  HandId = engine::json::AsString(data.HandId);
  // Written into tableInfo rather than just hidden, so later readers of the flag also find it off
  // in this mode.
  if (tableInfo.gameMode == GameMode::TURBO) {
    tableInfo.IsEnableAutoDiceRoll = false;
  }
  SetActiveAutoDiceRoll(tableInfo.IsEnableAutoDiceRoll);
  SetText(TxtHandId, HandId);
}

void LGameController::OnClickHelp() {
  PlayButtonClick();
  // The id is taken from the label, so the support chat gets what the player sees; without a label
  // it gets an empty string.
  const engine::ui::Text* shown = TxtHandId.Get();
  const std::string handId = shown != nullptr ? shown->text : std::string();
  if (WhatsAppOpener* opener = WhatsAppOpener::Instance.Get()) {
    opener->OpenSupportChat(handId);
  }
}

}  // namespace ludo
