// SPDX-License-Identifier: MIT
#include "lobby/JoinPrivateTableDialogController.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/FormRows.h"
#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/json/Ascii.h"
#include "engine/json/Record.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "lobby/PrivateTable.h"
#include "net/RpcController.h"

namespace ludo {

using engine::json::AsString;

// Collects a table code from on-screen keys, asks the server about it and, once the player agrees,
// enters the table as a joiner. RoomCode is the typed text; ShowCode copies it to the field after
// a change, and Join reads it back from there. Control runs from Join through the reply and the
// confirmation to JoinTable, with askedCode_ carrying the code, so keys pressed meanwhile do not
// change which table is entered. InitDialog comes first, as JoinTable completes the tableInfo it
// starts.
void JoinPrivateTableDialogController::InitDialog() {
  dialogs::HideDataLoader();
  tableInfo = TableInfoModel{};
  tableInfo.pinColor = PinColor::red;
  tableInfo.gameType = GameType::PRIVATE;
  tableInfo.gameMode = GameMode::CLASSIC;
  Owner().SetActive(true);
}

void JoinPrivateTableDialogController::HideDialog() {
  Owner().SetActive(false);
}

void JoinPrivateTableDialogController::OnEnable() {
  for (char digit = '1'; digit <= '9'; ++digit) {
    // Each listener keeps its own copy of the digit; '7' - '0' is 7, so key 7 sits at Btn_[7].
    Listen(Btn_[static_cast<std::size_t>(digit - '0')], [this, digit] {
      PlayButtonClick();
      ManageKeypad(std::string(1, digit));
    });
  }
  Listen(Btn_Clear, &JoinPrivateTableDialogController::Clear);
  Listen(Btn_[0], [this] {
    PlayButtonClick();
    ManageKeypad("0");
  });
  Listen(Btn_Bck, &JoinPrivateTableDialogController::Back);
  Listen(BtnJoin, &JoinPrivateTableDialogController::Join);
}

// Empties the typed code for the next opening. askedCode_ is left alone, since a confirmation may
// still be waiting for its answer.
void JoinPrivateTableDialogController::OnDialogDisabled() {
  RoomCode.clear();
  ShowCode();
}

// Takes one digit and refuses all else. At 9 characters a digit is still added, making 10; the
// next one is dropped.
void JoinPrivateTableDialogController::ManageKeypad(std::string_view num) {
  if (num.size() != 1 || num[0] < '0' || num[0] > '9' || RoomCode.size() >= kCodeLength) {
    return;
  }
  RoomCode += num;
  ShowCode();
}

void JoinPrivateTableDialogController::ShowCode() {
  if (engine::ui::InputField* field = InputFieldPrivateTableCode.Get()) {
    field->SetText(RoomCode);
  }
}

void JoinPrivateTableDialogController::Clear() {
  PlayButtonClick();
  RoomCode.clear();
  ShowCode();
}

void JoinPrivateTableDialogController::Back() {
  PlayButtonClick();
  // pop_back on an empty string is undefined, so with no code the key only clicks.
  if (!RoomCode.empty()) {
    RoomCode.pop_back();
    ShowCode();
  }
}

// Only asks about the table; the join itself waits for the reply and then for "Yes". Without a
// code or an RpcController nothing is sent and askedCode_ keeps its value.
void JoinPrivateTableDialogController::Join() {
  const engine::ui::InputField* field = InputFieldPrivateTableCode.Get();
  // A missing field reads as an empty code and ends in the toast too.
  const std::string code(engine::json::TrimBlanks(field != nullptr ? field->GetText() : ""));
  if (code.empty()) {
    dialogs::ShowToast(kEnterRoomCode);
    return;
  }
  PlayButtonClick();
  RpcController* rpc = RpcController::Instance.Get();
  if (rpc == nullptr) {
    return;
  }
  // The table asked about is the one entered: the join names its room by the same trimmed code.
  askedCode_ = code;
  rpc->GetPrivateGameInfo(
      code, engine::BindWeak(this, &JoinPrivateTableDialogController::OnResponseGetPrivateGameInfo));
}

void JoinPrivateTableDialogController::OnResponseGetPrivateGameInfo(const PvtTblInfoModel& info) {
  ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
  if (dialogs == nullptr) {
    return;
  }
  // The reply is only shown for the player to check; none of its values goes into tableInfo.
  const std::string message = "Do you want to join game?\nRoom Name: " + AsString(info.TblId) +
                              "\nGame Mode: " + AsString(info.GameMode) +
                              "\nMax Player: " + AsString(info.Players) +
                              "\nBet Amount: " + AsString(info.BetAmount);
  dialogs->ShowConfirmationDialog(
      kGameInfoTitle, message, "Yes", "No",
      engine::BindWeak(this, &JoinPrivateTableDialogController::JoinTable), [] {
        // Looked up again at the press, since the manager found above may be gone by then.
        if (ApplicationDialogManager* shown = ApplicationDialogManager::Instance.Get()) {
          shown->HideConfirmationDialog();
        }
      });
}

void JoinPrivateTableDialogController::JoinTable() {
  dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
  // A joiner names the table by its code alone, so both ids are emptied whatever tableInfo held.
  tableInfo.LobbyId = std::nullopt;
  tableInfo.RoomId = std::nullopt;
  tableInfo.IsJoinRoom = true;
  EnterPrivateTable(tableInfo, askedCode_);
}

JoinPrivateTableDialogController& BuildJoinPrivateTableDialog(ui::Column& page) {
  // The component sits on the page's own object, so InitDialog and HideDialog show and hide the
  // whole page.
  auto& keypad = page.Rect().Owner().AddComponent<JoinPrivateTableDialogController>();
  ui::InputRow code = ui::AddInputRow(
      page, {.name = "Code",
             .fieldName = "InputFieldPrivateTableCode",
             .placeholder = "Enter room code",
             .contentType = engine::ui::InputField::ContentType::IntegerNumber,
             .characterLimit = static_cast<int>(JoinPrivateTableDialogController::kCodeLength)});
  keypad.InputFieldPrivateTableCode = code.field;
  // The keys type; a field that took the keyboard would type past them.
  if (engine::ui::InputField* field = code.field.Get()) {
    field->SetInteractable(false);
  }

  // Three keys to a row: the order in which they are added below puts 1 to 9 in three rows and
  // Clear, 0 and the arrow in the fourth.
  ui::Grid keys = page.AddGrid("Keypad", ui::kTheme.keypadKey, 3, ui::kTheme.keypadSpacing);
  const auto key = [&keys](std::string name, std::string_view caption) {
    engine::Ref<engine::ui::Button> button = keys.AddButton(std::move(name), caption, ui::kTheme.keypadKey);
    if (auto* face =
            button.Get() != nullptr ? button.Get()->Owner().GetComponent<engine::ui::Image>() : nullptr) {
      face->sprite = NamedSprite(ui::kTheme.keypadKeySprite);
      // White leaves the sprite's own colours unchanged.
      face->color = engine::Color::White();
    }
    return button;
  };
  for (char digit = '1'; digit <= '9'; ++digit) {
    // digit is a character, so it is appended as it is: '7' gives "Btn_7" with the caption "7".
    keypad.Btn_[static_cast<std::size_t>(digit - '0')] =
        key(std::string("Btn_") + digit, std::string_view(&digit, 1));
  }
  keypad.Btn_Clear = key("Btn_Clear", "Clear");
  keypad.Btn_[0] = key("Btn_0", "0");
  keypad.Btn_Bck = key("Btn_Bck", "");
  if (engine::ui::Button* back = keypad.Btn_Bck.Get()) {
    // The arrow in the key's middle; the key takes the tap.
    AddImage(*back->Owner().GetComponent<engine::ui::RectTransform>(), "Icon", ui::kTheme.keypadBackSprite,
             {}, ui::kTheme.keypadBackIcon)
        .raycastTarget = false;
  }
  keypad.BtnJoin = page.AddButton("BtnJoin", "Join");
  return keypad;
}

}  // namespace ludo
