// SPDX-License-Identifier: MIT
// The start of play, turns, rolls and the rule of sixes, the pawn choice (the computer's for a bot seat),
// timers and skips, the local turn order and the end.
#include <algorithm>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "match/GameMessage.h"
#include "match/LEventController.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/dice/DiceController.h"
#include "match/result/GameStartController.h"
#include "match/result/GameWinDialogController.h"
#include "match/result/YourTurnItem.h"
#include "match/rules/ComputerPlayer.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/PawnViews.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"

namespace ludo {
namespace {

// Runs a match turn by turn, along two paths. In a local game the loop closes here: GetPlayerTurn
// picks seat and number, SetPlayerTurn readies the dice, OnPlayerDiceRolled starts the pawn choice
// and OnPawnClick makes the move. Online, turns, rolls and timers come in as data, and taps go out
// through LEventController. Player6Count, IsPlayerGet6, IsPlayerBite and IsPlayerPawnInWinBox are
// shared by these steps and decide whether the same seat plays again, so the moment they are reset
// matters.
bool CountsSixes(GameMode mode) {
  return mode == GameMode::CLASSIC || mode == GameMode::CLASSICFIXTIME;
}

}  // namespace

// Serves the debug line of BeginPawnChoice, not a message to the channel.
std::string LGameController::PawnsJson(const std::vector<board::Pawn*>& pawns) {
  engine::json::Json list = engine::json::Json::array();
  for (const board::Pawn* pawn : pawns) {
    list.push_back({{"UserId", pawn->UserId()}, {"ID", pawn->ID()}, {"Position", pawn->Position()}});
  }
  return engine::json::Dump(list);
}

// Bound weakly, so a match that is gone before the delay ends gets no turn.
void LGameController::ScheduleTurn(double delay) {
  Invoke(kGetPlayerTurn, delay, engine::BindWeak(this, &LGameController::GetPlayerTurn));
}

// --- start and turns -------------------------------------------------------------------------------------

void LGameController::GameStartAnimation() {
  engine::LogNotice("match: started with " + std::to_string(GetPlayers().size()) + " players");
  if (GameMessage* message = gameMessage.Get()) {
    message->HideGameWaitingToast();
  }
  if (PrivateRoomInfoDialogController* dialog = PrivateRoomInfoDialog.Get()) {
    dialog->SetActive(false);
  }
  if (SearchingPanelController* panel = SearchingPanel.Get(); panel != nullptr && IsOnlineGame()) {
    panel->OnGameStart({});
  }
  // With IsTokenSet already true, seats keep their state and pawns their places; the default setup
  // would wipe out such a position.
  if (!IsTokenSet) {
    for (LPlayerController* seat : GetPlayers()) {
      seat->SetState(PlayerState::ACTIVE);
      if (IsLocalGame()) {
        seat->SetActiveSkipTurnOption(false);
      }
    }
    SetPawnDefaultPosition();
  }
  if (IsLocalGame()) {
    PlaySound(AUDIO::GAME_START_BEEP);
    if (GameStartController* banner = GameStartPanel.Get()) {
      banner->SetActive(true);
    }
  }
  // Someone without a seat of their own gets no chat or even/odd options.
  if (IsOnlineGame() && GetMePlayer() != nullptr) {
    ShowSocialOptions();
    if (ButtonReady* button = BtnReady.Get()) {
      button->SetActive(false);
    }
    for (LPlayerController* seat : GetPlayers()) {
      seat->SetIsReady(false);
    }
  }
}

// Clears every seat and home panel rather than the last active one, so it needs no record of whose
// turn it was. It has to come before a new turn is shown, or it would clear that one too.
void LGameController::ResetActiveTurn() {
  for (LPlayerController* seat : GetPlayers()) {
    seat->HideTurn();
    ResetEnabledPawn(*seat);
  }
  for (board::HomePanel* home : GetAllHomePanel()) {
    home->SetBlink(false);
  }
  // A turn that ran out without a roll leaves no marker behind.
  SetYourTurn(false);
}

void LGameController::ResetEnabledPawn(LPlayerController& player) {
  Debug("::::ResetEnabledPawn:::::" + player.Name());
  for (const engine::Ref<board::Pawn>& pawn : player.Pawns) {
    // Only pawns on offer are reset; the others are left alone.
    if (board::Pawn* live = pawn.Get(); live != nullptr && live->IsEnable()) {
      live->Reset();
    }
  }
}

// Ends the run of sixes and withdraws all three reasons for an extra turn; GetPlayerTurn reads
// these four together.
void LGameController::ResetTurnProperties() {
  Player6Count = 0;
  IsPlayerGet6 = false;
  IsPlayerBite = false;
  IsPlayerPawnInWinBox = false;
}

void LGameController::SetPlayerTurn(const LTurnModel& data) {
  SetMenuButton(true);
  if (SearchingPanelController* panel = SearchingPanel.Get(); panel != nullptr && panel->IsActive) {
    panel->SetActive(false);
  }
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  // Online, data without SetTimer only corrects the number on the dice. It returns before
  // ResetActiveTurn, which would otherwise end the turn now being shown.
  if (IsOnlineGame() && !data.SetTimer) {
    if (seat != nullptr && seat->diceController.Get() != nullptr) {
      Debug("::::::Update Dice Number::::" + seat->Name() +
            ":::DiceNumber::" + std::to_string(data.DiceNumber));
      seat->diceController.Get()->SetDiceNumber(data.DiceNumber);
    }
    return;
  }
  ResetActiveTurn();
  // Runs before the null check on seat, so the other dice are reset even when the user of the turn
  // has no seat.
  for (LPlayerController* other : GetActivePlayers()) {
    if (other != seat && other->diceController.Get() != nullptr) {
      other->diceController.Get()->Reset(true);
    }
  }
  if (seat == nullptr) {
    return;
  }
  if (board::HomePanel* home = GetHomePanel(seat->HomePosition())) {
    home->SetBlink(true);
  }
  Report({PlayStep::Kind::Turn, seat->UserId()});
  // A local turn has no time limits to pass on, and the roll goes straight to OnPlayerDiceRolled.
  if (IsLocalGame()) {
    PlaySound(AUDIO::TURN);
    seat->SetTurn(data.DiceNumber, engine::BindWeak(this, &LGameController::OnPlayerDiceRolled));
    return;
  }
  if (seat->IsMine()) {
    ApplicationManager::Vibrate();
    PlaySound(AUDIO::TURN);
    SetYourTurn(true);
    if (tableInfo.gameMode == GameMode::TOURNAMENT && data.IsExtra) {
      seat->SetExtraRollEffect(true);
    }
  } else {
    // Another player's turn ends the own run of sixes. The own branch keeps the count, so sixes in
    // successive own turns add up.
    ResetTurnProperties();
  }
  const int dice = data.DiceNumber;
  // The roll is handled on this side first and then reported with the number that came with the
  // turn.
  seat->SetTurn(
      dice, static_cast<float>(data.TableActionTime), static_cast<float>(data.ActionTime), [] {},
      [self = engine::Ref<LGameController>(this), dice](DiceRollData roll) {
        if (LGameController* alive = self.Get()) {
          alive->OnPlayerDiceRolled(roll);
        }
        if (LEventController* channel = LEventController::Instance.Get()) {
          channel->OnDiceRoll(dice);
        }
      },
      true);
  // The server rolls for a player who chose auto roll.
  if (DiceController* own = seat->diceController.Get(); own != nullptr && IsOn(toggleAutoDiceRoll)) {
    own->SetIsInteractable(false);
  }
}

void LGameController::PlayRoll(LPlayerController& seat, int DiceNumber, std::function<void(int)> OnRolled) {
  // One roll plays at a time. The routine handle belongs to the dice that started it, so both are
  // remembered together, and the old roll is stopped even if the new seat has no dice.
  if (DiceController* previous = rollingDice_.Get()) {
    previous->StopRoutine(diceRoll_);
  }
  DiceController* dice = seat.diceController.Get();
  if (dice == nullptr) {
    return;
  }
  rollingDice_ = engine::Ref<DiceController>(dice);
  diceRoll_ = dice->Roll(DiceNumber, std::move(OnRolled));
}

void LGameController::OnPlayerDiceRolled(const DiceRollData& data) {
  Debug("OnPlayerDiceRolled:::UserId:::" + engine::json::AsString(data.UserId) +
        ":DiceNumber::" + std::to_string(data.DiceNumber));
  SetYourTurn(false);
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    return;
  }
  Report({PlayStep::Kind::Roll, seat->UserId(), data.DiceNumber});
  if (IsOnlineGame()) {
    // For another seat the roll is only shown; no pawns are offered and no sixes are counted.
    if (!seat->IsMine()) {
      PlayRoll(*seat, data.DiceNumber, {});
      return;
    }
    OnOwnRollShown(data.DiceNumber);
    return;
  }
  // A local game counts sixes in every mode, while OnOwnRollShown counts them only where
  // CountsSixes agrees.
  if (data.DiceNumber == 6) {
    ++Player6Count;
  } else {
    ResetTurnProperties();
  }
  // Were the limit 3, three sixes in a row would count 1, 2, 3 and the third would bring no pawn
  // choice. The count is left standing on purpose here: GetPlayerTurn needs it to refuse the extra
  // turn, and resets it afterwards.
  if (Player6Count >= Player6MaxLimit) {
    ScheduleTurn(kNoMoveDelay);
    return;
  }
  if (seat->IsBot()) {
    PlayAIMove(*seat, data.DiceNumber);
  } else {
    FindMoveablePawn(*seat, data.DiceNumber);
  }
}

