// SPDX-License-Identifier: MIT
#include "tools/standin-server/ApiGate.h"

#include <algorithm>

namespace standin {

using engine::json::Json;

namespace {

// A request that passed while the gate was open: nothing waits for its answer.
constexpr std::uint64_t kUnheld = UINT64_MAX;

}  // namespace

// Passage can't be copied and Enter returns it in place, so this runs once, in the caller's scope.
// An unheld or stopped passage carries kUnheld and has nobody to tell.
ApiGate::Passage::~Passage() {
  if (gate_ != nullptr && index_ != kUnheld) {
    gate_->Answered(index_);
  }
}

ApiGate::Passage ApiGate::Enter(const std::string& method, const Json& data,
                                const std::atomic<bool>& stopped) {
  std::unique_lock lock(mutex_);
  if (!holding_) {
    return Passage(this, kUnheld, true);
  }
  // Numbered and queued under one lock, so held_ stays in arrival order, which ReleaseAll relies
  // on.
  const std::uint64_t index = next_++;
  held_.push_back({index, method, data});
  changed_.wait(lock, [&] { return answering_.contains(index) || stopped; });
  // A release wins over a stop: LetGo is already waiting for this index, and only an open passage
  // that keeps the index will end that wait.
  if (answering_.contains(index)) {
    return Passage(this, index, true);
  }
  // A stopped request takes itself out; otherwise a later release would pick it and wait for an
  // answer that never comes.
  std::erase_if(held_, [index](const Held& held) { return held.index == index; });
  return Passage(this, kUnheld, false);
}

void ApiGate::Hold() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

bool ApiGate::Release(std::uint64_t index) {
  std::unique_lock lock(mutex_);
  if (std::none_of(held_.begin(), held_.end(), [index](const Held& held) { return held.index == index; })) {
    return false;
  }
  LetGo(lock, index);
  return true;
}

std::size_t ApiGate::ReleaseAll() {
  std::unique_lock lock(mutex_);
  // Cleared first, because LetGo gives up the lock while it waits: requests that arrive meanwhile
  // pass straight through instead of lengthening the loop.
  holding_ = false;
  std::size_t released = 0;
  // The front is read anew each round, since a stopped request may have left held_ during the
  // wait.
  while (!held_.empty()) {
    LetGo(lock, held_.front().index);
    ++released;
  }
  return released;
}

void ApiGate::LetGo(std::unique_lock<std::mutex>& lock, std::uint64_t index) {
  std::erase_if(held_, [index](const Held& held) { return held.index == index; });
  answering_.insert(index);
  changed_.notify_all();
  // Held requests and releasing threads wait on the same condition, which is why each change
  // notifies all of them.
  changed_.wait(lock, [&] { return !answering_.contains(index); });
}

void ApiGate::Answered(std::uint64_t index) {
  std::lock_guard lock(mutex_);
  answering_.erase(index);
  changed_.notify_all();
}

void ApiGate::WakeAll() {
  // With the lock taken, the wake can't fall between a waiter's check of its flag and its sleep.
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

Json ApiGate::ToJson() const {
  std::lock_guard lock(mutex_);
  Json held = Json::array();
  for (const Held& entry : held_) {
    held.push_back({{"index", entry.index}, {"method", entry.method}, {"data", entry.data}});
  }
  return {{"holding", holding_}, {"held", std::move(held)}};
}

}  // namespace standin
