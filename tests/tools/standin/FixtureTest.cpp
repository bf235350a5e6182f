// SPDX-License-Identifier: MIT
// The stand-in's canned answers to remote calls (fixtures/demo.json) as a client receives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/AccountModels.h"
#include "core/models/GameModels.h"
#include "core/models/InfoModels.h"
#include "core/models/KycModels.h"
#include "core/models/LeaderboardModels.h"
#include "core/models/UserProfileModel.h"
#include "core/models/VersionModels.h"
#include "core/models/WalletModels.h"
#include "engine/json/Codec.h"
#include "net/HubModels.h"
#include "tests/tools/standin/RecordShape.h"
#include "tests/tools/standin/WireClient.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {
namespace {

using engine::json::Json;

// Googletest makes a new fixture object for each test, so a replaced entry or a scripted reply
// from one test can't reach the next. Tests send with Call and read with NextReply. Replies queue
// up on the one client, so a test has to read what it is owed before it sends again, or the
// leftover is taken for the next answer.
class FixtureTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a server
  // or client that didn't start.
  void SetUp() override {
    LaunchOptions options;
    options.connectionTimeout = 5;
    ASSERT_TRUE(server_.Start(options));
    // The client can be built only once the server has started, hence the optional that is filled
    // here.
    ASSERT_TRUE(client_.emplace(server_).Open());
  }

  // Wraps the data in the RPC envelope and sends it without reading the answer. The fixed room and
  // lobby ids are the ones the first test expects back. The ASSERT leaves only this helper: the
  // calling test goes on after a failed send.
  void Call(const std::string& method, const Json& data = nullptr, int actionCode = 0) {
    ludo::BaseDataModel request;
    request.RoomId = "room-7";
    request.LobbyId = "lobby-3";
    request.Method = method;
    request.Data = data;
    request.ActionCode = actionCode;
    ASSERT_TRUE(client_->Invoke("OnRequestEvent", engine::json::ToJson(request)));
  }

  // The next EventResponse's envelope; null when something else or nothing came.
  Json NextReply() {
    // Takes one call off the client whatever it is: a call other than EventResponse is used up
    // here and reads as null.
    const std::optional<WireClient::Call> call = client_->NextCall();
    return call && call->method == "EventResponse" ? call->record : Json();
  }

  // The call of the next reply after a follow-up call: replies come in the order of the calls, so a reply
  // still owed to an earlier call would come first.
  std::string NextAfterFollowUp() {
    // The marker is a call that the tests using this helper don't examine, so its name coming
    // first proves nothing else was queued. This shows silence without waiting for a timeout.
    Call("getonlineplayers");
    return NextReply().value("Method", "(none)");
  }

  // Members are destroyed in reverse order, so the client goes before the server it was built
  // from. Keep this order.
  StandInProcess server_;
  std::optional<WireClient> client_;
};

// One row of the table below. The shape is a plain function pointer, which lets checks for
// different models share one vector. A row that gives only two values sends the default UserId.
struct CallCase {
  const char* call;
  // Empty when Data reads as the call's reply record with every member known.
  std::string (*shape)(const Json& data);
  // The request's Data.
  Json data = {{"UserId", "1001"}};
};

