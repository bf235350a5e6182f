// SPDX-License-Identifier: MIT
// dialog_window DIALOG FILE: opens "_Lobby" in a real window with the shared dialogs over it, opens one
// dialog with sample texts, runs 90 frames at 60 a second (the open animations end) and saves the last
// frame as a PNG. DIALOG is one of: info, confirmation, exit, update, loader, autoupdate, passandplay,
// typing (pass and play with a name being typed in its first field), vscomputer, browser (the web page
// panel), stakes (the online stake dialog with the stand-in's classic stakes as rows), waitpanel (the
// matchmaking panel of a two-player table: the own slot filled, the other spinning, the room's countdown
// running), privateroom (the private room's dialog and, below it, the ready button), wallet, withdraw
// (an amount with its figures), convert (likewise), upiadd, bankadd (the money dialogs with a sample
// balance), shop (three plans), depositstatus (a successful payment), lobby (no dialog).
//
// Beside the picture, FILE.marks lists where things of the open dialog (of the lobby, without one) stand,
// one a line (Marks.h): "caption" for each button and each toggle with a caption, "toggle GROUP on|off" for
// each toggle (GROUP: the row it is in), "frame" for the dialog's panel and each input field's box, "caret"
// for the caret of the field being typed in, "row active|normal" for each stake row shown, and for the wait
// panel and the private room "ink NAME" for each text, button and picture that must show something. Status
// 1 when the settings cannot be read, no window opens or a file cannot be written; 2 for a wrong call.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/BankAccAddController.h"
#include "account/ConvertAmountDialogController.h"
#include "account/DepositStatusDialogController.h"
#include "account/ShopDialogController.h"
#include "account/UpiAddController.h"
#include "account/WalletDialogController.h"
#include "account/WithdrawAmountDialogController.h"
#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/Settings.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/BrowserController.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "lobby/PlaceholderLobby.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"
#include "match/wait/SearchingPlayer.h"
#include "tests/window/Marks.h"

