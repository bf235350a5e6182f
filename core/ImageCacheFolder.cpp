// SPDX-License-Identifier: MIT
#include "core/ImageCacheFolder.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/DataFolders.h"

namespace ludo::image_cache {
namespace {

namespace fs = std::filesystem;

// Never a cache name (those are hex digits only), so a file left by a killed write is no picture.
constexpr std::string_view kPartSuffix = ".part";

}  // namespace

// Keeps the cached pictures whole on disk and their folder within a size. Store writes to a part
// file and renames it, so a reader finds the old picture, the new one or none; Trim then weighs
// the folder and deletes the oldest files. `why` must come in empty, because its emptiness is what
// lets Store go on to the rename.
bool Store(const fs::path& file, std::string_view bytes, std::string& why) {
  if (!engine::storage::EnsurePrivateFolder(file.parent_path())) {
    why = "the cache folder cannot be made";
    return false;
  }
  const fs::path part = file.string() + std::string(kPartSuffix);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the state tested next. A failed open
    // shows there too.
    out.close();
    if (!out) {
      why = "the picture cannot be written";
    }
  }
  std::error_code error;
  if (why.empty()) {
    fs::rename(part, file, error);
    if (!error) {
      return true;
    }
    why = "the picture cannot be stored: " + error.message();
  }
  fs::remove(part, error);
  return false;
}

// With a limit of 100 and older files of 50 and 40 bytes beside a `file` of 30, the total is 120;
// removing the 50 leaves 70 and the loop stops.
void Trim(const fs::path& file, std::uintmax_t limit) {
  struct Entry {
    fs::file_time_type written;
    fs::path path;
    std::uintmax_t size;
  };
  std::vector<Entry> entries;
  std::uintmax_t total = 0;
  std::error_code error;
  for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) {
      continue;
    }
    const std::uintmax_t size = it->file_size(entryError);
    const fs::file_time_type written = it->last_write_time(entryError);
    if (entryError) {
      continue;
    }
    total += size;
    // Counted in the total but never a candidate, so a `file` above the limit by itself stays
    // while the others go.
    if (it->path() != file) {
      entries.push_back({written, it->path(), size});
    }
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.written, a.path) < std::tie(b.written, b.path);
  });
  for (const Entry& entry : entries) {
    if (total <= limit) {
      break;
    }
    if (fs::remove(entry.path, error)) {
      total -= entry.size;
    } else if (error) {
      engine::LogWarning("[ImageDownloader] Error while removing cached file: " + error.message());
    }
  }
}

}  // namespace ludo::image_cache