// Runs all rows over one connection to one server, so whatever a call changes is still changed for
// the rows after it. A new row that alters an account must leave the later ones answerable.
TEST_F(FixtureTest, EveryCallAnswersItsRecordWithTheRequestsIdsAndNoPlaceholderLeft) {
  const std::vector<CallCase> cases{
      {"addmoney", Shape<ludo::PlanModel>},
      {"claimwelcomebonus", Shape<ludo::ClaimBonusModel>},
      {"getheadlines", Shape<ludo::HeadlinesDataModel>},
      {"getstatelist", Shape<ludo::StateModel>},
      {"claimjackpot", Shape<ludo::JackpotModel>},
      {"getjackpotclaimtime", Shape<ludo::JackpotTimeModel>},
      {"gamerules", Shape<ludo::GameRulesModel>},
      {"leaderboardrules", Shape<ludo::NoticeModel>},
      {"shopplanlistnew", Shape<ludo::ShopDataModel>},
      {"upitransinfo", Shape<ludo::UPITransInfo>},
      {"convertamount", Shape<ludo::ConvertAmountResModel>},
      {"notice", Shape<ludo::NoticeModel>},
      {"checkforupdate", Shape<ludo::UpdateAppModel>},
      {"getonlineplayers", Shape<ludo::OnlinePlayers>},
      {"getcontactusdata", Shape<ludo::ContactModel>},
      // The demo PIN changed to itself: nothing changes for the calls after it.
      {"pinchange",
       Shape<ludo::ChangePinResModel>,
       {{"UserId", "1001"}, {"CurrentPin", "1234"}, {"NewPin", "1234"}}},
      {"getwinleaderboardlist", Shape<ludo::LeaderBoardWin>},
      {"getotp", Shape<ludo::OtpResModel>},
      // Answered by the sign-up accounts, for a request that makes one.
      {"registeruser", Shape<ludo::UserProfileModel>, {{"LoginId", "9988776655"}, {"PIN", "123456"}}},
      {"currentgame", Shape<ludo::CurrentGameDataModel>},
      {"retrievepin", Shape<ludo::RetrievePinResModel>},
      {"editprofileguid", Shape<ludo::EditProfileResModel>},
      {"getusercoinbalanceguid", Shape<ludo::UserCoinBalanceResModel>},
      {"getprofile", Shape<ludo::UserProfileModel>},
      {"getonlinegamebetlist", Shape<ludo::OnlineGameBetResModel>},
      {"createpvttable", Shape<ludo::CreatePvtTblResModel>},
      {"joinpvttable", Shape<ludo::JoinPvtTblResModel>},
      {"getwithdrawotp", Shape<ludo::OtpResModel>},
      {"withdrawamountguid", Shape<ludo::WithdrawAmountResModel>},
      {"giftlist", Shape<ludo::GiftModel>},
      {"withdrawalrequest", Shape<ludo::UserCoinBalanceResModel>},
      {"withdrawallist", Shape<ludo::WithdrawHistoryModel>},
      {"withdrawcancel", Shape<ludo::WithdrawHistoryModel>},
      {"getkycdata", Shape<ludo::KycModel>},
      {"getgamewindetails", Shape<ludo::GameDetails>},
      {"getmygames", Shape<ludo::MyGames>},
      {"getleaderboardlistprevious", Shape<ludo::LeaderBoardPrevious>},
      // The profile still to complete.
      {"loginuser", Shape<ludo::UserProfileModel>, {{"MobNo", "9123456780"}, {"Pin", "1234"}}},
      {"getprofile", Shape<ludo::UserProfileModel>, {{"UserId", "1002"}}},
  };
  // Raised before each call, so the first row sends 101 and no two rows share a code. A reply left
  // over from an earlier row would fail the ActionCode check below.
  int actionCode = 100;
  for (const CallCase& item : cases) {
    SCOPED_TRACE(item.call);
    Call(item.call, item.data, ++actionCode);
    const Json reply = NextReply();
    // Stops the whole test, since the member reads below need an object.
    ASSERT_TRUE(reply.is_object());
    EXPECT_EQ(reply.value("Method", ""), item.call);
    // The fallbacks here are all failing values: a missing Status reads as false, and a missing
    // ActionCode as 0, which no row sends.
    EXPECT_TRUE(reply.value("Status", false));
    EXPECT_EQ(reply.value("ActionCode", 0), actionCode);
    EXPECT_EQ(reply.value("RoomId", ""), "room-7");
    EXPECT_EQ(reply.value("LobbyId", ""), "lobby-3");
    ASSERT_FALSE(reply["Data"].is_null());
    EXPECT_EQ(item.shape(reply["Data"]), "");
    // Searches the whole reply as text, so a placeholder left in the envelope is found as well as
    // one in Data.
    EXPECT_EQ(engine::json::Dump(reply).find("{base}"), std::string::npos);
  }
  // Calls answered with a Status and a Message only.
  for (const char* call : {"mobileregistration", "mobileverification", "applycoupon", "validatereferral"}) {
    // These have no record to compare, so the checks are a true Status and a Message that isn't
    // empty; a missing one reads as empty and fails.
    SCOPED_TRACE(call);
    Call(call, {{"MobileNo", "9876543210"}});
    const Json reply = NextReply();
    EXPECT_TRUE(reply.value("Status", false));
    EXPECT_NE(reply.value("Message", ""), "");
  }
}

