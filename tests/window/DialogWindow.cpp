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
// kyc and kycpending (the PAN verification with nothing submitted, and with a PAN under review).
// history (three withdrawals: pending, approved, rejected), gifts (three gifts),
// calendar (the date-range picker on 20 January 2027, 29 December to 2 January chosen).
// winhistory (three four-player wins), profile (the profile page), profileedit (its editor).
// leaderboardwin, leaderboardrefer and leaderboardprevious (the daily Win board, the month's Refer board, a
// previous month's block), ticker (the lobby's headlines scrolling).
// notice, rules (the classic rules), carousel (three demo banners), promotion (the demo promotion
// picture), gpswarning (the location warning with its close button).
// settings, pinchange (two PINs typed), refer (refer and earn), wheel (the jackpot wheel stopped on a prize,
// its claim due), welcomebonus (a bonus of 50).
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
#include "account/ChangePasswordDialogController.h"
#include "account/ConvertAmountDialogController.h"
#include "account/CountryDialogController.h"
#include "account/DepositStatusDialogController.h"
#include "account/GiftListDialogController.h"
#include "account/KycDialogController.h"
#include "account/LoginDialogController.h"
#include "account/MobileVerificationDialogController.h"
#include "account/OtpVerificationController.h"
#include "account/PaymentPanelController.h"
#include "account/ProfileModificationDialogController.h"
#include "account/ShopDialogController.h"
#include "account/SpinnerDialogController.h"
#include "account/UpiAddController.h"
#include "account/WalletDialogController.h"
#include "account/WithdrawAmountDialogController.h"
#include "account/WithdrawlHistoryDialogController.h"
#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "core/calendar/CalendarHandler.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/BrowserController.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "core/ui/Widgets.h"
#include "engine/base/TextFile.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "lobby/LeaderboardDialogController.h"
#include "lobby/LobbyController.h"
#include "lobby/News.h"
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
#include "tests/window/DialogMarks.h"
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

// The demo pictures the stand-in serves, answered as it would answer them: the carousel's three banners
// and the promotion picture download through the program's own road.
void ServeDemoPictures() {
  auto& http = engine::net::Http::Install(std::make_unique<engine::testing::FakeHttpTransport>());
  for (const char* name : {"banner-1.png", "banner-2.png", "banner-3.png", "promo.png"}) {
    const std::string file = std::string(LUDO_DEMO_FILES) + "/" + name;
    http.ReplyTo(std::string("http://127.0.0.1/files/") + name,
                 engine::testing::FakeHttpTransport::Bytes(engine::ReadWholeFile(file).value_or("")));
  }
}

ludo::LobbyController& Lobby(engine::App& app);

