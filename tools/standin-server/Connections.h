// SPDX-License-Identifier: MIT
// The hub's connections as the transports see them: identity, the queue of messages for the client and
// the one receive channel (a held poll or an event stream) that is reading it. Every HTTP thread uses it;
// one lock guards it and one signal wakes the receive channels when something changes.
//
// Identity: a connection id (GUID text) and its token, the Base64 text of "<id>:" followed by a fixed
// user part chosen so that every token holds '+', '/' and '=' and so tests the client's escaping. A
// token is self-contained, as the real server's are: a well-formed token whose connection was forgotten
// (CloseAll) or aborted is taken back as a new, empty connection with the same id.
//
// Messages: each queued message gets the next sequence number of its connection; the cursor sent to the
// client ("d-<instance>-B,<seq>|C,0") names the connection's instance and the last number delivered. A
// cursor of another instance (the connection was forgotten since) reads as "nothing delivered yet".
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/MachineClock.h"

namespace standin {

struct ConnectionIdentity {
  std::string id;
  std::string token;
};

// Which receive channel this is, and the cursor it starts reading after.
struct Receiver {
  std::string id;
  std::uint64_t instance = 0;
  std::uint64_t generation = 0;
  std::string cursor;
};

enum class WaitStatus {
  Messages,    // messages after the cursor are ready
  Timeout,     // nothing came before the deadline
  Superseded,  // a newer receive channel of the same connection took over
  Aborted,     // the client stopped (/abort)
  Closed,      // the connection was forgotten with CloseMode::Reconnect
  Cut,         // it was forgotten with CloseMode::Cut, or the listener or the program is stopping
};

// How CloseAll ends the receive channels.
enum class CloseMode {
  // As a server host that shuts down: held polls end with the reconnect hint (T:1), streams end.
  Reconnect,
  // As a dropped network link: responses break off.
  Cut,
};

struct WaitResult {
  WaitStatus status = WaitStatus::Timeout;
  // The message texts after the cursor, oldest first, and the cursor after the last of them.
  std::vector<std::string> messages;
  std::string cursor;
};

struct ConnectionSummary {
  std::string id;
  std::string transport;
  bool connected = false;
  std::size_t queued = 0;
  // How many receive channels it has opened (connect, polls, reconnects, streams).
  std::uint64_t channels = 0;
};

class Connections {
 public:
  using Clock = engine::MachineClock;

  // The most messages a connection keeps for a client that is behind.
  static constexpr std::size_t kKeptMessages = 1000;

  Connections();

  // A new identity (negotiate).
  ConnectionIdentity Create();
  // The connection id in a token; nothing when the token is not one of ours.
  static std::optional<std::string> IdOfToken(std::string_view token);

  // The connection of a well-formed token, made anew when it was forgotten or aborted (see above).
  void Resolve(const std::string& id);

  // A receive channel opens on `transport` ("longPolling", "serverSentEvents"): it supersedes the
  // connection's previous one and marks the connection connected. `cursor` is the client's messageId;
  // nothing given (a first /connect) starts after the messages already queued, as the real server does.
  Receiver OpenReceiver(const std::string& id, std::string_view transport,
                        const std::optional<std::string>& cursor);
  // Waits until the receiver has messages after `cursor`, or one of the other outcomes, or `deadline`.
  // `stopped` is the listener's own flag: when it turns true the channel is cut.
  WaitResult Wait(const Receiver& receiver, const std::string& cursor, Clock::time_point deadline,
                  const std::atomic<bool>& stopped);

  // Queues a message text for one connection; false when it is unknown.
  bool Enqueue(const std::string& id, const std::string& message);
  // Queues it for every connected connection; how many.
  std::size_t EnqueueAll(const std::string& message);
  bool IsKnown(const std::string& id) const;
  bool IsConnected(const std::string& id) const;

  // The client stopped: its channel ends cleanly and the connection is gone.
  void Abort(const std::string& id);
  // Ends every receive channel and forgets every connection; how many there were. A forgotten
  // connection's first /poll is ended the same way (a long-polling client may have been between two
  // polls), so every client notices and reconnects.
  std::size_t CloseAll(CloseMode mode);
  // How `id` was forgotten, once, when it has not opened a channel since.
  std::optional<CloseMode> TakeForgottenPoll(const std::string& id);

  // Wakes every channel so it checks its listener's flag again.
  void WakeAll();
  // Cuts every channel for good (the program is stopping).
  void Shutdown();

  std::vector<ConnectionSummary> Summaries() const;

 private:
  struct Message {
    std::uint64_t seq;
    std::string text;
  };
  struct Connection {
    std::uint64_t instance = 0;
    std::uint64_t nextSeq = 1;
    std::uint64_t generation = 0;
    std::string transport;
    bool connected = false;
    bool aborted = false;
    std::deque<Message> queue;
  };

  Connection& Fresh(const std::string& id);
  std::string CursorOf(const Connection& connection, std::uint64_t seq) const;
  // The last sequence number the client has, by its cursor.
  std::uint64_t SeqOfCursor(const Connection& connection, std::string_view cursor) const;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Connection> connections_;
  std::map<std::string, CloseMode> forgotten_;
  std::uint64_t nextInstance_ = 1;
  std::mt19937_64 random_;
  bool shutdown_ = false;
};

}  // namespace standin