// The own seat's roll, online: the rule of sixes, then the pawn choice.
void LGameController::OnOwnRollShown(int DiceNumber) {
  LPlayerController* seat = GetMePlayer();
  if (seat == nullptr) {
    return;
  }
  // Once the roll is known, the even/odd choice is closed and cleared.
  SetActiveEvenOddPabel(false);
  if (DiceNumber != 6) {
    ResetTurnProperties();
  } else if (CountsSixes(tableInfo.gameMode)) {
    // In other modes a six leaves the count as it was, so it can't reach the limit through this
    // method.
    ++Player6Count;
  }
  if (Player6Count >= Player6MaxLimit) {
    // Reset at once, unlike in the local branch, where GetPlayerTurn still has to read the count.
    ResetTurnProperties();
    return;
  }
  FindMoveablePawn(*seat, DiceNumber);
}

void LGameController::OnDiceRollResponse(const DiceRollData& data) {
  SetYourTurn(false);
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    return;
  }
  const bool mine = seat->IsMine();
  // The own pawn choice waits for the roll's callback, so pawns light up after the dice has shown
  // its number. For other seats the callback does nothing.
  PlayRoll(*seat, data.DiceNumber, [self = engine::Ref<LGameController>(this), mine](int value) {
    if (LGameController* alive = self.Get(); alive != nullptr && mine) {
      alive->OnOwnRollShown(value);
    }
  });
}

