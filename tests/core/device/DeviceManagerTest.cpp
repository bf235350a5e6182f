// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/Constant.h"
#include "core/device/DeviceManager.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace ludo {
namespace {

using engine::net::HttpFailure;
using engine::net::HttpMethod;
using engine::net::HttpResponse;
using engine::testing::FakeHttpTransport;

// Checks that the device manager asks an echo address once for the public IP and keeps the answer
// only if it looks like an address. Loading the splash screen creates the manager, the next frame
// starts it and sends the request, and a later frame brings the reply. The manager outlives screen
// loads, so a test that needs a new one destroys its parent and runs a frame. Network state and
// replies are both controlled by the fixture.
constexpr const char* kEcho = "http://127.0.0.1:5081/ip";

// The manager on "_Splash" under a parent, as the persistent managers are built; the network is a switch
// and the echo a fake.
class DeviceManagerTest : public ::testing::Test {
 protected:
  DeviceManagerTest() {
    harness_.App().RegisterScreen(std::string(Constant::SCENE_SPLASH), [](engine::App&) {
      // The parent gives the tests one object to destroy when they want the manager gone.
      engine::Object& parent = engine::Object::Create("Managers");
      engine::Object::Create("DeviceManager", &parent).AddComponent<DeviceManager>(kEcho);
    });
    harness_.App().RegisterScreen(std::string(Constant::SCENE_LOBBY), [](engine::App&) {});
    // The probe reads the field at each call, so a test can switch the network on or off while the
    // application runs.
    engine::net::Reachability::SetProbe([this] { return reachable_; });
  }
  ~DeviceManagerTest() override {
    engine::net::Http::Reset();
    // The probe holds a pointer to this fixture, so it must not stay installed once the fixture is
    // gone.
    engine::net::Reachability::SetProbe(nullptr);
  }

  // Loads "_Splash" and runs the frames in which the manager starts and the echo answers.
  void StartWith(std::optional<HttpResponse> reply) {
    // The reply has to be planned before the screen loads, because the request goes out in the
    // first frames. With no reply given, nothing is planned for the echo.
    if (reply) {
      http_.ReplyTo(kEcho, *reply);
    }
    harness_.LoadScreen(Constant::SCENE_SPLASH);
    harness_.Frames(3);
  }

