// SPDX-License-Identifier: MIT
// dialog_window DIALOG FILE: opens "_Lobby" in a real window with the shared dialogs over it, opens one
// dialog with sample texts, runs 90 frames at 60 a second (the open animations end) and saves the last
// frame as a PNG. DIALOG is one of: info, confirmation, exit, update, loader, autoupdate, passandplay,
// typing (pass and play with a name being typed in its first field), vscomputer, browser (the web page
// panel), stakes (the online stake dialog with the stand-in's classic stakes as rows), waitpanel (the
// matchmaking panel of a two-player table: the own slot filled, the other spinning, the room's countdown
// running), privateroom (the private room's dialog and, below it, the ready button), resultwin and
// resultlose (the result dialog of a two-player match the demo player won or lost), startbanner (the local
// start's countdown at its figure 2), lobby (no dialog), signin and signinotp ("_Login" in place of the
// lobby: its mobile step, its OTP step with the countdown), wallet, withdraw (an amount with its figures),
// convert (likewise), upiadd, bankadd (the money dialogs with a sample balance), shop (three plans),
// depositstatus (a successful payment), otpverify (a withdrawal's OTP confirmation with its countdown),
// paymentpanel (the payment sheet of a chosen plan), mobileverify (the mobile number check with its sent
// note and countdown), statepicker (four states, the stored one marked), mygames (three recent games),
// tournamentlive, tournamentcompleted, tournamentdetails, tournamentwinnings and tournamentleaderboard
// (TournamentWindow.h).
//
// Beside the picture, FILE.marks lists where things of the open dialog (of the lobby, without one) stand,
// one a line (Marks.h): "caption" for each button and each toggle with a caption, "toggle GROUP on|off" for
// each toggle (GROUP: the row it is in), "frame" for the dialog's panel and each input field's box, "caret"
// for the caret of the field being typed in, "row active|normal" for each stake row shown, and for the wait
// panel, the private room, the chat (chat: the chat dialog over a bubble of a peer's line), the player card
// (playercard: a seat's card with its statistics and emojis) and the sign-in "ink NAME" for each text,
// button and picture that must show something. Status 1 when the settings cannot be read, no window opens
// or a file cannot be written; 2 for a wrong call.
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
#include "account/CountryDialogController.h"
#include "account/DepositStatusDialogController.h"
#include "account/LoginDialogController.h"
#include "account/MobileVerificationDialogController.h"
#include "account/OtpVerificationController.h"
#include "account/PaymentPanelController.h"
#include "account/ShopDialogController.h"
#include "account/UpiAddController.h"
#include "account/WalletDialogController.h"
#include "account/WithdrawAmountDialogController.h"
#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/BrowserController.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "core/ui/Widgets.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Reachability.h"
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
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "lobby/PlaceholderLobby.h"
#include "lobby/PrivateGameCodeDialogController.h"
#include "match/menu/GameMenuController.h"
#include "match/menu/GameSettingsDialogController.h"
#include "match/menu/HelpDialogController.h"
#include "match/result/GameStartController.h"
#include "match/result/GameWinDialogController.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/SeatBuilder.h"
#include "match/social/ChatDialogController.h"
#include "match/social/ChatPanelItem.h"
#include "match/social/PlayerHudDialogController.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"
#include "match/wait/SearchingPlayer.h"
#include "tests/window/Marks.h"
#include "tests/window/TournamentWindow.h"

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

void OpenGameSettings(engine::App& app) {
  ludo::PreferenceManager::SetBackgroundAudioStatus(0);
  ludo::PreferenceManager::SetAudioStatus(1);
  ludo::PreferenceManager::SetVibrationStatus(1);
  ludo::PreferenceManager::SetChatStatus(1);
  ludo::BuildGameSettingsDialog(LobbyCanvas(app)).InitDialog();
}

void OpenHelpForm(engine::App& app) {
  ludo::HelpDialogController& form = ludo::BuildHelpDialog(LobbyCanvas(app));
  form.InitDialog("HAND-42");
  form.InputFieldEmail.Get()->SetText("asha@example.in");
  form.InputFieldIssue.Get()->SetText("The dice froze");
  form.DropdownIssueCategory.Get()->SetValue(2);
  // As the desktop's picker hands a picked file on.
  form.filePath = "/home/asha/Pictures/board.png";
  ludo::SetCaption(form.BtnAttachFile, form.filePath);
}

