// SPDX-License-Identifier: MIT
#include "match/modes/ModePanels.h"

#include <string>

#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/LGameController.h"
#include "match/PlayerPicture.h"
#include "match/modes/GameOverController.h"
#include "match/modes/GameTimer.h"
#include "match/modes/TimerEffect.h"
#include "match/modes/TournyWinDialogController.h"

namespace ludo {
namespace {

// Scene data: places on the 1080 x 1920 match canvas, from its centre. The board spans +-480 and the
// upper seats stand at y 700, so the clock sits between the board's top edge and them, and the tournament,
// whose solo seat is at the bottom, uses the free upper band.
constexpr engine::Vector2 kTimerPanel{0, 560};
// Measured about its centre, the 110 units of height reach from y 505 to y 615, clear of the
// board's edge at 480 and the seats at 700.
constexpr engine::Vector2 kTimerPanelSize{300, 110};
constexpr engine::Vector2 kTimerBanner{0, 120};
constexpr engine::Vector2 kTimerBannerSize{760, 190};
// As wide as the whole canvas, so the band runs from edge to edge.
constexpr engine::Vector2 kGameOverBand{1080, 260};
// The words are 360 wide, so centres at -190 and 190 leave a gap of 20 between them (-10 to 10).
constexpr float kGameOverWordX = 190;
// Beyond the canvas edge at 540: a word centred at 760 begins at 580, so it starts wholly out of
// sight.
constexpr float kGameOverStartX = 760;
constexpr engine::Vector2 kGameOverWord{360, 200};
// With a height of 130 it covers y 795 to 925, below the canvas top at 960 and above the two stat
// panels, which end at 760.
constexpr engine::Vector2 kPrizePool{0, 860};
constexpr engine::Vector2 kPrizePoolSize{640, 130};
// At 510 wide, this panel covers x -520 to -10 and the high score panel 10 to 520: 20 units
// between them and 20 to each canvas edge. A change to kStatPanelSize must move both.
constexpr engine::Vector2 kMoves{-265, 660};
constexpr engine::Vector2 kHighScore{265, 660};
constexpr engine::Vector2 kStatPanelSize{510, 200};
constexpr int kLabelSize = 30;
constexpr int kValueSize = 56;
constexpr int kTimerSize = 60;
constexpr int kBannerSize = 46;
constexpr int kGameOverSize = 120;
constexpr int kHolderNameSize = 26;
constexpr engine::Color kPanelText{1, 1, 1, 1};
constexpr engine::Color kGold{1, 0.84f, 0.3f, 1};
constexpr engine::Color kScoreRise{0.45f, 1, 0.55f, 1};

constexpr std::string_view kTimerPanelSprite = "GamePlay/timer_panel";
constexpr std::string_view kTimerBannerSprite = "GamePlay/timer_banner";
constexpr std::string_view kGameOverSprite = "GamePlay/game_over_band";
constexpr std::string_view kTournyPanelSprite = "GamePlay/tourny_panel";
constexpr std::string_view kPrizeIconSprite = "GamePlay/tourny_prize";

// Hands back the same rect, so that Panel can hide and return it in one expression.
engine::ui::RectTransform& Hidden(engine::ui::RectTransform& rect) {
  rect.Owner().SetActive(false);
  return rect;
}

// The panel is already inactive when it is returned, so callers add its children and components
// while nothing of it shows. Whoever holds it must activate it.
engine::ui::RectTransform& Panel(engine::ui::RectTransform& canvas, std::string name, std::string_view sprite,
                                 engine::Vector2 at, engine::Vector2 size) {
  engine::ui::Image& image = AddImage(canvas, std::move(name), sprite, at, size);
  // Lets the sprite fill `size` exactly instead of keeping its own proportions.
  image.preserveAspect = false;
  return Hidden(image.Transform());
}

// Unlike Panel, this leaves the label active, so it appears together with its panel. Without
// `text` it starts blank.
engine::ui::Text& PanelText(engine::ui::RectTransform& panel, std::string name, engine::Vector2 at,
                            engine::Vector2 size, int fontSize, engine::Color color,
                            std::string_view text = {}) {
  engine::ui::Text& label = AddText(panel, std::move(name), at, size, fontSize);
  label.color = color;
  label.text = std::string(text);
  return label;
}

void BuildTimer(engine::ui::RectTransform& canvas, LGameController& match) {
  engine::ui::RectTransform& clock =
      Panel(canvas, "TimerPanel", kTimerPanelSprite, kTimerPanel, kTimerPanelSize);
  // The clock sits on the panel itself, so it steps only while the panel is active, and even then
  // it waits for GameTimer::Init.
  auto& timer = clock.Owner().AddComponent<GameTimer>();
  // The "00:00" stands until the first step of the running clock overwrites it.
  timer.TxtTimer = engine::Ref<engine::ui::Text>(
      &PanelText(clock, "TxtTimer", {40, 0}, {200, 90}, kTimerSize, kPanelText, "00:00"));
  match.TimerPanel = engine::Ref<GameTimer>(&timer);

  engine::ui::RectTransform& banner =
      Panel(canvas, "TimerEffect", kTimerBannerSprite, kTimerBanner, kTimerBannerSize);
  // A fixed caption, so no reference to it is handed to `match`.
  PanelText(banner, "TxtTimerEffect", {40, 0}, {560, 120}, kBannerSize, kPanelText, "Only 1 minute left!");
  match.timerEffect = engine::Ref<TimerEffect>(&banner.Owner().AddComponent<TimerEffect>());
}

void BuildGameOver(engine::ui::RectTransform& canvas, LGameController& match) {
  engine::ui::RectTransform& band = Panel(canvas, "GameOverPanel", kGameOverSprite, {0, 0}, kGameOverBand);
  auto& banner = band.Owner().AddComponent<GameOverController>();
  // Makes empty objects that serve only as marks: GameOverController reads their anchoredPosition.
  // They are children of the same band as the words, so positions can be copied from one to the
  // other.
  const auto place = [&](std::string name, float x) {
    engine::ui::RectTransform& spot = engine::ui::CreateUiObject(std::move(name), band);
    spot.anchoredPosition = {x, 0};
    return engine::Ref<engine::ui::RectTransform>(&spot);
  };
  const auto word = [&](std::string name, std::string_view text, float x) {
    engine::ui::Text& label =
        PanelText(band, std::move(name), {x, 0}, kGameOverWord, kGameOverSize, kGold, text);
    // Animate fades this group and returns before moving anything if either word lacks one.
    label.Owner().AddComponent<engine::ui::CanvasGroup>();
    return engine::Ref<engine::ui::RectTransform>(&label.Transform());
  };
  banner.GamePositionStart = place("GamePositionStart", -kGameOverStartX);
  banner.GamePositionEnd = place("GamePositionEnd", -kGameOverWordX);
  banner.OverPositionStart = place("OverPositionStart", kGameOverStartX);
  banner.OverPositionEnd = place("OverPositionEnd", kGameOverWordX);
  // The words are created at their end places; Animate first puts them at the start marks. "Game"
  // then travels from -760 to -190 and "Over" from 760 to 190, 570 units each.
  banner.Game = word("Game", "Game", -kGameOverWordX);
  banner.Over = word("Over", "Over", kGameOverWordX);
  match.GameOverPanel = engine::Ref<GameOverController>(&banner);
}

void BuildTournament(engine::ui::RectTransform& canvas, LGameController& match) {
  engine::ui::RectTransform& prize =
      Panel(canvas, "TournyPrizePoolPanel", kTournyPanelSprite, kPrizePool, kPrizePoolSize);
  AddImage(prize, "ImgPrize", kPrizeIconSprite, {-240, 0}, {100, 100});
  PanelText(prize, "TxtPrizePoolLabel", {50, 32}, {480, 50}, kLabelSize, kPanelText, "Prize Pool");
  match.TxtTournyPrizePool = engine::Ref<engine::ui::Text>(
      &PanelText(prize, "TxtTournyPrizePool", {50, -22}, {480, 70}, kValueSize, kGold, "Rs. 0"));
  // `match` gets the panel's object besides the text: the object switches the icon, label and
  // amount together, while the text changes the amount alone.
  match.TournyPrizePoolPanel = engine::Ref<engine::Object>(&prize.Owner());

  engine::ui::RectTransform& moves =
      Panel(canvas, "TournyTotalMovePanel", kTournyPanelSprite, kMoves, kStatPanelSize);
  PanelText(moves, "TxtMovesLabel", {-120, 50}, {240, 50}, kLabelSize, kPanelText, "Moves Left");
  match.txtTournyTotalMove = engine::Ref<engine::ui::Text>(
      &PanelText(moves, "txtTournyTotalMove", {-120, -20}, {240, 90}, kValueSize, kGold, "0"));
  PanelText(moves, "TxtScoreLabel", {120, 50}, {240, 50}, kLabelSize, kPanelText, "Score");
  engine::ui::Text& score =
      PanelText(moves, "txtTournyPlayerScore", {120, -20}, {240, 90}, kValueSize, kGold, "0");
  match.txtTournyPlayerScore = engine::Ref<engine::ui::Text>(&score);
  // Uses the same column and box as the score but 30 units higher (y 10 against -20), in its own
  // colour, so the gain reads as rising from the score.
  engine::ui::Text& effect =
      PanelText(moves, "TournyScoreEffect", {120, 10}, {240, 90}, kValueSize, kScoreRise, "+0");
  // PanelText does not hide what it makes; without this, "+0" would appear as soon as the moves
  // panel is shown.
  effect.Owner().SetActive(false);
  match.TournyScoreEffect = engine::Ref<engine::Object>(&effect.Owner());
  match.TournyTotalMovePanel = engine::Ref<engine::Object>(&moves.Owner());

  engine::ui::RectTransform& high =
      Panel(canvas, "TournyNewHighScorePanel", kTournyPanelSprite, kHighScore, kStatPanelSize);
  // No record holder is known while building, so the picture is the one PlayerPicturePath names
  // for an empty argument. At 120 wide around x -175 it ends at -115, and the 340 wide name and
  // score boxes around 65 begin at -105.
  match.ImgTournyHightScoreUserImage = engine::Ref<engine::ui::Image>(
      &AddImage(high, "ImgTournyHightScoreUserImage", PlayerPicturePath({}), {-175, 0}, {120, 120}));
  // Built without a text, so the name is blank until a holder is written into it.
  engine::ui::Text& name =
      PanelText(high, "txtTournyHightScoreName", {65, 45}, {340, 80}, kHolderNameSize, kPanelText);
  match.txtTournyHightScoreName = engine::Ref<engine::ui::Text>(&name);
  match.txtTournyHightScore = engine::Ref<engine::ui::Text>(
      &PanelText(high, "txtTournyHightScore", {65, -40}, {340, 90}, kValueSize, kGold, "0"));
  match.TournyNewHighScorePanel = engine::Ref<engine::Object>(&high.Owner());
}

}  // namespace

// Builds the panels for timer and tournament play alike, whatever the table's type, and stores the
// references in `match`. It must run before `match` uses any of them. A second call would build a
// second set and point `match` at that one.
void BuildModePanels(engine::ui::RectTransform& canvas, LGameController& match) {
  BuildTimer(canvas, match);
  BuildTournament(canvas, match);
  BuildGameOver(canvas, match);
  match.tournyWinDialog = engine::Ref<TournyWinDialogController>(&BuildTournyWinDialog(canvas));
}

}  // namespace ludo
