// SPDX-License-Identifier: MIT
// The Join tab of the private dialog: a keypad that types a table's code of at most ten digits into
// InputFieldPrivateTableCode (which shows it; the player types with the keys only).
//
// InitDialog hides the data loader, starts a fresh join table (PRIVATE, CLASSIC, red) and activates the
// keypad at once; HideDialog deactivates it. Deactivating it empties RoomCode and the field.
//
// Keys (wired while active, in the order 1 to 9, clear, 0, back, join; each clicks first, but for a join
// without a code):
//   Btn_0 .. Btn_9  ManageKeypad: the digit is appended while RoomCode has fewer than 10 characters
//   Btn_Clear       RoomCode empty
//   Btn_Bck         the last digit removed
//   BtnJoin         an empty code toasts "Please enter room code!"; otherwise "getpvttable" asks about
//                   the code (trimmed of white space), and its reply opens the confirmation "Game Info"
//                   with the reply's texts as they come. "Yes" shows the loader "Connecting", stores the
//                   table as a joiner's (LobbyName "PRIVATE", RoomName the code asked about, IsJoinRoom,
//                   LobbyId and RoomId null, MaxPlayer and BetAmount as a new table has them) and asks for
//                   "_Game"; "No" closes the question. No coins are checked here: the server does.
// A reply with Status false toasts the server's message (the reply dispatcher) and keeps the code.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/models/GameModels.h"
#include "core/models/TableInfoModel.h"
#include "core/ui/DialogController.h"
#include "core/ui/Layout.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace ludo {

class JoinPrivateTableDialogController final : public ui::DialogController<JoinPrivateTableDialogController> {
 public:
  static constexpr std::size_t kCodeLength = 10;
  static constexpr std::string_view kGameInfoTitle = "Game Info";
  static constexpr std::string_view kEnterRoomCode = "Please enter room code!";

  engine::Ref<engine::ui::InputField> InputFieldPrivateTableCode;
  // Btn_0 .. Btn_9, by digit.
  std::array<engine::Ref<engine::ui::Button>, 10> Btn_;
  engine::Ref<engine::ui::Button> Btn_Clear;
  engine::Ref<engine::ui::Button> Btn_Bck;
  engine::Ref<engine::ui::Button> BtnJoin;

  TableInfoModel tableInfo;
  std::string RoomCode;

  void InitDialog();
  void HideDialog();
  // A digit key: one of "0" .. "9" appended while the code is short of ten; any other text nothing.
  void ManageKeypad(std::string_view num);
  void OnResponseGetPrivateGameInfo(const PvtTblInfoModel& info);

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void ShowCode();
  void Clear();
  void Back();
  void Join();
  void JoinTable();

  // The code "getpvttable" was asked about: the one the join enters.
  std::string askedCode_;
};

// The keypad's widgets into `page` (its object gets the component): the row "Code" with the field
// "InputFieldPrivateTableCode", the grid "Keypad" with "Btn_1" .. "Btn_9", "Btn_Clear", "Btn_0" and
// "Btn_Bck" (an arrow, no caption), then "BtnJoin".
JoinPrivateTableDialogController& BuildJoinPrivateTableDialog(ui::Column& page);

}  // namespace ludo
