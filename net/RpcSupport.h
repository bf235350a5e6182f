// SPDX-License-Identifier: MIT
// Small steps shared by the remote calls, their replies and the form endpoints: the stored profile's ids,
// the toast (skipped while its manager is not there), decimal text, a reply's Data read as a record, a slot
// called only when set.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/Codec.h"
#include "engine/json/Record.h"

namespace ludo::rpc {

// Of the stored profile; null when none is stored.
engine::json::Text ProfileUserId();
engine::json::Text ProfileGuid();
// {UserId, Guid} of the stored profile, the body most calls send.
engine::json::Json UserIdAndGuid();

// A private table's room name is its code of at most this many characters: longer names are online tables.
inline constexpr std::size_t kPrivateRoomNameLength = 10;

template <class Slot, class... Args>
void CallIfSet(const Slot& slot, Args&&... args) {
  if (slot) {
    slot(std::forward<Args>(args)...);
  }
}

// The shortest decimal text that reads back to the value ("12.5", "100").
std::string DecimalText(double value);

// Data read as T the way the server's platform does: written back to JSON text and read as T. Nothing when
// it is missing or of the wrong kind (a text where a record belongs, a record where a list does).
template <class T>
std::optional<T> ReadData(const engine::json::Json& data) {
  if (data.is_null()) {
    return std::nullopt;
  }
  return engine::json::Read<T>(engine::json::Dump(data));
}

}  // namespace ludo::rpc
