// SPDX-License-Identifier: MIT
#include "engine/testing/FakeHubConnection.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/scene/App.h"

namespace engine::testing {
namespace {

using hub::ConnectionState;

// The fakes alive now, by serial: a delivery finds each one afresh, so a fake that a handler destroyed is
// skipped, never touched.
std::map<std::uint64_t, FakeHubConnection*>& Live() {
  static std::map<std::uint64_t, FakeHubConnection*> live;
  return live;
}

// Serials start at 1 and are not reused, so the 0 that FakeHubFactory starts with matches no fake,
// and a new fake at an old address is not taken for the old one.
std::uint64_t NextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// Takes a serial rather than a fake, so that a member function can ask with a local copy after a
// callback may have destroyed its object.
bool IsLive(std::uint64_t serial) {
  return Live().contains(serial);
}

// Method names match whatever their case, so "eventresponse" finds "EventResponse". Gives end()
// when there is no match.
template <class Handlers>
auto FindHandler(Handlers& handlers, std::string_view method) {
  return std::find_if(handlers.begin(), handlers.end(),
                      [method](const auto& entry) { return json::EqualsIgnoringCase(entry.first, method); });
}

}  // namespace

// Delivers every live fake once a frame.
class FakeHubPump final : public FrameSystem {
 public:
  void FrameUpdate() override {
    // Handlers may make or destroy fakes, which would upset a loop over the map itself. Fakes made
    // during this pass are not in the list and get their first delivery from a later one.
    std::vector<std::uint64_t> serials;
    for (const auto& [serial, fake] : Live()) {
      serials.push_back(serial);
    }
    for (const std::uint64_t serial : serials) {
      if (const auto found = Live().find(serial); found != Live().end()) {
        found->second->Deliver();
      }
    }
  }
};

FakeHubConnection::FakeHubConnection(hub::HubOptions options)
    : options_(std::move(options)), serial_(NextSerial()) {
  Live().emplace(serial_, this);
  App::Current().Part<FakeHubPump>();
}

FakeHubConnection::~FakeHubConnection() {
  // From here IsLive is false for this serial, which is how a Deliver or SetState still running on
  // this fake learns that it must stop.
  Live().erase(serial_);
}

void FakeHubConnection::Open() {
  ++openCount_;
  if (state_ == ConnectionState::Initial || state_ == ConnectionState::Closed) {
    RunOpenScript();
  }
}

void FakeHubConnection::Reconnect() {
  ++reconnectCount_;
  // Unlike Open, this also acts while Reconnecting. The call is counted even when the state makes
  // it do nothing.
  if (state_ == ConnectionState::Initial || state_ == ConnectionState::Closed ||
      state_ == ConnectionState::Reconnecting) {
    RunOpenScript();
  }
}

void FakeHubConnection::Close() {
  ++closeCount_;
  if (state_ == ConnectionState::Initial || state_ == ConnectionState::Closed) {
    return;
  }
  steps_.emplace_back([this] {
    // The state is looked at again because steps queued earlier, or the test, may have changed it
    // since Close was called. SetState itself ignores a repeated Closed.
    if (state_ != ConnectionState::Initial) {
      SetState(ConnectionState::Closed);
    }
  });
}

void FakeHubConnection::RunOpenScript() {
  // The states are copied into the steps now, so a later SetOpenScript does not alter a script
  // already queued. One step for each state lets Deliver check between them that the fake still
  // lives.
  for (const ConnectionState state : openScript_) {
    steps_.emplace_back([this, state] { SetState(state); });
  }
}

void FakeHubConnection::Invoke(std::string_view method, json::Json arguments, ResultHandler done) {
  const bool sent = state_ == ConnectionState::Connected;
  invocations_.push_back({std::string(method), std::move(arguments), sent});
  // An invocation without a result handler is recorded but never queued for an answer. If A is
  // sent without one and then B with one, the next Answer goes to B.
  if (!done) {
    return;
  }
  if (sent) {
    awaitingAnswer_.push_back(std::move(done));
  } else {
    steps_.emplace_back([done = std::move(done)] { done({false, nullptr, "not connected"}); });
  }
}

void FakeHubConnection::On(std::string_view method, MethodHandler handler) {
  // One handler per method: a second On replaces the first in place, and the entry keeps the
  // spelling it was first registered with.
  if (const auto found = FindHandler(handlers_, method); found != handlers_.end()) {
    found->second = std::move(handler);
  } else {
    handlers_.emplace_back(std::string(method), std::move(handler));
  }
}

void FakeHubConnection::Off(std::string_view method) {
  if (const auto found = FindHandler(handlers_, method); found != handlers_.end()) {
    handlers_.erase(found);
  }
}

// Emptying calls_ is not enough while Deliver is handing out calls, as it holds them in a local
// queue. The raised count tells it to drop the rest. Queued steps are left alone.
void FakeHubConnection::ClearBuffer() {
  calls_.clear();
  ++clears_;
}

void FakeHubConnection::SetState(ConnectionState state) {
  if (state == state_) {
    return;
  }
  // The state changes before the events are raised, so handlers that ask State() see the new one.
  // The serial is copied because a handler may destroy this fake, after which no member may be
  // read.
  const ConnectionState old = std::exchange(state_, state);
  const std::uint64_t serial = serial_;
  StateChanged.Raise(old, state);
  if (!IsLive(serial)) {
    return;
  }
  switch (state) {
    case ConnectionState::Connected:
      Connected.Raise();
      break;
    case ConnectionState::Reconnecting:
      Reconnecting.Raise();
      break;
    case ConnectionState::Closed: {
      Closed.Raise();
      if (!IsLive(serial)) {
        return;
      }
      // Moved to a local first, so an invocation made by one of these handlers is not caught up in
      // this loop, and the loop goes on without touching members if a handler destroys the fake.
      std::deque<ResultHandler> waiting = std::exchange(awaitingAnswer_, {});
      for (ResultHandler& done : waiting) {
        done({false, nullptr, "connection lost"});
      }
      break;
    }
    default:
      break;
  }
}

void FakeHubConnection::Push(std::string method, json::Json arguments) {
  calls_.push_back({std::move(method), std::move(arguments)});
}

void FakeHubConnection::Deliver() {
  const std::uint64_t serial = serial_;
  // Both queues are taken before anything runs. The steps can then add new ones without disturbing
  // the loop, and the local queues outlive the fake if a step destroys it.
  std::deque<std::function<void()>> steps = std::exchange(steps_, {});
  std::deque<ServerCall> calls = std::exchange(calls_, {});
  for (std::function<void()>& step : steps) {
    step();
    if (!IsLive(serial)) {
      return;
    }
  }
  const std::uint64_t clears = clears_;
  for (ServerCall& call : calls) {
    // Looked up anew for each call, so an On or Off made by one handler already counts for the
    // next call of the same batch.
    const auto found = FindHandler(handlers_, call.method);
    if (found == handlers_.end()) {
      LogWarning("fake hub: no handler for the server call " + call.method + "; it is dropped");
      continue;
    }
    // A copy: the handler may replace or remove itself.
    const MethodHandler handler = found->second;
    handler(call.arguments);
    // IsLive must come first, since clears_ is a member and gone with the fake. If the first of
    // three calls makes its handler use ClearBuffer, the other two are not handed out.
    if (!IsLive(serial) || clears_ != clears) {
      return;
    }
  }
}

bool FakeHubConnection::Answer(hub::InvocationResult result) {
  if (awaitingAnswer_.empty()) {
    return false;
  }
  // Removed from the queue before it is called, because the handler may invoke again or close the
  // connection, and both change awaitingAnswer_.
  ResultHandler done = std::move(awaitingAnswer_.front());
  awaitingAnswer_.pop_front();
  done(std::move(result));
  return true;
}

std::vector<FakeHubConnection::Invocation> FakeHubConnection::Sent() const {
  std::vector<Invocation> sent;
  std::copy_if(invocations_.begin(), invocations_.end(), std::back_inserter(sent),
               [](const Invocation& invocation) { return invocation.sent; });
  return sent;
}

bool FakeHubConnection::HasHandler(std::string_view method) const {
  return FindHandler(handlers_, method) != handlers_.end();
}

FakeHubFactory::FakeHubFactory() {
  // The installed function holds this pointer, so it must not outlive the factory; the destructor
  // replaces it.
  hub::HubConnection::InstallFactory([this](hub::HubOptions options) {
    // Copied here, before the options are moved into the fake.
    made_.push_back(options);
    auto fake = std::make_unique<FakeHubConnection>(std::move(options));
    latest_ = fake->serial_;
    return std::unique_ptr<hub::HubConnection>(std::move(fake));
  });
}

FakeHubFactory::~FakeHubFactory() {
  hub::HubConnection::InstallFactory({});
}

FakeHubConnection* FakeHubFactory::Latest() const {
  // Looking up the serial gives null for a destroyed fake, where a stored pointer would dangle.
  const auto found = Live().find(latest_);
  return found != Live().end() ? found->second : nullptr;
}

}  // namespace engine::testing
