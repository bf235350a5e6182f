// SPDX-License-Identifier: MIT
// Wallet, shop and reward records. Amounts keep the types the server gives them (double, float or text).
#pragma once

#include "core/Enums.h"
#include "core/models/FieldTypes.h"

namespace ludo {

// Plain data records for the wallet, the shop, withdrawals and rewards, with no behaviour of their
// own. Requests carry what the player enters as text, while several replies bring balances back as
// numbers. Each struct names its fields a second time in ENGINE_RECORD, in the order of
// declaration, so a field that is added, renamed or removed has to change in both places. Numbers
// start at 0 and flags at false, so a record that nothing has filled looks like an empty wallet.
struct UserCoinBalanceReqModel {
  Text UserId;
  ENGINE_RECORD(UserId)
};

// Inside `UserCoinBalanceResModel`.
struct UserAccountDetail {
  Text PaytmNo;
  Text Upi;
  Text AccountHolderName;
  Text AccountNumber;
  Text IfscCode;
  ENGINE_RECORD(PaytmNo, Upi, AccountHolderName, AccountNumber, IfscCode)
};

// The wallet state: reply of "getusercoinbalanceguid" and "withdrawalrequest".
struct UserCoinBalanceResModel {
  Text UserId;
  double Coins = 0;
  double DepositeCoin = 0;
  double WinCoin = 0;
  double BonusCoin = 0;
  double MaxWithdraw = 0;
  double MinWithdraw = 0;
  // A float charge and the flag after it form a pair, one pair each for bank, UPI and Paytm; take
  // both from the same route.
  float WithdrawChargeBank = 0;
  bool IsBankFixed = false;
  float WithdrawChargeUpi = 0;
  bool IsUpiFixed = false;
  float WithdrawChargePaytm = 0;
  bool IsPaytmFixed = false;
  bool IsMobileVerified = false;
  float Tds = 0;
  bool IsBankAccountAdded = false;
  bool IsUpiAdded = false;
  // The braces value-initialise both statuses, so a record made by default holds no indeterminate
  // value.
  AccountApprovalStatus UpiAddStatus{};
  AccountApprovalStatus BankAccAddStatus{};
  Text UpiRemark;
  Text BankAccountRemark;
  // Missing is a state of its own, different from a detail whose texts are empty, so test it
  // before reading.
  std::optional<UserAccountDetail> AccountDetail;
  float TdsFreeAmt = 0;
  Text TdsQueryUrl;
  float TdsPercent = 0;
  std::int32_t CdCashBackPerc = 0;
  Text CdNote;
  std::int32_t CdMinAmt = 0;
  std::int32_t CdMaxAmt = 0;
  bool IsAddedBySelf = false;
  std::int32_t PaymentCount = 0;
  double CoinsPurchased = 0;
  // CurrentTime arrives in the same record as the other two times, so they can be compared with it
  // rather than with the device's clock.
  DateTime WithdrawTime;
  DateTime ConvertTime;
  DateTime CurrentTime;
  ENGINE_RECORD(UserId, Coins, DepositeCoin, WinCoin, BonusCoin, MaxWithdraw, MinWithdraw, WithdrawChargeBank,
                IsBankFixed, WithdrawChargeUpi, IsUpiFixed, WithdrawChargePaytm, IsPaytmFixed,
                IsMobileVerified, Tds, IsBankAccountAdded, IsUpiAdded, UpiAddStatus, BankAccAddStatus,
                UpiRemark, BankAccountRemark, AccountDetail, TdsFreeAmt, TdsQueryUrl, TdsPercent,
                CdCashBackPerc, CdNote, CdMinAmt, CdMaxAmt, IsAddedBySelf, PaymentCount, CoinsPurchased,
                WithdrawTime, ConvertTime, CurrentTime)
};

// Request of "convertamount".
struct ConvertAmountReqModel {
  Text UserId;
  Text Guid;
  Text Amount;
  ENGINE_RECORD(UserId, Guid, Amount)
};

// Holds two of the balances in UserCoinBalanceResModel under the same names; the others cannot be
// brought up to date from this reply.
struct ConvertAmountResModel {
  double Coins = 0;
  double WinCoin = 0;
  ENGINE_RECORD(Coins, WinCoin)
};

// Request of "withdrawamountguid".
struct WithdrawAmountReqModel {
  Text UserId;
  Text Guid;
  // A member name of `WD_TYPE`.
  Text Type;
  // The same five names as in UserAccountDetail, but flat in the request and part of it whatever
  // Type holds.
  Text PaytmNo;
  Text Upi;
  Text AccountHolderName;
  Text AccountNumber;
  Text IfscCode;
  Text Amount;
  Text Otp;
  ENGINE_RECORD(UserId, Guid, Type, PaytmNo, Upi, AccountHolderName, AccountNumber, IfscCode, Amount, Otp)
};

struct WithdrawAmountResModel {
  double Coins = 0;
  double TdsAmt = 0;
  ENGINE_RECORD(Coins, TdsAmt)
};

// One entry of "withdrawallist"; the reply of "withdrawcancel".
struct WithdrawHistoryModel {
  // A number here, whereas GiftModel, PlanModel and LastPaymentInfo hold their Id as Text.
  std::int32_t Id = 0;
  Text Name;
  Text Cost;
  Text Pic;
  Text ShippingDetail;
  Text Action;
  Text ActionOn;
  Text Remark;
  Text TxnType;
  Text ReqstdOn;
  Text ApprvdOn;
  ENGINE_RECORD(Id, Name, Cost, Pic, ShippingDetail, Action, ActionOn, Remark, TxnType, ReqstdOn, ApprvdOn)
};

struct GiftModel {
  Text Id;
  Text Name;
  Text Pic;
  Text Cost;
  ENGINE_RECORD(Id, Name, Pic, Cost)
};

// One shop plan; also the "addmoney" reply.
struct PlanModel {
  Text Id;
  Text PlanName;
  // Price and Coin are Text, so they need parsing before any arithmetic or comparison by size.
  Text Price;
  Text Coin;
  Text Descr;
  Text PaymentUrl;
  ENGINE_RECORD(Id, PlanName, Price, Coin, Descr, PaymentUrl)
};

// Reply of "shopplanlistnew".
struct ShopDataModel {
  std::vector<PlanModel> PlanList;
  bool IsEnableOnline = false;
  bool IsEnableUPI = false;
  ENGINE_RECORD(PlanList, IsEnableOnline, IsEnableUPI)
};

// Reply of "upitransinfo".
struct UPITransInfo {
  Text Url;
  ENGINE_RECORD(Url)
};

// Inside `LastPaymentInfo`.
struct UserBalance {
  Text UserId;
  // Text and singular here, but the double `Coins` in UserCoinBalanceResModel, so copying between
  // the two takes a conversion as well as a change of name.
  Text Coin;
  Text BonusCoin;
  Text DepositeCoin;
  Text WinCoin;
  ENGINE_RECORD(UserId, Coin, BonusCoin, DepositeCoin, WinCoin)
};

// Reply Data of the last-payment endpoint.
struct LastPaymentInfo {
  Text CreateDate;
  Text TxnDate;
  Text Id;
  Text PaymentBy;
  Text Status;
  Text RespMsg;
  Text RespCode;
  Text TotalCoin;
  // Begins with a lower-case letter, unlike the fields around it, and is spelled the same way in
  // the ENGINE_RECORD list.
  std::optional<UserBalance> balance;
  ENGINE_RECORD(CreateDate, TxnDate, Id, PaymentBy, Status, RespMsg, RespCode, TotalCoin, balance)
};

// Reply of "claimwelcomebonus".
struct ClaimBonusModel {
  double Coins = 0;
  ENGINE_RECORD(Coins)
};

// Reply of "claimjackpot".
struct JackpotModel {
  Text Jackpot;
  double Coin = 0;
  ENGINE_RECORD(Jackpot, Coin)
};

// Reply of "getjackpotclaimtime".
struct JackpotTimeModel {
  DateTime ClaimTime;
  DateTime CurrentTime;
  ENGINE_RECORD(ClaimTime, CurrentTime)
};

}  // namespace ludo
