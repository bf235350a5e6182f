// SPDX-License-Identifier: MIT
// Everything the stand-in received from clients, in the order it arrived, decrypted, for tests to read.
// Any thread may add to it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace standin {

struct ReceivedEntry {
  // "hub" (a hub invocation) or "api" (an HTTP API request).
  std::string channel;
  // The hub connection id; empty for the API.
  std::string connection;
  // The hub method, or the API envelope's Method.
  std::string method;
  // The decrypted argument; null when it could not be read.
  engine::json::Json json;
  // Why it could not be read or was refused; empty when it was taken.
  std::string error;
};

class Recorder {
 public:
  void Add(ReceivedEntry entry);
  // {"received":[{"seq":1,"channel":..,"connection":..,"method":..,"json":..[,"error":..]}, ...]}
  engine::json::Json ToJson() const;
  // How many were dropped.
  std::size_t Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::uint64_t, ReceivedEntry>> entries_;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace standin
