// SPDX-License-Identifier: MIT
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using json::EqualsIgnoringCase;

// Finds game files by walking a path one segment at a time and matching each name against folder
// listings kept in memory. A lookup first passes the refusal check, then resolves its folder from
// the root, and last picks files from that folder's listing by extension. The listings and the
// testing root live in one shared state without a lock. A folder once listed is not read again
// until the root is set anew, which drops every listing.
struct Entry {
  std::string name;
  bool folder = false;
};

struct State {
  std::optional<fs::path> rootOverride;
  // Sorted by name, so that the choice among case variants does not depend on the file system's order.
  std::map<fs::path, std::vector<Entry>> listings;
};

State& Current() {
  static State state;
  return state;
}

// The returned reference stays valid while other folders are added, since a std::map does not move
// its nodes. Clearing the map ends it.
const std::vector<Entry>& Listing(const fs::path& folder) {
  auto [it, added] = Current().listings.try_emplace(folder);
  if (added) {
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing. Such a folder gets
    // an empty listing, which is kept like the others, and an error midway keeps the entries read
    // so far.
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
      std::error_code typeError;
      const bool isFolder = entries->is_directory(typeError);
      if (isFolder || entries->is_regular_file(typeError)) {
        it->second.push_back({entries->path().filename().string(), isFolder});
      }
    }
    std::sort(it->second.begin(), it->second.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
  }
  return it->second;
}

// The exact spelling if listed, else the first that matches ignoring case.
template <class Matches>
const Entry* Pick(const std::vector<Entry>& listing, std::string_view exact, Matches matches) {
  const Entry* found = nullptr;
  for (const Entry& entry : listing) {
    if (matches(entry)) {
      if (entry.name == exact) {
        return &entry;
      }
      // A match in other letter case is only held back, as an exact one may still follow. With
      // "Icon.png" and "icon.png" listed, "icon.png" returns the second, while "ICON.png" returns
      // "Icon.png", the first in the sorted list.
      if (found == nullptr) {
        found = &entry;
      }
    }
  }
  return found;
}

// Why the path is refused, or empty when it is fine.
std::string_view Refusal(std::string_view path) {
  if (path.empty()) {
    return "empty";
  }
  if (path.front() == '/') {
    return "absolute";
  }
  // On Windows a backslash also separates folders, so "a\..\b" would otherwise pass the check
  // below as one segment.
  if (path.find('\\') != std::string_view::npos) {
    return "backslash";
  }
  if (path.find('\0') != std::string_view::npos) {
    return "NUL";
  }
  // The bound includes the size so that a trailing slash is noticed: for "a/" the second segment
  // starts at 2, the size, is empty and gets refused.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") {
      return "empty, \".\" or \"..\" segment";
    }
    start = end + 1;
  }
  return {};
}

// Control bytes shown as '?', so that a hostile name cannot garble the log.
std::string Printable(std::string_view text) {
  std::string shown(text);
  // Without the cast, bytes above 0x7f would be negative where char is signed, and UTF-8 letters
  // would turn into '?'.
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; },
      '?');
  return shown;
}

}  // namespace

fs::path Resources::Root() {
  if (Current().rootOverride) {
    return *Current().rootOverride;
  }
  if (const char* folder = std::getenv("LUDO_RESOURCES_DIR"); folder != nullptr && folder[0] != '\0') {
    return folder;
  }
  return LUDO_DEFAULT_RESOURCES_DIR;
}

void Resources::SetRootForTesting(std::optional<fs::path> root) {
  Current().rootOverride = std::move(root);
  Current().listings.clear();
}

namespace {

// The folder that the segments of `path` name under the root; the root itself for an empty path.
std::optional<fs::path> FolderOf(std::string_view path) {
  fs::path folder = Resources::Root();
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    const Entry* sub = Pick(Listing(folder), segment, [segment](const Entry& entry) {
      return entry.folder && EqualsIgnoringCase(entry.name, segment);
    });
    // One folder is chosen per segment, without going back to try another. With "Art" and "art"
    // side by side, "art/x" is looked for in "art" alone.
    if (sub == nullptr) {
      return std::nullopt;
    }
    // Appends the name as listed, not as asked for, so the result also opens on a file system that
    // tells letter case apart.
    folder /= sub->name;
    start = end + 1;
  }
  return folder;
}

bool Refused(std::string_view path) {
  const std::string_view refusal = Refusal(path);
  if (!refusal.empty()) {
    LogWarning("resources: refused path \"" + Printable(path) + "\" (" + std::string(refusal) + ")");
  }
  return !refusal.empty();
}

}  // namespace

std::optional<fs::path> Resources::Find(std::string_view path, std::span<const std::string_view> extensions) {
  if (Refused(path)) {
    return std::nullopt;
  }
  const std::size_t lastSlash = path.rfind('/');
  const std::optional<fs::path> folder =
      FolderOf(lastSlash == std::string_view::npos ? std::string_view() : path.substr(0, lastSlash));
  if (!folder) {
    return std::nullopt;
  }
  const std::string_view stem = path.substr(lastSlash == std::string_view::npos ? 0 : lastSlash + 1);
  // The extension counts before the spelling: with png ahead of jpg, "icon" finds "Icon.PNG" even
  // when "icon.jpg" exists.
  for (std::string_view extension : extensions) {
    const std::string exact = std::string(stem) + "." + std::string(extension);
    const Entry* file = Pick(Listing(*folder), exact, [&exact](const Entry& entry) {
      return !entry.folder && EqualsIgnoringCase(entry.name, exact);
    });
    if (file != nullptr) {
      return *folder / file->name;
    }
  }
  return std::nullopt;
}

std::vector<fs::path> Resources::FindAll(std::string_view folderPath,
                                         std::span<const std::string_view> extensions) {
  // An empty path is refused here too, so the root's own files cannot be listed, although FolderOf
  // would accept it.
  if (Refused(folderPath)) {
    return {};
  }
  const std::optional<fs::path> folder = FolderOf(folderPath);
  if (!folder) {
    return {};
  }
  // By name without extension, the file of the most preferred extension.
  std::map<std::string, std::pair<std::size_t, std::string>> chosen;
  for (const Entry& entry : Listing(*folder)) {
    const std::size_t dot = entry.name.rfind('.');
    if (entry.folder || dot == std::string::npos || dot == 0) {
      continue;
    }
    const std::string_view extension = std::string_view(entry.name).substr(dot + 1);
    for (std::size_t rank = 0; rank < extensions.size(); ++rank) {
      if (EqualsIgnoringCase(extension, extensions[rank])) {
        const auto [it, added] = chosen.try_emplace(entry.name.substr(0, dot), rank, entry.name);
        // Only a strictly better rank replaces the choice, so of "a.PNG" and "a.png" the first in
        // byte order, "a.PNG", stays. The names used as keys keep their letter case: "A.png" and
        // "a.png" are both returned.
        if (!added && rank < it->second.first) {
          it->second = {rank, entry.name};
        }
        break;
      }
    }
  }
  std::vector<fs::path> files;
  for (const auto& [stem, file] : chosen) {
    files.push_back(*folder / file.second);
  }
  return files;
}

void Resources::LogMissing(std::string_view path) {
  LogWarning("resources: nothing found for \"" + Printable(path) + "\"");
}

}  // namespace engine
