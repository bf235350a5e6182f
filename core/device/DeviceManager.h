// SPDX-License-Identifier: MIT
// The device's public address, asked once a run of the IP-echo service (`GET_IP_ADDRES_URL`, a setting) when
// the component starts with a network; the hub's user connect sends it. Kept across screen loads.
#pragma once

#include <string>

#include "engine/json/Record.h"
#include "engine/scene/Component.h"

namespace ludo {

class DeviceManager : public engine::Component {
 public:
  // The live manager once it started; null before and after.
  static DeviceManager* Instance() { return instance_; }

  explicit DeviceManager(std::string ipEchoUrl) : GET_IP_ADDRES_URL(std::move(ipEchoUrl)) {}

  // Null until the echo answered.
  const engine::json::Text& IpAddress() const { return _IpAddress; }
  void SetIpAddress(engine::json::Text value) { _IpAddress = std::move(value); }

  const std::string GET_IP_ADDRES_URL;

 private:
  inline static DeviceManager* instance_ = nullptr;
  engine::json::Text _IpAddress;
};

}  // namespace ludo
