// SPDX-License-Identifier: MIT
#include "lobby/LobbyHome.h"

#include <string>
#include <string_view>

#include "core/Constant.h"
#include "core/LobbyLink.h"
#include "core/localization/LocalizationManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Layout.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "lobby/LobbyController.h"
#include "lobby/News.h"
#include "lobby/Testing.h"

namespace ludo {

namespace {

using engine::Ref;
using engine::ui::RectTransform;

// The text takes its caption from the language table at each activation (its own without one).
void Localized(const Ref<engine::ui::Text>& text, std::string key) {
  // An empty reference is passed over, so a caller may hand in the result of a failed lookup, as
  // the offline panel does with the caption it searches for in its buttons.
  if (engine::ui::Text* alive = text.Get()) {
    alive->Owner().AddComponent<LocalizationUIText>(std::move(key));
  }
}

// A button of `sprite`'s picture in `tint`, with its own column of children.
struct Tile {
  // Both members stand on one object, the tile's picture: what is added through the column becomes
  // part of the button.
  Ref<engine::ui::Button> button;
  ui::Column column;
};

// Puts picture, button and column on a single object and hands back the last two, so the caller
// can fill the tile first and keep just the button. The column has no spacing of its own; the
// distance to the tile's edges comes from the padding.
Tile AddTile(ui::Layout& parent, std::string name, std::string_view sprite, engine::Color tint,
             engine::Vector2 size, engine::ui::RectOffset padding = {}) {
  engine::ui::Image& face = *parent.AddImage(std::move(name), sprite, size).Get();
  face.color = tint;
  auto& button = face.Owner().AddComponent<engine::ui::Button>();
  return {Ref<engine::ui::Button>(&button), ui::Column::On(face.Transform(), 0, padding)};
}

// A play tile: the game's picture, its name and a line for the players online.
// `key` names the title in the language table; none for a title of the server's.
Ref<engine::ui::Button> AddPlayTile(ui::Grid& grid, std::string name, std::string_view icon,
                                    std::string_view title, std::string key, engine::Color tint,
                                    Ref<engine::ui::Text>* players,
                                    Ref<engine::ui::Text>* titleText = nullptr) {
  // The column fills in the order of the calls below: picture, title, then the players line where
  // one is wanted.
  Tile tile =
      AddTile(grid, std::move(name), ui::kTheme.buttonSprite, tint, ui::kTheme.homeTile, {20, 20, 16, 12});
  tile.column.AddImage("Icon", icon, ui::kTheme.homeTileIcon);
  // A caller that asks for the title's text also gets the style for long titles, since such a
  // title arrives later and its length is not known here.
  Ref<engine::ui::Text> caption = tile.column.AddText(
      "TxtTitle", titleText != nullptr ? ui::kTheme.tileLongTitle : ui::kTheme.tileTitle, title);
  if (titleText != nullptr) {
    *titleText = caption;
  }
  // A title set from the server must get no LocalizationUIText, or the language table's caption
  // would replace it at the next activation. The empty key of the tournament tile keeps the
  // component away.
  if (!key.empty()) {
    Localized(caption, std::move(key));
  }
  // With a null target the tile has no players line at all, as on the private and offline tiles.
  if (players != nullptr) {
    *players = tile.column.AddText("TxtPlayers", ui::kTheme.tilePlayers);
  }
  return tile.button;
}

// A bar button: its picture over its caption.
Ref<engine::ui::Button> AddBarButton(ui::Grid& grid, std::string name, std::string_view icon,
                                     std::string_view caption, std::string key,
                                     Ref<RectTransform>* picture = nullptr) {
  Tile tile = AddTile(grid, std::move(name), ui::kTheme.buttonSprite, ui::kTheme.homeBar,
                      ui::kTheme.homeBarButton, {10, 10, 22, 10});
  Ref<engine::ui::Image> image = tile.column.AddImage("Icon", icon, ui::kTheme.homeBarIcon);
  // Hands out the transform of the icon alone. Turning it leaves the button's face and its caption
  // still, which is what the spinner needs.
  if (picture != nullptr) {
    *picture = Ref<RectTransform>(&image.Get()->Transform());
  }
  Localized(tile.column.AddText("Caption", ui::kTheme.barCaption, caption), std::move(key));
  return tile.button;
}

// Here the icon itself is the button's face, without the tinted background, inner column or
// caption that AddTile's callers build on.
Ref<engine::ui::Button> AddIconButton(ui::Layout& parent, std::string name, std::string_view icon,
                                      engine::Vector2 size) {
  engine::ui::Image& face = *parent.AddImage(std::move(name), icon, size).Get();
  return Ref<engine::ui::Button>(&face.Owner().AddComponent<engine::ui::Button>());
}

// Fills the strip in the order profile, name, coins, notice, settings, and stores in the
// controller each part it later changes or listens to. The order of the calls is the order in the
// row.
void BuildStrip(ui::Column& home, LobbyController& lobby) {
  engine::ui::Image& strip = *home.AddImage("Strip", ui::kTheme.homeStripSprite, ui::kTheme.homeStrip).Get();
  ui::Row row = ui::Row::On(strip.Transform(), 16);
  Tile profile = AddTile(row, "BtnProfile", "Lobby/avatar_frame", engine::Color::White(),
                         ui::kTheme.homeAvatar, {10, 10, 10, 10});
  lobby.BtnProfile = profile.button;
  // Within the frame's white disc even when square, as a downloaded photo is.
  lobby.ImgProfilePic = profile.column.AddImage("ImgProfilePic", "", ui::kTheme.homeAvatarPicture);
  // The text is stretched over a box of the theme's size. The row therefore lays out the box, and
  // a longer or shorter name does not move the coins and buttons after it.
  RectTransform& name = row.AddBox("TxtUsername", ui::kTheme.homeNameBox);
  engine::ui::Text& username = AddText(name, ui::kTheme.homePlayerName);
  Stretch(username.Transform());
  lobby.TxtUsername = Ref<engine::ui::Text>(&username);
  // The coin box is one item of the strip with a row of its own inside, so coin, amount and add
  // button stay together on its picture.
  engine::ui::Image& coins = *row.AddImage("Coins", "Lobby/coin_box", ui::kTheme.homeCoinBox).Get();
  ui::Row coinRow = ui::Row::On(coins.Transform(), 10);
  coinRow.AddImage("Coin", "GamePlay/coin", ui::kTheme.coin);
  lobby.TxtCoins = coinRow.AddText("TxtCoins", ui::kTheme.homeCoins);
  lobby.BtnAddCoin = AddIconButton(coinRow, "BtnAddCoin", "Lobby/add_coin", {70, 70});
  // Built step by step instead of through AddIconButton because the badge below needs this
  // picture's transform as its parent.
  engine::ui::Image& notice = *row.AddImage("BtnNotice", "Lobby/notice", ui::kTheme.homeStripButton).Get();
  lobby.BtnNotice = Ref<engine::ui::Button>(&notice.Owner().AddComponent<engine::ui::Button>());
  // Half the button less half the badge, on both axes, brings the badge's edges level with the
  // button's. For example, a button 100 wide and a badge 40 wide give 50 - 20 = 30, and the badge
  // then reaches 30 + 20 = 50, the button's own half width. The sum follows the theme when either
  // size changes.
  engine::ui::Image& badge = AddImage(notice.Transform(), "NoticeNotificationCounter", "Lobby/badge",
                                      {ui::kTheme.homeStripButton.x / 2 - ui::kTheme.homeBadge.x / 2,
                                       ui::kTheme.homeStripButton.y / 2 - ui::kTheme.homeBadge.y / 2},
                                      ui::kTheme.homeBadge);
  // The whole object is kept rather than its image, so that the badge can be shown and hidden by
  // activation.
  lobby.NoticeNotificationCounter = Ref<engine::Object>(&badge.Owner());
  lobby.BtnSettings = AddIconButton(row, "BtnSettings", "Lobby/settings", ui::kTheme.homeStripButton);
}

// Lays six tiles in two columns, three rows in all. This order is what the player sees when the
// profile brings no LobbyGames to rearrange them.
void BuildPlayTiles(ui::Column& home, LobbyController& lobby) {
  ui::Grid grid = home.AddGrid("PlayButtons", ui::kTheme.homeTile, 2, ui::kTheme.homeTileSpacing);
  const ui::Theme& theme = ui::kTheme;
  lobby.BtnPlayTimer = AddPlayTile(grid, "BtnPlayTimer", "Lobby/game_timer", "Timer", "Timer",
                                   theme.tileTimer, &lobby.TxtTimerOnlinePlayers);
  // Title and key are both empty because the controller writes the name into TxtTourney on
  // activation; until then the tile shows no title.
  lobby.BtnPlayTournament =
      AddPlayTile(grid, "BtnPlayTournament", "Lobby/game_tournament", "", "", theme.tileTournament,
                  &lobby.TxtTourneyOnlinePlayers, &lobby.TxtTourney);
  lobby.BtnPlayOnlineGame = AddPlayTile(grid, "BtnPlayOnlineGame", "Lobby/game_classic", "Classic", "Classic",
                                        theme.tileClassic, &lobby.TxtClassicOnlinePlayers);
  lobby.BtnPlayOneGoti = AddPlayTile(grid, "BtnPlayOneGoti", "Lobby/game_one_goti", "1 Goti", "OneGoti",
                                     theme.tileOneGoti, &lobby.TxtOneGotiOnlinePlayers);
  lobby.BtnPlayPrivateGame = AddPlayTile(grid, "BtnPlayPrivateGame", "Lobby/game_private", "Private Table",
                                         "PrivateTable", theme.tilePrivate, nullptr);
  // This tile starts no game itself: it leads to OfflineGamePanel, where the two offline kinds
  // have their own buttons.
  lobby.BtnOfflineGames = AddPlayTile(grid, "BtnOfflineGames", "Lobby/game_offline", "Offline", "Offline",
                                      theme.tileOffline, nullptr);
}

// Eight buttons in four columns make two full rows; a ninth would begin a third row and lengthen
// the home column.
void BuildBar(ui::Column& home, LobbyController& lobby) {
  ui::Grid bar = home.AddGrid("Bar", ui::kTheme.homeBarButton, 4, ui::kTheme.homeBarSpacing);
  lobby.BtnShare = AddBarButton(bar, "BtnShare", "Lobby/refer", "Refer", "Refer");
  lobby.BtnLeaderboard = AddBarButton(bar, "BtnLeaderboard", "Lobby/leaderboard", "Leaders", "Leaders");
  // The one bar button that also hands out its icon, as the wheel the controller turns.
  lobby.BtnSpinner = AddBarButton(bar, "BtnSpinner", "Lobby/spinner", "Spin", "Spin", &lobby.SpinnerWheel);
  lobby.BtnMyGames = AddBarButton(bar, "BtnMyGames", "Lobby/my_games", "My Games", "MyGames");
  lobby.BtnKyc = AddBarButton(bar, "BtnKyc", "Lobby/kyc", "KYC", "Kyc");
  lobby.BtnWithdrawAmount = AddBarButton(bar, "BtnWithdrawAmount", "Lobby/withdraw", "Withdraw", "Withdraw");
  lobby.BtnWithdrawHistory = AddBarButton(bar, "BtnWithdrawHistory", "Lobby/history", "History", "History");
  lobby.BtnGifts = AddBarButton(bar, "BtnGifts", "Lobby/gifts", "Gifts", "Gifts");
}

void BuildSocial(ui::Column& home, LobbyController& lobby) {
  ui::Row social = home.AddRow("Social", 40);
  lobby.BtnWhatsapp = AddIconButton(social, "BtnWhatsapp", "Lobby/social_chat", ui::kTheme.homeSocial);
  lobby.BtnYoutube = AddIconButton(social, "BtnYoutube", "Lobby/social_video", ui::kTheme.homeSocial);
  lobby.BtnTelegram = AddIconButton(social, "BtnTelegram", "Lobby/social_send", ui::kTheme.homeSocial);
  lobby.BtnInstagram = AddIconButton(social, "BtnInstagram", "Lobby/social_photo", ui::kTheme.homeSocial);
}

// Uses the common dialog frame but has no controller of its own: LobbyController holds the panel's
// object and both its play buttons, and opens and closes it through SetActiveOfflineGamePanel.
void BuildOfflinePanel(RectTransform& canvas, LobbyController& lobby) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      canvas, {.name = "OfflineGamePanel", .title = true, .titleText = "Offline Games", .offButton = true});
  lobby.OfflineGamePanel = Ref<engine::Object>(&frame.root.Owner());
  lobby.BtnOffOfflineGames = frame.off;
  // The frame names its closing button itself; the new name makes the object match the
  // controller's field and the tree in LobbyHome.h.
  if (engine::ui::Button* off = frame.off.Get()) {
    off->Owner().SetName("BtnOffOfflineGames");
  }
  lobby.BtnPlayOfflineGame =
      frame.body.AddButton("BtnPlayOfflineGame", "Pass and Play", ui::kTheme.wideButton);
  lobby.BtnPlayVsComputerGame =
      frame.body.AddButton("BtnPlayVsComputerGame", "Vs Computer", ui::kTheme.wideButton);
  Localized(frame.title, "OfflineGames");
  // AddButton returns the button and not its caption, so the text is looked up among the button's
  // children. Both pairs have the same type although the keys differ in length, because
  // std::pair's deduction turns each literal into a const char*; an initializer list needs that
  // one type.
  for (const auto& [button, key] : {std::pair{lobby.BtnPlayOfflineGame, "PassAndPlay"},
                                    std::pair{lobby.BtnPlayVsComputerGame, "VsComputer"}}) {
    Localized(Ref<engine::ui::Text>(button.Get()->Owner().GetComponentInChildren<engine::ui::Text>()), key);
  }
}

