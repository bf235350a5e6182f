// SPDX-License-Identifier: MIT
// Seats, corners, the board's colours and header, the players' records and their pawns, ranks.
#include <algorithm>
#include <array>

#include "core/quillet/Extensions.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/LGameController.h"
#include "match/MatchLayout.h"
#include "match/MobileMask.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/LPlayerPositionController.h"
#include "match/seats/SeatPlacement.h"

namespace ludo {
namespace {

// Limits the name alone; the masked number above it is not shortened.
constexpr std::size_t kNameLength = 10;

// The one test for modes with a score panel. Board setup, seating and standing up all ask it, so a
// new scored mode is added here.
bool HasScorePanel(GameMode mode) {
  return mode == GameMode::TURBO || mode == GameMode::CLASSICFIXTIME;
}

// Other modes, TOURNAMENT among them, give an empty label, which SetTableStructure takes as "leave
// the text alone".
std::string_view ModeLabel(GameMode mode) {
  switch (mode) {
    case GameMode::CLASSIC:
      return "Game Mode: Classic";
    case GameMode::QUICK:
      return "Game Mode: 1 Goti";
    case GameMode::TWOGOTI:
      return "Game Mode: 2 Goti";
    case GameMode::TURBO:
      return "Game Mode: Turbo";
    case GameMode::CLASSICFIXTIME:
      return "Game Mode: Timer";
    default:
      return {};
  }
}

// The name line of a home panel: the shortened name, under the masked mobile number when there is one.
std::string NameLine(const LPlayerData& data) {
  const std::string name = engine::json::AsString(Quillet::Extensions::ToShortner(data.Name, kNameLength));
  const std::string& mobile = engine::json::AsString(data.MobNo);
  if (mobile.empty()) {
    return name;
  }
  return MaskedMobileNo(mobile) + "\n" + name;
}

// Puts a pawn on its own spot in the home panel; the zero duration makes it a jump, not a glide.
// With no panel or no spot the pawn stays where it is drawn, but its state is reset all the same.
void MoveToYard(board::Pawn& pawn, const board::HomePanel* home) {
  if (home != nullptr) {
    if (const engine::ui::RectTransform* spot = home->GetPawnPosition(pawn.ID())) {
      engine::TweenMove(pawn.Transform(), spot->Position(), 0);
    }
  }
  pawn.SetAsDefault();
}

}  // namespace

// --- seats and corners -----------------------------------------------------------------------------------

void LGameController::SetDefaultPlayer() {
  Debug("::::SetDefaultTableView");
  // Goes through Players, not GamePlayers, so that seats the current game doesn't use are hidden
  // too.
  for (const engine::Ref<LPlayerController>& seat : Players) {
    if (LPlayerController* live = seat.Get()) {
      live->SetActive(false);
    }
  }
}

void LGameController::SetGameMaxPlayers(int MaxPlayer, GameMode gameMode) {
  LBaseGameController::SetGameMaxPlayers(MaxPlayer, gameMode);
  // GamePlayers is the selection of seats for this table size and mode, in the order GameSeats
  // gives. An index into it is therefore not an index into Players. Seat numbers with no matching
  // entry in Players are passed over.
  GamePlayers.clear();
  for (const int seat : layout::GameSeats(MaxPlayer, gameMode)) {
    if (static_cast<std::size_t>(seat) < Players.size()) {
      GamePlayers.push_back(Players[static_cast<std::size_t>(seat)]);
    }
  }
}

void LGameController::SetPlayerPosition(const std::vector<PlayerPositionModel>& positionList) {
  Debug("::::SetPlayerPosition");
  // The position serves both as the index into GamePlayers and as the seat's new position, so
  // SetGameMaxPlayers must have filled the list first. Records out of range are skipped without a
  // log.
  for (const PlayerPositionModel& record : positionList) {
    if (record.Pos < 0 || static_cast<std::size_t>(record.Pos) >= GamePlayers.size()) {
      continue;
    }
    if (LPlayerController* seat = GamePlayers[static_cast<std::size_t>(record.Pos)].Get()) {
      seat->SetPosition(record.Pos);
      seat->SetActive(true);
    }
  }
  // Laid out from position 0 and without movement, since no own seat is known at this point.
  // SetPlayerData turns the table later.
  SetPlayersTransformPosition(0, true);
  ResetAllPlayer();
}

void LGameController::SetPlayersTransformPosition(int DefaultPosition, bool IsDefaultSetup) {
  Debug("SetPlayersTransformPosition::::DefaultPosition:::" + std::to_string(DefaultPosition));
  // A missing seat is entered as -1 instead of being left out: the indices that come back point
  // into GamePlayers, so both lists must keep the same length and order.
  std::vector<int> positions;
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    positions.push_back(seat.Get() != nullptr ? seat.Get()->Position() : -1);
  }
  std::vector<engine::Ref<LPlayerController>> order;
  for (const int index : layout::SeatsFromPosition(positions, DefaultPosition)) {
    order.push_back(GamePlayers[static_cast<std::size_t>(index)]);
  }
  // An earlier move may still be running; two routines would pull the same seats towards different
  // corners.
  StopRoutine(seatMove_);
  seatMove_ = StartRoutine(SetPlayerTransformPosition(std::move(order), PlayerPositionTransform,
                                                      IsDefaultSetup ? 0 : kSeatMoveSeconds));
}

