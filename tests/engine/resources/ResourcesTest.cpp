// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storage::testing::TemporaryFolder;
using storage::testing::WriteFile;

// Checks how Resources turns a path without extension, plus a list of accepted extensions, into a
// file on disk. The fixture builds a small resources folder in a temporary one and makes it the
// root; tests that add files later set the root again, since folder listings are kept. The last
// two tests do without the fixture: one changes the process environment to see where the root
// comes from, the other reads the avatars of the real resources folder.
constexpr std::array<std::string_view, 1> kWav{"wav"};
// The same two extensions in both orders, so that a name with both files, such as pawn_red, shows
// that the list decides and not the folder.
constexpr std::array<std::string_view, 2> kSvgThenPng{"svg", "png"};
constexpr std::array<std::string_view, 2> kPngThenSvg{"png", "svg"};
constexpr std::array<std::string_view, 1> kPng{"png"};

// A resources folder of its own inside a temporary folder, with a file beside it that no lookup may reach.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Beep.wav and beep.wav must be two files, so this needs a file system that tells letter case
    // apart. "Dice.png" becomes a folder, as the file is inside it.
    for (const char* file : {"Default/User/avatar.png", "Sounds/ButtonClick.wav", "Sounds/Beep.wav",
                             "Sounds/beep.wav", "Sounds/click.v2.wav", "GamePlay/pawn_red.svg",
                             "GamePlay/pawn_red.png", "GamePlay/board.PNG", "GamePlay/Dice.png/keep.txt"}) {
      fs::create_directories((root() / file).parent_path());
      WriteFile(root() / file, "x");
    }
    // A .wav, so that "../secret" asked for with kWav would find it if the path were followed.
    WriteFile(temporary_.Path() / "secret.wav", "x");
    // Comes last so that no listing is read before the files are there.
    Resources::SetRootForTesting(root());
  }
  void TearDown() override { Resources::SetRootForTesting(std::nullopt); }

  fs::path root() const { return temporary_.Path() / "resources"; }

  TemporaryFolder temporary_;
};