TEST_F(FixtureTest, ContactDataPointsTheFormEndpointsAtTheStandInItself) {
  Call("getcontactusdata", {{"AppVer", "1.0.0"}, {"Platform", "Linux"}});
  const auto contact = engine::json::FromJson<ludo::ContactModel>(NextReply()["Data"]);
  // The expected address is asked of the running server, so the test doesn't depend on where it
  // listens.
  EXPECT_EQ(engine::json::AsString(contact.BaseUrl), server_.BackOfficeUrl(""));
  // The how-to-play links, one for each mode the stake dialog offers, and the tournaments'.
  const std::string base = server_.Url("/");
  // Only the start of each link is compared, so the file names behind videos/ can change freely.
  // The loop holds pointers to the fields to avoid copying them, and prints the link that fails.
  for (const engine::json::Text* video :
       {&contact.ClassicVideoUrl, &contact.QuickVideoUrl, &contact.TurboVideoUrl, &contact.TimerVideoUrl,
        &contact.TournamentVideoUrl}) {
    EXPECT_TRUE(engine::json::AsString(*video).starts_with(base + "videos/"))
        << engine::json::AsString(*video);
  }
}

// Rows differ only in Lobby; UserId and Players stay the same, so a different list can only come
// from the lobby key.
TEST_F(FixtureTest, TheStakeListIsAnsweredByTheRequestsLobby) {
  struct StakeCase {
    Json lobby;
    std::vector<double> stakes;  // BetAmt of each row, in the server's order
    std::string failure;         // the Message of a refusal
  };
  // The expected lists keep order and duplicates: the first lobby must give six rows, with the
  // stake 10 both second and fourth.
  const std::vector<StakeCase> cases{
      // A free stake, two equal ones (with other prizes), a stake equal to the demo's 500 coins and one
      // above.
      {"ONLINE_CLASSIC_2", {25, 10, 0, 10, 500, 1000}, ""},
      {"ONLINE_CLASSICFIXTIME_2", {5, 12.5, 50}, ""},
      {"ONLINE_TWOGOTI_2", {10, 20}, ""},
      {"ONLINE_TURBO_2", {}, "No tables for this game right now"},
      // Every private kind has a free stake, and its rows come in no order.
      {"PRIVATE_CLASSIC_2", {20, 0, 10, 50}, ""},
      {"PRIVATE_CLASSIC_3", {0, 10, 25}, ""},
      {"PRIVATE_CLASSIC_4", {100, 10, 0, 750}, ""},
      {"PRIVATE_QUICK_2", {0, 5, 10}, ""},
      {"PRIVATE_QUICK_3", {10, 0}, ""},
      {"PRIVATE_QUICK_4", {0, 10, 50}, ""},
      // Any other key, or none, gets the general list.
      {"PRIVATE_TURBO_2", {10, 25, 50}, ""},
      {nullptr, {10, 25, 50}, ""},
  };
  for (const StakeCase& item : cases) {
    SCOPED_TRACE(item.lobby.dump());
    Call("getonlinegamebetlist", {{"UserId", "1001"}, {"Lobby", item.lobby}, {"Players", 2}});
    const Json reply = NextReply();
    // Success is expected exactly when the row names no failure text. For ONLINE_TURBO_2 the text
    // is set, so Status must be false.
    EXPECT_EQ(reply.value("Status", false), item.failure.empty());
    EXPECT_EQ(reply.value("Message", ""), item.failure);
    std::vector<double> stakes;
    // A refusal may carry no array. The empty one used instead makes the loop run zero times, and
    // the collected stakes then equal the row's empty list.
    for (const Json& row : reply["Data"].is_array() ? reply["Data"] : Json::array()) {
      EXPECT_EQ(Shape<ludo::OnlineGameBetResModel>(row), "");
      stakes.push_back(engine::json::FromJson<ludo::OnlineGameBetResModel>(row).BetAmt);
    }
    // Exact comparison of doubles works here because the stakes, 12.5 included, have exact binary
    // values. Pick new stakes with that in mind, as 0.1 has none.
    EXPECT_EQ(stakes, item.stakes);
  }
}

