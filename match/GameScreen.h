// SPDX-License-Identifier: MIT
// The "_Game" screen built in code: a portrait canvas with the match header, the board in the middle, the
// four corner anchors around it (corner 0 bottom left, then clockwise) and the tournament's solo anchor,
// five seats (the solo seat shares corner 0's pawns: only one of the two plays), and the screen object
// carrying the event channel and the match controller, which wake once everything is wired.
//
//   GameCanvas            Canvas, CanvasScaler (1080 x 1920)
//     Background
//     GameModePanel       TxtGameMode, TxtWinAmt
//     Board               (BoardBuilder.h)
//     Corner0..Corner4    LPlayerPositionController with its anchors
//     Player0..Player4    the seats (SeatBuilder.h)
//     TxtHandId, TxtAppVersion
//     ...                 the Timer and tournament widgets (match/modes/ModePanels.h)
//     BtnMenu, BtnRemovePlayer   the corner buttons, hidden until the match shows them
//     GameMenu, GameSettingsDialog, RemovePlayerDialog, HelpDialog, BrowserPanel   (match/menu/)
//     MoveLeftPanel, NumberPanelNormal, NumberPanelFull   TURBO's (match/turbo/TurboPanels.h)
//     ButtonReady, SearchingPanel, PrivateRoomInfoDialog   the wait before the start (match/wait/)
//     YourTurn            the own turn's marker
//     GameMessage         the toast and the waiting message
//     GameStartPanel      the local start's countdown banner
//     GameWinDialog       the result dialog (match/result/)
//     SyncLoader
//   GameController        LEventController, LGameController
#pragma once

#include <string>

#include "engine/scene/App.h"

namespace ludo {

struct GameScreen {
  // `inviteDownloadURL`: the download address in the private room's and the settings' invitations.
  static engine::App::ScreenBuilder Builder(std::string inviteDownloadURL = {});
};

}  // namespace ludo
