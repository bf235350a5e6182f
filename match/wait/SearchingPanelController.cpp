// SPDX-License-Identifier: MIT
#include "match/wait/SearchingPanelController.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Layout.h"
#include "core/ui/Widgets.h"
#include "engine/json/Enum.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/wait/SearchingPlayer.h"

namespace ludo {
namespace {

// Runs the wait before an online match: it picks a layout for the table, shows players arriving
// and leaving, counts down and collects the stakes. InitDialog has to come first, since it points
// searchingPlayers, CoinBox and TxtTimer at the chosen layout, and the later calls work through
// these without asking which layout is shown. Join and leave events only pick a slot; the spinning
// and the coin flights are the slot's own work. The builder at the end makes both layouts up
// front, so changing the table size needs no rebuilding.
constexpr int kSecondsPerMinute = 60;
// BuildSlot makes this many coins for a slot, and SearchingPlayer::CollectBetAnim flies however
// many it finds, so the number can change here alone.
constexpr std::size_t kCoinsPerSlot = 5;
constexpr float kCoinBoxStartScale = 0.5f;

// The default decimal form: the shortest text that reads back as the amount ("10", "12.5").
std::string Amount(double value) {
  // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308, so
  // the conversion cannot run out of room and its error code needs no test.
  char text[32];
  const auto result = std::to_chars(std::begin(text), std::end(text), value);
  // to_chars writes no closing zero, so the text has to be cut at result.ptr.
  return std::string(text, result.ptr);
}

// One mode has a display name of its own; the others show their enum name, and a value without a
// name gives an empty text.
std::string ModeName(GameMode mode) {
  if (mode == GameMode::CLASSICFIXTIME) {
    return "Timer";
  }
  return std::string(engine::json::EnumName(mode).value_or(""));
}

void Play(AUDIO sound, bool on) {
  if (AudioManager* audio = AudioManager::instance.Get()) {
    if (on) {
      audio->Play(sound);
    } else {
      audio->Stop(sound);
    }
  }
}

}  // namespace

// Minutes wrap at 60 like the seconds: 125 gives "02:05", and so does 3725, whose 62 minutes
// become 2.
std::string SearchingPanelController::TimerText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", (seconds / kSecondsPerMinute) % kSecondsPerMinute,
                seconds % kSecondsPerMinute);
  return text;
}

void SearchingPanelController::InitDialog(const TableInfoModel& table) {
  data = table;
  // The panel is activated before its slots are touched, because a slot starts its spin only while
  // it is active in the hierarchy.
  SetActive(true);
  MaxPlayer = table.MaxPlayer;
  SetText(TxtGameConfig, ModeName(table.gameMode) + " > Entry Amount :" + Amount(table.BetAmount));
  // Any count other than 2 takes the four-slot layout, so a table for three uses it as well.
  const bool two = MaxPlayer == 2;
  // The qualifier is needed: inside the class the plain name finds the member SetActive(bool) and
  // hides the free function.
  ludo::SetActive(TwoPlayerPanel, two);
  ludo::SetActive(FourPlayerPanel, !two);
  searchingPlayers = two ? searchingPlayers_2 : searchingPlayers_4;
  CoinBox = two ? CoinBox_2 : CoinBox_4;
  TxtTimer = two ? TxtTimer_2 : TxtTimer_4;
  SetText(TxtTimer, "");
  ludo::SetActive(CoinBox, false);
  // Deactivating a slot also resets it, so names from an earlier table do not come back when the
  // slot is shown again.
  for (const engine::Ref<SearchingPlayer>& slot : searchingPlayers) {
    if (SearchingPlayer* live = slot.Get()) {
      live->SetActive(false);
    }
  }
  if (two) {
    PlayerPositionAnim();
  }
}

void SearchingPanelController::SetActive(bool value) {
  IsActive = value;
  Owner().SetActive(value);
}

void SearchingPanelController::OnEnable() {
  const bool on = PreferenceManager::GetAudioStatus();
  if (engine::ui::Toggle* toggle = ToggleSound.Get()) {
    // Notifying here would treat the stored setting as a tap: OnSoundChanged plays a click and
    // writes the status back.
    toggle->SetIsOn(on, engine::ui::Notify::No);
  }
  Listen(ToggleSound, &SearchingPanelController::OnSoundChanged);
  Play(AUDIO::SEARCHING_PLAYER, on);
}

void SearchingPanelController::OnDialogDisabled() {
  IsActive = false;
  Play(AUDIO::SEARCHING_PLAYER, false);
}

void SearchingPanelController::OnSoundChanged(bool on) {
  PlayButtonClick();
  PreferenceManager::SetAudioStatus(on ? 1 : 0);
  Play(AUDIO::SEARCHING_PLAYER, on);
}