// The dialogs in drawing order: what opens from another dialog comes after it.
void BuildDialogs(RectTransform& canvas, LobbyController& lobby) {
  // Later steps dereference the stake dialogs without a check, so they have to be built before the
  // openers are handed to them.
  lobby.OnlineGameSettings = Ref<OnlineGameSettingsController>(&BuildOnlineGameSettingsDialog(canvas));
  lobby.PlayOfflineSettings = Ref<PlayOfflineSettingsController>(&BuildPlayOfflineSettingsDialog(canvas));
  lobby.PlayVsComputerGameSettings =
      Ref<PlayVsComputerGameSettingsController>(&BuildPlayVsComputerGameSettingsDialog(canvas));
  lobby.PrivateGameSettings = Ref<PrivateGameSettingsController>(&BuildPrivateGameSettingsDialog(canvas));
  lobby.GameRuleDialog = Ref<GameRuleDialogController>(&BuildGameRuleDialog(canvas));
  // Over the stake dialog that opens it.
  lobby.OnlineGameSettings.Get()->onOpenGameRule = [rules = lobby.GameRuleDialog](GameMode gameMode) {
    // The callback holds a reference and resolves it at each call, so it does nothing once the
    // dialog is gone.
    if (GameRuleDialogController* dialog = rules.Get()) {
      dialog->Owner().SetAsLastSibling();
      dialog->InitDialog(gameMode);
    }
  };
  lobby.MyGamesDialog = Ref<MyGamesDialogController>(&BuildMyGamesDialog(canvas));
  lobby.LeaderboardDialog = Ref<LeaderboardDialogController>(&BuildLeaderboardDialog(canvas));
  // The money dialogs come before the account and profile dialogs because those receive copies of
  // its openers. Without a builder, lobby.money keeps its empty openers, and the later steps pass
  // these on as they are.
  if (LobbyLink::BuildMoneyDialogs) {
    lobby.money = LobbyLink::BuildMoneyDialogs(canvas);
    // Both stake dialogs get the shop's opener just when there is one; otherwise their onOpenShop
    // stays as they were built.
    if (lobby.money.OpenShop) {
      lobby.OnlineGameSettings.Get()->onOpenShop = lobby.money.OpenShop;
      lobby.PrivateGameSettings.Get()->onOpenShop = lobby.money.OpenShop;
    }
  }
  if (LobbyLink::BuildAccountDialogs) {
    lobby.account = LobbyLink::BuildAccountDialogs(canvas, lobby.money.OpenKyc);
  }
  // Has to be assigned before the profile dialogs are built: the win history callback copies this
  // reference when it is created, and an earlier copy would stay empty.
  lobby.GameDetailsDialog = Ref<GameDetailsDialogController>(&BuildGameDetailsDialog(canvas));
  if (LobbyLink::BuildProfileDialogs) {
    lobby.profile =
        LobbyLink::BuildProfileDialogs(canvas, {.OpenWinHistory =
                                                    [wins = lobby.GameDetailsDialog](GameWinType type) {
                                                      if (GameDetailsDialogController* dialog = wins.Get()) {
                                                        dialog->InitDialog(type);
                                                      }
                                                    },
                                                .OpenWithdraw = lobby.money.OpenWithdraw,
                                                .OpenWithdrawHistory = lobby.money.OpenWithdrawHistory});
  }
  lobby.TournamentDialog = Ref<TournamentDialogController>(&BuildTournamentDialog(canvas));
  lobby.VideoPlayerDialog = Ref<VideoPlayerDialogController>(&BuildVideoPlayerDialog(canvas));
  // The tournament screens' rules and videos, over them.
  const auto rules = [rules = lobby.GameRuleDialog] {
    if (GameRuleDialogController* dialog = rules.Get()) {
      // The rules dialog was built before the tournament dialogs and would be drawn beneath them,
      // so it is moved to the end of its siblings before it opens.
      dialog->Owner().SetAsLastSibling();
      dialog->InitDialog(GameMode::TOURNAMENT);
    }
  };
  const auto video = [video = lobby.VideoPlayerDialog](std::string_view url) {
    if (VideoPlayerDialogController* dialog = video.Get()) {
      // Although built after the tournament list, the video may have lost the last place: opening
      // the rules moves them behind every sibling. Raising it at each opening puts it on top
      // again.
      dialog->Owner().SetAsLastSibling();
      dialog->InitDialog(url);
    }
  };
  TournamentDialogController& tournaments = *lobby.TournamentDialog.Get();
  tournaments.onOpenGameRule = rules;
  tournaments.onOpenVideo = video;
  // The detail dialog opens the same rules and videos as the list, so it gets copies of the same
  // two callbacks, if the list has one.
  if (TournamentDetailDialog* detail = tournaments.TournamentDetail.Get()) {
    detail->onOpenGameRule = rules;
    detail->onOpenVideo = video;
  }
  // The promotion picture over the carousel, as they open together.
  lobby.bannerDialog = Ref<BannerDialogController>(&BuildBannerDialog(canvas));
  lobby.ImageBannerDialog = Ref<ImageBannerDialogController>(&BuildImageBannerDialog(canvas));
  lobby.ImageBannerDialog.Get()->TournamentDialog = [] { OpenTournamentList(); };
  lobby.NoticeDialog = Ref<NoticeDialogController>(&BuildNoticeDialog(canvas));
  lobby.GpsValidatorDialog = Ref<GpsValidatorDialogController>(&BuildGpsValidatorDialog(canvas));
}

}  // namespace

