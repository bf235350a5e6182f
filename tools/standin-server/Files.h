// SPDX-License-Identifier: MIT
// Serves the files of one folder (--files DIR) at "/files/NAME" with GET, for the update package and the
// demo's pictures. NAME must be a safe file name as it stands (engine::storage::SafeFileName keeps it
// unchanged: no path separator, no leading dot, so no "..") and name a regular file of the folder; anything
// else is refused with a 4xx. Without a folder every request is a 404. StandIn records each request
// (channel "files", method "files/NAME") and may make it slow or fail first (the outbound fault "files").
#pragma once

#include <filesystem>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class Files {
 public:
  explicit Files(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // `rest` is the path after "/files".
  void Handle(const httplib::Request& request, httplib::Response& response, std::string_view rest) const;

 private:
  const std::filesystem::path folder_;
};

}  // namespace standin
