// SPDX-License-Identifier: MIT
#include "core/outbound/FileUploader.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/scene/Object.h"

namespace ludo {

void FileUploader::UploadFile(const std::string& filePath, std::string_view email, std::string_view userid,
                              std::string_view gameId, std::string_view issue, std::string_view description) {
  if (apiUrl.empty()) {
    engine::LogWarning("FileUploader: no upload address is set (FileUploadURL); nothing is sent");
    return;
  }
  // A folder opens as a stream on Linux and reads as nothing, so it is turned away before the read.
  std::error_code error;
  const std::optional<std::string> bytes =
      std::filesystem::is_regular_file(filePath, error) ? engine::ReadWholeFile(filePath) : std::nullopt;
  if (!bytes) {
    engine::LogWarning("FileUploader: File upload failed: the file " + filePath +
                       " cannot be read; nothing is sent");
    return;
  }
  engine::net::HttpRequest request;
  request.method = engine::net::HttpMethod::Post;
  request.url = apiUrl;
  // Without the details support would get a bare file and no way to tell whose it is.
  request.parts = {
      {.name = "file", .data = *bytes, .fileName = std::filesystem::path(filePath).filename().string()},
      {.name = "file"},
      {.name = "email", .data = std::string(email)},
      {.name = "userid", .data = std::string(userid)},
      {.name = "gameid", .data = std::string(gameId)},
      {.name = "issue", .data = std::string(issue)},
      {.name = "description", .data = std::string(description)},
  };
  StartRoutine(Upload(std::move(request)));
}

void FileUploader::Awake() {
  Instance = engine::Ref<FileUploader>(this);
}

void FileUploader::OnEnable() {
  Owner().KeepAcrossScreens();
}

engine::Routine FileUploader::Upload(engine::net::HttpRequest request) {
  const engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
  if (response.Ok()) {
    engine::LogNotice("FileUploader: File upload complete: " + engine::Excerpt(response.body));
  } else {
    engine::LogWarning("FileUploader: File upload failed: " + response.error);
  }
}

}  // namespace ludo