void OpenChat(engine::App& app) {
  // A peer's line over the board's top corner, under the dialog as in the match.
  ludo::ChatPanelItem& bubble = ludo::BuildChatPanelItem(LobbyCanvas(app));
  // Where the board's top left corner would be, above the dialog's panel; no layout of the lobby moves it.
  bubble.Owner().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  bubble.Owner().GetComponent<engine::ui::RectTransform>()->anchoredPosition = {-270, 700};
  bubble.ShowMessage("<size=300>Well played!</size>");
  ludo::ChatDialogController& dialog = ludo::BuildChatDialog(LobbyCanvas(app));
  dialog.InitDialog(nullptr);
  const std::string panel = "ChatDialog/MainPanel/";
  Inked() = {"ChatPanelItem",   "ChatPanelItem/TxtMessage", panel + "TxtTitle", panel + "InputRow/inputChat",
             panel + "BtnSend", panel + "BtnClose"};
}

void OpenPlayerCard(engine::App& app) {
  ludo::LPlayerController& seat = ludo::BuildSeat(LobbyCanvas(app), "Seat", {});
  ludo::LPlayerData asha;
  asha.UserId = "2002";
  asha.Name = "Asha";
  asha.PicUrl = "4";
  asha.Coins = 320;
  asha.HudData = R"({"Earnings":"1540","WinR":"62","TwoPWin":"24","FourPWin":"7","PvtTblWin":"3"})";
  seat.SetData(asha);
  seat.SetActive(false);
  ludo::PlayerHudDialogController& card = ludo::BuildPlayerHudDialog(LobbyCanvas(app));
  card.InitDialog(seat, nullptr);
  const std::string panel = "PlayerHudDialog/MainPanel/";
  Inked() = {panel + "PictureFrame/ImgProfilePic", panel + "txtName", panel + "txtEmojiCost",
             panel + "BtnClose"};
  for (const char* stat : {"txtCoin", "txtTotalEarningValue", "txtWinRateValue", "txt2PlayerWinValue",
                           "txt4PlayerWinValue", "txtPrivateTableWin"}) {
    Inked().push_back(panel + "Stats/" + stat + "Row/" + stat);
  }
  for (int emoji = 0; emoji < 10; ++emoji) {
    Inked().push_back(panel + "Emojis/Emoji" + std::to_string(emoji) + "/EmojiItem");
  }
}

// The canvas the inked paths start from.
std::string& InkedCanvas() {
  static std::string canvas = std::string(ludo::Constant::SCENE_LOBBY) + "Canvas";
  return canvas;
}

// The sign-in screen in place of the lobby, its mobile step or (with `otpStep`) its OTP step as a sent OTP
// shows it, with the network taken as reachable so that the offline choice stays away.
void OpenSignIn(engine::App& app, bool otpStep) {
  engine::net::Reachability::SetProbe([] { return true; });
  static engine::Subscription built;
  built = app.ScreenChanged.Subscribe([&app, otpStep](const std::string& screen) {
    if (screen != ludo::Constant::SCENE_LOGIN || !otpStep) {
      return;
    }
    auto& dialog = *app.Find("_LoginCanvas/LoginDialog")->GetComponent<ludo::LoginDialogController>();
    dialog.InputFieldMobile.Get()->SetText("9876543210");
    dialog.Mobile.Get()->SetActive(false);
    dialog.Otp.Get()->SetActive(true);
    dialog.InitTimer();
  });
  app.LoadScreen(ludo::Constant::SCENE_LOGIN);
  InkedCanvas() = std::string(ludo::Constant::SCENE_LOGIN) + "Canvas";
  const std::string step = otpStep ? "LoginDialog/Otp/" : "LoginDialog/Mobile/";
  Inked() = otpStep ? std::vector<std::string>{step + "ImgOtp",
                                               step + "TxtOtpSentMsg",
                                               step + "Otp/InputFieldOtp",
                                               step + "BtnVerify",
                                               step + "BtnResendOtp",
                                               step + "BtnOtpBack",
                                               step + "TxtTermsOtp",
                                               step + "Links/BtnTermsConditionsOtp",
                                               step + "Links/BtnPrivacyPolicyOtp",
                                               "LoginDialog/TxtAppVersion"}
                    : std::vector<std::string>{step + "ImgMobile",
                                               step + "TxtMobileTitle",
                                               step + "Mobile/InputFieldMobile",
                                               step + "BtnProceed",
                                               step + "TxtTermsMob",
                                               step + "Links/BtnTermsConditionsMob",
                                               step + "Links/BtnPrivacyPolicyMob",
                                               step + "BtnContactUs",
                                               "LoginDialog/TxtAppVersion"};
}

