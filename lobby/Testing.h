// SPDX-License-Identifier: MIT
// The home-configuration probe: once, when its object starts, it posts the URL-encoded form
// {"callCountry": "SGP"} to HomeConfigURL + "/config/v1/getHome" (blanks and trailing "/" of the setting
// dropped, core/Settings.h BaseAddress). A failure is logged as "On Failure" and the error; an answer is read
// as a RootObject (HomeConfigModels.h) and dropped. Nothing is sent while HomeConfigURL is empty.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace ludo {

class Testing final : public engine::Component {
 public:
  static constexpr std::string_view kPath = "/config/v1/getHome";

  std::string HomeConfigURL;

 private:
  void Start() override;
  engine::Routine GetHome(std::string url);
};

}  // namespace ludo
