// SPDX-License-Identifier: MIT
// The device's public address, asked once a run of the IP-echo service (`GET_IP_ADDRES_URL`, a setting) when
// the component starts with a network; the hub's user connect sends it. Kept across screen loads.
//
// Lifecycle:
//   OnEnable   keeps its top-most parent across screens.
//   Start      sets Instance; with the network reachable (ApplicationManager::GetInternetStatus) sends one
//              GET to GET_IP_ADDRES_URL. There is no retry: without a network at start, or when the echo
//              fails, IpAddress stays null for the whole run.
//   The reply  a 2xx reply whose text, blanks around it trimmed, is an IPv4 or IPv6 address of at most
//              kMaximumReplyBytes sets IpAddress; anything else is logged and changes nothing.
//   OnDestroy  clears Instance.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/json/Record.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace ludo {

class DeviceManager : public engine::Component {
 public:
  // The echo's text goes to the server: longer replies are no address.
  static constexpr std::size_t kMaximumReplyBytes = 64;

  // The live manager once it started; null before and after.
  static DeviceManager* Instance() { return instance_; }

  explicit DeviceManager(std::string ipEchoUrl) : GET_IP_ADDRES_URL(std::move(ipEchoUrl)) {}

  // Null until the echo answered.
  const engine::json::Text& IpAddress() const { return _IpAddress; }
  void SetIpAddress(engine::json::Text value) { _IpAddress = std::move(value); }

  const std::string GET_IP_ADDRES_URL;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine AskPublicAddress();

  inline static DeviceManager* instance_ = nullptr;
  engine::json::Text _IpAddress;
};

}  // namespace ludo
