// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/FakeHubConnection.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {
namespace {

using hub::ConnectionState;
using json::Json;

// Checks the scripted hub connection that other tests can drive by hand. The fixture asks
// HubConnection::Make for a connection while a FakeHubFactory is alive, fetches the fake from the
// factory, and records state changes and events in one trace so their order can be compared. Open,
// Close and server pushes take effect when the harness runs a frame, while SetState and Answer
// need none. connection_ owns the fake and hub_ merely points at it, so hub_ must not be used once
// connection_ is reset.
class FakeHubConnectionTest : public ::testing::Test {
 protected:
  FakeHubConnectionTest() {
    // Members are built before this body runs, so the factory is already in place and Make returns
    // a fake.
    connection_ = hub::HubConnection::Make({.url = "http://host:1//signalr", .hub = "Event"});
    hub_ = hubs_.Latest();
    subscriptions_.push_back(hub_->StateChanged.Subscribe([this](ConnectionState old, ConnectionState now) {
      trace_.push_back(std::string(hub::ToString(old)) + "->" + std::string(hub::ToString(now)));
    }));
    subscriptions_.push_back(hub_->Connected.Subscribe([this] { trace_.push_back("Connected"); }));
    subscriptions_.push_back(hub_->Closed.Subscribe([this] { trace_.push_back("Closed"); }));
  }

  Harness harness_;
  FakeHubFactory hubs_;
  std::unique_ptr<hub::HubConnection> connection_;
  FakeHubConnection* hub_ = nullptr;
  std::vector<std::string> trace_;
  // Declared last and so destroyed first, while the connection and the trace its callbacks write
  // to still exist.
  std::vector<Subscription> subscriptions_;
};

TEST_F(FakeHubConnectionTest, TheFactoryMakesFakesUntilItGoes) {
  ASSERT_EQ(hubs_.Made().size(), 1u);
  EXPECT_EQ(hubs_.Made()[0].url, "http://host:1//signalr");
  EXPECT_EQ(hub_, connection_.get());
  connection_.reset();
  // The factory notices that the fake is gone and gives null, not a dangling pointer.
  EXPECT_EQ(hubs_.Latest(), nullptr);
}

TEST_F(FakeHubConnectionTest, OpenMovesAtTheNextFrameNeverInsideTheCall) {
  hub_->SetOpenScript({ConnectionState::Connecting, ConnectionState::Connected});
  hub_->Open();
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(hub_->State(), ConnectionState::Initial);
  harness_.Frames(1);
  // One frame plays the whole script, and the Connected event follows the state change it belongs
  // to.
  EXPECT_EQ(trace_, (std::vector<std::string>{"Initial->Connecting", "Connecting->Connected", "Connected"}));

  hub_->Open();  // already up: nothing
  hub_->Close();
  EXPECT_EQ(hub_->State(), ConnectionState::Connected);
  harness_.Frames(1);
  EXPECT_EQ(trace_.back(), "Closed");
  EXPECT_EQ(hub_->State(), ConnectionState::Closed);
  // Counts the calls, including the second Open that changed nothing.
  EXPECT_EQ(hub_->OpenCount(), 2);
  EXPECT_EQ(hub_->CloseCount(), 1);
}

TEST_F(FakeHubConnectionTest, InvocationsSendOnlyWhenConnectedAndEachHearsOnce) {
  std::vector<std::string> results;
  auto record = [&results](hub::InvocationResult result) {
    results.push_back(result.ok ? "ok" : result.error);
  };
  // The state is still Initial, so this call fails, but the callback hears of it at the next
  // delivery and not inside Invoke.
  hub_->Invoke("Early", Json::array({"a"}), record);
  EXPECT_TRUE(results.empty());
  hub_->Deliver();
  EXPECT_EQ(results, std::vector<std::string>{"not connected"});

  hub_->SetState(ConnectionState::Connected);
  hub_->Invoke("Answered", Json::array({"b"}), record);
  hub_->Invoke("Lost", Json::array({"c"}), record);
  // Settles one of the two pending calls. The other fails with "connection lost" as soon as the
  // state turns to Closed, which leaves nothing for the later Answer, hence its false.
  EXPECT_TRUE(hub_->Answer({true, nullptr, ""}));
  hub_->SetState(ConnectionState::Closed);
  EXPECT_EQ(results, (std::vector<std::string>{"not connected", "ok", "connection lost"}));
  EXPECT_FALSE(hub_->Answer({true, nullptr, ""}));
  // Sent holds the two calls made while connected; Invocations also counts "Early", which never
  // went out.
  ASSERT_EQ(hub_->Sent().size(), 2u);
  EXPECT_EQ(hub_->Sent()[0].method, "Answered");
  EXPECT_EQ(hub_->Invocations().size(), 3u);
}

TEST_F(FakeHubConnectionTest, ServerCallsWaitInTheBufferByNameIgnoringCase) {
  std::vector<Json> received;
  hub_->On("EventResponse", [&received](const Json& arguments) { received.push_back(arguments); });
  hub_->Push("eventresponse", Json::array({"1"}));
  hub_->Push("EventResponse", Json::array({"2"}));
  EXPECT_TRUE(received.empty());
  harness_.Frames(1);
  EXPECT_EQ(received, (std::vector<Json>{Json::array({"1"}), Json::array({"2"})}));

  hub_->Push("EventResponse", Json::array({"3"}));
  // Drops "3" before a frame can deliver it, so received stays at two.
  hub_->ClearBuffer();
  hub_->Push("Unknown", Json::array());
  // Started after the Push, which shows that the warning about a missing handler comes at
  // delivery.
  LogCapture log;
  harness_.Frames(1);
  EXPECT_EQ(received.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown"));

  hub_->Off("EVENTRESPONSE");
  EXPECT_FALSE(hub_->HasHandler("EventResponse"));
}

TEST_F(FakeHubConnectionTest, AHandlerThatDestroysTheConnectionEndsTheDelivery) {
  int calls = 0;
  hub_->On("Drop", [this, &calls](const Json&) {
    // Counted before the reset, because the handler and its captures may go away together with the
    // connection. The second "Drop" is still waiting at that point and must not be delivered.
    ++calls;
    connection_.reset();
  });
  hub_->Push("Drop", Json::array());
  hub_->Push("Drop", Json::array());
  harness_.Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST(HubConnectionTest, StatesReadAsTheirNames) {
  EXPECT_EQ(hub::ToString(ConnectionState::Initial), "Initial");
  EXPECT_EQ(hub::ToString(ConnectionState::Reconnecting), "Reconnecting");
  EXPECT_EQ(hub::ToString(ConnectionState::Closed), "Closed");
}

}  // namespace
}  // namespace engine::testing
