// SPDX-License-Identifier: MIT
#include "account/ProfileModificationDialogController.h"

#include <utility>

#include "account/ProfileResources.h"
#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/base/Utf8.h"
#include "engine/device/Analytics.h"
#include "engine/json/Ascii.h"
#include "engine/ui/ToggleGroup.h"
#include "net/RpcController.h"

namespace ludo {
namespace {

// Fills a form from the stored profile, cleans what the player types and turns the form back into
// one edit request. Opening shows the dialog first and builds the avatar toggles second; the state
// list arrives by callback and fills the text fields when it does. The state is held on screen as
// a name, so dataList serves both ways: Id to name for display, name to Id for sending.
// Corrections to a field are written without notification, which keeps the change handlers from
// calling themselves. Save() does not close the dialog; the events of RpcController do.
constexpr std::string_view kAvatarFolder = "Default/User/";
constexpr std::size_t kMobileLength = 10;

std::string Trimmed(std::string_view text) {
  return std::string(engine::json::TrimBlanks(text));
}

// The text as it is checked and sent: trimmed, and empty when the field no longer exists, so
// callers treat a destroyed field like a blank one.
std::string FieldText(const engine::Ref<engine::ui::InputField>& field) {
  const engine::ui::InputField* alive = field.Get();
  return alive ? Trimmed(alive->GetText()) : std::string();
}

// Writes the field's text without raising its change again.
void Show(const engine::Ref<engine::ui::InputField>& field, std::string_view text) {
  // Equal text is left alone, so a field that is already clean is not rewritten on each change.
  if (engine::ui::InputField* alive = field.Get(); alive != nullptr && alive->GetText() != text) {
    alive->SetText(text, engine::ui::Notify::No);
  }
}

void SetTyping(const engine::Ref<engine::ui::InputField>& field, bool typing) {
  if (engine::ui::InputField* alive = field.Get()) {
    alive->SetInteractable(typing);
  }
}

// A toggle holding an avatar's picture, inset so the toggle's edge shows around it.
ItemDefaultPic MakeAvatar(ui::Layout& into, std::string name, engine::ui::ToggleGroup* group) {
  ItemDefaultPic item;
  item.Toggle = into.AddToggle(std::move(name), "", ui::kTheme.choice, group, ui::kTheme.avatar);
  auto& box = *item.Toggle.Get()->Owner().GetComponent<engine::ui::RectTransform>();
  // The row is the toggle's own transform, so destroying its owner in ClearList() takes the toggle
  // and the picture under it along.
  item.Row = engine::Ref<engine::ui::RectTransform>(&box);
  auto& picture =
      Stretch(engine::ui::CreateUiObject("ImgPicture", box), {ui::kTheme.fieldInset, ui::kTheme.fieldInset})
          .Owner()
          .AddComponent<engine::ui::Image>();
  // The picture lies over the toggle and must let taps through to it.
  picture.raycastTarget = false;
  item.ImgPicture = engine::Ref<engine::ui::Image>(&picture);
  return item;
}

}  // namespace

// A missing Id counts as empty and is compared as ".png", which a missing PPic (empty text) does
// not equal, so a profile without a picture turns nothing on. With Id "3" only a stored "3.png"
// matches.
void ItemDefaultPic::SetData(const DefaultPicModel& picture) {
  data = picture;
  const std::string id = picture.Id.value_or("");
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (engine::ui::Toggle* toggle = Toggle.Get()) {
    toggle->SetIsOn(profile && profile->PPic.value_or("") == id + ".png", engine::ui::Notify::No);
  }
  if (engine::ui::Image* image = ImgPicture.Get()) {
    image->sprite = NamedSprite(std::string(kAvatarFolder) + id);
  }
}

std::string ProfileModificationDialogController::WithoutBarredWords(std::string_view text,
                                                                    const std::vector<std::string>& words) {
  std::string result = Trimmed(text);
  // Removing one word can join the parts around it into another (or the same) word.
  for (bool removed = true; removed;) {
    removed = false;
    for (const std::string& word : words) {
      // An empty word is found at every position and erasing it removes nothing, so the loop below
      // would never end.
      if (word.empty()) {
        continue;
      }
      // The search resumes where the last removal was, so a word formed across that place is
      // missed in this pass and caught in the next. With "ab" barred, "aabb" loses its middle and
      // becomes "ab"; the second pass empties it, and the third finds nothing and stops. Each pass
      // that asks for another has shortened the text, so the outer loop ends.
      for (std::size_t at = result.find(word); at != std::string::npos; at = result.find(word, at)) {
        result.erase(at, word.size());
        removed = true;
      }
    }
  }
  // A word removed from either end can leave the blank that stood beside it.
  return Trimmed(result);
}

// Open() must come first: populateList() adds no rows while the grid is inactive in the hierarchy,
// so listing before opening would leave it empty.
void ProfileModificationDialogController::InitDialog() {
  Open(AnimationStyle::LeftSlide);
  LoadDefaultPicData();
}

void ProfileModificationDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

// Sets the controls from the stored profile at once, then asks for the states; OnStateList() fills
// the text fields when they arrive. Without an RpcController neither the events nor the list are
// hooked up, and the fields keep what they hold.
void ProfileModificationDialogController::OnEnable() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // Only the text "0" counts as having no state; a missing StateId or a missing profile does not.
  const bool noState = profile && profile->StateId.value_or("") == "0";
  SetActive(BtnEditCountry, noState);
  SetTyping(InputFieldCountry, noState);
  // A missing profile counts as unlocked. The e-mail field is left as it is here; SetUserData()
  // includes it when it applies the lock again.
  ApplyLock(profile && profile->IsProfileLock, false);
  Owner().SetAsLastSibling();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    ListenTo(rpc->EventDelegateEditProfile, &ProfileModificationDialogController::ProfileUpdated);
    ListenTo(rpc->EventDelegateProfilePicUpdated,
             &ProfileModificationDialogController::ProfilePictureUpdated);
    rpc->GetStateList(engine::BindWeak(this, &ProfileModificationDialogController::OnStateList));
  }
  Listen(InputFieldUsername, &ProfileModificationDialogController::OnUsernameChanged);
  if (engine::ui::InputField* email = InputFieldEmail.Get()) {
    ListenTo(email->onEndEdit, &ProfileModificationDialogController::OnEmailEdited);
  }
  // The referrer's end of editing does nothing.
  Listen(BtnOff, [this] {
    PlayButtonClick();
    Owner().SetActive(false);
  });
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(InputFieldMobile, &ProfileModificationDialogController::OnMobileChanged);
  Listen(BtnSave, &ProfileModificationDialogController::Save);
  Listen(BtnEditCountry, [this] {
    PlayButtonClick();
    if (CountryDialogController* picker = CountryDialog.Get()) {
      picker->InitDialog(engine::BindWeak(this, &ProfileModificationDialogController::OnStatePicked));
    }
  });
  Listen(BtnUploadPicture, [] { PlayButtonClick(); });
}

