// SPDX-License-Identifier: MIT
#include "net/quillet/Constant.h"

#include <utility>

namespace Quillet {

// Keeps four process-wide strings, each empty until its setter moves a value in. A getter returns
// a reference to the stored string itself, so a later Set call changes what an earlier caller
// still holds; there is no locking here.
std::string Constant::baseURL_;
std::string Constant::apiKey_;
std::string Constant::gameServerKey_;
std::string Constant::brandName_;

const std::string& Constant::BaseURL() {
  return baseURL_;
}
void Constant::SetBaseURL(std::string value) {
  baseURL_ = std::move(value);
}
const std::string& Constant::APIKey() {
  return apiKey_;
}
void Constant::SetAPIKey(std::string value) {
  apiKey_ = std::move(value);
}
const std::string& Constant::GameServerKey() {
  return gameServerKey_;
}
void Constant::SetGameServerKey(std::string value) {
  gameServerKey_ = std::move(value);
}
const std::string& Constant::BrandName() {
  return brandName_;
}
void Constant::SetBrandName(std::string value) {
  brandName_ = std::move(value);
}

}  // namespace Quillet