TEST_F(FixtureTest, LoginAnswersTheDemoProfileOnlyForItsCredentialsAndThenPushesBanners) {
  Call("loginuser", {{"MobNo", "9876543210"}, {"Pin", "1234"}, {"DeviceId", "d-1"}});
  const Json reply = NextReply();
  ASSERT_TRUE(reply.value("Status", false));
  const auto profile = engine::json::FromJson<ludo::UserProfileModel>(reply["Data"]);
  EXPECT_EQ(engine::json::AsString(profile.UName), "Demo Player");
  EXPECT_EQ(engine::json::AsString(profile.UserId), "1001");
  EXPECT_TRUE(profile.IsActive);
  // The banners come as a second EventResponse after the login's own. Reading it here also keeps
  // it from being taken for the first refusal below.
  EXPECT_EQ(NextReply().value("Method", ""), "banner_list");

  // A wrong PIN, a number that doesn't match and a missing PIN must all get the same message, so
  // the answer doesn't tell which part was wrong.
  for (const Json& wrong : {Json{{"MobNo", "9876543210"}, {"Pin", "9999"}},
                            Json{{"MobNo", "9000000000"}, {"Pin", "1234"}}, Json{{"MobNo", "9876543210"}}}) {
    SCOPED_TRACE(engine::json::Dump(wrong));
    Call("loginuser", wrong);
    const Json refused = NextReply();
    // The fallback is true, so a refusal without a Status fails the check.
    EXPECT_FALSE(refused.value("Status", true));
    EXPECT_EQ(refused.value("Message", ""), "Invalid mobile number or PIN");
    EXPECT_TRUE(refused["Data"].is_null());
    // A refused login must push no banners: the next reply already belongs to the follow-up.
    EXPECT_EQ(NextAfterFollowUp(), "getonlineplayers");
  }
}

TEST_F(FixtureTest, AProfileEditEchoesWhatWasSentLockedAndRefusesAMobileNumberInUse) {
  Call("editprofileguid", {{"UserId", "1002"},
                           {"MobNo", "9123456780"},
                           {"StateId", "21"},
                           {"CountryId", nullptr},
                           {"Email", "new@example.com"},
                           {"Guid", "g-1"}});
  const Json reply = NextReply();
  ASSERT_TRUE(reply.value("Status", false));
  const auto edited = engine::json::FromJson<ludo::EditProfileResModel>(reply["Data"]);
  EXPECT_EQ(engine::json::AsString(edited.UserId), "1002");
  EXPECT_EQ(engine::json::AsString(edited.MobNo), "9123456780");
  EXPECT_EQ(engine::json::AsString(edited.StateId), "21");
  EXPECT_EQ(engine::json::AsString(edited.Email), "new@example.com");
  EXPECT_EQ(engine::json::AsString(edited.CountryId), "1") << "a null sent is not echoed";
  // The request sends no lock, so this value is set by the server's answer.
  EXPECT_TRUE(edited.IsProfileLock);
  // Not everything sent is echoed: the Guid is left out of the record.
  EXPECT_FALSE(reply["Data"].contains("Guid"));

  Call("editprofileguid", {{"UserId", "1001"}, {"MobNo", "9000000000"}});
  const Json refused = NextReply();
  EXPECT_FALSE(refused.value("Status", true));
  EXPECT_EQ(refused.value("Message", ""), "Mobile in use");
}

TEST_F(FixtureTest, CurrentGameNamesNoRoomByDefault) {
  Call("currentgame", {{"UserId", "1001"}});
  const auto game = engine::json::FromJson<ludo::CurrentGameDataModel>(NextReply()["Data"]);
  // Call puts room-7 and lobby-3 in the envelope, yet the ids in Data are empty. A client must
  // read the current game from the record, not from the envelope's ids.
  EXPECT_EQ(engine::json::AsString(game.RoomId), "");
  EXPECT_EQ(engine::json::AsString(game.LobbyId), "");
}

