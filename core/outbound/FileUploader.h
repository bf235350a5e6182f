// SPDX-License-Identifier: MIT
// The help form's attachment, sent to support as a multipart form (POST to `apiUrl`, the settings'
// FileUploadURL):
//   "file"         the file's bytes, with the path's last component as its file name
//   "file"         an empty text field
//   "email", "userid", "gameid", "issue", "description"   the form's details, as text fields
// The outcome reaches the developer log only ("File upload complete: " + an excerpt of the reply, a notice,
// or "File upload failed: " + the error, a warning); the caller is not told. A file that cannot be read, or
// no upload address, sends nothing and logs why.
//
// Lifecycle:
//   Awake      sets Instance (a Ref: empty once the component is gone).
//   OnEnable   keeps its top-most parent across screens.
// Each UploadFile is a routine of its own: uploads run side by side and end with the component.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace ludo {

class FileUploader final : public engine::Component {
 public:
  inline static engine::Ref<FileUploader> Instance;

  explicit FileUploader(std::string apiUrl) : apiUrl(std::move(apiUrl)) {}

  void UploadFile(const std::string& filePath, std::string_view email, std::string_view userid,
                  std::string_view gameId, std::string_view issue, std::string_view description);

  const std::string apiUrl;

 private:
  void Awake() override;
  void OnEnable() override;
  engine::Routine Upload(engine::net::HttpRequest request);
};

}  // namespace ludo