std::vector<board::Pawn*> LGameController::MovablePawns(const LPlayerController& player, int DiceNumber) {
  std::vector<board::Pawn*> movable;
  // The rule works on views, so its answer is matched back to live pawns by ID. The explicit
  // ::ludo:: is needed because the member function of the same name would hide the free one.
  for (const PawnView& view : ::ludo::FindMoveablePawn(ViewsOf(player), DiceNumber)) {
    for (const engine::Ref<board::Pawn>& pawn : player.Pawns) {
      if (board::Pawn* live = pawn.Get(); live != nullptr && live->ID() == view.ID) {
        movable.push_back(live);
      }
    }
  }
  return movable;
}

// The common start of a human's and a bot's choice. An empty result means there is nothing left to
// do for the caller: in a local game the next turn is already scheduled.
std::vector<board::Pawn*> LGameController::BeginPawnChoice(const LPlayerController& player, int DiceNumber) {
  std::vector<board::Pawn*> movable = MovablePawns(player, DiceNumber);
  IsPlayerGet6 = DiceNumber == 6;
  // A bite from the move before must not earn an extra turn after this roll; IsPlayerGet6 is
  // likewise set anew from the number.
  IsPlayerBite = false;
  Debug("FindMoveablePawn Data \n" + PawnsJson(movable));
  // A six without a move earns no extra turn; online the server moves on by itself.
  if (movable.empty() && IsLocalGame()) {
    IsPlayerGet6 = false;
    ScheduleTurn(kNoMoveDelay);
  }
  return movable;
}