void LGameController::ResetAllPlayer() {
  Debug("ResetAllPlayer");
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get()) {
      live->SetAsDefault();
    }
  }
}

// Clears the seats without a player. SetPlayerData calls it once the own seat is filled, so that
// seat is spared.
void LGameController::SetPlayerAsEmptyOrTakeSeat() {
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    LPlayerController* live = seat.Get();
    if (live != nullptr && !live->IsPlayer()) {
      live->SetIsMine(false);
      live->SetIsPlaying(false);
      live->SetAsDefault();
    }
  }
}

// --- board -----------------------------------------------------------------------------------------------

void LGameController::SetBoardUI(PinColor defaultColor, GameType gameType, GameMode gameMode) {
  // Entry n is the colour of corner n. The list has to be set before any seat is coloured, here or
  // in SetPlayerData.
  BoardColorIndexList = layout::GetBoardColorOrder(static_cast<int>(defaultColor));
  for (std::size_t corner = 0; corner < homePanels.size() && corner < BoardColorIndexList.size(); ++corner) {
    if (board::HomePanel* home = homePanels[corner].Get()) {
      home->SetName("");
      home->SetColor(static_cast<PinColor>(BoardColorIndexList[corner]));
      home->ResetWinPanel();
    }
  }
  // Must come before the players' records are applied, as it blanks the scores and mover texts
  // that SetPlayerData fills in.
  UpdateBoardUI(gameMode);
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    LPlayerController* live = seat.Get();
    if (live == nullptr) {
      continue;
    }
    // Coins are at stake only at online tables.
    if (engine::ui::Text* chips = live->txtChips.Get()) {
      chips->Owner().SetActive(!IsLocalGame());
    }
    // The position is used as an index, so seats without a valid one keep their colour.
    if (live->Position() >= 0 && live->Position() < layout::kCornerCount) {
      live->SetPlayerColor(
          static_cast<PinColor>(BoardColorIndexList[static_cast<std::size_t>(live->Position())]));
    }
  }
  // Pass-and-play: the far side of the phone reads its names and profiles the other way up.
  if (gameMode == GameMode::TOURNAMENT && gameType != GameType::LOCAL) {
    return;
  }
  // Zero is applied too, not skipped, so that an online game after a local one turns the names and
  // profiles back.
  const float angle = gameType == GameType::LOCAL ? 180 : 0;
  for (const int index : {1, 2}) {
    if (board::HomePanel* home = GetHomePanel(index)) {
      home->SetNameRotation(angle);
    }
    if (LPlayerController* seat = GetPlayer({}, index)) {
      seat->SetProfileRotation(angle);
    }
  }
}

