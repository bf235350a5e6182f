// SPDX-License-Identifier: MIT
#include "core/Constant.h"

namespace ludo {

namespace {

// Plain concatenation: no slash is added or removed between the parts.
std::string Join(std::string_view base, std::string_view path) {
  std::string address(base);
  address += path;
  return address;
}

}  // namespace

void Constant::InitApiUrl(std::string_view baseUrl, std::string_view baseProfilePicUrl,
                          std::string_view baseClubPicUrl, std::string_view baseNoticePicUrl) {
  // The paths bring their own leading slash, so `baseUrl` must not end in one or the address gets
  // two in a row.
  API::APP_BLOCKER = Join(baseUrl, "/Api/AppBlocker");
  API::KYC = Join(baseUrl, "/Api/Kyc");
  API::MAINTENANCE = Join(baseUrl, "/Api/Maintenance");
  API::UPLOAD_MEDIA = Join(baseUrl, "/Api/UpdateandSaveImagePath");
  API::GET_TRADE_RECORD_LIST = Join(baseUrl, "/api/gettraderecordlist");
  API::GET_MEMBERS = Join(baseUrl, "/api/getmembers");
  API::GET_CLUB_TABLES = Join(baseUrl, "/api/getclubtables");
  API::GET_NOTICE_DATA = Join(baseUrl, "/api/getnoticedata");
  API::LAST_PAYMENT_STATUS = Join(baseUrl, "/api/last-payment-status");

  // `Base::URL` is not among the addresses this fills; it keeps its own value.
  Base::PROFILE_PIC_URL = Join(baseUrl, baseProfilePicUrl);
  // Like the profile one, this argument is appended to `baseUrl`, so it must be a path and not a
  // complete address.
  Base::CLUB_PIC_URL = Join(baseUrl, baseClubPicUrl);
  Base::NOTICE_PIC_URL = Join(baseUrl, baseNoticePicUrl);
}

}  // namespace ludo