TEST_F(FixtureTest, AReplacedEntryFailsStaysSilentOrAnswersTwiceUntilRestored) {
  // The length of replies also sets how many the loop below reads, so an entry that is silent has
  // an empty list.
  struct OptionCase {
    Json entry;
    std::vector<std::string> replies;  // "Status Message" of each reply, in order
  };
  const std::vector<OptionCase> cases{
      {{{"fail", "Server busy"}}, {"false Server busy"}},
      {{{"silent", true}}, {}},
      {{{"twice", true}, {"reply", {{"Status", true}, {"Message", "again"}}}}, {"true again", "true again"}},
  };
  for (const OptionCase& item : cases) {
    SCOPED_TRACE(engine::json::Dump(item.entry));
    // Each round replaces the entry of the round before, so the original is restored only once,
    // after the loop.
    ASSERT_TRUE(server_.SetFixture("notice", item.entry));
    Call("notice", Json::object());
    std::vector<std::string> replies;
    // Reads exactly the expected number. For the silent entry that is none, and for the doubled
    // one two.
    for (std::size_t i = 0; i < item.replies.size(); ++i) {
      const Json reply = NextReply();
      replies.push_back(std::string(reply.value("Status", false) ? "true " : "false ") +
                        reply.value("Message", ""));
    }
    EXPECT_EQ(replies, item.replies);
    // Catches a reply too many: an answer from the silent entry, or a third from the doubled one,
    // would come out here in place of the follow-up's.
    EXPECT_EQ(NextAfterFollowUp(), "getonlineplayers");
  }
  // Passing no entry takes the replacement away, and the original notice text is answered again.
  ASSERT_TRUE(server_.SetFixture("notice", std::nullopt));
  Call("notice", Json::object());
  EXPECT_EQ(NextReply()["Data"].value("Msg", ""), "Play fair and have fun.");
}

TEST_F(FixtureTest, AScriptComesBeforeTheFixtureAndUnknownCallsAreEchoed) {
  ludo::BaseDataModel scripted;
  scripted.Status = false;
  scripted.Message = "scripted";
  // The fixtures have an answer for this call too, so getting the scripted message shows which of
  // the two is asked first.
  ASSERT_TRUE(server_.ScriptRpc("notice", scripted));
  Call("notice", Json::object());
  EXPECT_EQ(NextReply().value("Message", ""), "scripted");

  Call("nosuchcall", {{"x", 1}});
  const Json echo = NextReply();
  EXPECT_TRUE(echo.value("Status", false));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(echo["Data"], (Json{{"x", 1}}));
}

TEST_F(FixtureTest, ServerPushesCarryTheirFixtureAndLeaderboardsBringThePreviousMonths) {
  // The result is the number of clients reached, here the one whose id is given.
  EXPECT_EQ(server_.PushFixture("n_logout", client_->Id()), 1);
  const Json logout = NextReply();
  EXPECT_EQ(logout.value("Method", ""), "n_logout");
  EXPECT_EQ(logout.value("Message", ""), "You were signed out on this device");
  // A name without a fixture gives no count at all, which is different from a count of zero.
  EXPECT_FALSE(server_.PushFixture("nosuchcall").has_value());

  Call("getleaderboardlist", {{"UserId", "1001"}, {"Time", "MONTHLY"}});
  EXPECT_EQ(Shape<ludo::LeaderboardDataModel>(NextReply()["Data"]), "");
  // One call brings two replies. The second has a Method of its own, so a client can't match it by
  // the name it called.
  const Json previous = NextReply();
  EXPECT_EQ(previous.value("Method", ""), "getleaderboardlistprevious");
  EXPECT_EQ(Shape<ludo::LeaderBoardPrevious>(previous["Data"]), "");

  // A case's own pushes replace the entry's: the month's board comes alone, the past months with theirs.
  Call("getleaderboardlist", {{"UserId", "1001"}, {"Time", "CurrentMonth"}});
  EXPECT_EQ(NextReply().value("Method", ""), "getleaderboardlist");
  // Sending this also tests the call before it: had the current month brought past months along,
  // they would be read next in place of this board.
  Call("getleaderboardlist", {{"UserId", "1001"}, {"Time", "LastMonth"}});
  EXPECT_EQ(NextReply().value("Method", ""), "getleaderboardlist");
  EXPECT_EQ(NextReply().value("Method", ""), "getleaderboardlistprevious");
}

}  // namespace
}  // namespace standin::testing