// Called from both SetBoardUI and SetTableStructure. Each call sets the scores to 0 and empties
// the mover texts, so it belongs before SetPlayersData and not after.
void LGameController::UpdateBoardUI(GameMode gameMode) {
  for (const engine::Ref<board::HomePanel>& panel : homePanels) {
    if (board::HomePanel* home = panel.Get()) {
      home->SetTurboPanelState(HasScorePanel(gameMode));
      home->SetScore(0, false);
      home->SetMover("");
      home->SetTournyPanelState(gameMode == GameMode::TOURNAMENT);
    }
  }
}

void LGameController::SetTableStructure(const TableInfoModel& data) {
  // Stored first, because the steps below and queries such as IsLocalGame read the stored copy.
  tableInfo = data;
  if (tableInfo.gameMode == GameMode::TOURNAMENT) {
    SetTournyPrizePool(Quillet::Extensions::ToNumberFormat(tableInfo.WinAmount, true, false));
  } else if (engine::ui::Text* prize = TxtWinAmt.Get()) {
    prize->text = Quillet::Extensions::ToNumberFormat(tableInfo.WinAmount, false);
  }
  // In a mode without a label the text keeps whatever it showed before.
  if (const std::string_view label = ModeLabel(tableInfo.gameMode); !label.empty()) {
    if (engine::ui::Text* mode = TxtGameMode.Get()) {
      mode->text = std::string(label);
    }
  }
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get()) {
      live->SetMaxSkipTurn(tableInfo.MaxTurnSkip);
      // In a tournament the seat at position 0 goes without the pin index even when the table
      // enables it. The position is read now, so the seats need theirs before this call.
      live->SetIsEnablePinIndex(tableInfo.IsEnablePinIndex &&
                                !(tableInfo.gameMode == GameMode::TOURNAMENT && live->Position() == 0));
    }
  }
  UpdateBoardUI(tableInfo.gameMode);
}

std::string LGameController::GetMoverPosition(int Pos) const {
  static constexpr std::array<std::string_view, 4> kMovers{"1st Mover", "2nd Mover", "3rd Mover",
                                                           "4th Mover"};
  // Guards the array lookup at the end; a position outside 0 to 3 gives an empty text.
  if (Pos < 0 || Pos >= static_cast<int>(kMovers.size())) {
    return {};
  }
  // With two players only even positions count: 0 is "1st Mover", 2 becomes 2 / 2 = 1 and so "2nd
  // Mover", while 1 and 3 stay empty. With three players position 3 is empty, and at any other
  // size all four positions are named.
  const bool shown = tableInfo.MaxPlayer == 2 ? Pos % 2 == 0 : tableInfo.MaxPlayer == 3 ? Pos <= 2 : true;
  if (!shown) {
    return {};
  }
  // Two-player tables use seats 0 and 2.
  const int order = tableInfo.MaxPlayer == 2 ? Pos / 2 : Pos;
  return std::string(kMovers[static_cast<std::size_t>(order)]);
}

// --- players ---------------------------------------------------------------------------------------------

void LGameController::SetPlayersData(const std::vector<LPlayerData>& playerDataList) {
  SetMenuButton(true);
  // A copy, because the records are put into a new order below.
  std::vector<LPlayerData> records = playerDataList;
  // The own seat turns to corner 0 before the others choose corners, colours and home panels.
  const std::string& me = engine::json::AsString(UserProfile.UserId);
  // Being stable, the partition keeps the other players in the order in which they came.
  std::stable_partition(records.begin(), records.end(), [&](const LPlayerData& record) {
    return engine::json::AsString(record.UserId) == me;
  });
  // Old pawns and paths are cleared before the loop, because SetPlayerData enters the pawns in
  // them anew.
  ClearActivePawns();
  for (const engine::Ref<board::HomePanel>& panel : homePanels) {
    if (board::HomePanel* home = panel.Get()) {
      home->ResetPath();
    }
  }
  for (const LPlayerData& record : records) {
    SetPlayerData(record);
  }
  // Only after the loop do the seats know their players, which decides whose pawns stay visible.
  HideUnplayedPawns();
  // An empty list has no maximum to read and leaves GameWinRank unchanged. Otherwise it takes the
  // highest rank given so far: ranks 0, 2 and 1 make it 2.
  if (!records.empty()) {
    GameWinRank = std::max_element(records.begin(), records.end(), [](const auto& a, const auto& b) {
                    return a.WinRank < b.WinRank;
                  })->WinRank;
  }
  // One sort for the whole batch, after a delay, instead of one for each pawn.
  Invoke(kSortAllPawnOnBoard, kSortDelay, engine::BindWeak(this, &LGameController::SortAllPawnOnBoard));
}