// The returned function runs later, when the app builds the screen. It keeps its own copies of the
// two settings it needs instead of a reference to the Settings object, which may be gone by then.
engine::App::ScreenBuilder LobbyHome::Builder(const Settings& settings) {
  return
      [isHandheldDevice = settings.IsHandheldDevice, homeConfigURL = settings.HomeConfigURL](engine::App&) {
        RectTransform& canvas = AddScreenCanvas(std::string(Constant::SCENE_LOBBY) + "Canvas");
        // Inactive while it is wired, so that the lobby wakes with its fields set.
        canvas.Owner().SetActive(false);
        auto& lobby = canvas.Owner().AddComponent<LobbyController>();
        lobby.isHandheldDevice = isHandheldDevice;
        ui::Column home = ui::Column::On(canvas, ui::kTheme.spacing, ui::kTheme.homePadding);
        // The five home parts join the column in this order, from the strip to the social row. The
        // offline panel and the dialogs go on the canvas after them and are thus drawn over the
        // home.
        BuildStrip(home, lobby);
        BuildPlayTiles(home, lobby);
        BuildBar(home, lobby);
        BuildNews(home, DIALOG::LOBBY);
        BuildSocial(home, lobby);
        BuildOfflinePanel(canvas, lobby);
        BuildDialogs(canvas, lobby);
        canvas.Owner().AddComponent<Testing>().HomeConfigURL = homeConfigURL;
        // Has to stay the last step: activation runs the controller's OnEnable, which wires the
        // buttons and subscribes, so a field assigned after it would be missed by that first pass.
        canvas.Owner().SetActive(true);
      };
}

}  // namespace ludo
