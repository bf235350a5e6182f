// SPDX-License-Identifier: MIT
// Identity verification records.
#pragma once

#include "core/models/FieldTypes.h"

namespace ludo {

// Reply of "getkycdata" and Data of the KYC-data endpoint; the PAN form's source.
struct KycModel {
  Text UserId;
  Text Guid;
  Text Name;
  Text PanCard;
  Text PanNo;
  Text PanName;
  Text PanRemark;
  bool IsBankVerified = false;
  bool IsUpiVerified = false;
  Text KycStatus;
  Text Msg = "";
  ENGINE_RECORD(UserId, Guid, Name, PanCard, PanNo, PanName, PanRemark, IsBankVerified, IsUpiVerified,
                KycStatus, Msg)
};

// Form fields of the bank verification.
struct BvRequest {
  Text userId;
  Text guid;
  Text name;
  Text phone;
  Text accountNo;
  Text ifscCode;
  ENGINE_RECORD(userId, guid, name, phone, accountNo, ifscCode)
};

// Form fields of the UPI verification.
struct UpiRequest {
  Text vpa;
  Text name;
  Text userId;
  Text guid;
  ENGINE_RECORD(vpa, name, userId, guid)
};

}  // namespace ludo