// Gives null for an index outside the chosen layout as well as for a slot that is gone, so callers
// need a single test and an odd HomeIndex does no harm.
SearchingPlayer* SearchingPanelController::Slot(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= searchingPlayers.size()) {
    return nullptr;
  }
  return searchingPlayers[static_cast<std::size_t>(index)].Get();
}

void SearchingPanelController::PlayerPositionAnim() {
  if (SearchingPlayer* slot = Slot(1)) {
    slot->SetActive(true);
  }
}

void SearchingPanelController::OnJoinPlayer(int HomeIndex, std::string_view PicUrl, std::string_view Name) {
  if (MaxPlayer == 2) {
    // With two players a HomeIndex of 2 still means the opponent, so anything but 0 goes to slot
    // 1.
    if (SearchingPlayer* slot = Slot(HomeIndex == 0 ? 0 : 1)) {
      slot->SetPlayerInfo(Name, PicUrl);
    }
    return;
  }
  SearchingPlayer* slot = Slot(HomeIndex);
  if (slot == nullptr) {
    return;
  }
  slot->SetPlayerInfo(Name, PicUrl);
  // With MaxPlayer 4, HomeIndex 0 starts slot 1, and HomeIndex 3 starts nothing. With MaxPlayer 3,
  // HomeIndex 2 fails 3 < 3, so the layout's fourth slot stays hidden.
  if (HomeIndex <= 2 && HomeIndex + 1 < MaxPlayer) {
    // Players may arrive out of order. A slot already in use is skipped, since SetActive(true)
    // would reset it and wipe the name of a player who sits there.
    if (SearchingPlayer* next = Slot(HomeIndex + 1); next != nullptr && !next->IsActive) {
      next->SetActive(true);
    }
  }
}

void SearchingPanelController::OnLeftPlayer(int HomeIndex) {
  // The same mapping as in OnJoinPlayer, so the slot that was filled is the one set back.
  // SetActive(true) does this by resetting the name and starting the spin again.
  if (SearchingPlayer* slot = Slot(MaxPlayer == 2 && HomeIndex != 0 ? 1 : HomeIndex)) {
    slot->SetActive(true);
  }
}

void SearchingPanelController::SetRoomTimer(int TotalSeconds) {
  // Two countdowns at once would write to the same text in turn and double the ticks.
  StopRoutine(timer_);
  timer_ = StartRoutine(StartTime(TotalSeconds));
}

engine::Routine SearchingPanelController::StartTime(int TotalSeconds) {
  // Zero is counted too, so 5 gives six ticks. Reaching the end starts nothing: "00:00" stays
  // until someone else acts, and the match begins through OnGameStart.
  for (int left = TotalSeconds; left >= 0; --left) {
    PlaySound(AUDIO::CLOCK_TICK);
    SetText(TxtTimer, TimerText(left));
    co_await engine::Seconds(1);
  }
}

void SearchingPanelController::OnGameStart(std::function<void()> OnGameStart) {
  Play(AUDIO::SEARCHING_PLAYER, false);
  if (!Owner().ActiveInHierarchy()) {
    return;
  }
  StartRoutine(CollectBetAmount(std::move(OnGameStart)));
}

// The callback is taken by value, so it lives in the routine itself and is still there after the
// wait.
engine::Routine SearchingPanelController::CollectBetAmount(std::function<void()> OnGameStart) {
  // Without a box no coins fly, but the wait, the callback and the hiding still follow, so the
  // match starts all the same.
  if (engine::ui::RectTransform* box = CoinBox.Get()) {
    box->Owner().SetActive(true);
    // The last run left the box at full size, so the scale is set back before it grows again.
    box->localScale = {kCoinBoxStartScale, kCoinBoxStartScale, kCoinBoxStartScale};
    engine::TweenScale(*box, 1, kCoinBoxSeconds).SetEase(engine::Ease::OutBounce);
    PlaySound(AUDIO::COLLECT_BET);
    // Read once for the flights; the box's growth changes its scale and not where it stands.
    const engine::Vector3 at = box->Position();
    for (const engine::Ref<SearchingPlayer>& slot : searchingPlayers) {
      if (SearchingPlayer* live = slot.Get(); live != nullptr && live->IsActive) {
        live->CollectBetAnim(at.x, at.y, at.z);
      }
    }
  }
  co_await engine::Seconds(kCollectSeconds);
  // The callback is run before the panel is hidden.
  RunAction(OnGameStart);
  SetActive(false);
}

// --- builder ---------------------------------------------------------------------------------------------

