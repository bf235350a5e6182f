// SPDX-License-Identifier: MIT
#include "account/ProfileDialogController.h"

#include <utility>

#include "account/MoneyFigures.h"
#include "account/ProfileResources.h"
#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "net/RpcController.h"

namespace ludo {
namespace {

// Fills a page from the stored profile and turns its buttons into ways to other dialogs and web
// pages. BuildProfileDialog creates the widgets and keeps them in the controller's references; at
// each activation OnEnable wires them and SetUserData reads the profile afresh. These four titles
// serve twice: OpenPage shows them as the browser's title, and PageAddress picks the address by
// them. Win history and withdrawals go through function objects that are set from outside and may
// be empty.
constexpr std::string_view kLedger = "Ledger";
constexpr std::string_view kPaymentHistory = "Payment History";
constexpr std::string_view kTdsHistory = "TDS History";
constexpr std::string_view kTeamInfo = "Team Info";
// A picture name this short names a built-in avatar; a longer one is an address.
constexpr std::size_t kAvatarNameLength = 6;

// The two parts of a tile that the page keeps. The figure is the text inside the button, so the
// value shown is also the caption of what is tapped.
struct StatTile {
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Text> figure;
};

// A tile of the statistics grid: its label over a button whose caption is the figure.
StatTile AddStatTile(ui::Grid& grid, std::string name, std::string_view label) {
  // The name is copied here, not moved, as the button's name is made from it below: "WinRate"
  // gives the column "WinRate" and the button "BtnWinRate".
  ui::Column tile = grid.AddColumn(name, 0);
  tile.AddText("TxtLabel", ui::kTheme.small, label);
  engine::Ref<engine::ui::Button> button = tile.AddButton("Btn" + name, "", ui::kTheme.profileStat);
  // The caption is found by searching below the button. Inactive objects are included because the
  // dialog is built inactive, and a search of active ones alone would miss it.
  return {button,
          engine::Ref<engine::ui::Text>(
              button.Get()->Owner().GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include))};
}

}  // namespace

void ProfileDialogController::InitDialog() {
  // Opening activates the page, and OnEnable then does the filling and the wiring, so nothing has
  // to be prepared here.
  Open(AnimationStyle::LeftSlide);
}

void ProfileDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void ProfileDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    ListenTo(rpc->EventDelegateEditProfile, &ProfileDialogController::ProfileUpdated);
    ListenTo(rpc->EventDelegateProfilePicUpdated, &ProfileDialogController::ProfilePictureUpdated);
  }
  SetUserData();
  // The action is moved into the listener because the parameter ends with this call, while the tap
  // comes later. The sound is played before the action, so it is heard even when the action finds
  // nothing to open.
  const auto clickThen = [this](const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    Listen(button, [action = std::move(action)] {
      PlayButtonClick();
      action();
    });
  };
  clickThen(BtnOff, [this] { HideDialog(); });
  clickThen(BtnClose, [this] { HideDialog(); });
  clickThen(BtnEditProfile, [this] {
    if (ProfileModificationDialogController* editor = ProfileModificationDialog.Get()) {
      editor->InitDialog();
    }
  });
  clickThen(BtnCurrentCoinBalance, [this] { OpenPage(kLedger); });
  clickThen(BtnTwoPlayersWin, [this] { OpenWinHistory(GameWinType::TWO_PLAYER); });
  clickThen(BtnFourPlayersWin, [this] { OpenWinHistory(GameWinType::FOUR_PLAYER); });
  clickThen(BtnPrivateTableWins, [this] { OpenWinHistory(GameWinType::PRIVATE); });
  clickThen(BtnTeamInfo, [this] { OpenPage(kTeamInfo); });
  clickThen(BtnWithdraw, [this] { RunAction(openWithdraw); });
  clickThen(BtnWithdrawHistory, [this] { RunAction(openWithdrawlHistory); });
  clickThen(BtnPaymentHistory, [this] { OpenPage(kPaymentHistory); });
  clickThen(BtnTdsHistory, [this] { OpenPage(kTdsHistory); });
}