namespace {

using ludo::ApplicationDialogManager;

constexpr long kFrames = 90;
constexpr long kFramesAfterTyping = 3;

ApplicationDialogManager& Dialogs() {
  return *ApplicationDialogManager::Instance.Get();
}

engine::ui::RectTransform& LobbyCanvas(engine::App& app) {
  return *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
              ->GetComponent<engine::ui::RectTransform>();
}

// What the marks file lists, by the widgets' paths under the lobby's canvas.
std::vector<std::string>& Inked() {
  static std::vector<std::string> paths;
  return paths;
}

void OpenWaitPanel(engine::App& app) {
  ludo::TableInfoModel table;
  table.gameType = ludo::GameType::ONLINE;
  table.MaxPlayer = 2;
  table.BetAmount = 10;
  ludo::SearchingPanelController& panel = ludo::BuildSearchingPanel(LobbyCanvas(app));
  panel.InitDialog(table);
  panel.OnJoinPlayer(0, "1", "Demo Player");
  panel.SetRoomTimer(75);
  const std::string two = "SearchingPanel/TwoPlayerPanel/";
  Inked() = {"SearchingPanel/TxtGameConfig", two + "TxtTimer",           two + "Slots/Slot0/Window",
             two + "Slots/Slot0/TxtName",    two + "Slots/Slot1/Window", two + "Slots/Slot1/TxtName",
             "SearchingPanel/ToggleSound"};
}

void OpenPrivateRoom(engine::App& app) {
  ludo::PrivateRoomInfoDialogController& dialog = ludo::BuildPrivateRoomInfoDialog(LobbyCanvas(app));
  // On the dialog's own root, which no layout group places.
  ludo::ButtonReady& ready =
      ludo::BuildButtonReady(*dialog.Owner().GetComponent<engine::ui::RectTransform>(), {0, -700});
  dialog.InitDialog({"PV4821", 30, "2", "CLASSIC"}, nullptr);
  ready.SetActive(true);
  const std::string panel = "PrivateRoomInfoDialog/MainPanel/";
  Inked() = {panel + "TxtTitle",
             panel + "TxtRoomCode",
             panel + "TxtGameMode",
             panel + "TxtTimer",
             panel + "Buttons/BtnBackToLobby",
             panel + "Buttons/BtnShare",
             "PrivateRoomInfoDialog/BtnReady"};
}

bool MarkInked(std::ofstream& out, engine::App& app) {
  for (const std::string& path : Inked()) {
    const engine::Object* widget = app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas/" + path);
    if (widget == nullptr) {
      std::fprintf(stderr, "no %s\n", path.c_str());
      return false;
    }
    ludo::window::Mark(out, "ink " + path, *widget);
  }
  return true;
}

// The money dialogs' sample balance: both payout methods shown in their states, a withdrawal lock of an
// hour and a half.
ludo::UserCoinBalanceResModel SampleBalance() {
  ludo::UserCoinBalanceResModel balance;
  balance.Coins = 500;
  balance.DepositeCoin = 300;
  balance.WinCoin = 150;
  balance.BonusCoin = 50;
  balance.MinWithdraw = 100;
  balance.MaxWithdraw = 10000;
  balance.WithdrawChargeUpi = 2;
  balance.WithdrawChargeBank = 5;
  balance.IsBankFixed = true;
  balance.IsUpiAdded = true;
  balance.IsBankAccountAdded = true;
  balance.UpiAddStatus = ludo::AccountApprovalStatus::APPROVED;
  balance.BankAccAddStatus = ludo::AccountApprovalStatus::PENDING;
  balance.TdsFreeAmt = 100;
  balance.TdsPercent = 30;
  balance.CdMinAmt = 100;
  balance.CdCashBackPerc = 5;
  balance.CdNote = "Converted money cannot be withdrawn.";
  balance.CurrentTime = *engine::json::DateTime::Parse("2026-12-26T10:00:00");
  balance.WithdrawTime = *engine::json::DateTime::Parse("2026-12-26T11:30:00");
  balance.ConvertTime = balance.CurrentTime;
  return balance;
}

template <class Dialog>
Dialog& MoneyDialog(engine::App& app, const std::string& name) {
  return *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas/" + name)->GetComponent<Dialog>();
}

// Types `text` into the field as the player's Enter ends it.
void TypeInto(const engine::Ref<engine::ui::InputField>& field, std::string_view text) {
  field.Get()->SetText(text);
  field.Get()->onEndEdit.Raise(field.Get()->GetText());
}

ludo::PlaceholderLobby& Lobby(engine::App& app) {
  return *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
              ->GetComponent<ludo::PlaceholderLobby>();
}

// How a dialog opens, and the object whose widgets the marks list.
struct Opener {
  std::function<void(engine::App&)> open;
  std::string marked;
};

const std::string kLobbyCanvas = std::string(ludo::Constant::SCENE_LOBBY) + "Canvas";

const std::map<std::string, Opener>& Openers() {
  static const std::map<std::string, Opener> openers{
      {"lobby", {[](engine::App&) {}, kLobbyCanvas}},
      {"info",
       {[](engine::App&) {
          Dialogs().ShowInfoDialog("Maintenance", "The game is down for maintenance. Please come back soon.",
                                   "OK", nullptr);
        },
        "SharedDialogs/InfoDialog"}},
      {"confirmation",
       {[](engine::App&) {
          Dialogs().ShowConfirmationDialog("Leave table", "Your stake stays on the table. Leave anyway?",
                                           "Leave", "Stay", nullptr, nullptr);
        },
        "SharedDialogs/ConfirmationDialog"}},
      {"exit",
       {[](engine::App&) { Dialogs().ExitGameDialog.Get()->InitDialog(); }, "SharedDialogs/ExitGameDialog"}},
      {"update",
       {[](engine::App&) { Dialogs().ShowUpdateDialog(ludo::UpdateModel{}, nullptr); },
        "SharedDialogs/ApplicationUpdateDialog"}},
      {"loader", {[](engine::App&) { Dialogs().ShowLoader("Connecting"); }, "SharedDialogs/LoaderDialog"}},
      {"autoupdate",
       {[](engine::App& app) {
          auto& canvas = *app.Find(kLobbyCanvas)->GetComponent<engine::ui::RectTransform>();
          ludo::BuildDialogAutoUpdate(canvas, "").InitDialog(ludo::UpdateModel{});
        },
        kLobbyCanvas}},
      {"passandplay",
       {[](engine::App& app) { Lobby(app).PlayOfflineSettings.Get()->InitDialog(); },
        kLobbyCanvas + "/PlayOfflineSettingsDialog"}},
      {"typing",
       {[](engine::App& app) { Lobby(app).PlayOfflineSettings.Get()->InitDialog(); },
        kLobbyCanvas + "/PlayOfflineSettingsDialog"}},
      {"vscomputer",
       {[](engine::App& app) { Lobby(app).PlayVsComputerGameSettings.Get()->InitDialog(); },
        kLobbyCanvas + "/PlayVsComputerGameSettingsDialog"}},
      {"browser",
       {[](engine::App& app) {
          // The page itself would go to the system browser: here it goes nowhere.
          engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
          auto& canvas = *app.Find(kLobbyCanvas)->GetComponent<engine::ui::RectTransform>();
          ludo::BuildBrowserPanel(canvas).LoadPage("http://127.0.0.1:5081/rules", "Game Rules");
        },
        kLobbyCanvas}},
      {"stakes",
       {[](engine::App& app) {
          ludo::OnlineGameSettingsController& dialog = *Lobby(app).OnlineGameSettings.Get();
          dialog.InitDialog(ludo::PlayersCount::TWO, ludo::GameMode::CLASSIC);
          const auto bet = [](const char* id, double stake, double prize, const char* players) {
            ludo::OnlineGameBetResModel row;
            row.BetId = id;
            row.BetAmt = stake;
            row.WinAmt = prize;
            row.OnlinePlayer = players;
            return row;
          };
          dialog.OnResponseGetOnlineGameBetlist({bet("11", 25, 45, "11"), bet("12", 10, 18, "24"),
                                                 bet("13", 0, 2, "40"), bet("14", 10, 17.5, "0"),
                                                 bet("15", 500, 900, "2"), bet("16", 1000, 1800, "0")});
        },
        kLobbyCanvas + "/OnlineGameSettingsDialog"}},
      {"waitpanel", {OpenWaitPanel, ""}},
      {"privateroom", {OpenPrivateRoom, ""}},
      {"wallet",
       {[](engine::App& app) {
          Lobby(app).money.OpenWallet();
          MoneyDialog<ludo::WalletDialogController>(app, "WalletDialog").OnBalance(SampleBalance());
          const std::string panel = "WalletDialog/MainPanel/";
          Inked() = {panel + "Total/TxtTotalBalance",         panel + "Deposit/TxtDepositCoins",
                     panel + "Winnings/TxtWinCoin",           panel + "Withdraw/TxtTimer",
                     panel + "Convertible/TxtWinCoinConvert", panel + "Convert/TxtTimer"};
        },
        kLobbyCanvas + "/WalletDialog"}},
      {"withdraw",
       {[](engine::App& app) {
          auto& dialog = MoneyDialog<ludo::WithdrawAmountDialogController>(app, "WithdrawAmountDialog");
          dialog.InitDialog(nullptr);
          dialog.OnBalance(SampleBalance());
          TypeInto(dialog.InputFieldAmount, "110");
          const std::string page = "WithdrawAmountDialog/MainPanel/PageWithdraw/";
          Inked() = {page + "TxtInputFieldAmountTitle",  page + "Figures/Charges/TxtChargesAmt",
                     page + "Figures/Tds/TxtTdsAmt",     page + "Figures/Net/TxtWithdrawalAmt",
                     page + "Figures/Total/TxtTotalAmt", page + "Methods/BtnAddBankAccount"};
        },
        kLobbyCanvas + "/WithdrawAmountDialog"}},
      {"convert",
       {[](engine::App& app) {
          auto& dialog = MoneyDialog<ludo::ConvertAmountDialogController>(app, "ConvertAmountDialog");
          dialog.InitDialog(nullptr);
          dialog.OnBalance(SampleBalance());
          TypeInto(dialog.InputFieldAmount, "150");
          const std::string panel = "ConvertAmountDialog/MainPanel/";
          Inked() = {panel + "TxtInputFieldAmountTitleCD", panel + "Figures/Amt/TxtAmtCD",
                     panel + "Figures/ExtraCash/TxtExtraCashAmtCD", panel + "Figures/TotalAmt/TxtTotalAmtCD",
                     panel + "TxtNoticeCD"};
        },
        kLobbyCanvas + "/ConvertAmountDialog"}},
      {"upiadd",
       {[](engine::App& app) {
          auto& dialog = MoneyDialog<ludo::UpiAddController>(app, "UpiAddDialog");
          dialog.InitDialog(nullptr);
          TypeInto(dialog.InputFieldUpi, "asha@okbank");
        },
        kLobbyCanvas + "/UpiAddDialog"}},
      {"bankadd",
       {[](engine::App& app) {
          auto& dialog = MoneyDialog<ludo::BankAccAddController>(app, "BankAccAddDialog");
          dialog.InitDialog(nullptr);
          TypeInto(dialog.InputFieldAccountName, "Asha Demo");
          TypeInto(dialog.InputFieldIFSC, "SBIN0001234");
        },
        kLobbyCanvas + "/BankAccAddDialog"}},
      {"shop",
       {[](engine::App& app) {
          Lobby(app).money.OpenShop();
          auto& shop = MoneyDialog<ludo::ShopDialogController>(app, "ShopDialog");
          const auto plan = [](const char* id, const char* price) {
            ludo::PlanModel model;
            model.Id = id;
            model.Price = price;
            return model;
          };
          shop.OnResponseGetShopPlan({{plan("1", "50"), plan("2", "200"), plan("3", "500")}, true, true});
          TypeInto(shop.InputFieldAmt, "200");
          const std::string panel = "ShopDialog/MainPanel/";
          Inked() = {panel + "Plans/Content/Row0/TxtAmount", panel + "Plans/Content/Row1/TxtAmount",
                     panel + "Plans/Content/Row2/TxtAmount"};
        },
        kLobbyCanvas + "/ShopDialog"}},
      {"depositstatus",
       {[](engine::App& app) {
          auto& status = MoneyDialog<ludo::DepositStatusDialogController>(app, "DepositStatusDialog");
          status.InitDialog();
          ludo::LastPaymentInfo info;
          info.Status = "SUCCESS";
          info.TotalCoin = "200";
          info.Id = "P-1042";
          info.TxnDate = "2026-12-26 10:04";
          ludo::RpcResponseModel reply;
          reply.Status = true;
          status.OnReply(reply, info);
          const std::string panel = "DepositStatusDialog/MainPanel/";
          Inked() = {panel + "Pictures/ImgStatusSuccess",
                     panel + "TxtDepositStatusTitle",
                     panel + "TxtAmount",
                     panel + "TxtStatus",
                     panel + "TxtOrderId",
                     panel + "TxtTxnDate"};
        },
        kLobbyCanvas + "/DepositStatusDialog"}},
  };
  return openers;
}

using ludo::window::Mark;
using ludo::window::OnScreen;

bool HasCaption(const engine::Object& widget) {
  const engine::Object* caption = widget.Find("Caption");
  const auto* text = caption != nullptr ? caption->GetComponent<engine::ui::Text>() : nullptr;
  return text != nullptr && !text->text.empty();
}

void MarkWidgets(std::ofstream& out, const engine::Object& object) {
  if (!object.ActiveInHierarchy()) {
    return;
  }
  const auto* toggle = object.GetComponent<engine::ui::Toggle>();
  if (toggle != nullptr) {
    Mark(out, "toggle " + object.Parent()->Name() + (toggle->IsOn() ? " on" : " off"), object);
  }
  if ((toggle != nullptr || object.GetComponent<engine::ui::Button>() != nullptr) && HasCaption(object)) {
    Mark(out, "caption", object);
  }
  if (const auto* field = object.GetComponent<engine::ui::InputField>()) {
    Mark(out, "frame", object);
    if (const engine::ui::Graphic* caret = field->Caret();
        field->IsFocused() && caret != nullptr && caret->Enabled()) {
      Mark(out, "caret", caret->Owner());
    }
  }
  if (object.Name() == "MainPanel") {
    Mark(out, "frame", object);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    MarkWidgets(out, object.Child(i));
  }
}

// The stake rows shown, lit or plain by their players.
void MarkStakeRows(std::ofstream& out, engine::App& app) {
  const ludo::OnlineGameSettingsController* stakes = Lobby(app).OnlineGameSettings.Get();
  if (stakes == nullptr || !stakes->Owner().ActiveInHierarchy()) {
    return;
  }
  for (const engine::Ref<ludo::ItemBet>& row : stakes->itemList->Shown()) {
    const ludo::ItemBet& item = *row.Get();
    const bool lit = item.Image.Get()->color == item.ActiveColor;
    Mark(out, lit ? "row active" : "row normal", item.Owner());
  }
}

bool WriteMarks(engine::App& app, const std::string& marked, const std::string& file) {
  std::ofstream out(file);
  if (const engine::Object* root = app.Find(marked)) {
    MarkWidgets(out, *root);
  }
  MarkStakeRows(out, app);
  if (!MarkInked(out, app)) {
    return false;
  }
  return static_cast<bool>(out);
}

// Taps the first name field and types a name in it, as the player's mouse and keyboard give them.
void TypeAName(engine::App& app) {
  const engine::ui::InputField* field = Lobby(app).PlayOfflineSettings.Get()->InputFieldRedPlayerName.Get();
  if (field == nullptr) {
    std::fprintf(stderr, "no name field to type in\n");
    return;
  }
  const engine::Rect rect = OnScreen(field->Owner());
  const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  engine::ui::EventSystem::Current().PointerDown(centre);
  engine::ui::EventSystem::Current().PointerUp(centre);
  engine::ui::EventSystem::Current().TypeText("Asha");
}

bool Run(const ludo::Settings& settings, const std::string& dialog, const std::string& file) {
  engine::App app;
  ludo::RegisterScreens(app, settings);
  std::unique_ptr<engine::render::Window> window = engine::render::Window::Open();
  if (window == nullptr) {
    return false;
  }
  app.LoadScreen(ludo::Constant::SCENE_LOBBY);
  ludo::RunFrames(app, window.get(), [](long frame) { return frame < 1; });
  ludo::BuildSharedDialogs();
  const Opener& opener = Openers().at(dialog);
  opener.open(app);
  ludo::RunFrames(app, window.get(), [](long frame) { return frame < kFrames; });
  if (dialog == "typing") {
    // The caret blinks: the picture is taken while it shows, a few frames after the last key.
    TypeAName(app);
    ludo::RunFrames(app, window.get(), [](long frame) { return frame < kFramesAfterTyping; });
  }
  return window->SaveScreenshot(file) && WriteMarks(app, opener.marked, file + ".marks");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || Openers().count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: dialog_window DIALOG FILE\n");
    return 2;
  }
  const std::optional<ludo::Settings> settings = ludo::LoadSettings(std::nullopt);
  if (!settings) {
    return 1;
  }
  engine::storage::Storage::Open(engine::storage::DataFolders::FromEnvironment());
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  const bool ran = Run(*settings, argv[1], argv[2]);
  engine::render::Pictures::Reset();
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}
