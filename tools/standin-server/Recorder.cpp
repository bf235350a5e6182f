// SPDX-License-Identifier: MIT
#include "tools/standin-server/Recorder.h"

namespace standin {

using engine::json::Json;

void Recorder::Add(ReceivedEntry entry) {
  std::lock_guard lock(mutex_);
  // The number is taken under the same lock as the insertion, so "seq" rises in list order even
  // when several threads add.
  entries_.emplace_back(nextSeq_++, std::move(entry));
}

Json Recorder::ToJson() const {
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  for (const auto& [seq, entry] : entries_) {
    Json item = Json::object();
    item["seq"] = seq;
    item["channel"] = entry.channel;
    item["connection"] = entry.connection;
    item["method"] = entry.method;
    item["json"] = entry.json;
    if (!entry.error.empty()) {
      item["error"] = entry.error;
    }
    list.push_back(std::move(item));
  }
  Json result = Json::object();
  result["received"] = std::move(list);
  return result;
}

std::size_t Recorder::Clear() {
  std::lock_guard lock(mutex_);
  const std::size_t count = entries_.size();
  // nextSeq_ runs on: after clearing entries 1 to 3 the next is 4, so numbers are not reused.
  entries_.clear();
  return count;
}

}  // namespace standin
