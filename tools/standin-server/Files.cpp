// SPDX-License-Identifier: MIT
#include "tools/standin-server/Files.h"

#include <httplib.h>

#include "engine/base/TextFile.h"
#include "engine/storage/SafeFileName.h"

namespace standin {
namespace {

void Refuse(httplib::Response& response, int status, const std::string& reason) {
  response.status = status;
  response.set_content(reason, "text/plain; charset=UTF-8");
}

}  // namespace

void Files::Handle(const httplib::Request& request, httplib::Response& response,
                   std::string_view rest) const {
  if (request.method != "GET") {
    Refuse(response, 405, "Method not allowed: files take a GET");
    return;
  }
  // `rest` keeps its leading slash, so "/logo.png" gives "logo.png". The empty case is kept apart
  // because substr(1) on an empty view throws.
  const std::string name(rest.empty() ? rest : rest.substr(1));
  if (name.empty() || engine::storage::SafeFileName(name) != name) {
    Refuse(response, 400, "Bad request: not a plain file name");
    return;
  }
  const std::filesystem::path path = folder_ / name;
  std::error_code error;
  // An empty folder_ is ruled out first: joined to it, the name would be looked up in the working
  // directory. The error_code overload reports a failed lookup as false instead of throwing, so
  // that ends in the same 404 as a missing file.
  const std::optional<std::string> bytes = folder_.empty() || !std::filesystem::is_regular_file(path, error)
                                               ? std::nullopt
                                               : engine::ReadWholeFile(path.string());
  if (!bytes) {
    Refuse(response, 404, "Not found");
    return;
  }
  response.status = 200;
  response.set_content(*bytes, "application/octet-stream");
}

}  // namespace standin