// The user name, the avatars and Save are not touched by the lock.
void ProfileModificationDialogController::ApplyLock(bool locked, bool email) {
  SetTyping(InputFieldReferredBy, !locked);
  SetTyping(InputFieldMobile, !locked);
  if (email) {
    SetTyping(InputFieldEmail, !locked);
  }
  SetInteractable(BtnOff, locked);
  SetInteractable(BtnClose, locked);
}

// The list is stored before SetUserData(), which looks up the state's name in it; the other way
// round, a first opening would show "Select State" for a known state.
void ProfileModificationDialogController::OnStateList(const std::vector<StateModel>& states) {
  dataList = states;
  SetUserData();
}

// Without a stored profile the fields and the lock stay as they are. The values are written
// silently, so the clean-up in OnUsernameChanged() and OnMobileChanged() does not run on stored
// text.
void ProfileModificationDialogController::SetUserData() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (!profile) {
    return;
  }
  Show(InputFieldUsername, profile->UName.value_or(""));
  Show(InputFieldMobile, profile->MobNo.value_or(""));
  Show(InputFieldReferredBy, profile->ReferredBy.value_or(""));
  Show(InputFieldEmail, profile->Email.value_or(""));
  Show(InputFieldCountry, StateName(profile->StateId.value_or("")));
  if (profile->IsProfileLock) {
    engine::device::Analytics::Current().LogEvent("profile_complete_event");
  }
  ApplyLock(profile->IsProfileLock, true);
}

// The first entry with the Id wins. A match that has no name gives empty text, not "Select State".
std::string ProfileModificationDialogController::StateName(std::string_view id) const {
  for (const StateModel& state : dataList) {
    if (state.Id && *state.Id == id) {
      return state.Name.value_or("");
    }
  }
  return std::string(kSelectState);
}

void ProfileModificationDialogController::OnUsernameChanged(const std::string& text) {
  Show(InputFieldUsername, WithoutBarredWords(text, bannedWords));
}