  bool reachable_ = true;
  // Declared before the harness, so the fake transport is in place before the application is
  // built.
  FakeHttpTransport& http_ = engine::net::Http::Install(std::make_unique<FakeHttpTransport>());
  engine::testing::Harness harness_;
};

TEST_F(DeviceManagerTest, OneGetAtStartAndThePlainTextAddressIsKept) {
  // Loading creates the object but runs no frame, which is how the state between creation and
  // start can be seen.
  harness_.LoadScreen(Constant::SCENE_SPLASH);
  EXPECT_EQ(DeviceManager::Instance(), nullptr) << "set when it starts, not when it is made";
  harness_.Frames(1);
  DeviceManager* manager = DeviceManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(http_.Requests().size(), 1u);
  EXPECT_EQ(http_.Requests()[0].method, HttpMethod::Get);
  EXPECT_EQ(http_.Requests()[0].url, kEcho);
  EXPECT_FALSE(manager->IpAddress().has_value()) << "null until the echo answers";

  // No reply was planned, so the request is still waiting and is answered by hand here. That
  // leaves room to check the empty address first. The newline at the end is not part of the stored
  // address.
  ASSERT_TRUE(http_.Respond(FakeHttpTransport::Bytes("203.0.113.7\n")));
  harness_.Frames(1);
  EXPECT_EQ(manager->IpAddress(), "203.0.113.7");

  // Kept across screen loads, asked once a run.
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  harness_.Frames(2);
  EXPECT_EQ(DeviceManager::Instance(), manager);
  EXPECT_EQ(manager->IpAddress(), "203.0.113.7");
  // Still the single request from the start: loading another screen does not ask again.
  EXPECT_EQ(http_.Requests().size(), 1u);

  // Destroying the parent takes the manager with it, and the static instance must be null
  // afterwards, not left pointing at a dead object.
  harness_.Find("Managers")->Destroy();
  harness_.Frames(1);
  EXPECT_EQ(DeviceManager::Instance(), nullptr);
}

TEST_F(DeviceManagerTest, OnlyAPlausibleAddressIsKept) {
  // The 503 row carries a valid address, so the status alone rules it out. In the padded row, 60
  // blanks and 11 characters make 71, over the limit before any trimming. The NUL row gives its
  // length of 13 explicitly: 11 characters, the NUL and the x. Without it the string would end at
  // the NUL and be a valid address.
  const struct {
    const char* what;
    HttpResponse reply;
    std::optional<std::string> address;
  } cases[] = {
      {"IPv4 with blanks around", FakeHttpTransport::Bytes(" \t198.51.100.23\r\n"), "198.51.100.23"},
      {"IPv6", FakeHttpTransport::Bytes("2001:db8::8a2e:370:7334"), "2001:db8::8a2e:370:7334"},
      {"IPv6 with an IPv4 tail", FakeHttpTransport::Bytes("::ffff:192.0.2.1\n"), "::ffff:192.0.2.1"},
      {"an error status", FakeHttpTransport::Bytes("203.0.113.7", 503), std::nullopt},
      {"no connection", HttpResponse::Failed(HttpFailure::Network, "refused"), std::nullopt},
      {"a time-out", HttpResponse::Failed(HttpFailure::Timeout, "timed out"), std::nullopt},
      {"empty", FakeHttpTransport::Bytes(""), std::nullopt},
      {"a web page", FakeHttpTransport::Bytes("<html><body>203.0.113.7</body></html>"), std::nullopt},
      {"JSON", FakeHttpTransport::Bytes("{\"ip\":\"203.0.113.7\"}"), std::nullopt},
      {"three parts", FakeHttpTransport::Bytes("203.0.113"), std::nullopt},
      {"a part too large", FakeHttpTransport::Bytes("203.0.113.256"), std::nullopt},
      {"two addresses", FakeHttpTransport::Bytes("203.0.113.7 198.51.100.23"), std::nullopt},
      {"a host name", FakeHttpTransport::Bytes("example.com"), std::nullopt},
      {"an address padded past the limit", FakeHttpTransport::Bytes(std::string(60, ' ') + "203.0.113.7"),
       std::nullopt},
      {"a NUL inside", FakeHttpTransport::Bytes(std::string("203.0.113.7\0x", 13)), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each pass, so a warning logged for an earlier case cannot count for this
    // one.
    engine::testing::LogCapture log;
    StartWith(c.reply);
    DeviceManager* manager = DeviceManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->IpAddress(), c.address);
    // Works in both directions: a refused reply must leave a warning, and an accepted one must
    // not.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "DeviceManager"), !c.address.has_value());
    // The manager would otherwise survive the next screen load. Removing it and running a frame
    // makes the next pass begin with a new manager and a new request.
    harness_.Find("Managers")->Destroy();
    harness_.Frames(1);
  }
  EXPECT_EQ(http_.Requests().size(), std::size(cases)) << "one request a start, no retry";
}

TEST_F(DeviceManagerTest, WithoutANetworkAtStartTheAddressStaysNullForTheRun) {
  reachable_ = false;
  // A good reply is planned all the same, so a missing address can only come from the request not
  // being sent.
  StartWith(FakeHttpTransport::Bytes("203.0.113.7"));
  ASSERT_NE(DeviceManager::Instance(), nullptr);
  reachable_ = true;
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  // Leaves ample time for a retry after the network is back; none is expected.
  harness_.Seconds(30);
  EXPECT_TRUE(http_.Requests().empty());
  EXPECT_FALSE(DeviceManager::Instance()->IpAddress().has_value());
}

}  // namespace
}  // namespace ludo