void LGameController::SetPlayerData(const LPlayerData& data) {
  // The position comes with the record and is checked before use; a bad one drops this player
  // only, and the rest are still seated.
  if (data.Pos < 0 || data.Pos >= layout::kCornerCount) {
    engine::LogError("LGameController::invalid:::Player Position::::Data \n" +
                     engine::Excerpt(engine::json::Write(data)));
    return;
  }
  // Searched by position with an empty id, since the seat may not carry this user's id yet.
  LPlayerController* seat = GetPlayer({}, data.Pos);
  if (seat == nullptr) {
    return;
  }
  // Comes before SetIsMine, which compares the id the seat has just received.
  seat->SetData(data);
  seat->SetIsMine(seat->UserId() == engine::json::AsString(UserProfile.UserId));
  const bool tournament = tableInfo.gameMode == GameMode::TOURNAMENT;
  if (seat->IsMine()) {
    // The table turns so that the own seat comes first, except in a tournament, where the layout
    // stays and the other players' seats are hidden instead.
    if (!tournament) {
      SetPlayersTransformPosition(data.Pos, false);
    }
    SetPlayerAsEmptyOrTakeSeat();
    ShowSocialOptions();
    SetEvenOddStatus(data.EOCount);
  } else if (tournament) {
    seat->SetActive(false);
  }
  // Read after the possible turn above. From here the corner, not the server's position, picks the
  // colour and the panel.
  const int corner = seat->HomePosition();
  if (corner >= 0 && static_cast<std::size_t>(corner) < BoardColorIndexList.size()) {
    seat->SetPlayerColor(static_cast<PinColor>(BoardColorIndexList[static_cast<std::size_t>(corner)]));
  }
  AnnounceToSearchingPanel(*seat, data);
  board::HomePanel* home = GetHomePanel(corner);
  if (home == nullptr) {
    return;
  }
  if (HasScorePanel(tableInfo.gameMode)) {
    home->SetScorePanelState(true);
    // The mover text goes by the position, although the panel was found by the corner: the table's
    // turn must not change who moves first.
    home->SetMover(GetMoverPosition(seat->Position()));
  }
  // A record without a name leaves the panel's present name alone.
  if (data.Name) {
    home->SetName(NameLine(data));
  }
  if (tournament) {
    home->SetUserImage(engine::json::AsString(data.PicUrl));
  }
  home->Reset();
  SetPawnPosition(*seat, data.PawnData, home->GetPath());
  // Must stay last: a rank other than 0 puts the seat into the WIN state, and SetPawnPosition
  // skips pawns of seats that are not ACTIVE.
  SetWinRank({data.UserId, data.WinRank});
}

