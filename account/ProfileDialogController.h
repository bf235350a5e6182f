// SPDX-License-Identifier: MIT
// The profile page: the stored profile's name, contact data, statistics, referral code, picture and
// state flag, and the doors to the account's web pages, the win history, the editor, the withdrawal
// and the withdrawal history. It slides in from the left.
//
//   OnEnable        comes to the front, hears the profile edit and the picture update, SetUserData(), and
//                   wires the twelve buttons (each plays BUTTON_CLICK first).
//   SetUserData()   fills the texts from the stored profile: WinRate gets "%" only when WinR has none;
//                   RefferCode, when there is one, "Refer Code: " + it. A PPic of at most 6 characters
//                   names an avatar ("default/User/" + the part before its first dot), a longer one is an
//                   address; the flag is the "country" resource's for CountryId.
//   Ledger, Payment History, TDS History  BaseUrl + "/user/<page>/?userid=" + UserId + "&&guid=" + Guid;
//   Team Info       TeamInfo + "=" + UserId + "&&guid=" + Guid; each in Browser.
//   Win buttons     the win history of their category (openWinHistory).
//   Withdraw        openWithdraw; Withdraw history openWithdrawlHistory (either empty: the click only).
//   ProfilePictureUpdated(url)  shows the picture from url and closes the page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "account/ProfileModificationDialogController.h"
#include "core/Enums.h"
#include "core/models/UserProfileModel.h"
#include "core/outbound/BrowserController.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ludo {

class ProfileDialogController final : public ui::DialogController<ProfileDialogController> {
 public:
  engine::Ref<engine::ui::Text> TxtEmail;
  engine::Ref<engine::ui::Text> TxtMob;
  engine::Ref<engine::ui::Text> TxtUsername;
  engine::Ref<engine::ui::Text> TxtReferCode;
  engine::Ref<engine::ui::Text> TxtTotalEarnings;
  engine::Ref<engine::ui::Text> TxtCurrentCoinBalance;
  engine::Ref<engine::ui::Text> TxtPlayerId;
  engine::Ref<engine::ui::Text> TxtGamesWon;
  engine::Ref<engine::ui::Text> TxtWinRate;
  engine::Ref<engine::ui::Text> TxtTwoPlayersWin;
  engine::Ref<engine::ui::Text> TxtFourPlayersWin;
  engine::Ref<engine::ui::Text> TxtPrivateTableWins;
  engine::Ref<engine::ui::Image> ImgProfilePic;
  engine::Ref<engine::ui::Image> ImgFlag;
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnEditProfile;
  engine::Ref<engine::ui::Button> BtnCurrentCoinBalance;
  engine::Ref<engine::ui::Button> BtnTwoPlayersWin;
  engine::Ref<engine::ui::Button> BtnFourPlayersWin;
  engine::Ref<engine::ui::Button> BtnPrivateTableWins;
  engine::Ref<engine::ui::Button> BtnTeamInfo;
  engine::Ref<engine::ui::Button> BtnWithdraw;
  engine::Ref<engine::ui::Button> BtnWithdrawHistory;
  engine::Ref<engine::ui::Button> BtnPaymentHistory;
  engine::Ref<engine::ui::Button> BtnTdsHistory;
  engine::Ref<engine::ui::Button> BtnTotalEarning;
  engine::Ref<engine::ui::Button> BtnPlayerId;
  engine::Ref<engine::ui::Button> BtnGamesWon;
  engine::Ref<engine::ui::Button> BtnWinRate;
  engine::Ref<ProfileModificationDialogController> ProfileModificationDialog;
  engine::Ref<BrowserController> Browser;
  std::function<void(GameWinType)> openWinHistory;
  std::function<void()> openWithdraw;
  // The withdrawal history dialog's InitDialog, filled where that dialog is built.
  std::function<void()> openWithdrawlHistory;
  std::optional<UserProfileModel> userProfile;

  void InitDialog();
  void HideDialog();
  void SetUserData();
  void ProfileUpdated(const EditProfileResModel& profile);
  void ProfilePictureUpdated(std::string_view url);

  // The address of one of the four web pages ("Ledger", "Payment History", "TDS History", "Team Info")
  // for the stored profile and contact data; empty for another title.
  static std::string PageAddress(std::string_view title);

 private:
  void OnEnable() override;
  void OpenPage(std::string_view title);
  void OpenWinHistory(GameWinType type);
};

// "ProfileDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "Header" (ImgProfilePic,
// "Info" with TxtUsername, TxtMob, TxtEmail, TxtReferCode, and ImgFlag), "BtnEditProfile", "Stats" (tiles
// "TotalEarning", "CurrentCoinBalance", "PlayerId", "GamesWon", "WinRate", "TwoPlayersWin",
// "FourPlayersWin", "PrivateTableWins", each a "TxtLabel" over its button Btn<tile>, whose caption is
// the Txt<...> figure), "Pages" (BtnTeamInfo, BtnPaymentHistory, BtnTdsHistory, BtnWithdraw,
// BtnWithdrawHistory) and "BtnClose". The editor and the browser are given.
ProfileDialogController& BuildProfileDialog(engine::ui::RectTransform& parent,
                                            ProfileModificationDialogController& editor,
                                            BrowserController& browser);

}  // namespace ludo