void OpenInfoDialog(engine::App& app, const std::string& dialog) {
  ludo::LobbyController& lobby = Lobby(app);
  if (dialog == "notice") {
    lobby.NoticeDialog.Get()->InitDialog(
        "Notice",
        "Play fair and have fun. Tournaments open every evening at 8 pm, and the Timer tables run "
        "all day.");
    Inked() = {"NoticeDialog/MainPanel/TxtTitle", "NoticeDialog/MainPanel/Notice/Content/TxtNotice"};
  } else if (dialog == "rules") {
    ludo::GameRulesModel classic;
    classic.GameMode = "Classic";
    classic.GameRules =
        "Roll a six to bring a pawn out. Take all four pawns round the board and into home before the "
        "others. Landing on a rival pawn sends it back to its yard, except on the starred safe cells.";
    ludo::PreferenceManager::SetGameRules({classic});
    lobby.GameRuleDialog.Get()->InitDialog(ludo::GameMode::CLASSIC);
    Inked() = {"GameRuleDialog/MainPanel/TxtTitle", "GameRuleDialog/MainPanel/Rules/Content/TxtContent"};
  } else if (dialog == "carousel") {
    ServeDemoPictures();
    std::vector<ludo::BannerDataModel> banners;
    for (const char* n : {"1", "2", "3"}) {
      banners.push_back(
          {n, "http://127.0.0.1/rules", std::string("http://127.0.0.1/files/banner-") + n + ".png"});
    }
    lobby.bannerDialog.Get()->SetActive(true);
    lobby.bannerDialog.Get()->OnInit(banners);
    Inked() = {"BannerDialog/MainPanel/Carousel/Page 1", "BannerDialog/MainPanel/BtnClose"};
  } else if (dialog == "promotion") {
    ServeDemoPictures();
    lobby.ImageBannerDialog.Get()->InitDialog("http://127.0.0.1/files/promo.png");
    Inked() = {"ImageBannerDialog/MainPanel/ImgBanner", "ImageBannerDialog/MainPanel/BtnAction"};
  } else if (dialog == "gpswarning") {
    lobby.GpsValidatorDialog.Get()->InitDialog("Location Required",
                                               "Turn on your location: games for money are open only where "
                                               "the law allows them.",
                                               true);
    Inked() = {"GpsValidatorDialog/MainPanel/TxtTitle", "GpsValidatorDialog/MainPanel/ImgLocation",
               "GpsValidatorDialog/MainPanel/TxtNotice"};
  }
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

ludo::LobbyController& Lobby(engine::App& app) {
  return *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
              ->GetComponent<ludo::LobbyController>();
}

// The demo player as the profile screens show it: an avatar, the flag of India, the state still to choose.
void StoreProfileSample() {
  ludo::PreferenceManager::SetUserProfile(R"({"UserId":"1001","UName":"Demo Player","MobNo":"9876543210",
    "Email":"demo@example.com","RefferCode":"DEMO1001","Earnings":"250","Coins":500,"GWon":"12","WinR":"48",
    "TwoPWin":"9","FourPWin":"3","PvtTblWin":"2","PPic":"4.png","CountryId":"1","StateId":"0",
    "IsProfileLock":false})");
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

// The PAN verification from the lobby's button, showing the back office's answer: nothing submitted, or a
// PAN under review.
void OpenKyc(engine::App& app, bool pending) {
  auto& dialog = MoneyDialog<ludo::KycDialogController>(app, "KycDialog");
  // Active at once, so that the reply below lands after the opening's own start.
  dialog.Owner().SetActive(true);
  dialog.InitDialog();
  ludo::RpcResponseModel reply;
  reply.Status = true;
  reply.Data =
      pending ? engine::json::Json{{"KycStatus", "Pending"},
                                   {"PanName", "Demo Player"},
                                   {"PanNo", "ABCDE1234F"},
                                   {"Msg", "Your PAN is being verified, this takes up to a day"}}
              : engine::json::Json{{"KycStatus", ""}, {"Msg", "Verify your PAN to withdraw your winnings"}};
  dialog.OnGetKycDataSuccess(reply);
  if (!pending) {
    TypeInto(dialog.InputFieldFullName, "Demo Player");
    TypeInto(dialog.InputFieldPanNo, "abcde1234f");
  }
  const std::string panel = "KycDialog/MainPanel/";
  Inked() = {panel + "TxtTitle", panel + "TxtNotice", panel + "FullName/InputFieldFullName/Text",
             panel + "PanNo/InputFieldPanNo/Text"};
  for (const char* path :
       pending ? std::vector<const char*>{"ImgKycStatus/Icon", "ImgKycStatus/TxtKycStatus", "Card/ImgPanCard",
                                          "Submitted/TxtFullName", "Submitted/TxtPanNo",
                                          "PanNo/InputFieldPanNo/Text"}
               : std::vector<const char*>{"TxtHeaderNote", "ToggleConsent/TxtLabel", "BtnSubmit"}) {
    Inked().push_back(panel + path);
  }
}

// How a dialog opens, and the object whose widgets the marks list.
// A board's row as the server sends it.
ludo::LeaderboardModel BoardRow(const char* id, const char* name, std::int64_t rank, double points,
                                const char* pic, const char* mobile) {
  ludo::LeaderboardModel row;
  row.UserId = id;
  row.Name = name;
  row.Rank = rank;
  row.Points = points;
  row.Pic = pic;
  if (mobile != nullptr) {
    row.MobNo = mobile;
  }
  return row;
}

// The leaderboards opened on the Win board's daily rows, the Refer board of the month, or the previous
// months' blocks, with the rows' medals, pictures, names, points and numbers to ink.
void OpenLeaderboard(engine::App& app, std::string_view board) {
  ludo::PreferenceManager::SetUserProfile(R"({"UserId":"1001","UName":"Demo Player"})");
  ludo::LeaderboardDialogController& dialog = *Lobby(app).LeaderboardDialog.Get();
  dialog.InitDialog();
  const std::vector<ludo::LeaderboardModel> rows{BoardRow("2001", "Asha", 1, 300, "1", "9811122201"),
                                                 BoardRow("1001", "Demo Player", 2, 250, "5", "9876543210"),
                                                 BoardRow("2003", "Kiran", 3, 180.5, "8", "98765"),
                                                 BoardRow("2004", "Meera", 4, 120, "7", nullptr),
                                                 BoardRow("2005", "Arjun", 5, 60, "", "9988776655")};
  const std::string panel = "LeaderboardDialog/MainPanel/";
  std::string content = panel + "Win/ListWin/Content/";
  if (board == "win") {
    dialog.OnResponseGetLeaderboardWinList({"2026-12-27", "Daily", "", rows});
  } else if (board == "refer") {
    ludo::SetIsOn(dialog.ToggleRefer, true);
    dialog.OnResponseGetLeaderboardList({"", "", rows});
    content = panel + "Refer/Current/ListCurrent/Content/";
  } else {
    ludo::SetIsOn(dialog.ToggleRefer, true);
    ludo::SetIsOn(dialog.ToggleLastMonth, true);
    ludo::LeaderBoardPrevious november{"", "November 2026", {}};
    for (const ludo::LeaderboardModel& row : rows) {
      if (row.Rank <= 3) {
        november.Players.push_back(
            {row.Name, "November 2026", row.Rank, row.Points * 4, row.Pic, row.MobNo, row.UserId});
      }
    }
    dialog.OnResponseGetLeaderboardPrevMonthData({november});
    content = panel + "Refer/Previous/ListPrevious/Content/Month0/";
    Inked() = {content + "ImgPrize", content + "TxtNote"};
    content += "Rows/";
  }
  Dialogs().HideDataLoader();
  for (const char* row : {"Row0", "Row1", "Row2"}) {
    for (const char* part :
         {"", "/Rank/ImgRankLabel", "/ImgPic", "/Who/TxtName", "/Who/TxtMobileNo", "/TxtPoints"}) {
      Inked().push_back(content + row + part);
    }
  }
  if (board != "previous") {
    Inked().push_back(content + "Row3/Rank/TxtRank");
  }
}

// The lobby's ticker with its headlines scrolling, the first item well inside the strip.
void OpenTicker(engine::App& app) {
  engine::Object* strip = app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas/Ticker");
  ludo::News& news = *strip->GetComponent<ludo::News>();
  news.CancelInvoke(ludo::News::kGetHeadlines);
  std::vector<ludo::HeadlinesDataModel> headlines(2);
  headlines[0].Headlines = "Welcome to Pelmora Ludo!";
  headlines[1].Headlines = "Daily leaderboard prizes at midnight.";
  news.OnResponseGetHeadlines(headlines);
  news.CancelInvoke(ludo::News::kInitialize);
  news.Initialize();
  const ludo::NewsItem& first = *news.currentNewsItem.Get();
  first.rt.Get()->anchoredPosition.x = -(news.width + first.GetWidth()) / 2;
  Inked() = {"Ticker", "Ticker/NewsItem"};
}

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
          // The one the profile built on the lobby's canvas.
          auto& picker = *canvas.Owner().GetComponentInChildren<ludo::CountryDialogController>(
              engine::Inactive::Include);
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
      {"kyc", {[](engine::App& app) { OpenKyc(app, false); }, kLobbyCanvas + "/KycDialog"}},
      {"kycpending", {[](engine::App& app) { OpenKyc(app, true); }, kLobbyCanvas + "/KycDialog"}},
      {"history",
       {[](engine::App& app) {
          Lobby(app).money.OpenWithdrawHistory();
          Dialogs().HideDataLoader();
          std::vector<ludo::WithdrawHistoryModel> rows(3);
          const char* actions[] = {"Pending", "approved", "Rejected"};
          for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].Name = i == 2 ? "Ludo Mug" : "UPI withdrawal";
            rows[i].Cost = std::to_string(100 * (i + 1));
            rows[i].Action = actions[i];
            rows[i].Remark = i == 2 ? "Address incomplete" : "";
            rows[i].TxnType = i == 2 ? "GIFT" : "UPI";
            rows[i].ReqstdOn = "2026-12-1" + std::to_string(5 + i);
            rows[i].ApprvdOn = "2026-12-2" + std::to_string(i);
          }
          MoneyDialog<ludo::WithdrawlHistoryDialogController>(app, "WithdrawlHistoryDialog")
              .OnResponseWithdrawlList(rows);
          const std::string cells = "WithdrawlHistoryDialog/MainPanel/ContentWithdrawHistory/Content/";
          Inked() = {"WithdrawlHistoryDialog/MainPanel/TxtTitle",
                     cells + "Cell0/Texts/TxtName",
                     cells + "Cell0/Texts/TxtRequestedDate",
                     cells + "Cell1/Texts/TxtApprovedDate",
                     cells + "Cell2/Texts/TxtRemark",
                     cells + "Cell0/ImgPic"};
        },
        kLobbyCanvas + "/WithdrawlHistoryDialog"}},
      {"gifts",
       {[](engine::App& app) {
          ludo::PreferenceManager::SetGiftList(R"([{"Id":"1","Name":"Headphones","Pic":"","Cost":"1500"},)"
                                               R"({"Id":"2","Name":"Cricket Bat","Pic":"","Cost":"400"},)"
                                               R"({"Id":"3","Name":"Ludo Mug","Pic":"","Cost":"100"}])");
          Lobby(app).money.OpenGiftList();
          const std::string rows = "GiftListDialog/MainPanel/Gifts/Content/";
          Inked() = {"GiftListDialog/MainPanel/TxtTitle", rows + "Row0/Texts/TxtName",
                     rows + "Row0/Texts/TxtCost", rows + "Row2/Texts/TxtName", rows + "Row1/ImgPic"};
        },
        kLobbyCanvas + "/GiftListDialog"}},
      {"calendar",
       {[](engine::App& app) {
          auto& calendar = ludo::BuildCalendar(LobbyCanvas(app));
          calendar.today = [] { return ludo::Date{std::chrono::year{2027} / 1 / 20}; };
          calendar.ShowCalendar(nullptr, nullptr);
          const auto pick = [&calendar](ludo::Date date) {
            for (const engine::Ref<ludo::Month>& month : calendar.monthItemList) {
              for (const engine::Ref<ludo::Day>& day : month.Get()->dayItemList) {
                if (day.Get()->_day != 0 && day.Get()->GetDate() == date) {
                  calendar.OnClickDay(*day.Get(), date);
                }
              }
            }
          };
          pick(std::chrono::year{2026} / 12 / 29);
          pick(std::chrono::year{2027} / 1 / 2);
          const std::string months = "CalendarHandler/MainPanel/Months/Content/";
          Inked() = {"CalendarHandler/MainPanel/TxtTitle", months + "Month5/TxtMonthYear",
                     months + "Month5/DayItemParent/Day5/TxtDay", months + "Month5/WeekDays"};
        },
        kLobbyCanvas + "/CalendarHandler"}},
      {"winhistory",
       {[](engine::App& app) {
          Lobby(app).GameDetailsDialog.Get()->InitDialog(ludo::GameWinType::FOUR_PLAYER);
          Dialogs().HideDataLoader();
          std::vector<ludo::GameDetails> wins(3);
          for (std::size_t i = 0; i < wins.size(); ++i) {
            wins[i].Date = "2026-12-2" + std::to_string(4 - i);
            wins[i].Bet = std::to_string(10 * (i + 1));
            wins[i].WinRank = std::to_string(i + 1);
            wins[i].WinAmt = std::to_string(36 - 12 * i);
          }
          Lobby(app).GameDetailsDialog.Get()->OnResponseGetGameWinDetails(wins);
          const std::string rows = "GameDetailsDialog/MainPanel/Games/Content/";
          Inked() = {"GameDetailsDialog/MainPanel/TxtTitle", rows + "Row0/TxtDate",
                     rows + "Row0/TxtWinAmount", rows + "Row1/TxtGameBet", rows + "Row2/TxtWinRank"};
        },
        kLobbyCanvas + "/GameDetailsDialog"}},
      {"profile",
       {[](engine::App& app) {
          StoreProfileSample();
          ludo::RunAction(Lobby(app).profile.OpenProfile);
          const std::string panel = "ProfileDialog/MainPanel/";
          Inked() = {panel + "TxtTitle",
                     panel + "Header/ImgProfilePic",
                     panel + "Header/ImgFlag",
                     panel + "Header/Info/TxtUsername",
                     panel + "Header/Info/TxtMob",
                     panel + "Header/Info/TxtReferCode",
                     panel + "Stats/WinRate/BtnWinRate",
                     panel + "Stats/PrivateTableWins/TxtLabel"};
        },
        kLobbyCanvas + "/ProfileDialog"}},
      {"profileedit",
       {[](engine::App& app) {
          StoreProfileSample();
          // Locked, so its close button is tappable; no avatar on: the check reads a drawn avatar's dark
          // strokes as the edge of a toggle that is on.
          ludo::PreferenceManager::UpdateUserProfile({.PPic = "none", .IsProfileLock = true});
          auto* editor =
              LobbyCanvas(app).Owner().GetComponentInChildren<ludo::ProfileModificationDialogController>(
                  engine::Inactive::Include);
          editor->InitDialog();
          Dialogs().HideDataLoader();
          ludo::StateModel state;
          state.Id = "21";
          state.Name = "Maharashtra";
          editor->dataList = {state};
          editor->SetUserData();
          const std::string panel = "ProfileModificationDialog/MainPanel/";
          Inked() = {panel + "TxtTitle", panel + "State/InputFieldCountry", panel + "ContentDefaultPic/Pic0",
                     panel + "ContentDefaultPic/Pic10"};
        },
        kLobbyCanvas + "/ProfileModificationDialog"}},
      {"leaderboardwin",
       {[](engine::App& app) { OpenLeaderboard(app, "win"); }, kLobbyCanvas + "/LeaderboardDialog"}},
      {"leaderboardrefer",
       {[](engine::App& app) { OpenLeaderboard(app, "refer"); }, kLobbyCanvas + "/LeaderboardDialog"}},
      {"leaderboardprevious",
       {[](engine::App& app) { OpenLeaderboard(app, "previous"); }, kLobbyCanvas + "/LeaderboardDialog"}},
      {"ticker", {OpenTicker, kLobbyCanvas}},
      {"notice", {[](engine::App& app) { OpenInfoDialog(app, "notice"); }, kLobbyCanvas + "/NoticeDialog"}},
      {"rules", {[](engine::App& app) { OpenInfoDialog(app, "rules"); }, kLobbyCanvas + "/GameRuleDialog"}},
      {"carousel",
       {[](engine::App& app) { OpenInfoDialog(app, "carousel"); }, kLobbyCanvas + "/BannerDialog"}},
      {"promotion",
       {[](engine::App& app) { OpenInfoDialog(app, "promotion"); }, kLobbyCanvas + "/ImageBannerDialog"}},
      {"gpswarning",
       {[](engine::App& app) { OpenInfoDialog(app, "gpswarning"); }, kLobbyCanvas + "/GpsValidatorDialog"}},
      {"settings",
       {[](engine::App& app) { Lobby(app).account.OpenSettings(); }, kLobbyCanvas + "/SettingsDialog"}},
      {"pinchange",
       {[](engine::App& app) {
          auto& dialog = MoneyDialog<ludo::ChangePasswordDialogController>(app, "ChangePasswordDialog");
          dialog.InitDialog(false);
          TypeInto(dialog.InputFieldCurrentPin, "1234");
          TypeInto(dialog.InputFieldNewPin, "246810");
        },
        kLobbyCanvas + "/ChangePasswordDialog"}},
      {"refer",
       {[](engine::App& app) {
          ludo::PreferenceManager::SetUserProfile(
              R"({"UserId":"1001","UName":"Demo Player","RefferCode":"DEMO1001","ReferEarned":12.5})");
          Lobby(app).account.OpenReferAndEarn();
          const std::string panel = "ReferAndEarnDialog/MainPanel/";
          Inked() = {panel + "TxtTitle", panel + "TxtSignupWin", panel + "TxtWinCommission",
                     panel + "Code/TxtReferralCode", panel + "Earned/TxtMoneyEarned"};
        },
        kLobbyCanvas + "/ReferAndEarnDialog"}},
      {"wheel",
       {[](engine::App& app) {
          Lobby(app).account.OpenJackpot();
          auto& wheel = MoneyDialog<ludo::SpinnerDialogController>(app, "SpinnerDialog");
          // Stopped on the prize "2.5", the claim due: the spin button live under "Claim Now!".
          wheel.Wheel.Get()->localEulerAngles.z = ludo::WheelAngle("2.5");
          ludo::JackpotTimeModel time;
          time.ClaimTime = *engine::json::DateTime::Parse("2026-12-27T10:00:00Z");
          time.CurrentTime = *engine::json::DateTime::Parse("2026-12-27T10:00:00Z");
          wheel.ClaimTimer.Get()->ReceivedJackpotClaimedTime(time);
          const std::string panel = "SpinnerDialog/MainPanel/";
          Inked() = {panel + "TxtTitle",
                     panel + "WheelBox/Wheel",
                     panel + "WheelBox/Pointer",
                     panel + "WheelBox/Wheel/Txt2.5",
                     panel + "WheelBox/Wheel/Txt0",
                     panel + "Countdown/TxtTimer"};
        },
        kLobbyCanvas + "/SpinnerDialog"}},
      {"welcomebonus",
       {[](engine::App& app) {
          ludo::PreferenceManager::SetContactUsData(R"({"BonusAmt":50})");
          ludo::PreferenceManager::SetUserProfile(
              R"({"UserId":"1002","UName":"New Player","IsFirstBonus":true})");
          Lobby(app).account.OfferWelcomeBonus();
          const std::string panel = "WelcomeBonusDialog/MainPanel/";
          Inked() = {panel + "TxtTitle", panel + "ImgBonus", panel + "TxtBonusAmt"};
        },
        kLobbyCanvas + "/WelcomeBonusDialog"}},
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
using ludo::window::MarkWidgets;
using ludo::window::OnScreen;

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
  // A complete profile: an incomplete one would get the profile editor over the lobby by itself.
  if (!ludo::PreferenceManager::GetUserProfile()) {
    ludo::PreferenceManager::SetUserProfile(
        R"({"UserId":"1001","UName":"Asha","MobNo":"9876543210","StateId":"7","Coins":500})");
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
  engine::net::Http::Reset();
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}
