// SPDX-License-Identifier: MIT
// The start-up check's reply: maintenance notice and version data.
#pragma once

#include "core/models/FieldTypes.h"

namespace ludo {

// The maintenance notice.
struct MaintenanceModel {
  bool IsForefull = false;
  Text Msg;
  float AndroidVersion = 0;
  float IosVersion = 0;
  DateTime StartDate;
  DateTime EndDate;
  ENGINE_RECORD(IsForefull, Msg, AndroidVersion, IosVersion, StartDate, EndDate)
};

// The current version data.
struct UpdateModel {
  Text IOSAppLink;
  Text AndroidAppLink;
  Text UpdatedAndroidAppVersion;
  Text UpdatedIOSAppVersion;
  Text BlockVersion;
  bool IsForcefulUpdate = false;
  Text IOSAppStoreLink;
  Text AndroidAppStoreLink;
  bool IsFun = true;
  bool IsContactFromServer = false;
  Text ContactSupport;
  ENGINE_RECORD(IOSAppLink, AndroidAppLink, UpdatedAndroidAppVersion, UpdatedIOSAppVersion, BlockVersion,
                IsForcefulUpdate, IOSAppStoreLink, AndroidAppStoreLink, IsFun, IsContactFromServer,
                ContactSupport)
};

// Reply Data of the start-up check; `MaintenanceModel` is null when there is no maintenance.
struct MaintenanceUpdateModel {
  std::optional<ludo::MaintenanceModel> MaintenanceModel;
  std::optional<UpdateModel> ActiveAppVersion;
  float ScaleRatio = 0;
  Text PromoBannerUrl;
  Text TourneyTitle = "Tournament";
  ENGINE_RECORD(MaintenanceModel, ActiveAppVersion, ScaleRatio, PromoBannerUrl, TourneyTitle)
};

// Reply of "checkforupdate".
struct UpdateAppModel {
  Text IOSAppLink;
  Text AndroidAppLink;
  float UpdatedAndroidAppVersion = 0;
  float UpdatedIOSAppVersion = 0;
  bool IsForcefulUpdate = false;
  ENGINE_RECORD(IOSAppLink, AndroidAppLink, UpdatedAndroidAppVersion, UpdatedIOSAppVersion, IsForcefulUpdate)
};

}  // namespace ludo
