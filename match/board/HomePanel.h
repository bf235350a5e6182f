// SPDX-License-Identifier: MIT
// A corner of the board: its route over the board's cells, the four yard spots of its pawns, and the seat's
// widgets (name plate, picture, turn blink, rank, score). The corner's colour is the table's to choose
// (SetColor paints it). Widgets a screen lacks stay empty and the calls that touch them do nothing. Filled
// in when the board is built (BoardBuilder.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {
class ChatPanelItem;
}  // namespace ludo

namespace ludo::board {

class Cell;

class HomePanel final : public engine::Component {
 public:
  static constexpr std::string_view kPathMissing = "Path is empty need to assign!";
  static constexpr std::string_view kSpotsMissing = "Pawn Position is empty need to assign!";
  static constexpr double kNameTurnSeconds = 0.2;
  static constexpr float kBlinkAlpha = 0.5f;
  static constexpr double kBlinkSeconds = 0.7;

  int id = 0;
  PinColor homeColor = PinColor::red;
  // Yard spots by pawn id 0..3.
  std::vector<engine::Ref<engine::ui::RectTransform>> pawnPositions;
  // 57 cells: 0 the start cell, 56 the win box; shared with the other paths where the routes overlap.
  std::vector<engine::Ref<Cell>> Path;

  engine::Ref<engine::ui::Image> ImgBackground;
  // The yard's picture, in the corner's colour.
  engine::Ref<engine::ui::Image> ImgYard;
  // Its parent is the name plate.
  engine::Ref<engine::ui::Text> TxtName;
  engine::Ref<engine::Object> WinnerPanel;
  engine::Ref<engine::Object> ImgCrown;
  engine::Ref<engine::ui::Image> ImgRank;
  engine::Ref<engine::Object> ExitPlayerPanel;
  engine::Ref<engine::Object> TurboPanel;
  engine::Ref<engine::Object> ScorePanel;
  engine::Ref<engine::ui::Text> txtScore;
  // Template of the floating score change, kept hidden.
  engine::Ref<engine::ui::Text> txtScoreEffect;
  engine::Ref<engine::ui::Text> txtMover;
  // [0] for a rise, [1] for a fall.
  std::array<engine::Color, 2> ScoreEffectColors{engine::Color{0.18f, 0.8f, 0.44f, 1},
                                                 engine::Color{0.91f, 0.3f, 0.24f, 1}};
  engine::Ref<engine::Object> TournyPanel;
  engine::Ref<engine::Object> ProfilePanel;
  engine::Ref<engine::ui::Image> ImgProfile;
  // Where this corner's chat bubbles go, over the pawns; none: no bubbles.
  engine::Ref<engine::ui::RectTransform> ChatLayer;
  int LastScore = 0;

  int Id() const { return id; }
  PinColor HomeColor() const { return homeColor; }

  // The path's cells; empty, with a logged warning, when none were given.
  std::vector<Cell*> GetPath() const;
  // The pawn's yard spot; nothing, with a logged warning, without spots.
  engine::ui::RectTransform* GetPawnPosition(int PawnIndex) const;
  // Forgets the pawns of every cell on the path.
  void ResetPath();

  // Stores the colour and paints the corner with it: the yard, the first child image of each yard spot, and
  // the path's own squares (the start cell and the home column) a lighter shade of it.
  void SetColor(PinColor color);
  // The name plate shows only for a name.
  void SetName(const std::string& name);
  // Turns the name to `angle` degrees in 0.2 s; at 180 it is also aligned upper-centre.
  void SetNameRotation(float angle);
  // Hides the picture for an empty text; else shows PlayerPicturePath of it (match/PlayerPicture.h).
  void SetUserImage(const std::string& image);
  // The turn marker: the background fades from 0.5 to 0 in 0.7 s, over and over; off: alpha 0.
  void SetBlink(bool IsEnable);
  // Rank 0 shows the rank image alone; 1 adds the crown, 2 and 3 hide it.
  void SetRank(int rank);
  // Floats the change (when either score is above 0) and shows the value.
  void SetScore(int value, bool IsEnableEffectAnim);
  // "+{0}" or "-{0}" rising from the score for 1 s, fading after 1.5 s, then gone.
  void ScoreIncreaseEffect(int value, bool IsIncrease);
  // The seat left: the exit panel, no name, no blink.
  void SetAsExitPlayer();
  void Reset();
  void ResetWinPanel();
  void SetTournyPanelState(bool state);
  // Also hides the score panel. The Turbo panel shows only while it is on and carries a mover text.
  void SetTurboPanelState(bool state);
  // Also sets the score to 0 without effect.
  void SetScorePanelState(bool state);
  void SetMover(const std::string& text);
  // A chat bubble over the corner with `message` (ChatPanelItem.h), in place of the corner's earlier line.
  void SetChatMessage(std::string_view message);

 private:
  void ShowTurboPanel();

  engine::Ref<ChatPanelItem> chatItem_;
  bool turboShown_ = false;
};

}  // namespace ludo::board