void LGameController::SetPawnPosition(LPlayerController& player, const std::vector<LPawnDataModel>& dataList,
                                      const std::vector<board::Cell*>& path) {
  for (const LPawnDataModel& record : dataList) {
    // A bad index costs only its own record; the remaining pawns are still placed.
    if (record.Index < 0 || static_cast<std::size_t>(record.Index) >= player.Pawns.size()) {
      engine::LogError("LGameController::SetPawnPosition: no pawn " + std::to_string(record.Index));
      continue;
    }
    board::Pawn* pawn = player.Pawns[static_cast<std::size_t>(record.Index)].Get();
    if (pawn == nullptr) {
      continue;
    }
    // Set before the state check, so pawns of a seat that is not active still learn their owner,
    // though they are not placed.
    pawn->SetUserId(player.UserId());
    if (player.State() != PlayerState::ACTIVE) {
      continue;
    }
    // Accepts -1 for the yard or an index into the path. With 10 cells, 9 is the last one taken,
    // while 10 and -2 are logged and skipped.
    if (record.Position != -1 &&
        (record.Position < 0 || static_cast<std::size_t>(record.Position) >= path.size())) {
      engine::LogError("LGameController::SetPawnPosition: no path cell " + std::to_string(record.Position));
      continue;
    }
    // Set once a record has passed the checks, for a pawn in the yard as well as for one on the
    // path.
    IsTokenSet = true;
    if (record.Position == -1) {
      MoveToYard(*pawn, GetHomePanel(player.HomePosition()));
      continue;
    }
    board::Cell* cell = path[static_cast<std::size_t>(record.Position)];
    // The reset goes first, so that the position set next is the one that remains.
    pawn->SetAsDefault();
    pawn->SetPosition(record.Position);
    // The pawn joins the cell's pins when the move reports its end. Match, pawn and cell are held
    // by references that are checked again then, as any of them may have gone.
    pawn->Move(*cell, 0, false,
               [self = engine::Ref<LGameController>(this), target = engine::Ref<board::Pawn>(pawn),
                square = engine::Ref<board::Cell>(cell)] {
                 board::Pawn* moved = target.Get();
                 board::Cell* on = square.Get();
                 if (moved == nullptr || on == nullptr) {
                   return;
                 }
                 moved->SetIsSafe(on->IsSafe());
                 on->AddPinToTile(*moved);
                 // Only local games enter the pawn in the active list here, and only once it
                 // stands on its cell.
                 if (LGameController* alive = self.Get(); alive != nullptr && alive->IsLocalGame()) {
                   alive->ManageActivePawns(*moved, false);
                 }
               });
  }
}

void LGameController::SyncGameData(const std::vector<SyncGameDataModel>& dataList) {
  // Every way out must end the loader: the scheduled sort does so when something was placed, and
  // the last branch does so otherwise.
  SetSyncLoader(true);
  std::vector<std::string> seated;
  for (const LPlayerController* seat : GetPlayers()) {
    seated.push_back(seat->UserId());
  }
  // The plan is made from the data and the ids of the seated players. What it leaves out is only
  // logged, and the rest of the sync goes on.
  const SyncPlan plan = PlanSync(dataList, seated);
  for (const std::string& why : plan.dropped) {
    engine::LogWarning("LGameController::SyncGameData: " + engine::Excerpt(why) + "; left out");
  }
  // Done before any placement, since the loop below adds pins to the cells of these same paths.
  if (plan.resetPaths) {
    for (const engine::Ref<board::HomePanel>& panel : homePanels) {
      if (board::HomePanel* home = panel.Get()) {
        home->ResetPath();
      }
    }
  }
  bool placed = false;
  for (const SyncPlacement& placement : plan.placements) {
    LPlayerController* seat = GetPlayer(placement.UserId);
    board::HomePanel* home = seat != nullptr ? GetHomePanel(seat->HomePosition()) : nullptr;
    // A missing seat also gives a null home, so this first test protects the access to
    // seat->Pawns. A negative index turns into a huge unsigned number and fails the comparison.
    if (home == nullptr || static_cast<std::size_t>(placement.Index) >= seat->Pawns.size()) {
      continue;
    }
    board::Pawn* pawn = seat->Pawns[static_cast<std::size_t>(placement.Index)].Get();
    if (pawn == nullptr) {
      continue;
    }
    if (placement.Position == -1) {
      MoveToYard(*pawn, home);
      placed = true;
      continue;
    }
    const std::vector<board::Cell*> path = home->GetPath();
    // The path may be shorter than the position asks for; such a pawn stays where it is and does
    // not count as placed.
    if (static_cast<std::size_t>(placement.Position) >= path.size()) {
      engine::LogError("LGameController::SyncGameData: no path cell " + std::to_string(placement.Position));
      continue;
    }
    board::Cell& cell = *path[static_cast<std::size_t>(placement.Position)];
    // The callback is empty because position, safety and pin are set directly below, without
    // waiting for the move to report. SetPawnPosition does the latter two on arrival instead.
    pawn->Move(cell, 0, false, [] {});
    pawn->SetPosition(placement.Position);
    pawn->SetIsSafe(cell.IsSafe());
    cell.AddPinToTile(*pawn);
    placed = true;
  }
  // With nothing placed there is no sort to take the loader away, so it is hidden at once.
  if (placed) {
    Invoke(kSortAllPawnOnBoard, kSyncSortDelay, engine::BindWeak(this, &LGameController::SortAllPawnOnBoard));
  } else {
    SetSyncLoader(false);
  }
}

