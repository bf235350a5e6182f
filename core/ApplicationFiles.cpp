// SPDX-License-Identifier: MIT
// ApplicationManager: picture paths, the image-copy folder and the chat files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "engine/base/Log.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/SafeFileName.h"
#include "engine/storage/Storage.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;

// Builds picture paths and looks after two sets of files on disk: the image copies in CachePath
// and the text files of the chat tables. Listing and clearing share FilesIn, which finishes its
// directory walk before Remove deletes anything, so no folder changes under a running iterator.
// GetChatDirectoryPath creates a table's file on first use, and the clearing methods later pick
// files by name. File-system errors are taken as error codes and end in a log line, an empty
// result or a shorter list.
constexpr std::string_view kChatFolder = "ChatData";

fs::path ChatFolder() {
  return engine::storage::Storage::Folders().temporaryCache / kChatFolder;
}

// Without a dot, find gives npos and substr keeps the whole name; "avatar.v2.png" becomes
// "avatar".
std::string_view UpToFirstDot(std::string_view name) {
  return name.substr(0, name.find('.'));
}

// The regular files directly in the folder, sorted; none when it does not exist.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A missing folder sets the error, so the loop body never runs. An error while advancing ends
  // the walk and keeps the files found so far.
  for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    // A separate code from the loop's: an entry whose type cannot be read is skipped without
    // ending the walk.
    std::error_code typeError;
    if (entries->is_regular_file(typeError)) {
      files.push_back(entries->path());
    }
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

void Remove(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  if (error) {
    engine::LogError("Cannot delete " + file.string() + ": " + error.message());
  }
}

}  // namespace

std::string ApplicationManager::GetDefaultUserImagePath(std::string_view defaultImageName,
                                                        std::string_view PicURL) {
  // The default name wins when both arguments are given; PicURL counts only without one.
  if (!defaultImageName.empty()) {
    return std::string(Constant::PATH_DEFAULT_USER_ICON) + std::string(UpToFirstDot(defaultImageName));
  }
  if (!PicURL.empty()) {
    return Base::PROFILE_PIC_URL + std::string(PicURL);
  }
  return std::string(Constant::PATH_DEFAULT_USER_ICON);
}

std::string ApplicationManager::GetFileName(std::string_view hrefLink) {
  const std::size_t slash = hrefLink.rfind('/');
  return std::string(slash == std::string_view::npos ? hrefLink : hrefLink.substr(slash + 1));
}

void ApplicationManager::DeleteCache() {
  if (CachePath.empty()) {
    return;
  }
  for (const fs::path& file : FilesIn(CachePath)) {
    Remove(file);
  }
}

std::optional<fs::path> ApplicationManager::CacheFile(std::string_view name) {
  if (CachePath.empty()) {
    engine::LogWarning("There is no cache folder for " + std::string(name));
    return std::nullopt;
  }
  return fs::path(CachePath) / name;
}

std::string ApplicationManager::GetChatDirectoryPath(std::string_view TableName) {
  const fs::path folder = ChatFolder();
  if (!engine::storage::EnsurePrivateFolder(folder)) {
    return {};
  }
  const fs::path file = folder / (engine::storage::SafeFileName(TableName) + ".txt");
  std::error_code error;
  if (!fs::exists(file, error)) {
    // Append mode creates the file without emptying one that appeared after the check. A failed
    // exists() also leads here, so an unreachable path ends in the logged error below.
    std::ofstream created(file, std::ios::binary | std::ios::app);
    if (!created) {
      engine::LogError("Cannot create the chat file " + file.string());
      return {};
    }
  }
  return file.string();
}

void ApplicationManager::InitChatDirecotry(std::string_view fileName) {
  GetChatDirectoryPath(fileName);
}

std::vector<std::string> ApplicationManager::GetChatFiles() {
  std::vector<std::string> paths;
  for (const fs::path& file : FilesIn(ChatFolder())) {
    paths.push_back(file.string());
  }
  return paths;
}

void ApplicationManager::ClearLobbyChatData() {
  for (const fs::path& file : FilesIn(ChatFolder())) {
    std::string name = file.filename().string();
    // Lower-cases A to Z alone, independent of the locale: "Lobby_3.txt" is compared as
    // "lobby_3.txt".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (name.find("lobby") != std::string::npos) {
      Remove(file);
    }
  }
}

void ApplicationManager::ClearClubChatData(const std::vector<std::string>& avalFiles) {
  for (const fs::path& file : FilesIn(ChatFolder())) {
    // The comparison is exact, extension and letter case included: "42" in the list does not keep
    // "42.txt". An empty list deletes all the chat files, the lobby's too.
    if (std::find(avalFiles.begin(), avalFiles.end(), file.filename().string()) == avalFiles.end()) {
      Remove(file);
    }
  }
}

}  // namespace ludo
