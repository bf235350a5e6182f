// SPDX-License-Identifier: MIT
// A gallery picker for tests: records every Show and picks its fixture file at once, or, while the fixture
// is empty, nothing (the player cancelled).
//
//   auto& picker = GalleryPicker::Install(std::make_unique<FakeGalleryPicker>(folder.Path() / "pick.png"));
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/device/GalleryPicker.h"

namespace engine::testing {

class FakeGalleryPicker final : public device::GalleryPicker {
 public:
  struct Shown {
    std::string title;
    std::string outputFileName;
    int maxSize = 0;
  };

  explicit FakeGalleryPicker(std::string fixture = {}) : fixture(std::move(fixture)) {}

  std::string fixture;

  const std::vector<Shown>& Shows() const { return shows_; }

  void Show(std::string_view title, std::string_view outputFileName, int maxSize) override {
    shows_.push_back({std::string(title), std::string(outputFileName), maxSize});
    if (!fixture.empty()) {
      Picked.Raise(fixture);
    }
  }

 private:
  std::vector<Shown> shows_;
};

}  // namespace engine::testing
