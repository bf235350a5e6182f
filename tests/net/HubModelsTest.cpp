// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/json/Codec.h"
#include "net/Encrypt.h"
#include "net/HubModels.h"
#include "net/NetworkConstent.h"
#include "net/quillet/Constant.h"

namespace ludo {
namespace {

using engine::json::Json;
using engine::json::Read;
using engine::json::Write;

// Pins the JSON text of the hub's model records, the names and numbers of the enums, and some
// protocol strings. Records are compared as whole strings, so the order of fields, null for an
// unset value and 0.0 against 0 are all part of the contract. An envelope also goes through Write,
// the cipher and Read, and must come back as the same text. The last test writes static settings,
// which outlive it.
TEST(HubModelsTest, NewRecordsWriteNullsZerosAndFalse) {
  EXPECT_EQ(Write(BaseDataModel{}),
            R"({"Type":"RPC","RoomId":null,"LobbyId":null,"Method":null,"Message":null,"Data":null,)"
            R"("Status":false,"ActionCode":0})");
  EXPECT_EQ(Write(BroadcastDataModel{}), R"({"RoomId":null,"LobbyId":null,"Method":null,"Data":null})");
  EXPECT_EQ(Write(RoomInfo{}), R"({"Msg":null,"LobbyId":null,"RoomId":null})");
  EXPECT_EQ(Write(Actor{}),
            R"({"UserId":null,"IpAddress":null,"Lat":0.0,"Long":0.0,"DeviceId":null,"UserToken":null})");
  EXPECT_EQ(Write(LobbyInfo{}), R"({"Msg":null,"LobbyId":null})");
  EXPECT_EQ(
      Write(RoomOptions{}),
      R"({"MaxPlayers":0,"PlayerTtl":0,"EmptyRoomTtl":0,"CustomRoomProperties":null,"PlayerProperties":null})");
  EXPECT_EQ(Write(ApiDataModel{}), R"({"Data":null})");
}

TEST(HubModelsTest, EnvelopeWritesTypeByNameAndDataNested) {
  const std::pair<RequestType, std::string> types[] = {
      {RequestType::RPC, "RPC"},
      {RequestType::EVENT, "EVENT"},
      {RequestType::API, "API"},
      {RequestType::GLOBAL, "GLOBAL"},
  };
  for (const auto& [type, name] : types) {
    BaseDataModel envelope;
    envelope.Type = type;
    // Looks Type up in the JSON tree, not in the full text, so this check does not depend on how
    // the other fields are written.
    EXPECT_EQ(engine::json::ToJson(envelope)["Type"], name);
  }

  BaseDataModel call;
  // The cast ties the number to the name: 1 must be written as EVENT.
  call.Type = static_cast<RequestType>(1);
  call.RoomId = "room-1";
  call.LobbyId = "lobby-1";
  call.Method = "GetTableInfo";
  // Data keeps the order in which its keys were given (UserId, Seats, Profile) and is nested as
  // JSON, not written as a quoted string.
  call.Data = Json{{"UserId", "7"}, {"Seats", {1, 2}}, {"Profile", {{"Coins", 12.5}}}};
  call.ActionCode = -3;
  EXPECT_EQ(
      Write(call),
      R"({"Type":"EVENT","RoomId":"room-1","LobbyId":"lobby-1","Method":"GetTableInfo","Message":null,)"
      R"("Data":{"UserId":"7","Seats":[1,2],"Profile":{"Coins":12.5}},"Status":false,"ActionCode":-3})");
}

TEST(HubModelsTest, EnvelopeSurvivesTheCipherBothWays) {
  BaseDataModel reply;
  reply.Type = RequestType::GLOBAL;
  // Text outside ASCII takes several bytes a character in UTF-8, so a cipher step that counted
  // characters would damage it.
  reply.Message = "ठीक है";
  reply.Data = Json::array({"a", 1, true, nullptr});
  reply.Status = true;
  reply.ActionCode = 42;
  const std::string key = "0123456789abcdefghijklmn";
  const auto base64 = Encrypt::ToEncrypt(Write(reply), key);
  ASSERT_TRUE(base64);
  const auto text = Encrypt::ToDecrypt(*base64, key);
  ASSERT_TRUE(text);
  const auto back = Read<BaseDataModel>(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Type, RequestType::GLOBAL);
  EXPECT_EQ(back->Message, "ठीक है");
  EXPECT_EQ(back->Data, reply.Data);
  EXPECT_TRUE(back->Status);
  EXPECT_EQ(back->ActionCode, 42);
  // Comparing the rewritten text also covers the fields not checked above, such as RoomId, which
  // must still be null.
  EXPECT_EQ(Write(*back), Write(reply));
}

TEST(HubModelsTest, RoomOptionsCarryTheirMaps) {
  RoomOptions options;
  options.MaxPlayers = 4;
  options.PlayerTtl = 30000;
  // Given with GameType first, but written with Bet first: the map's keys come out sorted.
  options.CustomRoomProperties = {{"GameType", "ONLINE"}, {"Bet", "10"}};
  // An empty map is a value of its own: it is written as {} and not as null, and must still be an
  // empty map after Read.
  options.PlayerProperties = std::map<std::string, std::string>{};
  const std::string text = Write(options);
  EXPECT_EQ(text, R"({"MaxPlayers":4,"PlayerTtl":30000,"EmptyRoomTtl":0,)"
                  R"("CustomRoomProperties":{"Bet":"10","GameType":"ONLINE"},"PlayerProperties":{}})");
  const auto back = Read<RoomOptions>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->CustomRoomProperties, options.CustomRoomProperties);
  EXPECT_EQ(back->PlayerProperties, options.PlayerProperties);
}

TEST(HubModelsTest, EnumerationMembers) {
  EXPECT_EQ(engine::json::EnumName(Methods::JoinOrCreateRoom), "JoinOrCreateRoom");
  // No member of Methods has the value 0, so the lookup gives an empty result.
  EXPECT_FALSE(engine::json::EnumFromValue<Methods>(0));
  EXPECT_EQ(static_cast<int>(Methods::SwitchRoom), 5);
  EXPECT_EQ(static_cast<int>(GameJoinMode::CreateAndJoin), 2);
  EXPECT_EQ(engine::json::EnumName(Hubs::Event), "Event");
}

TEST(HubModelsTest, ProtocolStringsAndSettings) {
  EXPECT_EQ(NetworkConstent::RejoinRoom, "ReJoinRoom");
  EXPECT_EQ(NetworkConstent::OnRequestGlobleEvent, "OnGlobalEvent");
  EXPECT_EQ(NetworkConstent::ERROR_SERVER_ADDRESS_NOT_FOUND, "Invelid server address!");

  Quillet::Constant::SetGameServerKey("0123456789abcdef");
  Quillet::Constant::SetAPIKey("");
  EXPECT_EQ(Quillet::Constant::GameServerKey(), "0123456789abcdef");
  EXPECT_EQ(Quillet::Constant::APIKey(), "");
  // The setting is static, so the key is emptied here to keep it out of tests that run later in
  // the same process.
  Quillet::Constant::SetGameServerKey("");
}

}  // namespace
}  // namespace ludo
