// SPDX-License-Identifier: MIT
// Component tests of the server link: a headless app on the virtual clock with storage in a fresh folder, a
// network switch (reachable_), fake hub connections (FakeHubFactory) and a fake HTTP transport, the log
// captured, and helpers that play the server: what the client sent is deciphered under the test keys and
// what the server sends is enciphered under them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "engine/json/Codec.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/storage/Storage.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/FakeHubConnection.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "net/Encrypt.h"
#include "net/SignalRConnection.h"

namespace ludo::testing {

using engine::hub::ConnectionState;
using engine::json::Json;

// Test keys only: 32 and 16 bytes.
inline constexpr std::string_view kGameServerKey = "test-game-server-key-0123456789a";
inline constexpr std::string_view kApiKey = "test-api-key-012";
inline constexpr std::string_view kServerAddress = "127.0.0.1:5081";
inline constexpr std::string_view kHubUrl = "http://127.0.0.1:5081//signalr";
inline constexpr std::string_view kApiUrl = "http://127.0.0.1:5081/api/";
inline constexpr std::string_view kTournamentUrl = "http://127.0.0.1:5081/tournament/api/method";

// One message the client sent: the hub method and the deciphered JSON of its one argument.
struct SentMessage {
  std::string method;
  std::string json;
};

class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    engine::net::Reachability::SetProbe([this] { return reachable_; });
  }
  ~HubTest() override {
    engine::net::Http::Reset();
    engine::net::Reachability::SetProbe(nullptr);
    engine::storage::Storage::Close();
  }

  static Settings TestSettings() {
    Settings settings;
    settings.ServerAddress = std::string(kServerAddress);
    settings.APIBaseURL = std::string(kApiUrl);
    settings.GameServerKey = std::string(kGameServerKey);
    settings.APIKey = std::string(kApiKey);
    settings.BrandName = "Pelmora";
    settings.TournamentAPIURL = std::string(kTournamentUrl);
    settings.AllowedServerHosts = {"127.0.0.1", "games.example"};
    return settings;
  }

  // A bare client configured as a screen object would configure it, then enabled.
  SignalRConnection& MakeClient(std::string_view address = kServerAddress, bool IsAllowHttp = true) {
    engine::Object& object = engine::Object::Create("Client");
    object.SetActive(false);
    auto& client = object.AddComponent<SignalRConnection>();
    client.serverAddress = std::string(address);
    client.IsAllowHttp = IsAllowHttp;
    client.APIBaseURL = std::string(kApiUrl);
    client.APIKey = std::string(kApiKey);
    client.GameServerKey = std::string(kGameServerKey);
    client.BrandName = "Pelmora";
    object.SetActive(true);
    return client;
  }

  engine::testing::FakeHubConnection& Hub() {
    engine::testing::FakeHubConnection* hub = hubs_.Latest();
    EXPECT_NE(hub, nullptr);
    return *hub;
  }

  // Every message the current connection sent, deciphered.
  std::vector<SentMessage> Sent() {
    std::vector<SentMessage> sent;
    for (const auto& invocation : Hub().Sent()) {
      const std::optional<std::string> plain =
          Encrypt::ToDecrypt(invocation.arguments.at(0).get<std::string>(), kGameServerKey);
      EXPECT_TRUE(plain) << invocation.method;
      sent.push_back({invocation.method, plain.value_or("")});
    }
    return sent;
  }
  std::vector<std::string> SentMethods() {
    std::vector<std::string> methods;
    for (const SentMessage& message : Sent()) {
      methods.push_back(message.method);
    }
    return methods;
  }

  // The server calls `method` with `json` enciphered as its one argument; it arrives at the next frame.
  void ServerCalls(std::string method, std::string_view json) {
    Hub().Push(std::move(method), Json::array({*Encrypt::ToEncrypt(json, kGameServerKey)}));
  }

  // How many log lines of any level contain the text.
  long LogLinesWith(std::string_view text) const {
    return std::count_if(log_.Lines().begin(), log_.Lines().end(),
                         [text](const auto& line) { return line.text.find(text) != std::string::npos; });
  }

  // The whole log must carry none of the secrets.
  void ExpectNoSecretInLog(const std::vector<std::string_view>& secrets) const {
    const std::string all = log_.All();
    for (std::string_view secret : secrets) {
      EXPECT_EQ(all.find(secret), std::string::npos) << "a log line carries " << secret;
    }
  }

  engine::testing::LogCapture log_;
  engine::testing::TemporaryFolder folder_;
  bool reachable_ = true;
  engine::testing::UiHarness harness_;
  engine::testing::FakeHubFactory hubs_;
  engine::testing::FakeHttpTransport& http_ =
      engine::net::Http::Install(std::make_unique<engine::testing::FakeHttpTransport>());
};

}  // namespace ludo::testing
