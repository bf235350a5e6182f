// SPDX-License-Identifier: MIT
// The field types of the records that travel to and from the server.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/DateTime.h"
#include "engine/json/Record.h"

namespace ludo {

// Null when absent.
using engine::json::Text;
// Any JSON value.
using engine::json::DateTime;
using engine::json::Json;

}  // namespace ludo
