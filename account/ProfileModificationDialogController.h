// SPDX-License-Identifier: MIT
// The profile editor: user name, mobile number, e-mail, referrer, state and a built-in avatar, sent with
// "editprofileguid". While the server has not locked the profile the player cannot close it. It slides in
// from the left.
//
//   InitDialog()    opens, then lists the "default_pic" avatars (LoadDefaultPicData): the one whose Id +
//                   ".png" is the stored PPic starts on; turning one on makes its Id the picture to send.
//   OnEnable        the state button shows and the state field takes typing only while the stored StateId
//                   is "0"; unlocked (IsProfileLock false) the referrer and mobile fields take typing and
//                   Off and Close are untappable, locked the other way round. It comes to the front,
//                   hears the profile edit (SetUserData, then HideDialog) and the picture update
//                   (HideDialog), asks for "getstatelist" and wires the controls.
//   The state list  kept in dataList, then SetUserData(): the fields from the stored profile, the state's
//                   name (or "Select State"), and the lock again (its word wins over OnEnable's): locked,
//                   "profile_complete_event" is logged and referrer, mobile and e-mail are fixed.
//   User name       on every change: trimmed, the barred words (matched with letter case) removed until
//                   none is left. Mobile: every space removed. E-mail, at the end of editing: an address
//                   IsValidEmail refuses empties the field with "Please enter a valid email id!".
//   Save            the trimmed mobile number must have 10 characters ("Please enter mobile no."), the
//                   state field must name exactly one state of dataList ("Please select your state!");
//                   then EditProfile() sends the request (nothing is sent on a refusal).
//   Edit state      opens the state picker; its tapped Id shows as that state's name.
//   Upload picture  the click only: nothing picks a picture yet.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/CountryDialogController.h"
#include "core/models/AccountModels.h"
#include "core/ui/DialogController.h"
#include "core/ui/Layout.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ludo {

// One avatar of the editor's list: its picture inside a toggle.
struct ItemDefaultPic {
  engine::Ref<engine::ui::RectTransform> Row;
  engine::Ref<engine::ui::Toggle> Toggle;
  engine::Ref<engine::ui::Image> ImgPicture;
  DefaultPicModel data;
  engine::Subscription toggled;

  // The toggle on exactly when Id + ".png" is the stored PPic, without notifying; the picture
  // "Default/User/" + Id.
  void SetData(const DefaultPicModel& picture);
};

class ProfileModificationDialogController final
    : public ui::DialogController<ProfileModificationDialogController> {
 public:
  static constexpr std::string_view kSelectState = "Select State";

  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::InputField> InputFieldUsername;
  engine::Ref<engine::ui::InputField> InputFieldReferredBy;
  engine::Ref<engine::ui::InputField> InputFieldMobile;
  engine::Ref<engine::ui::InputField> InputFieldEmail;
  engine::Ref<engine::ui::InputField> InputFieldCountry;
  engine::Ref<engine::ui::Button> BtnEditCountry;
  // The avatars' grid, part of the dialog (so it lives as long as the dialog).
  std::optional<ui::Grid> ContentDefaultPic;
  engine::Ref<engine::ui::Button> BtnSave;
  engine::Ref<engine::ui::Button> BtnUploadPicture;
  engine::Ref<CountryDialogController> CountryDialog;
  std::vector<StateModel> dataList;
  // The chosen avatar's Id; none until one is chosen.
  std::optional<std::string> image;
  std::vector<ItemDefaultPic> itemList;
  // The setting's words barred from user names.
  std::vector<std::string> bannedWords;

  void InitDialog();
  void HideDialog();
  void SetUserData();
  void EditProfile();
  void ProfileUpdated(const EditProfileResModel& profile);
  void ProfilePictureUpdated(std::string_view url);
  void LoadDefaultPicData();
  void populateList(const std::vector<DefaultPicModel>& list);
  void ClearList();

  // `text` trimmed, every occurrence of each word (in the list's order, letter case kept) removed, again
  // until none is left, and trimmed again; empty words are skipped.
  static std::string WithoutBarredWords(std::string_view text, const std::vector<std::string>& words);

 private:
  void OnEnable() override;
  void OnStateList(const std::vector<StateModel>& states);
  // Referrer and mobile (and e-mail with `email`) take typing while unlocked; Off and Close are tappable
  // while locked.
  void ApplyLock(bool locked, bool email);
  void OnUsernameChanged(const std::string& text);
  void OnMobileChanged(const std::string& text);
  void OnEmailEdited(const std::string& text);
  void OnStatePicked(const std::string& id);
  void Save();
  // The name of the state of dataList with this Id, else "Select State".
  std::string StateName(std::string_view id) const;
  void OnPictureToggled(std::size_t index, bool on);
};

// "ProfileModificationDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", the rows
// "Username", "Mobile", "Email", "ReferredBy" and "State" (fields InputFieldUsername, InputFieldMobile,
// InputFieldEmail, InputFieldReferredBy, InputFieldCountry), "BtnEditCountry", "ContentDefaultPic" (the
// template "ItemDefaultPic" and rows "Pic<i>", each a toggle with its "ImgPicture"), "Buttons"
// (BtnUploadPicture, BtnSave) and "BtnClose". `picker` is the state picker it opens.
ProfileModificationDialogController& BuildProfileModificationDialog(engine::ui::RectTransform& parent,
                                                                    CountryDialogController& picker,
                                                                    std::vector<std::string> bannedWords);

}  // namespace ludo