// Runs on each change, so a pasted "98765 43210" shrinks from 11 characters to the 10 that Save()
// asks for. Only the space character is dropped; others stay.
void ProfileModificationDialogController::OnMobileChanged(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c != ' ') {
      digits += c;
    }
  }
  Show(InputFieldMobile, digits);
}

// Waits for the end of editing, since a half-typed address would be refused. The check uses the
// trimmed text, which is also the form EditProfile() sends.
void ProfileModificationDialogController::OnEmailEdited(const std::string& text) {
  if (!ApplicationManager::IsValidEmail(Trimmed(text))) {
    Show(InputFieldEmail, "");
    dialogs::ShowToast("Please enter a valid email id!");
  }
}

// The Id itself is not kept: the field shows the state's name, and EditProfile() finds the Id
// again by that name. Nothing is sent until Save.
void ProfileModificationDialogController::OnStatePicked(const std::string& id) {
  // The picker's request may have taken the reply of this dialog's own (one slot per call): its list is
  // the same server list.
  if (dataList.empty()) {
    if (CountryDialogController* picker = CountryDialog.Get()) {
      for (const StateRef& state : picker->localCountryList) {
        // The entries are copied, so this list no longer depends on the picker's.
        dataList.push_back(*state);
      }
    }
  }
  Show(InputFieldCountry, StateName(id));
}

// Checks only the mobile number; the state is checked in EditProfile(). A direct call of
// EditProfile() therefore skips the length check.
void ProfileModificationDialogController::Save() {
  PlayButtonClick();
  // Counted in characters, not bytes, after trimming.
  if (engine::Utf8CharCount(FieldText(InputFieldMobile)) != kMobileLength) {
    dialogs::ShowToast("Please enter mobile no.");
    return;
  }
  EditProfile();
}

// Builds the request from the form, with the stored profile filling gaps: a blank name or referrer
// keeps the stored value, and so does the picture when no avatar was chosen. Mobile number and
// e-mail go out as the fields hold them. Without a stored profile or an RpcController it returns
// with no message.
void ProfileModificationDialogController::EditProfile() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  RpcController* rpc = RpcController::Instance.Get();
  if (!profile || rpc == nullptr) {
    return;
  }
  // Exactly one state of the list must bear the field's name: "Select State", an empty list or two of
  // that name would send no state, or the wrong one.
  const std::string stateName = FieldText(InputFieldCountry);
  // Points into dataList, so the list must not change before the Id is copied into the request.
  const StateModel* chosen = nullptr;
  int named = 0;
  for (const StateModel& state : dataList) {
    if (state.Name && *state.Name == stateName) {
      chosen = &state;
      ++named;
    }
  }
  if (named != 1) {
    dialogs::ShowToast("Please select your state!");
    return;
  }
  EditProfileReqModel request;
  request.UserId = profile->UserId;
  request.MobNo = FieldText(InputFieldMobile);
  request.Email = FieldText(InputFieldEmail);
  const std::string referrer = FieldText(InputFieldReferredBy);
  request.ReferredBy = referrer.empty() ? profile->ReferredBy : referrer;
  const std::string name = FieldText(InputFieldUsername);
  request.UName = name.empty() ? profile->UName : name;
  request.StateId = chosen->Id;
  request.PPic = image ? image : profile->PPic;
  rpc->EditProfile(std::move(request));
}

// The reply itself is not read: the form is refilled from the stored profile, which also applies
// its current lock, before the dialog slides out.
void ProfileModificationDialogController::ProfileUpdated(const EditProfileResModel& /*profile*/) {
  SetUserData();
  HideDialog();
}

void ProfileModificationDialogController::ProfilePictureUpdated(std::string_view /*url*/) {
  HideDialog();
}

void ProfileModificationDialogController::LoadDefaultPicData() {
  populateList(ReadListResource<DefaultPicModel>(kDefaultPicResource));
}

// The rows are reached through the handles in itemList, so they are destroyed before the list is
// emptied. The template is not in the list and survives.
void ProfileModificationDialogController::ClearList() {
  for (ItemDefaultPic& item : itemList) {
    if (engine::ui::RectTransform* row = item.Row.Get()) {
      row->Owner().SetActive(false);
      row->Owner().Destroy();
    }
  }
  itemList.clear();
}

