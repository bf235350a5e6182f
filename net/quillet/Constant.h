// SPDX-License-Identifier: MIT
// The hub library's settings: copied from the hub component's configuration when it becomes active. They
// are deployment settings; the program holds none of them. Not to be confused with ludo::Constant.
#pragma once

#include <string>

namespace Quillet {

class Constant {
 public:
  Constant() = delete;

  // Read by nothing.
  static const std::string& BaseURL();
  static void SetBaseURL(std::string value);
  // Key of the HTTP API channel's cipher.
  static const std::string& APIKey();
  static void SetAPIKey(std::string value);
  // Key of every hub message's cipher.
  static const std::string& GameServerKey();
  static void SetGameServerKey(std::string value);
  // Read by nothing.
  static const std::string& BrandName();
  static void SetBrandName(std::string value);

 private:
  static std::string baseURL_;
  static std::string apiKey_;
  static std::string gameServerKey_;
  static std::string brandName_;
};

}  // namespace Quillet