// The result dialog of an online CLASSIC match for the demo player: first (won) or second.
void OpenResult(engine::App& app, bool won) {
  ludo::PreferenceManager::SetUserProfile(R"({"UserId":"1001","UName":"Demo Player"})");
  ludo::GameWinDialogController& dialog = ludo::BuildGameWinDialog(LobbyCanvas(app));
  const auto entry = [](const char* id, const char* name, int rank, double amount, const char* picture) {
    ludo::LWinningDataModel row;
    row.UserId = id;
    row.Name = name;
    row.Rank = rank;
    row.WinAmt = amount;
    row.PicUrl = picture;
    return row;
  };
  std::vector<ludo::LWinningDataModel> rows{entry("1001", "Demo Player", 1, 18, "1"),
                                            entry("2002", "<size=300>Asha</size>", 2, 0, "4")};
  if (!won) {
    std::swap(rows[0].UserId, rows[1].UserId);
    std::swap(rows[0].Name, rows[1].Name);
  }
  dialog.InitDialog(rows, nullptr, static_cast<int>(ludo::GameMode::CLASSIC), 2, "ONLINE_CLASSIC_10-7f3a",
                    false);
  const std::string panel = "GameWinDialog/MainPanel/";
  Inked() = {panel + "StatusBox/ImgWinningStatus",
             panel + "TxtGameMode",
             panel + "TxtGameId",
             panel + "Winners/Content/Row0/TxtRank",
             panel + "Winners/Content/Row0/ImgProfilePic",
             panel + "Winners/Content/Row0/TxtName",
             panel + "Winners/Content/Row0/TxtWinAmount",
             panel + "Winners/Content/Row1/TxtName",
             panel + "Winners/Content/Row1/TxtWinAmount",
             panel + "Buttons/BtnNeedHelp",
             panel + "Buttons/BtnBackToLobby"};
}

// The local start's banner as it counts: the figure 2 at 1.5 s.
void OpenStartBanner(engine::App& app) {
  ludo::BuildGameStartPanel(LobbyCanvas(app)).SetActive(true);
  Inked() = {"GameStartPanel/TimerCount"};
}