TEST_F(ResourcesTest, FindsFilesWhateverTheLetterCase) {
  const struct {
    std::string_view path;
    std::span<const std::string_view> extensions;
    // Without a value, the lookup must find nothing.
    std::optional<std::string_view> found;  // relative to the root
  } cases[] = {
      {"Default/User/avatar", kPng, "Default/User/avatar.png"},
      {"default/User/avatar", kPng, "Default/User/avatar.png"},
      {"DEFAULT/user/AVATAR", kPng, "Default/User/avatar.png"},
      {"Sounds/ButtonClick", kWav, "Sounds/ButtonClick.wav"},
      {"sounds/buttonclick", kWav, "Sounds/ButtonClick.wav"},
      // Of two spellings on disk the exact one wins, else the first in byte order.
      {"Sounds/Beep", kWav, "Sounds/Beep.wav"},
      {"Sounds/beep", kWav, "Sounds/beep.wav"},
      {"Sounds/BEEP", kWav, "Sounds/Beep.wav"},
      {"Sounds/click.v2", kWav, "Sounds/click.v2.wav"},
      // The extension list is in order of preference, and the extension's case does not matter either.
      {"GamePlay/pawn_red", kSvgThenPng, "GamePlay/pawn_red.svg"},
      {"GamePlay/pawn_red", kPngThenSvg, "GamePlay/pawn_red.png"},
      {"GamePlay/board", kPng, "GamePlay/board.PNG"},
      {"gameplay/Board", kSvgThenPng, "GamePlay/board.PNG"},
      // Missing: no such file, no such folder, no file of the kind, a folder where a file is wanted, and a
      // path given with its extension.
      {"Sounds/Missing", kWav, std::nullopt},
      {"Music/ButtonClick", kWav, std::nullopt},
      {"GamePlay/pawn_red", kWav, std::nullopt},
      {"GamePlay/Dice", kPng, std::nullopt},
      {"Sounds", kWav, std::nullopt},
      {"Sounds/ButtonClick.wav", kWav, std::nullopt},
      {"Sounds/ButtonClick/x", kWav, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<fs::path> found = Resources::Find(c.path, c.extensions);
    if (c.found) {
      // Paths compare by their characters, so this also checks that the result carries the
      // spelling on disk and not the one asked for.
      EXPECT_EQ(found, root() / *c.found) << c.path;
    } else {
      EXPECT_EQ(found, std::nullopt) << c.path;
    }
  }
}

TEST_F(ResourcesTest, ListsAFoldersFilesOfTheKindInNameOrder) {
  // Besides pairs and mixed case there are entries that must be left out: a text file, a ".png"
  // with no name before the dot, and a picture in a sub-folder.
  for (const char* file :
       {"Avatars/b_02.png", "Avatars/a_10.svg", "Avatars/b_02.svg", "Avatars/a_01.PNG", "Avatars/c.txt",
        "Avatars/.png", "Avatars/Inner/z.png", "Avatars/10.png", "Avatars/9.png"}) {
    fs::create_directories((root() / file).parent_path());
    WriteFile(root() / file, "x");
  }
  // Giving the same root again drops the listings, so one read before these files were written
  // cannot be used.
  Resources::SetRootForTesting(root());
  const auto names = [](const std::vector<fs::path>& files) {
    std::vector<std::string> result;
    for (const fs::path& file : files) {
      result.push_back(file.filename().string());
    }
    return result;
  };
  // One file a name, of the preferred extension; byte order, so "10" before "9"; no sub-folders.
  EXPECT_EQ(names(Resources::FindAll("avatars", kSvgThenPng)),
            (std::vector<std::string>{"10.png", "9.png", "a_01.PNG", "a_10.svg", "b_02.svg"}));
  // With only PNG accepted, b_02 comes back as its .png, while a_10, which exists only as .svg,
  // drops out.
  EXPECT_EQ(names(Resources::FindAll("Avatars", kPng)),
            (std::vector<std::string>{"10.png", "9.png", "a_01.PNG", "b_02.png"}));
  // A folder that does not exist and a folder without a file of the kind both give an empty list.
  EXPECT_TRUE(Resources::FindAll("Avatars/Missing", kPng).empty());
  EXPECT_TRUE(Resources::FindAll("Sounds", kPng).empty());
  testing::LogCapture log;
  // This path leads back into the root and would name an existing folder, yet it is refused: the
  // form of the path counts, not where it ends.
  EXPECT_TRUE(Resources::FindAll("../resources/Avatars", kPng).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused path"));
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheFolder) {
  using namespace std::string_view_literals;
  // The sv literals carry their length, so the path with the zero byte arrives whole; as a plain C
  // string it would end at "Sounds/Be".
  for (std::string_view path :
       {"../secret"sv, "Sounds/../../secret"sv, "./Sounds/Beep"sv, "Sounds//Beep"sv, "Sounds/Beep/"sv,
        "/etc/passwd"sv, "Sounds\\Beep"sv, "..\\secret"sv, "Sounds/Be\0ep"sv, ""sv}) {
    testing::LogCapture log;
    EXPECT_EQ(Resources::Find(path, kWav), std::nullopt) << path;
    // An empty result alone could also mean that no such file exists, so the warning is what shows
    // the refusal.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused path")) << path;
    EXPECT_EQ(log.All().find('\0'), std::string::npos) << "control bytes reach the log";
  }
}

TEST_F(ResourcesTest, KeepsListingsUntilTheRootChanges) {
  // This lookup makes Resources read the Sounds folder; without it the next one would see the new
  // file.
  ASSERT_EQ(Resources::Find("Sounds/Late", kWav), std::nullopt);
  WriteFile(root() / "Sounds/Late.wav", "x");
  EXPECT_EQ(Resources::Find("Sounds/Late", kWav), std::nullopt) << "the folder was read once";
  // The root is the same as before; setting it is enough to have the folder read again.
  Resources::SetRootForTesting(root());
  EXPECT_EQ(Resources::Find("Sounds/Late", kWav), root() / "Sounds/Late.wav");
}

TEST(ResourcesRootTest, EnvironmentOverridesTheRepositoryFolder) {
  const char* outer = std::getenv("LUDO_RESOURCES_DIR");
  // Copied into a string, because the pointer from getenv may not survive the unsetenv and setenv
  // calls below.
  const std::optional<std::string> kept = outer ? std::optional<std::string>(outer) : std::nullopt;
  ::unsetenv("LUDO_RESOURCES_DIR");
  const fs::path repository = Resources::Root();
  EXPECT_EQ(repository.filename(), "resources");
  EXPECT_TRUE(fs::is_directory(repository / "Sounds")) << repository;

  ::setenv("LUDO_RESOURCES_DIR", "/somewhere/else", 1);
  // The folder does not exist, so Root() is expected to hand the value on without checking it.
  EXPECT_EQ(Resources::Root(), "/somewhere/else");
  ::setenv("LUDO_RESOURCES_DIR", "", 1);
  EXPECT_EQ(Resources::Root(), repository) << "empty counts as unset";
  Resources::SetRootForTesting("/for/tests");
  EXPECT_EQ(Resources::Root(), "/for/tests");
  Resources::SetRootForTesting(std::nullopt);

  // The environment belongs to the process, so later tests must find the variable as it was, set
  // or unset.
  if (kept) {
    ::setenv("LUDO_RESOURCES_DIR", kept->c_str(), 1);
  } else {
    ::unsetenv("LUDO_RESOURCES_DIR");
  }
}

// The wait panel spins through every avatar of this folder: our resources hold eleven, the built-in
// pictures "default/User/1" to "11" under the names of the folder's order.
TEST(ResourcesAvatarsTest, TheAvatarFolderHoldsElevenSpritesInOrder) {
  // No root is set for testing here, so this reads the folder that Resources finds by itself.
  const std::vector<ui::Sprite> avatars = Resources::LoadAll<ui::Sprite>("Default/User/default_Images");
  ASSERT_EQ(avatars.size(), 11u);
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    EXPECT_GT(avatars[i].width, 0) << avatars[i].path;
    // Canonical paths follow symbolic links, so two names count as equal when they lead to one
    // file. Index 0 is compared with "default/User/1" and index 10 with "default/User/11".
    EXPECT_EQ(fs::canonical(*Resources::Find(avatars[i].path, ui::Sprite::kResourceExtensions)),
              fs::canonical(*Resources::Find("default/User/" + std::to_string(i + 1),
                                             ui::Sprite::kResourceExtensions)));
  }
}

}  // namespace
}  // namespace engine
