// SPDX-License-Identifier: MIT
#include "tools/standin-server/Connections.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/crypto/Crypto.h"

namespace standin {
namespace {

// After "<id>:" the user part: at these byte positions Base64 writes '/' (from '?') and '+' (from '>'),
// and the 43 bytes end in "==".
constexpr std::string_view kUserPart = "~?~~>~";
// 32 hex digits in groups of 8, 4, 4, 4 and 12, and the four dashes between them.
constexpr std::size_t kIdLength = 36;

// Accepts only the form Create prints, so upper-case hex digits are refused.
bool IsIdText(std::string_view id) {
  if (id.size() != kIdLength) {
    return false;
  }
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

std::optional<std::uint64_t> ReadHex(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
  // The whole text must be digits: "1f" gives 31, while "1g" stops early and a number beyond 64
  // bits reports an error, and both give nothing.
  if (ec != std::errc() || ptr != end || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

Connections::Connections() : random_(std::random_device{}()) {}

ConnectionIdentity Connections::Create() {
  std::string id;
  {
    // The lock covers the random generator as well as the map, since both are shared between
    // threads.
    std::lock_guard lock(mutex_);
    const std::uint64_t high = random_();
    const std::uint64_t low = random_();
    char text[40];
    // The first 64-bit number fills the groups of 8, 4 and 4 digits, the second those of 4 and 12.
    // That makes 36 characters and the end mark, within the 40 of the buffer.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    id = text;
    // Registered before the token is handed out, so the id is known by the time a client can use
    // it.
    Fresh(id);
  }
  const std::string plain = id + ":" + std::string(kUserPart);
  return {id, engine::crypto::Base64Encode(engine::crypto::AsBytes(plain))};
}

// Checks only the token's shape, not whether the connection exists; Resolve settles that.
std::optional<std::string> Connections::IdOfToken(std::string_view token) {
  const std::optional<engine::crypto::Bytes> bytes = engine::crypto::Base64Decode(token);
  if (!bytes) {
    return std::nullopt;
  }
  const std::string plain(bytes->begin(), bytes->end());
  const std::size_t colon = plain.find(':');
  // An id contains no colon, so the first one ends it, and whatever follows is not checked.
  if (colon == std::string::npos || !IsIdText(std::string_view(plain).substr(0, colon))) {
    return std::nullopt;
  }
  return plain.substr(0, colon);
}

// A live connection keeps its queue and generation. An id dropped by CloseAll or aborted starts
// over as a new instance, so a client can go on with its old token.
void Connections::Resolve(const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(id);
  if (found == connections_.end() || found->second.aborted) {
    Fresh(id);
  }
}

Receiver Connections::OpenReceiver(const std::string& id, std::string_view transport,
                                   const std::optional<std::string>& cursor) {
  Receiver receiver;
  {
    std::lock_guard lock(mutex_);
    auto found = connections_.find(id);
    Connection& connection = found != connections_.end() ? found->second : Fresh(id);
    connection.transport = std::string(transport);
    connection.connected = true;
    // The newest receiver owns the connection: a Wait with an earlier generation finds the
    // mismatch and returns Superseded.
    ++connection.generation;
    // The id is live again, so the note CloseAll left about it no longer applies.
    forgotten_.erase(id);
    // Without a cursor the receiver starts after the last message queued so far and gets only
    // later ones; with one it resumes from there.
    const std::uint64_t last = connection.nextSeq - 1;
    receiver = Receiver{id, connection.instance, connection.generation,
                        CursorOf(connection, cursor ? SeqOfCursor(connection, *cursor) : last)};
  }
  // Wakes the receiver just replaced, which would otherwise sleep until its deadline.
  changed_.notify_all();
  return receiver;
}

WaitResult Connections::Wait(const Receiver& receiver, const std::string& cursor, Clock::time_point deadline,
                             const std::atomic<bool>& stopped) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Looked up again each round, because the connection may be removed or replaced while the wait
    // has the lock released.
    const auto found = connections_.find(receiver.id);
    if (shutdown_ || stopped) {
      return {WaitStatus::Cut, {}, cursor};
    }
    // CloseAll removed the connection, or Fresh put a new instance under the same id. The note is
    // only read here; TakeForgottenPoll is what uses it up. Only a close in Reconnect mode reports
    // Closed.
    if (found == connections_.end() || found->second.instance != receiver.instance) {
      const auto forgotten = forgotten_.find(receiver.id);
      const bool hint = forgotten != forgotten_.end() && forgotten->second == CloseMode::Reconnect;
      return {hint ? WaitStatus::Closed : WaitStatus::Cut, {}, cursor};
    }
    Connection& connection = found->second;
    if (connection.aborted) {
      return {WaitStatus::Aborted, {}, cursor};
    }
    if (connection.generation != receiver.generation) {
      return {WaitStatus::Superseded, {}, cursor};
    }
    const std::uint64_t after = SeqOfCursor(connection, cursor);
    // Something newer than the cursor exists. With nextSeq 5, a cursor at 3 gives 4 < 5 and
    // message 4 is delivered; at 4 it gives 5 < 5 and the loop waits.
    if (after + 1 < connection.nextSeq) {
      WaitResult result{WaitStatus::Messages, {}, {}};
      for (const Message& message : connection.queue) {
        if (message.seq > after) {
          result.messages.push_back(message.text);
        }
      }
      // The cursor moves to the newest message, even when older ones had already fallen out of the
      // queue.
      result.cursor = CursorOf(connection, connection.nextSeq - 1);
      return result;
    }
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && Clock::now() >= deadline) {
      // The cursor goes back unchanged, so a message queued just as the time ran out is found by
      // the next Wait.
      return {WaitStatus::Timeout, {}, cursor};
    }
  }
}

bool Connections::Enqueue(const std::string& id, const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(id);
    if (found == connections_.end() || found->second.aborted) {
      return false;
    }
    Connection& connection = found->second;
    connection.queue.push_back(Message{connection.nextSeq++, message});
    // Only the newest kKeptMessages stay for replay; a receiver further behind misses the ones
    // dropped here.
    if (connection.queue.size() > kKeptMessages) {
      connection.queue.pop_front();
    }
  }
  changed_.notify_all();
  return true;
}

// The ids are gathered first because Enqueue takes the lock itself. A connection that goes away in
// between makes Enqueue return false and is not counted.
std::size_t Connections::EnqueueAll(const std::string& message) {
  std::vector<std::string> ids;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, connection] : connections_) {
      if (connection.connected && !connection.aborted) {
        ids.push_back(id);
      }
    }
  }
  std::size_t count = 0;
  for (const std::string& id : ids) {
    count += Enqueue(id, message) ? 1 : 0;
  }
  return count;
}