bool MarkInked(std::ofstream& out, engine::App& app) {
  for (const std::string& path : Inked()) {
    const engine::Object* widget = app.Find(InkedCanvas() + "/" + path);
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

ludo::OnlineGameBetResModel Stake(const char* id, double stake, double prize) {
  ludo::OnlineGameBetResModel row;
  row.BetId = id;
  row.BetAmt = stake;
  row.WinAmt = prize;
  row.OnlinePlayer = "0";
  return row;
}

void OpenShareCode(engine::App& app) {
  ludo::BuildPrivateGameCodeDialog(LobbyCanvas(app)).InitDialog("4821093756");
  const std::string panel = "PrivateGameCodeDialog/MainPanel/";
  Inked() = {panel + "TxtTitle", panel + "CodePanel", panel + "CodePanel/TxtGameCode"};
}

// The Create tab with six stakes (the free one not shown), the 10 chosen.
void OpenPrivateCreate(engine::App& app) {
  ludo::PrivateGameSettingsController& dialog = *Lobby(app).PrivateGameSettings.Get();
  dialog.InitDialog();
  dialog.OnResponseGetOnlineGameBetlist({Stake("41", 20, 36), Stake("42", 0, 0), Stake("43", 10, 18),
                                         Stake("44", 50, 90), Stake("45", 100, 180), Stake("46", 250, 450),
                                         Stake("47", 500, 900)});
  ludo::SetIsOn(dialog.Shown()[1].Get()->Toggle, true);
}

// The Join tab with part of a code typed.
void OpenPrivateJoin(engine::App& app) {
  ludo::PrivateGameSettingsController& dialog = *Lobby(app).PrivateGameSettings.Get();
  dialog.InitDialog();
  ludo::SetIsOn(dialog.ToggleJoinPrivateGame, true);
  for (const char* digit : {"4", "8", "2", "1", "0", "9"}) {
    dialog.JoinPrivateTableDialog.Get()->ManageKeypad(digit);
  }
  const std::string page = "PrivateGameSettingsDialog/MainPanel/PageJoin/";
  Inked() = {page + "Code/InputFieldPrivateTableCode/Text", page + "Keypad/Btn_Bck/Icon",
             page + "Keypad/Btn_5"};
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
      {"gamemenu",
       {[](engine::App& app) { ludo::BuildGameMenu(LobbyCanvas(app)).Show(ludo::GameType::ONLINE); },
        kLobbyCanvas + "/GameMenu"}},
      {"gamesettings", {OpenGameSettings, kLobbyCanvas + "/GameSettingsDialog"}},
      {"helpform", {OpenHelpForm, kLobbyCanvas + "/HelpDialog"}},
      {"privatecreate", {OpenPrivateCreate, kLobbyCanvas + "/PrivateGameSettingsDialog"}},
      {"privatejoin", {OpenPrivateJoin, kLobbyCanvas + "/PrivateGameSettingsDialog"}},
      {"sharecode", {OpenShareCode, kLobbyCanvas + "/PrivateGameCodeDialog"}},
      {"chat", {OpenChat, kLobbyCanvas + "/ChatDialog"}},
      {"playercard", {OpenPlayerCard, kLobbyCanvas + "/PlayerHudDialog"}},
      {"signin", {[](engine::App& app) { OpenSignIn(app, false); }, ""}},
      {"signinotp", {[](engine::App& app) { OpenSignIn(app, true); }, ""}},
      {"resultwin", {[](engine::App& app) { OpenResult(app, true); }, ""}},
      {"resultlose", {[](engine::App& app) { OpenResult(app, false); }, ""}},
      {"startbanner", {OpenStartBanner, ""}},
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
      {"statepicker",
       {[](engine::App& app) {
          // The profile editor opens it; here it stands on the lobby's canvas alone.
          ludo::PreferenceManager::SetUserProfile(
              R"({"UserId":"1001","UName":"Demo Player","StateId":"21"})");
          auto& canvas = *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
                              ->GetComponent<engine::ui::RectTransform>();
          auto& picker = ludo::BuildCountryDialog(canvas);
          picker.InitDialog(nullptr);
          std::vector<ludo::StateModel> states;
          for (auto [id, name] : {std::pair{"7", "Delhi"}, std::pair{"20", "Madhya Pradesh"},
                                  std::pair{"21", "Maharashtra"}, std::pair{"22", "Manipur"}}) {
            ludo::StateModel state;
            state.Id = id;
            state.Name = name;
            states.push_back(state);
          }
          picker.OnResponseGetCountryList(states);
          const std::string rows = "CountryDialog/MainPanel/States/Content/";
          Inked() = {"CountryDialog/MainPanel/TxtTitle", rows + "Row0/ToggleCheck",
                     rows + "Row0/ImgCountryFlag", rows + "Row2/ToggleCheck", rows + "Row3/BtnCountry"};
        },
        kLobbyCanvas + "/CountryDialog"}},
      {"mygames",
       {[](engine::App& app) {
          Lobby(app).MyGamesDialog.Get()->InitDialog();
          Dialogs().HideDataLoader();
          std::vector<ludo::MyGames> games(3);
          const char* ids[] = {"G-1", "G-2", "G-3"};
          for (std::size_t i = 0; i < games.size(); ++i) {
            games[i] = {"2026-12-2" + std::to_string(4 - i), ids[i], "Classic", "10",
                        i == 1 ? "Lost" : "Won"};
          }
          Lobby(app).MyGamesDialog.Get()->OnResponseGetMyGames(games);
          const std::string rows = "MyGamesDialog/MainPanel/Games/Content/";
          Inked() = {"MyGamesDialog/MainPanel/TxtTitle", rows + "Row0/Texts/TxtDate",
                     rows + "Row0/Texts/TxtGameId", rows + "Row1/Texts/TxtGameStatus",
                     rows + "Row2/Texts/TxtGameBet"};
        },
        kLobbyCanvas + "/MyGamesDialog"}},
      {"otpverify",
       {[](engine::App& app) {
          auto& dialog = ludo::BuildOtpVerificationDialog(LobbyCanvas(app));
          ludo::WithdrawAmountReqModel request;
          request.Type = "UPI";
          request.Amount = "250";
          dialog.InitDialog(request, "9876543210");
          dialog.InitTimer();
          const std::string panel = "OtpVerificationDialog/MainPanel/";
          Inked() = {panel + "TxtTitle", panel + "TxtMobileNumber", panel + "TxtTimer"};
        },
        kLobbyCanvas + "/OtpVerificationDialog"}},
      {"paymentpanel",
       {[](engine::App& app) {
          engine::ui::RectTransform& canvas = LobbyCanvas(app);
          auto& sheet = ludo::BuildPaymentPanel(canvas, ludo::BuildBrowserPanel(canvas));
          ludo::PlanModel plan;
          plan.Id = "2";
          plan.PlanName = "Starter";
          plan.Price = "200";
          sheet.InitDialog(plan);
          Inked() = {"PaymentPanel/MainPanel/TxtTitle", "PaymentPanel/MainPanel/TxtPlan"};
        },
        kLobbyCanvas + "/PaymentPanel"}},
      {"mobileverify",
       {[](engine::App& app) {
          auto& dialog = ludo::BuildMobileVerificationDialog(LobbyCanvas(app));
          // Active at once, so the countdown's routine runs as it does after the server's reply.
          dialog.Owner().SetActive(true);
          dialog.InitDialog(nullptr);
          TypeInto(dialog.InputFieldMobileNo, "9876543210");
          dialog.InitTimer();
          const std::string panel = "MobileVerificationDialog/MainPanel/";
          Inked() = {panel + "TxtTitle", panel + "TxtNote"};
        },
        kLobbyCanvas + "/MobileVerificationDialog"}},
      {"tournamentlive",
       {[](engine::App&) { Inked() = ludo::testing::OpenTournaments("live"); },
        kLobbyCanvas + "/TournamentDialog"}},
      {"tournamentcompleted",
       {[](engine::App&) { Inked() = ludo::testing::OpenTournaments("completed"); },
        kLobbyCanvas + "/TournamentDialog"}},
      {"tournamentdetails",
       {[](engine::App&) { Inked() = ludo::testing::OpenTournaments("details"); },
        kLobbyCanvas + "/TournamentDetailDialog"}},
      {"tournamentwinnings",
       {[](engine::App&) { Inked() = ludo::testing::OpenTournaments("winnings"); },
        kLobbyCanvas + "/TournamentDetailDialog"}},
      {"tournamentleaderboard",
       {[](engine::App&) { Inked() = ludo::testing::OpenTournaments("leaderboard"); },
        kLobbyCanvas + "/TournamentDetailDialog"}},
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
  // A private stake row is a toggle with dark text on a light ground: it is marked as a row
  // (MarkStakeRows).
  if (toggle != nullptr && object.GetComponent<ludo::ItemPrivateGameBet>() == nullptr) {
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

// The private stake rows shown, the chosen one lit.
void MarkPrivateStakeRows(std::ofstream& out, engine::App& app) {
  const ludo::PrivateGameSettingsController* stakes = Lobby(app).PrivateGameSettings.Get();
  if (stakes == nullptr || !stakes->Owner().ActiveInHierarchy()) {
    return;
  }
  for (const engine::Ref<ludo::ItemPrivateGameBet>& row : stakes->Shown()) {
    const ludo::ItemPrivateGameBet& item = *row.Get();
    Mark(out, item.Toggle.Get()->IsOn() ? "row active" : "row normal", item.Owner());
  }
}

bool WriteMarks(engine::App& app, const std::string& marked, const std::string& file) {
  std::ofstream out(file);
  if (const engine::Object* root = app.Find(marked)) {
    MarkWidgets(out, *root);
  }
  // The sign-in screen stands in the lobby's place.
  if (app.Find(kLobbyCanvas) != nullptr) {
    MarkStakeRows(out, app);
    MarkPrivateStakeRows(out, app);
  }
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
