// SPDX-License-Identifier: MIT
#include "core/device/DeviceManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string_view>

#include "core/ApplicationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/net/Http.h"
#include "engine/scene/Object.h"

namespace ludo {
namespace {

// The system's own parser knows every written form of both families (IPv6 with "::" and a dotted tail); it
// reads up to a NUL, so a text with one inside would pass on its head alone.
bool IsAddress(const std::string& text) {
  if (text.find('\0') != std::string::npos) {
    return false;
  }
  in6_addr buffer{};
  return inet_pton(AF_INET, text.c_str(), &buffer) == 1 || inet_pton(AF_INET6, text.c_str(), &buffer) == 1;
}

}  // namespace

void DeviceManager::OnEnable() {
  Owner().KeepAcrossScreens();
}

void DeviceManager::Start() {
  instance_ = this;
  if (!ApplicationManager::GetInternetStatus()) {
    engine::LogInfo("DeviceManager: no network at start; the public address stays unknown");
    return;
  }
  if (GET_IP_ADDRES_URL.empty()) {
    engine::LogWarning(
        "DeviceManager: no IP-echo address is set (IpEchoURL); the public address stays unknown");
    return;
  }
  StartRoutine(AskPublicAddress());
}

void DeviceManager::OnDestroy() {
  if (instance_ == this) {
    instance_ = nullptr;
  }
}

engine::Routine DeviceManager::AskPublicAddress() {
  engine::net::HttpRequest request;
  request.url = GET_IP_ADDRES_URL;
  const engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
  if (!response.Ok()) {
    engine::LogWarning("DeviceManager: the IP echo failed: " + response.error);
    co_return;
  }
  const std::string address(engine::json::TrimBlanks(response.body));
  if (response.body.size() > kMaximumReplyBytes || !IsAddress(address)) {
    engine::LogWarning("DeviceManager: the IP echo's reply is no address (" +
                       std::to_string(response.body.size()) + " bytes); dropped");
    co_return;
  }
  _IpAddress = address;
}

}  // namespace ludo
