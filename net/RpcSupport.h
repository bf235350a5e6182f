// SPDX-License-Identifier: MIT
// Small steps shared by the remote calls, their replies and the form endpoints: the stored profile's ids,
// the toast (skipped while its manager is not there), decimal text.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Record.h"

namespace ludo::rpc {

// Of the stored profile; null when none is stored.
engine::json::Text ProfileUserId();
engine::json::Text ProfileGuid();

// The shortest decimal text that reads back to the value ("12.5", "100").
std::string DecimalText(double value);

}  // namespace ludo::rpc