// The old rows go even when nothing replaces them, as with an empty list.
void ProfileModificationDialogController::populateList(const std::vector<DefaultPicModel>& list) {
  ClearList();
  if (!ContentDefaultPic) {
    return;
  }
  engine::Object& content = ContentDefaultPic->Rect().Owner();
  auto* group = content.GetComponent<engine::ui::ToggleGroup>();
  for (const DefaultPicModel& entry : list) {
    if (!content.ActiveInHierarchy()) {
      break;
    }
    ItemDefaultPic item = MakeAvatar(*ContentDefaultPic, "Pic" + std::to_string(itemList.size()), group);
    // Done before the subscription below, so marking the stored avatar makes no click and does not
    // count as the player's choice.
    item.SetData(entry);
    if (engine::ui::Toggle* toggle = item.Toggle.Get()) {
      // The callback keeps an index, not a pointer, because itemList may move its items as it
      // grows. The size before push_back() is the place this item will get: 0 for the first, named
      // "Pic0".
      item.toggled = toggle->onValueChanged.Subscribe(
          [alive = engine::Ref<ProfileModificationDialogController>(this), index = itemList.size()](bool on) {
            if (ProfileModificationDialogController* self = alive.Get()) {
              self->OnPictureToggled(index, on);
            }
          });
    }
    itemList.push_back(std::move(item));
  }
}

// Choosing one avatar can also report the former one going off. That call returns early, so it
// cannot overwrite the new choice.
void ProfileModificationDialogController::OnPictureToggled(std::size_t index, bool on) {
  PlayButtonClick();
  if (!on || index >= itemList.size()) {
    return;
  }
  itemList[index].data.IsSelected = true;
  image = itemList[index].data.Id.value_or("");
}

// Only creates and connects the controls. Listening and loading wait for OnEnable() and
// InitDialog().
ProfileModificationDialogController& BuildProfileModificationDialog(engine::ui::RectTransform& parent,
                                                                    CountryDialogController& picker,
                                                                    std::vector<std::string> bannedWords) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "ProfileModificationDialog",
                                                        .title = true,
                                                        .titleText = "Edit Profile",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& editor = frame.Add<ProfileModificationDialogController>();
  editor.BtnOff = frame.off;
  editor.BtnClose = frame.close;
  editor.CountryDialog = engine::Ref<CountryDialogController>(&picker);
  editor.bannedWords = std::move(bannedWords);
  editor.InputFieldUsername =
      ui::AddInputRow(frame.body, {.name = "Username",
                                   .fieldName = "InputFieldUsername",

                                   .placeholder = "Your name",
                                   .contentType = engine::ui::InputField::ContentType::Standard,
                                   .characterLimit = 20})
          .field;
  // The limit is above the 10 characters of a number, so one pasted with a few spaces fits before
  // OnMobileChanged() strips them.
  editor.InputFieldMobile = ui::AddInputRow(frame.body, {.name = "Mobile",
                                                         .fieldName = "InputFieldMobile",

                                                         .placeholder = "Mobile number",
                                                         .characterLimit = 14})
                                .field;
  editor.InputFieldEmail =
      ui::AddInputRow(frame.body, {.name = "Email",
                                   .fieldName = "InputFieldEmail",

                                   .placeholder = "E-mail address",
                                   .contentType = engine::ui::InputField::ContentType::EmailAddress})
          .field;
  editor.InputFieldReferredBy = ui::AddInputRow(frame.body, {.name = "ReferredBy",
                                                             .fieldName = "InputFieldReferredBy",

                                                             .placeholder = "Referral code"})
                                    .field;
  editor.InputFieldCountry =
      ui::AddInputRow(frame.body, {.name = "State", .fieldName = "InputFieldCountry", .placeholder = "State"})
          .field;
  editor.BtnEditCountry = frame.body.AddButton("BtnEditCountry", "Select State", ui::kTheme.wideButton);
  ui::Grid pictures = frame.body.AddGrid("ContentDefaultPic", ui::kTheme.avatar, 5, ui::kTheme.avatarSpacing);
  // The group must accept having no avatar on, since the stored PPic may match none of the list.
  pictures.AddToggleGroup().allowSwitchOff = true;
  editor.ContentDefaultPic = pictures;
  // The template: never shown, never a member of the group.
  ItemDefaultPic made = MakeAvatar(pictures, "ItemDefaultPic", nullptr);
  made.Row.Get()->Owner().SetActive(false);
  ui::Row buttons = frame.body.AddRow("Buttons");
  editor.BtnUploadPicture = buttons.AddButton("BtnUploadPicture", "Upload Picture");
  editor.BtnSave = buttons.AddButton("BtnSave", "Save");
  return editor;
}

}  // namespace ludo
