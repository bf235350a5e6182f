// SPDX-License-Identifier: MIT
#include "lobby/PlaceholderLobby.h"

#include <optional>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/PlainScreen.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "lobby/Testing.h"
#include "net/RpcController.h"
#include "net/ServerManager.h"

namespace ludo {

using engine::Ref;

engine::App::ScreenBuilder PlaceholderLobby::Builder(const Settings& settings) {
  return [homeConfigURL = settings.HomeConfigURL](engine::App&) {
    ui::Column column =
        PlainScreen::Build(std::string(Constant::SCENE_LOBBY), PlainScreen::Shows::NameAndPlayer);
    engine::Object& canvas = column.Rect().Owner();
    // Inactive while it is wired, so that the lobby wakes with its fields set.
    canvas.SetActive(false);
    auto& lobby = canvas.AddComponent<PlaceholderLobby>();
    lobby.BtnPlayOnline = column.AddButton("BtnPlayOnline", "Play Online", ui::kTheme.wideButton);
    lobby.BtnTimer = column.AddButton("BtnTimer", "Timer", ui::kTheme.wideButton);
    lobby.BtnOneGoti = column.AddButton("BtnOneGoti", "1 Goti", ui::kTheme.wideButton);
    lobby.BtnPassAndPlay = column.AddButton("BtnPassAndPlay", "Pass and Play", ui::kTheme.wideButton);
    lobby.BtnVsComputer = column.AddButton("BtnVsComputer", "Vs Computer", ui::kTheme.wideButton);
    lobby.BtnPrivateTable = column.AddButton("BtnPrivateTable", "Private Table", ui::kTheme.wideButton);
    lobby.BtnWallet = column.AddButton("BtnWallet", "Wallet", ui::kTheme.wideButton);
    lobby.OnlineGameSettings =
        Ref<OnlineGameSettingsController>(&BuildOnlineGameSettingsDialog(column.Rect()));
    lobby.PlayOfflineSettings =
        Ref<PlayOfflineSettingsController>(&BuildPlayOfflineSettingsDialog(column.Rect()));
    lobby.PlayVsComputerGameSettings =
        Ref<PlayVsComputerGameSettingsController>(&BuildPlayVsComputerGameSettingsDialog(column.Rect()));
    lobby.PrivateGameSettings =
        Ref<PrivateGameSettingsController>(&BuildPrivateGameSettingsDialog(column.Rect()));
    if (LobbyLink::BuildMoneyDialogs) {
      lobby.money = LobbyLink::BuildMoneyDialogs(column.Rect());
      if (lobby.money.OpenShop) {
        lobby.OnlineGameSettings.Get()->onOpenShop = lobby.money.OpenShop;
        lobby.PrivateGameSettings.Get()->onOpenShop = lobby.money.OpenShop;
      }
    }
    lobby.BtnMyGames = column.AddButton("BtnMyGames", "My Games", ui::kTheme.wideButton);
    lobby.MyGamesDialog = Ref<MyGamesDialogController>(&BuildMyGamesDialog(column.Rect()));
    lobby.BtnKyc = column.AddButton("BtnKyc", "KYC", ui::kTheme.wideButton);
    lobby.BtnHistory = column.AddButton("BtnHistory", "History", ui::kTheme.wideButton);
    lobby.BtnGifts = column.AddButton("BtnGifts", "Gifts", ui::kTheme.wideButton);
    lobby.BtnProfile = column.AddButton("BtnProfile", "Profile", ui::kTheme.wideButton);
    lobby.GameDetailsDialog = Ref<GameDetailsDialogController>(&BuildGameDetailsDialog(column.Rect()));
    if (LobbyLink::BuildProfileDialogs) {
      lobby.openProfile = LobbyLink::BuildProfileDialogs(
          column.Rect(), {.OpenWinHistory =
                              [wins = lobby.GameDetailsDialog](GameWinType type) {
                                if (GameDetailsDialogController* dialog = wins.Get()) {
                                  dialog->InitDialog(type);
                                }
                              },
                          .OpenWithdraw = lobby.money.OpenWithdraw,
                          .OpenWithdrawHistory = lobby.money.OpenWithdrawHistory});
    }
    lobby.BtnLeaderboard = column.AddButton("BtnLeaderboard", "Leaderboard", ui::kTheme.wideButton);
    BuildNews(column, DIALOG::LOBBY);
    lobby.LeaderboardDialog = Ref<LeaderboardDialogController>(&BuildLeaderboardDialog(column.Rect()));
    ui::Row info = column.AddRow("InfoButtons", ui::kTheme.spacing);
    lobby.BtnRules = info.AddButton("BtnRules", "Rules", ui::kTheme.compactButton);
    lobby.BtnNotice = info.AddButton("BtnNotice", "Notice", ui::kTheme.compactButton);
    lobby.BtnHowTo = info.AddButton("BtnHowTo", "How To", ui::kTheme.compactButton);
    lobby.BtnOffers = info.AddButton("BtnOffers", "Offers", ui::kTheme.compactButton);
    lobby.GameRuleDialog = Ref<GameRuleDialogController>(&BuildGameRuleDialog(column.Rect()));
    lobby.OnlineGameSettings.Get()->onOpenGameRule = [rules = lobby.GameRuleDialog](GameMode gameMode) {
      if (GameRuleDialogController* dialog = rules.Get()) {
        dialog->InitDialog(gameMode);
      }
    };
    lobby.NoticeDialog = Ref<NoticeDialogController>(&BuildNoticeDialog(column.Rect()));
    lobby.VideoPlayerDialog = Ref<VideoPlayerDialogController>(&BuildVideoPlayerDialog(column.Rect()));
    // The promotion picture over the carousel, as they open together.
    lobby.BannerDialog = Ref<BannerDialogController>(&BuildBannerDialog(column.Rect()));
    lobby.ImageBannerDialog = Ref<ImageBannerDialogController>(&BuildImageBannerDialog(column.Rect()));
    lobby.GpsValidatorDialog = Ref<GpsValidatorDialogController>(&BuildGpsValidatorDialog(column.Rect()));
    canvas.AddComponent<Testing>().HomeConfigURL = homeConfigURL;
    if (LobbyLink::BuildAccountDialogs) {
      // One row for the three, so that the column still fits a phone's screen.
      ui::Row account = column.AddRow("Account", ui::kTheme.spacing);
      lobby.BtnSettings = account.AddButton("BtnSettings", "Settings", ui::kTheme.rowButton);
      lobby.BtnRefer = account.AddButton("BtnRefer", "Refer", ui::kTheme.rowButton);
      lobby.BtnJackpot = account.AddButton("BtnJackpot", "Jackpot", ui::kTheme.rowButton);
      lobby.account = LobbyLink::BuildAccountDialogs(column.Rect());
    }
    lobby.BtnTournaments = column.AddButton("BtnTournaments", "Tournaments", ui::kTheme.wideButton);
    lobby.TournamentDialog = Ref<TournamentDialogController>(&BuildTournamentDialog(column.Rect()));
    canvas.SetActive(true);
  };
}

void PlaceholderLobby::OnEnable() {
  Listen(BtnPlayOnline, [this] { OpenOnline(GameMode::CLASSIC); });
  Listen(BtnTimer, [this] { OpenOnline(GameMode::CLASSICFIXTIME); });
  Listen(BtnOneGoti, [this] { OpenOnline(GameMode::TWOGOTI); });
  Listen(BtnPassAndPlay, &PlaceholderLobby::OpenPassAndPlay);
  Listen(BtnVsComputer, &PlaceholderLobby::OpenVsComputer);
  Listen(BtnPrivateTable, &PlaceholderLobby::OpenPrivateTable);
  Listen(BtnWallet, [this] {
    PlayButtonClick();
    RunAction(money.OpenWallet);
  });
  Listen(BtnMyGames, [this] {
    PlayButtonClick();
    if (MyGamesDialogController* dialog = MyGamesDialog.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnKyc, [this] {
    PlayButtonClick();
    RunAction(money.OpenKyc);
  });
  Listen(BtnHistory, [this] {
    PlayButtonClick();
    RunAction(money.OpenWithdrawHistory);
  });
  Listen(BtnGifts, [this] {
    PlayButtonClick();
    RunAction(money.OpenGiftList);
  });
  Listen(BtnProfile, [this] {
    PlayButtonClick();
    RunAction(openProfile);
  });
  Listen(BtnLeaderboard, [this] {
    PlayButtonClick();
    if (LeaderboardDialogController* dialog = LeaderboardDialog.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnRules, [this] {
    PlayButtonClick();
    if (GameRuleDialogController* dialog = GameRuleDialog.Get()) {
      dialog->InitDialog(GameMode::CLASSIC);
    }
  });
  Listen(BtnNotice, &PlaceholderLobby::OpenNotice);
  Listen(BtnHowTo, &PlaceholderLobby::OpenHowTo);
  Listen(BtnOffers, &PlaceholderLobby::OpenOffers);
  });
  const auto open = [this](const std::function<void()>& opener) {
    return [this, opener] {
      PlayButtonClick();
      RunAction(opener);
    };
  };
  Listen(BtnSettings, open(account.OpenSettings));
  Listen(BtnRefer, open(account.OpenReferAndEarn));
  Listen(BtnJackpot, open(account.OpenJackpot));
  RunAction(account.OfferWelcomeBonus);
  });
  Listen(BtnTournaments, [this] {
    PlayButtonClick();
    if (TournamentDialogController* dialog = TournamentDialog.Get()) {
      dialog->InitDialog();
    }
  });
  hubState_ = SignalRConnection::ConnectionStateChanged.Subscribe(
      engine::BindWeak(this, &PlaceholderLobby::OnHubStateChanged));
  if (!ApplicationManager::IsOfflineMode() || !ApplicationManager::GetInternetStatus()) {
    return;
  }
  ApplicationManager::SetOfflineMode(false);
  if (ServerManager* server = ServerManager::Instance.Get()) {
    server->Connect(engine::BindWeak(this, &PlaceholderLobby::OnHubConnected),
                    engine::BindWeak(this, &PlaceholderLobby::OnHubFailed));
  }
}

void PlaceholderLobby::OpenOnline(GameMode gameMode) {
  PlayButtonClick();
  if (OnlineGameSettingsController* dialog = OnlineGameSettings.Get()) {
    dialog->InitDialog(PlayersCount::TWO, gameMode);
  }
}

void PlaceholderLobby::OpenPassAndPlay() {
  PlayButtonClick();
  if (PlayOfflineSettingsController* dialog = PlayOfflineSettings.Get()) {
    dialog->InitDialog();
  }
}

void PlaceholderLobby::OpenVsComputer() {
  PlayButtonClick();
  if (PlayVsComputerGameSettingsController* dialog = PlayVsComputerGameSettings.Get()) {
    dialog->InitDialog();
  }
}

void PlaceholderLobby::OpenPrivateTable() {
  PlayButtonClick();
  if (PrivateGameSettingsController* dialog = PrivateGameSettings.Get()) {
    dialog->InitDialog();
  }
}

void PlaceholderLobby::OpenNotice() {
  PlayButtonClick();
  Constant::IsShowNotice = true;
  RpcController* rpc = RpcController::Instance.Get();
  if (rpc == nullptr) {
    return;
  }
  rpc->GetNoticeData(engine::json::Json::object(), [dialog = NoticeDialog](const NoticeModel& notice) {
    NoticeDialogController* alive = dialog.Get();
    if (alive != nullptr && Constant::IsShowNotice && !Constant::IsFun) {
      alive->InitDialog("Notice", engine::json::AsString(notice.Msg));
    }
  });
}

void PlaceholderLobby::OpenHowTo() {
  PlayButtonClick();
  if (VideoPlayerDialogController* dialog = VideoPlayerDialog.Get()) {
    dialog->InitDialog(engine::json::AsString(PreferenceManager::GetContactUsData().ClassicVideoUrl));
  }
}

void PlaceholderLobby::OpenOffers() {
  PlayButtonClick();
  const std::vector<BannerDataModel> banners = PreferenceManager::GetBannerData();
  BannerDialogController* carousel = BannerDialog.Get();
  if (carousel != nullptr && !banners.empty()) {
    carousel->SetActive(true);
    carousel->OnInit(banners);
  }
  ImageBannerDialogController* promotion = ImageBannerDialog.Get();
  if (promotion != nullptr && !Constant::PromoBannerUrl.empty() && !Constant::IsFun) {
    promotion->InitDialog(Constant::PromoBannerUrl);
  }
}

void PlaceholderLobby::OnDialogDisabled() {
  hubState_.Unsubscribe();
}

void PlaceholderLobby::OnHubConnected() {
  // The user connect follows from the state change to Connected.
  dialogs::HideLoader();
}

void PlaceholderLobby::OnHubStateChanged(const engine::hub::HubConnection& /*connection*/,
                                         engine::hub::ConnectionState /*oldState*/,
                                         engine::hub::ConnectionState newState) {
  // A connection the server has forgotten (an outage past its disconnect timeout) knows no user: every
  // connection that comes up connects the signed-in one again.
  ServerManager* server = ServerManager::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (newState != engine::hub::ConnectionState::Connected || server == nullptr || !profile) {
    return;
  }
  server->ConnectUser(
      profile->UserId.value_or(""), [] {}, [] { engine::LogWarning("Lobby: the user connect failed"); });
}

void PlaceholderLobby::OnHubFailed(std::string_view message) {
  dialogs::HideLoader();
  engine::LogWarning("Lobby: no hub connection after a local game: " + std::string(message));
}

}  // namespace ludo
