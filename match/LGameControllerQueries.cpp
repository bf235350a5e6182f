// SPDX-License-Identifier: MIT
// The pawns on the board and their drawing order; the seats, home panels and paths looked up.
#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "match/LGameController.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/seats/LPlayerController.h"

namespace ludo {

// --- pawns on the board ----------------------------------------------------------------------------------

void LGameController::ManageActivePawns(board::Pawn& pawn, bool IsRemove) {
  // Adding matches on user and pawn number, so any earlier entry for the same player's pawn is
  // dropped, even if it was another object. Removing matches on the address, so a different object
  // with the same ids stays. Both also sweep out entries whose pawn is gone.
  std::erase_if(GameActivePawns, [&](const engine::Ref<board::Pawn>& entry) {
    const board::Pawn* listed = entry.Get();
    if (listed == nullptr) {
      return true;
    }
    return IsRemove ? listed == &pawn : listed->UserId() == pawn.UserId() && listed->ID() == pawn.ID();
  });
  // Runs after the erase, so adding a pawn twice leaves one entry, moved to the end of the list.
  if (!IsRemove) {
    GameActivePawns.emplace_back(&pawn);
  }
}

// Pawns at position -1 stand on no path cell and are left out, as are those that no longer exist.
// The list is built afresh on each call, and its last pawn is the one to be drawn on top.
std::vector<board::Pawn*> LGameController::PawnsInDrawingOrder() const {
  std::vector<board::Pawn*> order;
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    if (board::Pawn* live = pawn.Get(); live != nullptr && live->Position() != -1) {
      order.push_back(live);
    }
  }
  // Compares the board index first and the cell index second: (3,1), (2,5), (3,0) becomes (2,5),
  // (3,0), (3,1). Being stable, it keeps pawns with equal indices in the order of Pawns, so they
  // don't swap between two sorts.
  std::stable_sort(order.begin(), order.end(), [](const board::Pawn* a, const board::Pawn* b) {
    return std::pair(a->SortIndexOnBoard(), a->SortIndexOnCell()) <
           std::pair(b->SortIndexOnBoard(), b->SortIndexOnCell());
  });
  return order;
}

// Pawns share the board object with the cells, which must stay under them: the order is kept among the
// last children, later pawns drawn over earlier ones.
void LGameController::SortAllPawnOnBoard() {
  // Each pawn in turn goes to the last place and pushes the earlier ones down by one, so the walk
  // must run from the lowest pawn to the topmost.
  for (board::Pawn* pawn : PawnsInDrawingOrder()) {
    engine::Object& object = pawn->Owner();
    object.SetSiblingIndex(object.Parent() != nullptr ? object.Parent()->ChildCount() - 1 : 0);
  }
  // Ends the loader that SyncGameData shows before it schedules this sort; it runs even when there
  // was no pawn to sort.
  SetSyncLoader(false);
}

void LGameController::SetSyncLoader(bool shown) {
  if (engine::Object* loader = SyncLoader.Get()) {
    loader->SetActive(shown);
  }
}

// Moves this one pawn only, so it relies on the others already standing in drawing order. A pawn
// at position -1 is not in the list and keeps its place.
void LGameController::SortPawnOnBoard(board::Pawn& pawn) {
  const std::vector<board::Pawn*> order = PawnsInDrawingOrder();
  const auto at = std::find(order.begin(), order.end(), &pawn);
  if (at == order.end()) {
    return;
  }
  engine::Object& object = pawn.Owner();
  if (std::next(at) == order.end()) {
    object.SetSiblingIndex(object.Parent() != nullptr ? object.Parent()->ChildCount() - 1 : 0);
    return;
  }
  // The pawn has to land directly under the one that follows it in drawing order.
  const std::size_t next = (*std::next(at))->Owner().SiblingIndex();
  const std::size_t own = object.SiblingIndex();
  // The target counts places after the pawn has left its old one. From 4 with the next pawn at 9,
  // that pawn slips to 8, so 8 is the place just under it; from 12 nothing below shifts, and 9 is
  // right.
  object.SetSiblingIndex(own < next ? next - 1 : next);
}

// --- queries ---------------------------------------------------------------------------------------------

bool LGameController::IsLocalGame() const {
  // Names its two types, as IsOnlineGame does, so neither query is simply the negation of the
  // other: a further game type would answer no to both.
  return tableInfo.gameType == GameType::COMPUTER || tableInfo.gameType == GameType::LOCAL;
}

bool LGameController::IsOnlineGame() const {
  return tableInfo.gameType == GameType::ONLINE || tableInfo.gameType == GameType::PRIVATE;
}

// Only occupied seats, ordered by their position and not by their place in GamePlayers.
std::vector<LPlayerController*> LGameController::GetPlayers() const {
  std::vector<LPlayerController*> players;
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get(); live != nullptr && live->IsPlayer()) {
      players.push_back(live);
    }
  }
  std::stable_sort(
      players.begin(), players.end(),
      [](const LPlayerController* a, const LPlayerController* b) { return a->Position() < b->Position(); });
  return players;
}

// Narrower than GetPlayers: a seat that SetWinRank has put into the WIN state drops out here while
// still counting as a player.
std::vector<LPlayerController*> LGameController::GetActivePlayers() const {
  std::vector<LPlayerController*> players = GetPlayers();
  std::erase_if(players, [](const LPlayerController* seat) { return seat->State() != PlayerState::ACTIVE; });
  return players;
}

// A non-empty UserId decides alone and Pos is then ignored; pass an empty id to search by
// position. Vacant seats are found too, which SetPlayerData needs in order to fill one.
LPlayerController* LGameController::GetPlayer(const std::string& UserId, int Pos) const {
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    LPlayerController* live = seat.Get();
    if (live == nullptr) {
      continue;
    }
    // The check on Pos keeps a call with neither an id nor a position from matching a seat whose
    // own position is negative.
    if (!UserId.empty() ? live->UserId() == UserId : Pos >= 0 && live->Position() == Pos) {
      return live;
    }
  }
  return nullptr;
}

LPlayerController* LGameController::GetMePlayer() const {
  const std::string& me = engine::json::AsString(UserProfile.UserId);
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get(); live != nullptr && live->UserId() == me) {
      return live;
    }
  }
  return nullptr;
}

board::HomePanel* LGameController::GetHomePanel(int position) const {
  if (homePanels.empty()) {
    engine::LogError("LGameController::HomePanel Is Empty");
    return nullptr;
  }
  // Unlike an empty panel list, a position out of range is not logged; callers take the null as
  // "no panel at this corner".
  if (position < 0 || static_cast<std::size_t>(position) >= homePanels.size()) {
    return nullptr;
  }
  return homePanels[static_cast<std::size_t>(position)].Get();
}

std::vector<board::HomePanel*> LGameController::GetAllHomePanel() const {
  std::vector<board::HomePanel*> panels;
  if (homePanels.empty()) {
    engine::LogError("LGameController::HomePanel Is Empty");
    return panels;
  }
  // Panels that no longer exist are skipped, so an index into the result need not be the corner
  // number; use GetHomePanel for that.
  for (const engine::Ref<board::HomePanel>& panel : homePanels) {
    if (board::HomePanel* live = panel.Get()) {
      panels.push_back(live);
    }
  }
  return panels;
}

// Without a panel the path is empty, so callers can loop over it unchecked but can't tell a
// missing panel from a path with no cells.
std::vector<board::Cell*> LGameController::GetPath(int position) const {
  board::HomePanel* home = GetHomePanel(position);
  return home != nullptr ? home->GetPath() : std::vector<board::Cell*>{};
}

}  // namespace ludo
