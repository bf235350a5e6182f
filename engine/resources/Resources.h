// SPDX-License-Identifier: MIT
// Read-only game files under the resources folder, named by a path without extension
// ("Sounds/ButtonClick", "GamePlay/pawn_red"). Folder and file names match whatever their letter case
// ("Default/User/x" and "default/User/x" are one file); the extension is the first of the kind's list that
// a file has. Names may come from the server, so a path that could leave the folder is refused. Folder
// listings are read once and kept: the folder does not change while the program runs. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// A kind of resource that Resources::Load<T> makes: its file extensions, without the dot, in order of
// preference, and how a found file becomes a T (nothing, after a logged warning, when it cannot).
template <class T>
concept Loadable = requires(const std::filesystem::path& file) {
  std::span<const std::string_view>(T::kResourceExtensions);
  { T::FromResourceFile(file) } -> std::same_as<std::optional<T>>;
};

class Resources {
 public:
  // The folder lookups start from: the testing override, else $LUDO_RESOURCES_DIR when set and not empty,
  // else the repository's resources/ folder (fixed at build time).
  static std::filesystem::path Root();
  // Points lookups at another folder, or back to Root()'s rule for nullopt. Forgets the kept listings.
  static void SetRootForTesting(std::optional<std::filesystem::path> root);

  // The file for `path` with one of `extensions` (without the dot, earlier ones preferred), or nothing when
  // there is none. Of names differing only in letter case, the exact spelling wins, else the first in
  // byte order. A path that is empty, absolute, has an empty, "." or ".." segment, a backslash or a NUL is
  // refused with a logged warning.
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   std::span<const std::string_view> extensions);

  // The files directly in `folder` (a path as Find takes it, naming a folder) with one of `extensions`, one
  // per name without extension (the earlier extension wins), in byte order of those names ("avatar_02"
  // before "avatar_10"; "2" after "10"). Empty when there is no such folder; a refused path is logged.
  static std::vector<std::filesystem::path> FindAll(std::string_view folder,
                                                    std::span<const std::string_view> extensions);

  // Every T of the folder, in FindAll's order; a file that cannot be made one is left out (logged).
  template <Loadable T>
  static std::vector<T> LoadAll(std::string_view folder) {
    std::vector<T> loaded;
    for (const std::filesystem::path& file : FindAll(folder, T::kResourceExtensions)) {
      if (std::optional<T> one = T::FromResourceFile(file)) {
        loaded.push_back(std::move(*one));
      }
    }
    return loaded;
  }

  // Finds the file of a T and makes it; nothing, with a logged warning, when missing or unreadable.
  template <Loadable T>
  static std::optional<T> Load(std::string_view path) {
    const std::optional<std::filesystem::path> file = Find(path, T::kResourceExtensions);
    if (!file) {
      LogMissing(path);
      return std::nullopt;
    }
    return T::FromResourceFile(*file);
  }

 private:
  static void LogMissing(std::string_view path);
};

}  // namespace engine
