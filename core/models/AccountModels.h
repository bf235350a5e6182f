// SPDX-License-Identifier: MIT
// Sign-in and account records. Texts start null, numbers zero, flags false unless a default is given.
#pragma once

#include "core/Enums.h"
#include "core/models/FieldTypes.h"
#include "core/models/SelectableItem.h"

namespace ludo {

// Request of "registeruser".
struct RegisterReqModel {
  Text MobNo;
  Text Email;
  Text LoginId;
  Text UName;
  Text PIN;
  Text Otp;
  Text DeviceId;
  Text DeviceToken;
  Text ReferralCode;
  REGISTER_TYPE RegisterType{};
  bool IsMobileVerified = true;
  ENGINE_RECORD(MobNo, Email, LoginId, UName, PIN, Otp, DeviceId, DeviceToken, ReferralCode, RegisterType,
                IsMobileVerified)
};

// Request of "loginuser"; also the saved login.
struct LoginReqModel {
  Text MobNo;
  Text LoginId;
  Text Pin;
  Text DeviceId;
  Text DeviceToken;
  ENGINE_RECORD(MobNo, LoginId, Pin, DeviceId, DeviceToken)
};

// Request of "getotp".
struct OtpReqModel {
  Text MobNo;
  Text UName;
  Text PIN;
  Text ReferralCode;
  // A member name of `OtpType`.
  Text OTPType;
  ENGINE_RECORD(MobNo, UName, PIN, ReferralCode, OTPType)
};

// Reply of "getotp" and "getwithdrawotp".
struct OtpResModel {
  Text Otp;
  Text MobileNo;
  ENGINE_RECORD(Otp, MobileNo)
};

struct RetrievePinReqModel {
  Text MobNo;
  ENGINE_RECORD(MobNo)
};

struct RetrievePinResModel {
  Text Pin;
  ENGINE_RECORD(Pin)
};

// Request of "pinchange".
struct ChangePinReqModel {
  Text UserId;
  Text CurrentPin;
  Text NewPin;
  ENGINE_RECORD(UserId, CurrentPin, NewPin)
};

// Reply of "pinchange".
struct ChangePinResModel {
  Text Pin;
  Text MobNo;
  Text UserId;
  ENGINE_RECORD(Pin, MobNo, UserId)
};

// Request of "editprofileguid".
struct EditProfileReqModel {
  Text Guid;
  Text UserId;
  Text UName;
  Text CountryId;
  Text StateId;
  Text PPic;
  Text ReferredBy;
  Text MobNo;
  Text Email;
  ENGINE_RECORD(Guid, UserId, UName, CountryId, StateId, PPic, ReferredBy, MobNo, Email)
};

// Reply of "editprofileguid".
struct EditProfileResModel {
  Text Email;
  Text UserId;
  Text UName;
  Text CountryId;
  Text StateId;
  Text PPic;
  Text ReferredBy;
  Text MobNo;
  bool IsProfileLock = false;
  ENGINE_RECORD(Email, UserId, UName, CountryId, StateId, PPic, ReferredBy, MobNo, IsProfileLock)
};

// Form fields and reply Data of the profile-picture upload.
struct UploadMediaModel {
  Text ProfilePic;
  Text ProfilePicUrl;
  Text UserId;
  ENGINE_RECORD(ProfilePic, ProfilePicUrl, UserId)
};

// One entry of the "getstatelist" reply.
struct StateModel : SelectableItem {};

// One entry of the profile page's country list.
struct CountryModel : SelectableItem {};

// The social sign-in profile.
struct FbUserProfileModel {
  Text UserId;
  Text FirstName;
  Text LastName;
  Text ProfileUrl;
  Text Email;
  ENGINE_RECORD(UserId, FirstName, LastName, ProfileUrl, Email)
};

// One built-in avatar choice.
struct DefaultPicModel {
  Text Id;
  Text Name;
  bool IsSelected = false;
  ENGINE_RECORD(Id, Name, IsSelected)
};

}  // namespace ludo
