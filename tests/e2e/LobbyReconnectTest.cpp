// SPDX-License-Identifier: MIT
// The lobby when the game server's connection goes and comes back, against the stand-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Constant.h"
#include "net/ServerManager.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

using engine::hub::ConnectionState;

// Breaks the game server connection in two ways and checks how the lobby recovers. A short break
// must end with the loader gone and the buttons working; an outage beyond the disconnect timeout
// must lead to a new connection on which the user is connected again. The tests first wait for the
// sign of the loss, then for the recovery.
constexpr std::string_view kLoader = "SharedDialogs/LoaderDialog";

class LobbyReconnectTest : public ClientTest {
 protected:
  bool HubIs(ConnectionState state) const {
    return ServerManager::Instance.Get()->ConnectionState() == state;
  }
};

TEST_F(LobbyReconnectTest, AfterTheConnectionsAreClosedTheLoaderGoesAndTheButtonsAnswer) {
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(server_.CloseConnections());
  // The loader is awaited first; without this the Connected check could pass on the state from
  // before the loss.
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(kLoader); })) << log_.All();
  ASSERT_TRUE(RunUntil([&] { return HubIs(ConnectionState::Connected); })) << log_.All();
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(kLoader));
  // An empty result is the expected outcome of the tap, so a leftover loader in its way would show
  // up here.
  EXPECT_EQ(harness_.TryTap("_LobbyCanvas/PlayButtons/BtnOfflineGames"), std::nullopt);
  EXPECT_EQ(harness_.TryTap("_LobbyCanvas/OfflineGamePanel/MainPanel/BtnPlayOfflineGame"), std::nullopt);
  RunFor(0.5);
  EXPECT_TRUE(harness_.IsActive("_LobbyCanvas/PlayOfflineSettingsDialog"));
}

TEST_F(LobbyReconnectTest, AfterAnOutagePastTheDisconnectTimeoutTheNewConnectionConnectsTheUser) {
  // The timeout is changed before OpenLobby, which launches the server with these options.
  standin::testing::LaunchOptions options = Launch();
  options.disconnectTimeout = 4;
  ASSERT_NO_FATAL_FAILURE(OpenLobby(options));
  const std::optional<standin::testing::ReceivedCall> signedIn = server_.WaitForReceived("ConnectUser");
  ASSERT_TRUE(signedIn);

  // The outage must outlast the timeout set above; a shorter one could let the old connection
  // resume, and no second ConnectUser would follow.
  ASSERT_TRUE(server_.StopListenerFor(6000));
  // The client gives up its own reconnect after the disconnect timeout; the server forgets it too.
  ASSERT_TRUE(RunUntil([&] { return HubIs(ConnectionState::Closed); })) << log_.All();
  ASSERT_TRUE(RunUntil([&] { return Listening(server_); }, 1 << 17));
  ASSERT_TRUE(RunUntil([&] { return Received("ConnectUser") == 2; })) << log_.All();
  // Passing the first call's sequence number asks for a later one, so the two connections compared
  // are not the same call.
  const std::optional<standin::testing::ReceivedCall> again =
      server_.WaitForReceived("ConnectUser", signedIn->seq);
  ASSERT_TRUE(again);
  EXPECT_NE(again->connection, signedIn->connection) << "a new connection";
  EXPECT_EQ(again->json["UserId"], "1001");
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(kLoader));
}

}  // namespace
}  // namespace ludo::testing