namespace {

// A slot: the picture window (clipping the frames that spin through it) over the name, and the coins.
engine::Ref<SearchingPlayer> BuildSlot(ui::Layout& parent, int index) {
  ui::Column column = parent.AddColumn("Slot" + std::to_string(index));
  auto& slot = column.Rect().Owner().AddComponent<SearchingPlayer>();
  engine::ui::Image& window = *column.AddImage("Window", ui::kTheme.panelSprite, ui::kTheme.largeIcon).Get();
  window.Owner().AddComponent<engine::ui::RectMask2D>();
  // The anchors stand one window height apart, so a frame on an outer anchor is clipped
  // completely.
  const float step = ui::kTheme.largeIcon.y;
  // Above, in the window, below: the spin's three anchors.
  const char* names[] = {"Above", "Visible", "Below"};
  // The order is a contract with SearchingPlayer, which reads Positions by index: k = 0 gives
  // +step (above), 1 gives 0 (in the window), 2 gives -step (below).
  for (int k = 0; k < 3; ++k) {
    engine::ui::RectTransform& anchor = engine::ui::CreateUiObject(names[k], window.Transform());
    anchor.anchoredPosition = {0, step * static_cast<float>(1 - k)};
    slot.Positions.emplace_back(&anchor);
  }
  // Two frames are enough, as one slides out while the other slides in. SearchingPlayer::Reset
  // gives them their starting places.
  for (int k = 0; k < 2; ++k) {
    engine::ui::Image& frame =
        AddImage(window.Transform(), "Frame" + std::to_string(k), "", {0, step}, ui::kTheme.largeIcon);
    frame.color = engine::Color::White();
    frame.preserveAspect = true;
    slot.images.emplace_back(&frame);
  }
  slot.TxtName = column.AddText("TxtName", ui::kTheme.onBackdrop, SearchingPlayer::kSearchingName);
  // A player's name is shown as spelt, never styled by tags in it.
  slot.TxtName.Get()->supportRichText = false;
  // Outside the window's clip, so that they can fly to the box.
  engine::ui::RectTransform& coins = column.AddBox("Coins", {});
  for (std::size_t k = 0; k < kCoinsPerSlot; ++k) {
    engine::ui::Image& coin =
        AddImage(coins, "Coin" + std::to_string(k), "GamePlay/coin", {}, ui::kTheme.coin);
    // Hidden until CollectBetAnim shows it for its flight.
    coin.Owner().SetActive(false);
    slot.Coins.emplace_back(&coin.Transform());
  }
  column.Rect().Owner().SetActive(false);
  return engine::Ref<SearchingPlayer>(&slot);
}

// What the panel needs from one built layout; it lets a single function build both.
struct LayoutParts {
  engine::Ref<engine::Object> panel;
  std::vector<engine::Ref<SearchingPlayer>> slots;
  engine::Ref<engine::ui::RectTransform> coinBox;
  engine::Ref<engine::ui::Text> timer;
};

LayoutParts BuildPlayerLayout(ui::Column& body, std::string name, int players) {
  ui::Column layout = body.AddColumn(std::move(name));
  LayoutParts parts;
  parts.panel = engine::Ref<engine::Object>(&layout.Rect().Owner());
  parts.timer = layout.AddText("TxtTimer", ui::kTheme.onBackdrop);
  // Two slots stand side by side; otherwise they go into a grid two wide, so four make two rows.
  if (players == 2) {
    ui::Row slots = layout.AddRow("Slots");
    for (int k = 0; k < players; ++k) {
      parts.slots.push_back(BuildSlot(slots, k));
    }
  } else {
    ui::Grid slots = layout.AddGrid("Slots", ui::kTheme.waitSlot, 2);
    for (int k = 0; k < players; ++k) {
      parts.slots.push_back(BuildSlot(slots, k));
    }
  }
  engine::ui::Image& box = *layout.AddImage("CoinBox", "GamePlay/coin", ui::kTheme.icon).Get();
  parts.coinBox = engine::Ref<engine::ui::RectTransform>(&box.Transform());
  return parts;
}

}  // namespace

SearchingPanelController& BuildSearchingPanel(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "SearchingPanel", .panel = false});
  auto& panel = frame.Add<SearchingPanelController>();
  panel.TxtGameConfig = frame.body.AddText("TxtGameConfig", ui::kTheme.onBackdrop);
  // No handler is given here, because OnEnable attaches the listener each time the panel comes up.
  panel.ToggleSound = frame.body.AddToggle("ToggleSound", "Sound", ui::kTheme.choice, nullptr);
  LayoutParts two = BuildPlayerLayout(frame.body, "TwoPlayerPanel", 2);
  LayoutParts four = BuildPlayerLayout(frame.body, "FourPlayerPanel", 4);
  panel.TwoPlayerPanel = two.panel;
  panel.searchingPlayers_2 = two.slots;
  panel.CoinBox_2 = two.coinBox;
  panel.TxtTimer_2 = two.timer;
  panel.FourPlayerPanel = four.panel;
  panel.searchingPlayers_4 = four.slots;
  panel.CoinBox_4 = four.coinBox;
  panel.TxtTimer_4 = four.timer;
  return panel;
}

}  // namespace ludo