bool Connections::IsKnown(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(id);
  return found != connections_.end() && !found->second.aborted;
}

bool Connections::IsConnected(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const auto found = connections_.find(id);
  return found != connections_.end() && !found->second.aborted && found->second.connected;
}

// The entry stays in the map, marked, so that waiting receivers report Aborted and not Cut; a
// later Resolve of the id replaces it.
void Connections::Abort(const std::string& id) {
  {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
      return;
    }
    found->second.aborted = true;
    found->second.queue.clear();
  }
  changed_.notify_all();
}

std::size_t Connections::CloseAll(CloseMode mode) {
  std::size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, connection] : connections_) {
      if (!connection.aborted) {
        // Noted before the map is cleared, so a receiver woken by the close can still learn its
        // mode. Aborted connections leave no note and aren't counted.
        forgotten_[id] = mode;
        ++count;
      }
    }
    connections_.clear();
  }
  changed_.notify_all();
  return count;
}

std::optional<CloseMode> Connections::TakeForgottenPoll(const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto found = forgotten_.find(id);
  if (found == forgotten_.end()) {
    return std::nullopt;
  }
  const CloseMode mode = found->second;
  // Each note is given out once; asking again for the same id finds nothing.
  forgotten_.erase(found);
  return mode;
}

void Connections::WakeAll() {
  // Taking the lock orders the wake after a waiter's check of its flag.
  { std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

void Connections::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Nothing here resets this, so from now on every Wait returns Cut at its first check.
    shutdown_ = true;
  }
  changed_.notify_all();
}

std::vector<ConnectionSummary> Connections::Summaries() const {
  std::lock_guard lock(mutex_);
  std::vector<ConnectionSummary> summaries;
  for (const auto& [id, connection] : connections_) {
    if (!connection.aborted) {
      summaries.push_back(
          {id, connection.transport, connection.connected, connection.queue.size(), connection.generation});
    }
  }
  return summaries;
}

// Call with the lock held. Replacing the entry empties its queue, and the new instance number
// makes receivers and cursors of the previous one stop matching.
Connections::Connection& Connections::Fresh(const std::string& id) {
  Connection& connection = connections_[id];
  connection = Connection{};
  connection.instance = nextInstance_++;
  return connection;
}

// Instance 10 with sequence 31 gives "d-0000000A-B,1f|C,0"; SeqOfCursor reads this layout back, so
// the two must change together.
std::string Connections::CursorOf(const Connection& connection, std::uint64_t seq) const {
  char text[64];
  std::snprintf(text, sizeof text, "d-%08llX-B,%llx|C,0",
                static_cast<unsigned long long>(connection.instance), static_cast<unsigned long long>(seq));
  return text;
}

std::uint64_t Connections::SeqOfCursor(const Connection& connection, std::string_view cursor) const {
  // "d-<instance>-B,<seq>|C,0"
  if (!cursor.starts_with("d-")) {
    return 0;
  }
  const std::size_t mark = cursor.find("-B,", 2);
  // The search starts at the mark, so the bar can't lie before the sequence. In
  // "d-0000000A-B,1f|C,0" the mark is at 10 and the bar at 15, which leaves "0000000A" and "1f".
  const std::size_t bar = cursor.find('|', mark == std::string_view::npos ? 0 : mark);
  if (mark == std::string_view::npos || bar == std::string_view::npos) {
    return 0;
  }
  const std::optional<std::uint64_t> instance = ReadHex(cursor.substr(2, mark - 2));
  const std::optional<std::uint64_t> seq = ReadHex(cursor.substr(mark + 3, bar - mark - 3));
  // A malformed cursor, or one from another instance, counts as nothing received, so the receiver
  // starts with the oldest message still kept.
  if (!instance || !seq || *instance != connection.instance) {
    return 0;
  }
  // Capped at the last number given out: with nextSeq 5, a cursor claiming 9 becomes 4. Uncapped,
  // it would hold back new messages until the count passed 9.
  return std::min(*seq, connection.nextSeq - 1);
}

}  // namespace standin
