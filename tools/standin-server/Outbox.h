// SPDX-License-Identifier: MIT
// The gate every hub reply passes on its way to the clients' queues, which tests steer: drop the next N,
// hold them all (in order) until released, or deliver each N ms after it was made. Pushes from the
// control interface do not pass it. Loop thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "tools/standin-server/Connections.h"
#include "tools/standin-server/Loop.h"

namespace standin {

class Outbox {
 public:
  Outbox(Loop& loop, Connections& connections) : loop_(loop), connections_(connections) {}

  // `message` (an invocation text) for each of `ids`.
  void Send(std::vector<std::string> ids, std::string message);

  void Hold() { holding_ = true; }
  // Delivers the held replies in the order they were made and stops holding; how many.
  std::size_t Release();
  void SetDelay(int milliseconds) { delayMs_ = milliseconds; }
  void DropNext(int count) { dropNext_ = count; }

  // {"holding":..,"held":n,"delayMs":n,"dropNext":n}
  engine::json::Json ToJson() const;

 private:
  struct Reply {
    std::vector<std::string> ids;
    std::string message;
  };

  void Deliver(const Reply& reply);

  Loop& loop_;
  Connections& connections_;
  bool holding_ = false;
  std::deque<Reply> held_;
  int delayMs_ = 0;
  int dropNext_ = 0;
};

}  // namespace standin
