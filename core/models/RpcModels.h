// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/FieldTypes.h"

namespace ludo {

// One entry of the pending remote-call list; never sent as such.
struct RpcRequestModel {
  Text Method;
  std::int32_t ActionCode = 0;
  Json Data;
  ENGINE_RECORD(Method, ActionCode, Data)
};

// The reply body of every plain HTTP form endpoint.
struct RpcResponseModel {
  Text Method;
  bool Status = false;
  std::int32_t ActionCode = 0;
  Text Message;
  Json Data;
  ENGINE_RECORD(Method, Status, ActionCode, Message, Data)
};

}  // namespace ludo