void LGameController::FindMoveablePawn(LPlayerController& player, int DiceNumber) {
  const std::vector<board::Pawn*> movable = BeginPawnChoice(player, DiceNumber);
  if (movable.empty()) {
    return;
  }
  // Makes one pawn tappable. The number is captured with it, so the tap uses the roll the pawn was
  // offered for.
  const auto offer = [this, DiceNumber](board::Pawn& pawn, double settle) {
    if (pawn.Position() != -1) {
      pawn.SetDefaultScale(1, static_cast<float>(settle));
    }
    pawn.SetAsEnable([self = engine::Ref<LGameController>(this), DiceNumber](board::Pawn& tapped) {
      if (LGameController* alive = self.Get()) {
        alive->OnPawnClick(tapped, DiceNumber);
      }
    });
  };
  // With a single move a local game plays it without a tap. Online, TURBO and TOURNAMENT still
  // offer the pawns, and other modes offer the first pawn only at position -1; in the remaining
  // case nothing is offered from here.
  if (::ludo::IsSingleMove(ViewsOf(movable))) {
    board::Pawn& first = *movable.front();
    if (IsLocalGame()) {
      if (first.Position() != -1) {
        first.SetDefaultScale(1, 0.1f);
      }
      OnPawnClick(first, DiceNumber);
    } else if (tableInfo.gameMode == GameMode::TURBO || tableInfo.gameMode == GameMode::TOURNAMENT) {
      for (board::Pawn* pawn : movable) {
        offer(*pawn, 0);
      }
    } else if (first.Position() == -1) {
      offer(first, 0);
    }
    return;
  }
  for (board::Pawn* pawn : movable) {
    offer(*pawn, 0);
  }
}

// The common end of each choice: a tap, the single local move and the bot's pick all come through
// here.
void LGameController::OnPawnClick(board::Pawn& pawn, int DiceNumber) {
  Debug("OnPawnClick UserId::" + pawn.UserId() + "::PawnID::" + std::to_string(pawn.ID()) +
        ":::CurrentPosition::" + std::to_string(pawn.Position()) +
        ":::DiceNumber::" + std::to_string(DiceNumber));
  LPlayerController* seat = GetPlayer(pawn.UserId());
  if (seat == nullptr) {
    return;
  }
  // All pawns of the seat are reset before the move, so a second tap can't start another one with
  // the same number.
  ResetEnabledPawn(*seat);
  if (IsLocalGame()) {
    // The local move is packed as PawnClickData with the pawn's ID as Index, and applied directly
    // instead of being sent.
    PawnClickData move;
    move.UserId = seat->UserId();
    move.Index = pawn.ID();
    move.DiceNumber = DiceNumber;
    SetMovePawnData(move);
  } else if (LEventController* channel = LEventController::Instance.Get()) {
    channel->OnPawnClick(pawn.ID(), DiceNumber);
  }
}

