// SPDX-License-Identifier: MIT
// Frames from a call to its handled reply, against the stand-in over the event stream. The stand-in holds
// its replies until the test lets one go, so every step waits on the network and none on time: the count
// of frames does not depend on how fast the machine is.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tests/e2e/ServerLinkFixture.h"

namespace ludo::testing {
namespace {

using engine::hub::TransportKind;
using engine::json::Json;

class RoundTripFramesTest : public ServerLinkTest {};

TEST_P(RoundTripFramesTest, ACallGoesOutAtOnceAndItsReplyIsHandledInTheNextFrame) {
  ServerManager& manager = StartConnected();
  std::size_t handled = 0;
  manager.AttachRpc([&](const BaseDataModel&) { ++handled; });
  std::uint64_t seen = 0;
  for (int trip = 1; trip <= 3; ++trip) {
    ASSERT_TRUE(server_.HoldReplies());
    // Between two frames, where a tap is handled.
    manager.RaiseEvent("echo", Json{{"Trip", trip}}, 0, RequestType::RPC);
    // No frame runs meanwhile: the call is already at the stand-in.
    const std::optional<standin::testing::ReceivedCall> call =
        server_.WaitForReceived("OnRequestEvent", seen);
    ASSERT_TRUE(call) << log_.All();
    seen = call->seq;
    // The invocation's own HTTP reply is done with; only the event stream is open.
    ASSERT_TRUE(RunUntil([&] { return http_.ActiveCount() == 1; })) << log_.All();
    ASSERT_EQ(server_.ReleaseReplies(), 1);
    http_.WaitForActivity(5);
    EXPECT_EQ(handled, static_cast<std::size_t>(trip - 1));
    harness_.Frames(1);
    ASSERT_EQ(handled, static_cast<std::size_t>(trip)) << log_.All();
  }
}

// Over long polling a reply may come in more than one piece, and then its frame is not known beforehand.
INSTANTIATE_TEST_SUITE_P(EventStream, RoundTripFramesTest, ::testing::Values(TransportKind::ServerSentEvents),
                         [](const auto&) { return "ServerSentEvents"; });

}  // namespace
}  // namespace ludo::testing
