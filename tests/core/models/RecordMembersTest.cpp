// SPDX-License-Identifier: MIT
// Every record once through the codec: the member names it writes, in order, and a read of that text
// that writes the same text again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/AccountModels.h"
#include "core/models/GameModels.h"
#include "core/models/InfoModels.h"
#include "core/models/KycModels.h"
#include "core/models/LeaderboardModels.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/RpcModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "core/models/VersionModels.h"
#include "core/models/WalletModels.h"
#include "engine/json/Codec.h"

namespace ludo {
namespace {

// Runs every record type in the table through the same two checks on its default JSON text: the
// member names and their order, and a round trip that must give the same text. Since the records
// are unrelated types, a template wraps each one in a pair of functions that deal only in strings,
// which lets a single loop handle them all. The loop writes a record once and uses that text for
// both checks, so a change to a record's members shows up as a mismatch with its row.
struct RecordCase {
  // A label for failure messages only. The type itself is held by the two functions, so a wrong
  // label would not change what is checked.
  std::string_view record;
  // The JSON text of a record made by its constructor.
  std::function<std::string()> writeDefault;
  // That text read back into the record and written again; nothing when the read fails.
  std::function<std::optional<std::string>(const std::string&)> rewrite;
  // The member names in order, separated by blanks.
  std::string_view members;
};

// Builds a row for T. The type has to be spelled out at the call, as no argument reveals it, and
// it must be default-constructible as well as readable and writable by the codec. The name and the
// member list are kept as views, which works because the table passes string literals, and these
// live as long as the program.
template <typename T>
RecordCase Of(std::string_view record, std::string_view members) {
  // Neither lambda captures anything; T is fixed when the template is instantiated. That allows
  // rows for different records to have the same type and sit in one array.
  return {record, [] { return engine::json::Write(T{}); },
          [](const std::string& text) -> std::optional<std::string> {
            if (std::optional<T> read = engine::json::Read<T>(text)) {
              // Writes from the record that was read, not from the incoming text, so a member that
              // the read dropped or altered shows up as a difference.
              return engine::json::Write(*read);
            }
            return std::nullopt;
          },
          members};
}

// Joins the top-level keys of an object with single blanks, in the order in which the JSON type
// holds them: an object with Otp and then MobileNo gives "Otp MobileNo". The order check depends
// on Json keeping members as they were parsed. With a type that sorts its keys the result would be
// "MobileNo Otp", and rows like that one would fail. Members of nested objects are not listed.
std::string MemberNames(const Json& object) {
  std::string names;
  for (const auto& item : object.items()) {
    // Puts a blank before every name but the first, so there is none at either end and an object
    // without members gives an empty string. The table's strings have to follow the same form
    // exactly.
    if (!names.empty()) {
      names += ' ';
    }
    names += item.key();
  }
  return names;
}

// Compares whole strings, so a member that is added, removed, renamed or moved fails its record's
// row. When a record changes on purpose, its row has to change with it, at the matching position.
TEST(RecordMembersTest, EveryRecordWritesItsMembersInOrderAndReadsThemBack) {
  // Names are compared with their exact spelling and case: BvRequest starts with userId,
  // UserBalance with UserId. Long lists are split into adjacent literals that the compiler joins,
  // so each piece but the last must end in a blank, or two names would run together. A record
  // inside another appears there only by its member name and has a row of its own, as LobbyGames
  // does next to UserProfileModel. JoinPvtTblResModel has an empty list because it writes an
  // object without members.
  const RecordCase cases[] = {
      Of<RpcRequestModel>("RpcRequestModel", "Method ActionCode Data"),
      Of<RpcResponseModel>("RpcResponseModel", "Method Status ActionCode Message Data"),
      Of<RegisterReqModel>("RegisterReqModel",
                           "MobNo Email LoginId UName PIN Otp DeviceId DeviceToken ReferralCode RegisterType "
                           "IsMobileVerified"),
      Of<LoginReqModel>("LoginReqModel", "MobNo LoginId Pin DeviceId DeviceToken"),
      Of<OtpReqModel>("OtpReqModel", "MobNo UName PIN ReferralCode OTPType"),
      Of<OtpResModel>("OtpResModel", "Otp MobileNo"),
      Of<RetrievePinReqModel>("RetrievePinReqModel", "MobNo"),
      Of<RetrievePinResModel>("RetrievePinResModel", "Pin"),
      Of<ChangePinReqModel>("ChangePinReqModel", "UserId CurrentPin NewPin"),
      Of<ChangePinResModel>("ChangePinResModel", "Pin MobNo UserId"),
      Of<UserProfileModel>(
          "UserProfileModel",
          "Guid LoginId Pin PPic UName UserId MobNo Email Name ReferredBy IsProfileLock CountryId "
          "StateId Earnings Coins GWon WinR TwoPWin FourPWin PvtTblWin IsKYC userType RefferCode "
          "IsActive IsClaimedBonus DepositeCoin BonusCoin WinCoin LobbyGames IsFun ReferEarned "
          "IsFirstBonus"),
      Of<LobbyGames>(
          "LobbyGames",
          "Classic Turbo Private Offline ClassicFixTime Tournament SholoGuti Quick IsClassicActive "
          "IsTurboActive IsPrivateActive IsOfflineActive IsClassicFixTimeActive IsTournamentActive "
          "IsSholoGutiActive IsQuickActive"),
      Of<EditProfileReqModel>("EditProfileReqModel",
                              "Guid UserId UName CountryId StateId PPic ReferredBy MobNo Email"),
      Of<EditProfileResModel>("EditProfileResModel",
                              "Email UserId UName CountryId StateId PPic ReferredBy MobNo IsProfileLock"),
      Of<UploadMediaModel>("UploadMediaModel", "ProfilePic ProfilePicUrl UserId"),
      Of<StateModel>("StateModel", "Id Name ShortName FlagName"),
      Of<CountryModel>("CountryModel", "Id Name ShortName FlagName"),
      Of<FbUserProfileModel>("FbUserProfileModel", "UserId FirstName LastName ProfileUrl Email"),
      Of<DefaultPicModel>("DefaultPicModel", "Id Name IsSelected"),
      Of<UserCoinBalanceReqModel>("UserCoinBalanceReqModel", "UserId"),
      Of<UserCoinBalanceResModel>(
          "UserCoinBalanceResModel",
          "UserId Coins DepositeCoin WinCoin BonusCoin MaxWithdraw MinWithdraw WithdrawChargeBank "
          "IsBankFixed "
          "WithdrawChargeUpi IsUpiFixed WithdrawChargePaytm IsPaytmFixed IsMobileVerified Tds "
          "IsBankAccountAdded "
          "IsUpiAdded UpiAddStatus BankAccAddStatus UpiRemark BankAccountRemark AccountDetail TdsFreeAmt "
          "TdsQueryUrl TdsPercent CdCashBackPerc CdNote CdMinAmt CdMaxAmt IsAddedBySelf PaymentCount "
          "CoinsPurchased WithdrawTime ConvertTime CurrentTime"),
      Of<UserAccountDetail>("UserAccountDetail", "PaytmNo Upi AccountHolderName AccountNumber IfscCode"),
      Of<ConvertAmountReqModel>("ConvertAmountReqModel", "UserId Guid Amount"),
      Of<ConvertAmountResModel>("ConvertAmountResModel", "Coins WinCoin"),
      Of<WithdrawAmountReqModel>(
          "WithdrawAmountReqModel",
          "UserId Guid Type PaytmNo Upi AccountHolderName AccountNumber IfscCode Amount Otp"),
      Of<WithdrawAmountResModel>("WithdrawAmountResModel", "Coins TdsAmt"),
      Of<WithdrawHistoryModel>(
          "WithdrawHistoryModel",
          "Id Name Cost Pic ShippingDetail Action ActionOn Remark TxnType ReqstdOn ApprvdOn"),
      Of<GiftModel>("GiftModel", "Id Name Pic Cost"),
      Of<ShopDataModel>("ShopDataModel", "PlanList IsEnableOnline IsEnableUPI"),
      Of<PlanModel>("PlanModel", "Id PlanName Price Coin Descr PaymentUrl"),
      Of<UPITransInfo>("UPITransInfo", "Url"),
      Of<LastPaymentInfo>("LastPaymentInfo",
                          "CreateDate TxnDate Id PaymentBy Status RespMsg RespCode TotalCoin balance"),
      Of<UserBalance>("UserBalance", "UserId Coin BonusCoin DepositeCoin WinCoin"),
      Of<ClaimBonusModel>("ClaimBonusModel", "Coins"),
      Of<JackpotModel>("JackpotModel", "Jackpot Coin"),
      Of<JackpotTimeModel>("JackpotTimeModel", "ClaimTime CurrentTime"),
      Of<KycModel>(
          "KycModel",
          "UserId Guid Name PanCard PanNo PanName PanRemark IsBankVerified IsUpiVerified KycStatus Msg"),
      Of<BvRequest>("BvRequest", "userId guid name phone accountNo ifscCode"),
      Of<UpiRequest>("UpiRequest", "vpa name userId guid"),
      Of<TableInfoModel>(
          "TableInfoModel",
          "LobbyName RoomName MaxPlayer gameType gameMode pinColor BetAmount WinAmount IsJoinRoom "
          "EvenOddCost EvenOddCount MaxTurnSkip IsEnablePinIndex IsEvenOddEnable IsEnableAutoDiceRoll "
          "PlayerTTL RoomTTL Plugin LobbyId RoomId TableCharge IsSearchingEnable PluginUrl TId "
          "IsNewJoiner IsClassicMode"),
      Of<CurrentGameDataModel>(
          "CurrentGameDataModel",
          "RoomName LobbyId RoomId IsSearchingEnable MaxPlayer Bet gameMode PluginUrl TId LobbyName"),
      Of<OnlineGameBetReqModel>("OnlineGameBetReqModel", "UserId Lobby Players"),
      Of<OnlineGameBetResModel>("OnlineGameBetResModel", "BetId WinAmt BetAmt OnlinePlayer"),
      Of<CreatePvtTblReqModel>("CreatePvtTblReqModel", "UserId BetAmount Players Game GameMode"),
      Of<CreatePvtTblResModel>("CreatePvtTblResModel", "TblId"),
      Of<JoinPvtTblReqModel>("JoinPvtTblReqModel", "UserId TblId"),
      Of<JoinPvtTblResModel>("JoinPvtTblResModel", ""),
      Of<PvtTblInfoModel>("PvtTblInfoModel", "UserId BetAmount Players TblId Game GameMode WinAmt"),
      Of<GameInfoResModel>("GameInfoResModel", "GameType GameMode PlayersCount BetId PinColor"),
      Of<MyGames>("MyGames", "Date GameId Game Bet GameStatus"),
      Of<GameDetails>("GameDetails", "Game UserId Bet WinRank WinAmt Date WinDate"),
      Of<OnlinePlayers>("OnlinePlayers", "Classic OneGoti Tourney ClassicFixTime"),
      Of<ContactModel>(
          "ContactModel",
          "Email Facebook Twitter Instagram YouTube Messenger Telegram WhatsApp SupportContact TermsUrl "
          "PrivacyPolicyUrl BaseUrl GameRuleUrl IsActive Website ShareLink BrandName TeamInfo BonusAmt "
          "ClassicRuleUrl TurboRuleUrl TimerRuleUrl TurboVideoUrl TimerVideoUrl TournamentVideoUrl "
          "QuickVideoUrl ClassicVideoUrl IsBonusLive WinSignup WinCommission ReferBanner "
          "IsCouponActive"),
      Of<GameRulesModel>("GameRulesModel", "GameMode GameRules"),
      Of<NoticeModel>("NoticeModel", "Msg"),
      Of<HeadlinesDataModel>("HeadlinesDataModel", "Headlines"),
      Of<BannerDataModel>("BannerDataModel", "Id Url Img"),
      Of<LeaderboardDataModel>("LeaderboardDataModel", "Img Rules LeaderBoardData"),
      Of<LeaderBoardWin>("LeaderBoardWin", "Date Type Img LeaderBoardData"),
      Of<LeaderboardModel>("LeaderboardModel", "UserId Name Rank Points Pic MobNo"),
      Of<LeaderBoardPrevious>("LeaderBoardPrevious", "Img MonthYear Players"),
      Of<LeaderboardModelPrevious>("LeaderboardModelPrevious", "Name MonthYear Rank Points Pic MobNo UserId"),
      Of<MaintenanceUpdateModel>("MaintenanceUpdateModel",
                                 "MaintenanceModel ActiveAppVersion ScaleRatio PromoBannerUrl TourneyTitle"),
      Of<MaintenanceModel>("MaintenanceModel", "IsForefull Msg AndroidVersion IosVersion StartDate EndDate"),
      Of<UpdateModel>(
          "UpdateModel",
          "IOSAppLink AndroidAppLink UpdatedAndroidAppVersion UpdatedIOSAppVersion BlockVersion "
          "IsForcefulUpdate IOSAppStoreLink AndroidAppStoreLink IsFun IsContactFromServer ContactSupport"),
      Of<UpdateAppModel>(
          "UpdateAppModel",
          "IOSAppLink AndroidAppLink UpdatedAndroidAppVersion UpdatedIOSAppVersion IsForcefulUpdate"),
      Of<UpdateLocationModel>("UpdateLocationModel", "IsStateLocked Code Msg Status"),
      Of<LPlayerData>(
          "LPlayerData",
          "UserId Pos Name MobNo Coins PicUrl IsBot WinRank state PawnData HudData IsCanBuyEO EOCount"),
      Of<LPawnDataModel>("LPawnDataModel", "Index Position"),
      Of<HudDataModel>("HudDataModel", "Earnings GWon WinR TwoPWin FourPWin PvtTblWin"),
  };
  for (const RecordCase& c : cases) {
    // Adds the record's name to any failure in this pass. Without it, the two comparisons below
    // would not say which row they belong to.
    SCOPED_TRACE(c.record);
    // Written once and used for both checks, so the names are confirmed on the very text that is
    // then read back.
    const std::string written = c.writeDefault();
    // A mismatch here does not end the pass, so the round trip is still tried and both results are
    // reported for the record.
    EXPECT_EQ(MemberNames(Json::parse(written)), c.members);
    // Compares an optional with a string: an empty optional never equals a string, so a failed
    // read fails here without a check of its own. The texts must match character for character,
    // which is stricter than comparing JSON values, as a number that changed from 0 to 0.0 or two
    // swapped members would also count as a difference.
    EXPECT_EQ(c.rewrite(written), written);
  }
}

}  // namespace
}  // namespace ludo