void LGameController::PlayAIMove(LPlayerController& player, int DiceNumber) {
  const std::vector<board::Pawn*> movable = BeginPawnChoice(player, DiceNumber);
  if (movable.empty()) {
    return;
  }
  std::vector<board::Pawn*> opponents;
  for (const engine::Ref<board::Pawn>& pawn : GameActivePawns) {
    // An opponent is any live pawn with another user id, so all other seats are weighed together.
    if (board::Pawn* live = pawn.Get(); live != nullptr && live->UserId() != player.UserId()) {
      opponents.push_back(live);
    }
  }
  // Kept in a named variable because choice points into it; as a temporary it would be gone before
  // the lookup below.
  const std::vector<PawnView> choices = ViewsOf(movable);
  const PawnView* choice =
      ::ludo::ChooseAIPawn(choices, DiceNumber, CellIds(GetPath(player.HomePosition())), ViewsOf(opponents));
  if (choice == nullptr) {
    return;
  }
  // The views are taken to stand in the order of movable, so the pointer's distance from the start
  // is the pawn's index: a choice two places in gives movable[2].
  board::Pawn* chosen = movable[static_cast<std::size_t>(choice - choices.data())];
  if (chosen->Position() != -1) {
    chosen->SetDefaultScale(1, 0.1f);
  }
  OnPawnClick(*chosen, DiceNumber);
}

void LGameController::SetPlayerDiceTimer(const PawnSelectenTimeDataModel& data) {
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    return;
  }
  Debug("::::::SetPlayerDiceTimer::::" + engine::json::Write(data));
  if (board::HomePanel* home = GetHomePanel(seat->HomePosition())) {
    home->SetBlink(true);
  }
  const engine::Ref<LPlayerController> owner(seat);
  seat->SetDiceTimer(data.DiceNumber, data.IsJoiner, static_cast<float>(data.TableActionTime),
                     static_cast<float>(data.ActionTime), [self = engine::Ref<LGameController>(this), owner] {
                       LGameController* alive = self.Get();
                       LPlayerController* timedOut = owner.Get();
                       // Running out of time only withdraws the pawns on offer; no move is made or
                       // sent here.
                       if (alive != nullptr && timedOut != nullptr) {
                         alive->Debug("::::::Pawn Selection Time Out");
                         alive->ResetEnabledPawn(*timedOut);
                       }
                     });
  if (seat->IsMine()) {
    SetActiveEvenOddPabel(false);
  }
  // Only data with IsJoiner set offers the pawns from here. Otherwise the own roll does it through
  // OnOwnRollShown, and this call just runs the timer.
  if (data.IsJoiner && seat->IsMine()) {
    Debug("::::SetPlayerDiceTimer::FindMoveablePawn::::" + seat->Name());
    FindMoveablePawn(*seat, data.DiceNumber);
  }
}

void LGameController::SetTurnSkip(const TurnSkipDataModel& data) {
  if (LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId))) {
    // Capped at the toggles there are: 5 skips with 3 toggles mark 0, 1 and 2. Zero or less marks
    // nothing, and marks already set are not cleared.
    const int marks = std::min(data.TurnSkiped, static_cast<int>(seat->SkipTurnToggles.size()));
    for (int index = 0; index < marks; ++index) {
      seat->SetSkipTurn(index);
    }
  }
}

std::vector<LTurnModel> LGameController::GetDefaultTurnList() {
  // Fills turnPlayerList in seat order and returns a copy of it. It appends, so it belongs to an
  // empty list; ManageTurnList calls it only when there is no last turn.
  for (const LPlayerController* seat : GetPlayers()) {
    LTurnModel turn;
    turn.UserId = seat->UserId();
    turn.Pos = seat->Position();
    turnPlayerList.push_back(turn);
  }
  return turnPlayerList;
}

// Rotates the order: with A, B, C and A just finished, the list becomes B, C, A and B is next. If
// B has IsWin set, it is passed over and C follows. When everyone has won, the result is an empty
// LTurnModel.
LTurnModel LGameController::ManageTurnList(const std::optional<LTurnModel>& lastTurn) {
  if (!lastTurn) {
    const std::vector<LTurnModel> order = GetDefaultTurnList();
    return order.empty() ? LTurnModel{} : order.front();
  }
  const auto finished = std::find_if(turnPlayerList.begin(), turnPlayerList.end(),
                                     [&](const LTurnModel& turn) { return turn.UserId == lastTurn->UserId; });
  if (finished != turnPlayerList.end()) {
    turnPlayerList.erase(finished);
  }
  // The model handed in replaces the listed one, so whatever changed on it during the turn enters
  // the list now.
  turnPlayerList.push_back(*lastTurn);
  const auto next = std::find_if(turnPlayerList.begin(), turnPlayerList.end(),
                                 [](const LTurnModel& turn) { return !turn.IsWin; });
  return next != turnPlayerList.end() ? *next : LTurnModel{};
}