void LGameController::SetPawnDefaultPosition() {
  // Players who have finished are not active any more, so their pawns stay where they are.
  for (LPlayerController* seat : GetActivePlayers()) {
    board::HomePanel* home = GetHomePanel(seat->HomePosition());
    for (const engine::Ref<board::Pawn>& pawn : seat->Pawns) {
      if (board::Pawn* live = pawn.Get()) {
        MoveToYard(*live, home);
      }
    }
  }
}

void LGameController::HideUnplayedPawns() {
  // Collects the pawns of all occupied seats. Entries may be null for pawns that are gone, which
  // does no harm, as only live pawns are looked up in it.
  std::vector<const board::Pawn*> played;
  for (const LPlayerController* seat : GetPlayers()) {
    for (const engine::Ref<board::Pawn>& pawn : seat->Pawns) {
      played.push_back(pawn.Get());
    }
  }
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    board::Pawn* live = pawn.Get();
    if (live != nullptr && std::find(played.begin(), played.end(), live) == played.end()) {
      // This only ever hides; nothing here brings a pawn back into view.
      live->SetAsActive(false);
    }
  }
}

void LGameController::StandUpPlayerResponse(const PlayerInfoModel& data) {
  LPlayerController* seat = GetPlayer({}, data.Pos);
  if (seat == nullptr) {
    return;
  }
  LeaveSearchingPanel(*seat);
  // The panel and the state are read before the seat is reset below, because both come from the
  // seat.
  board::HomePanel* home = GetHomePanel(seat->HomePosition());
  if (home != nullptr) {
    // A player who was not active just loses the name on the panel, while one who leaves in the
    // middle of play is marked there as gone.
    if (seat->State() != PlayerState::ACTIVE) {
      home->SetName("");
    } else {
      home->SetAsExitPlayer();
      if (HasScorePanel(tableInfo.gameMode)) {
        home->SetTurboPanelState(false);
      }
    }
  }
  seat->SetAsDefault();
  for (const engine::Ref<board::Pawn>& pawn : seat->Pawns) {
    board::Pawn* live = pawn.Get();
    if (live == nullptr) {
      continue;
    }
    // The pawn must leave its cell before the resets below, as its position and cell id are what
    // the cell is found by. A pawn in the yard has no cell to leave.
    if (live->Position() >= 0 && home != nullptr) {
      for (board::Cell* cell : home->GetPath()) {
        if (cell->Id() == live->CellId()) {
          cell->RemovePinToTile(live);
          // A pawn stands on one cell, so the search ends at the first match.
          break;
        }
      }
    }
    live->SetAsDefault();
    live->Reset();
    live->SetAsActive(false);
  }
}

void LGameController::SetWinRank(const PlayerRankModel& data) {
  // Rank 0 means no rank yet. SetPlayerData passes every record's rank through here, so without
  // this check each player would be marked as a winner on sitting down.
  if (data.Rank == 0) {
    return;
  }
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    return;
  }
  // This takes the seat out of GetActivePlayers, while GetPlayers still lists it.
  seat->SetState(PlayerState::WIN);
  seat->SetRank(data.Rank);
  if (board::HomePanel* home = GetHomePanel(seat->HomePosition())) {
    home->SetRank(data.Rank);
  }
}

void LGameController::SetMenuButton(bool value) {
  if (engine::ui::Button* button = BtnMenu.Get()) {
    button->Owner().SetActive(value);
  }
}

}  // namespace ludo