void ProfileDialogController::SetUserData() {
  userProfile = PreferenceManager::GetUserProfile();
  // Without a stored profile the texts and pictures stay as they are.
  if (!userProfile) {
    return;
  }
  // This refers into the userProfile member, not to a copy, so the member must not be assigned
  // again while the lines below still read it.
  const UserProfileModel& profile = *userProfile;
  SetText(TxtEmail, profile.Email.value_or(""));
  SetText(TxtMob, profile.MobNo.value_or(""));
  SetText(TxtUsername, profile.UName.value_or(""));
  SetText(TxtTotalEarnings, profile.Earnings.value_or(""));
  // Coins is a number, unlike the figures kept as text, so Plain formats it: 1250.50 is shown as
  // "1250.5".
  SetText(TxtCurrentCoinBalance, Plain(profile.Coins));
  SetText(TxtPlayerId, "Player ID: " + profile.UserId.value_or(""));
  SetText(TxtGamesWon, profile.GWon.value_or(""));
  // The stored default is "0%": a second sign would show "0%%".
  const std::string winRate = profile.WinR.value_or("");
  SetText(TxtWinRate, winRate.ends_with('%') ? winRate : winRate + "%");
  SetText(TxtTwoPlayersWin, profile.TwoPWin.value_or(""));
  SetText(TxtFourPlayersWin, profile.FourPWin.value_or(""));
  SetText(TxtPrivateTableWins, profile.PvtTblWin.value_or(""));
  if (profile.RefferCode) {
    SetText(TxtReferCode, "Refer Code: " + *profile.RefferCode);
  }
  const std::string picture = profile.PPic.value_or("");
  // The length alone decides: "12.png" has 6 characters and is taken as an avatar, and so is an
  // empty name. The picture arrives through a routine, so the other fields are filled without
  // waiting for it.
  StartRoutine(ApplicationManager::GetImageFromURL(
      picture.size() <= kAvatarNameLength ? ApplicationManager::GetDefaultUserImagePath(picture, "")
                                          : picture,
      ImgProfilePic));
  if (engine::ui::Image* flag = ImgFlag.Get()) {
    flag->sprite = NamedSprite(CountryFlagSprite(profile.CountryId.value_or("")));
  }
}

void ProfileDialogController::ProfileUpdated(const EditProfileResModel& /*profile*/) {
  // The event's own data is not used. The page reads the preferences again, so the edit has to be
  // stored there before the event is raised for it to show.
  SetUserData();
}

void ProfileDialogController::ProfilePictureUpdated(std::string_view url) {
  // This sets the picture for the current visit only. The next opening loads it again from the
  // stored PPic.
  StartRoutine(ApplicationManager::GetImageFromURL(std::string(url), ImgProfilePic));
  HideDialog();
}

std::string ProfileDialogController::PageAddress(std::string_view title) {
  // Being static, this reads the stored profile itself and does not use the userProfile member, so
  // it works without a page.
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  const ContactModel contact = PreferenceManager::GetContactUsData();
  // The shared tail of the four addresses: UserId 42 with Guid ab gives "42&&guid=ab". A missing
  // value leaves its place empty, but the "&&guid=" part stays.
  const std::string ids = (profile ? profile->UserId.value_or("") : std::string()) +
                          "&&guid=" + (profile ? profile->Guid.value_or("") : std::string());
  const std::string base = contact.BaseUrl.value_or("");
  if (title == kLedger) {
    return base + "/user/ledger/?userid=" + ids;
  }
  if (title == kPaymentHistory) {
    return base + "/user/PaymentHistory/?userid=" + ids;
  }
  if (title == kTdsHistory) {
    return base + "/user/TdsHistory/?userid=" + ids;
  }
  if (title == kTeamInfo) {
    // TeamInfo is used without BaseUrl and has to end in the name of the parameter, since only "="
    // and the ids are added.
    return contact.TeamInfo.value_or("") + "=" + ids;
  }
  // Titles are matched exactly. A new page needs both a constant and a branch above, or OpenPage
  // will load an empty address.
  return {};
}

void ProfileDialogController::OpenPage(std::string_view title) {
  if (BrowserController* browser = Browser.Get()) {
    browser->LoadPage(PageAddress(title), title);
  }
}