void LGameController::GetPlayerTurn() {
  Debug("::::GetPlayerTurn::::");
  const std::vector<LPlayerController*> active = GetActivePlayers();
  for (LPlayerController* seat : active) {
    seat->HideTurn();
  }
  // With no one or one player left there is nobody to play against.
  if (active.size() <= 1) {
    std::vector<LWinningDataModel> results;
    for (const LPlayerController* seat : GetPlayers()) {
      LWinningDataModel result;
      result.UserId = seat->UserId();
      result.Name = seat->Name();
      result.PicUrl = seat->ProfilePicUrl();
      result.Pos = seat->Position();
      // A seat without a rank shares the last place: at a table for 4, ranks 2, 0, 1 become 2, 4,
      // 1 and are sorted to 1, 2, 4. The stable sort keeps seat order among equals.
      result.Rank = seat->Rank() > 0 ? seat->Rank() : tableInfo.MaxPlayer;
      result.WinAmt = 0;
      results.push_back(result);
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const LWinningDataModel& a, const LWinningDataModel& b) { return a.Rank < b.Rank; });
    SetWinner(results);
    return;
  }
  const bool extra = IsPlayerGet6 || IsPlayerBite || IsPlayerPawnInWinBox;
  // The same seat goes on only with a reason for it, no win yet and a run of sixes below the
  // limit. The two flags cleared here are used up by this turn; IsPlayerGet6 is set again by the
  // next roll.
  if (CurrentTurn && extra && !CurrentTurn->IsWin && Player6Count < Player6MaxLimit) {
    IsPlayerPawnInWinBox = false;
    IsPlayerBite = false;
  } else {
    // On the first call CurrentTurn is empty, which makes ManageTurnList build the order and
    // return its first entry.
    CurrentTurn = ManageTurnList(CurrentTurn);
    ResetTurnProperties();
  }
  // CurrentTurn holds a value on both branches above, so it can be read without another check.
  const std::string userId = engine::json::AsString(CurrentTurn->UserId);
  if (GetPlayer(userId) == nullptr) {
    engine::LogError("LGameController::GetPlayerTurn: nobody to give the turn to");
    return;
  }
  // The number is settled before the player rolls, from the user and the present pawns, and
  // travels with the turn to the dice.
  CurrentTurn->DiceNumber = DiceGenerator.GetDiceValue(userId, ViewsOf(*GetPlayer(userId)));
  SetPlayerTurn(*CurrentTurn);
}

void LGameController::SetWinner(const std::vector<LWinningDataModel>& WinningDataList) {
  ResetActiveTurn();
  PlaySound(AUDIO::WIN_PLAYER);
  for (const LWinningDataModel& result : WinningDataList) {
    // Only seats still without a rank are reported, so one that already has its place is not
    // reported twice.
    if (LPlayerController* seat = GetPlayer(engine::json::AsString(result.UserId));
        seat != nullptr && seat->Rank() == 0) {
      Report({PlayStep::Kind::Rank, seat->UserId(), result.Rank});
    }
  }
  engine::LogNotice("match: ended");
  // Comes after the ranks, so a receiver of these steps knows all places when the end arrives.
  Report({PlayStep::Kind::End, {}});
  if (GameWinDialogController* dialog = GameWinDialog.Get()) {
    dialog->InitDialog(WinningDataList, engine::BindWeak(this, &LGameController::LeavePlayerResponse),
                       static_cast<int>(tableInfo.gameMode), tableInfo.MaxPlayer,
                       engine::json::AsString(tableInfo.RoomId), IsLocalGame());
  }
}

void LGameController::SetYourTurn(bool shown) {
  if (YourTurnItem* marker = YourTurn.Get()) {
    marker->SetActive(shown);
  }
}

}  // namespace ludo
