// SPDX-License-Identifier: MIT
// The gate every API request passes before it is answered, which tests steer: while it holds, each request
// waits, its handler blocked, until the control port lets it go; one at a time in any order, or all in the
// order they came. Each request held gets the next arrival index. A release returns once the request's
// answer is made, so a test that waits for the client between releases decides the order the client sees.
// A held request whose port stops is let go unanswered (its port's flag is checked when WakeAll runs).
// Any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace standin {

class ApiGate {
 public:
  // One request's way through: it has waited while held, and its answer counts as made when this ends.
  class Passage {
   public:
    Passage(ApiGate* gate, std::uint64_t index, bool open) : gate_(gate), index_(index), open_(open) {}
    ~Passage();
    Passage(const Passage&) = delete;
    Passage& operator=(const Passage&) = delete;
    // False when the port stopped while the request was held: it gets no answer of ours.
    bool Open() const { return open_; }

   private:
    ApiGate* const gate_;
    const std::uint64_t index_;
    const bool open_;
  };

  // Waits while the gate holds this request (`method` and its envelope's `data` are shown in ToJson).
  Passage Enter(const std::string& method, const engine::json::Json& data, const std::atomic<bool>& stopped);

  void Hold();
  // Lets the held request of this arrival index go and waits until its answer is made; false when none
  // with that index is held. Holding goes on.
  bool Release(std::uint64_t index);
  // Lets every held request go in arrival order, each once the one before is answered, and ends holding;
  // how many.
  std::size_t ReleaseAll();
  // Wakes the held requests so they check their port's stop flag.
  void WakeAll();

  // {"holding":b,"held":[{"index":n,"method":M,"data":{..}}]} in arrival order
  engine::json::Json ToJson() const;

 private:
  struct Held {
    std::uint64_t index;
    std::string method;
    engine::json::Json data;
  };

  // With the lock held: lets `index` go (it must be held) and waits until it is answered.
  void LetGo(std::unique_lock<std::mutex>& lock, std::uint64_t index);
  void Answered(std::uint64_t index);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  std::uint64_t next_ = 0;
  std::vector<Held> held_;
  // Let go, their answers not made yet.
  std::set<std::uint64_t> answering_;
};

}  // namespace standin