void ProfileDialogController::OpenWinHistory(GameWinType type) {
  // Calling an empty std::function throws, so a page whose openWinHistory was not set ignores the
  // tap.
  if (openWinHistory) {
    openWinHistory(type);
  }
}

ProfileDialogController& BuildProfileDialog(engine::ui::RectTransform& parent,
                                            ProfileModificationDialogController& editor,
                                            BrowserController& browser) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "ProfileDialog",
                                                        .title = true,
                                                        .titleText = "Profile",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& page = frame.Add<ProfileDialogController>();
  page.BtnOff = frame.off;
  page.BtnClose = frame.close;
  // The editor and the browser must be built before this page. They are kept as references that
  // are checked at the tap, not owned.
  page.ProfileModificationDialog = engine::Ref<ProfileModificationDialogController>(&editor);
  page.Browser = engine::Ref<BrowserController>(&browser);

  ui::Row header = frame.body.AddRow("Header");
  page.ImgProfilePic = header.AddImage("ImgProfilePic", "", ui::kTheme.icon);
  ui::Column info = header.AddColumn("Info", 0);
  page.TxtUsername = info.AddText("TxtUsername", ui::kTheme.heading);
  page.TxtMob = info.AddText("TxtMob", ui::kTheme.small);
  page.TxtEmail = info.AddText("TxtEmail", ui::kTheme.small);
  page.TxtReferCode = info.AddText("TxtReferCode", ui::kTheme.small);
  page.ImgFlag = header.AddImage("ImgFlag", "", ui::kTheme.flag);
  page.BtnEditProfile = frame.body.AddButton("BtnEditProfile", "Edit Profile", ui::kTheme.wideButton);

  ui::Grid stats = frame.body.AddGrid("Stats", ui::kTheme.profileTile, 2, ui::kTheme.profileTileSpacing);
  // The last two parameters refer to the page's own fields, so making a tile also stores its
  // button and figure. A tile left out here would leave both fields unset.
  const auto tile = [&stats](std::string name, std::string_view label,
                             engine::Ref<engine::ui::Button>& button, engine::Ref<engine::ui::Text>& figure) {
    StatTile made = AddStatTile(stats, std::move(name), label);
    button = made.button;
    figure = made.figure;
  };
  // The eight tiles are built alike, but OnEnable wires only the coin balance and the three win
  // tiles. The other four just show their figures.
  tile("TotalEarning", "Total Earnings", page.BtnTotalEarning, page.TxtTotalEarnings);
  tile("CurrentCoinBalance", "Coin Balance", page.BtnCurrentCoinBalance, page.TxtCurrentCoinBalance);
  tile("PlayerId", "Player", page.BtnPlayerId, page.TxtPlayerId);
  tile("GamesWon", "Games Won", page.BtnGamesWon, page.TxtGamesWon);
  tile("WinRate", "Win Rate", page.BtnWinRate, page.TxtWinRate);
  tile("TwoPlayersWin", "2 Player Wins", page.BtnTwoPlayersWin, page.TxtTwoPlayersWin);
  tile("FourPlayersWin", "4 Player Wins", page.BtnFourPlayersWin, page.TxtFourPlayersWin);
  tile("PrivateTableWins", "Private Table Wins", page.BtnPrivateTableWins, page.TxtPrivateTableWins);

  ui::Grid pages = frame.body.AddGrid("Pages", ui::kTheme.profileStat, 2, ui::kTheme.profileTileSpacing);
  // The captions are separate literals from the titles at the top: changing one here changes the
  // button's text, not the page it opens.
  page.BtnTeamInfo = pages.AddButton("BtnTeamInfo", "Team Info", ui::kTheme.profileStat);
  page.BtnPaymentHistory = pages.AddButton("BtnPaymentHistory", "Payment History", ui::kTheme.profileStat);
  page.BtnTdsHistory = pages.AddButton("BtnTdsHistory", "TDS History", ui::kTheme.profileStat);
  page.BtnWithdraw = pages.AddButton("BtnWithdraw", "Withdraw", ui::kTheme.profileStat);
  page.BtnWithdrawHistory = pages.AddButton("BtnWithdrawHistory", "Withdraw History", ui::kTheme.profileStat);
  return page;
}

}  // namespace ludo
