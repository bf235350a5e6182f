// SPDX-License-Identifier: MIT
// The string tables from small XML texts, the texts that read them, and the English table on "_Splash".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Constant.h"
#include "core/Settings.h"
#include "core/SplashScreen.h"
#include "core/localization/LocalizationManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/storage/Storage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

using Files = std::vector<std::string>;

// Checks how language tables are parsed, searched and shown. Most tests hand small XML texts to a
// manager, set its current language and ask for keys; a key that is not found answers "Undefined".
// Text components fetch their string from the live manager when they are activated, so the order
// of creating the manager, activating objects and changing the language decides what they show.
// The last test goes through the real splash screen instead and checks that its English table and
// its single manager outlast screen loads.
const std::string kEnglish = R"(<Language ID="0" LANG="English">
  <S key="Play">Play</S>
  <S key="Play">Second</S>
  <Other key="play">lower</Other>
  <S key="Nested">Hello <b>big <i>world</i></b>!</S>
  <S key="">Empty key</S>
</Language>)";
const std::string kHindi = R"(<Language ID="1" LANG="Hindi"><S key="Play">खेलें</S></Language>)";
// Shares ID 0 with kEnglish, so a lookup has to go on to a second table of the same language. Its
// "Play" must lose to the one in the earlier file.
const std::string kMoreEnglish =
    R"(<Language ID="0" LANG="English"><S key="OnlyHere">From the second</S><S key="Play">Not first</S></Language>)";

class LocalizationManagerTest : public ::testing::Test {
 protected:
  // Puts the manager on a root object of its own. The reference is good until that object is
  // destroyed, and every call creates another manager.
  LocalizationManager& Make(Files files, int language = 0) {
    return engine::Object::Create("Localization")
        .AddComponent<LocalizationManager>(std::move(files), language);
  }
  // A text "name" under `parent` with `key`, showing "typed" until it reads its key.
  engine::ui::Text& AddText(engine::Object& parent, const std::string& name, const std::string& key) {
    engine::Object& object = engine::Object::Create(name, &parent);
    engine::ui::Text& text = object.AddComponent<engine::ui::Text>();
    text.text = "typed";
    // Switched off before the localizing component is attached, so the key is not read until a
    // test activates the object.
    object.SetActive(false);
    object.AddComponent<LocalizationUIText>(key);
    return text;
  }

  // Declared before the harness, so it is constructed first and destroyed last, and it captures
  // the harness's start and end too.
  engine::testing::LogCapture log_;
  engine::testing::UiHarness harness_;
};

TEST_F(LocalizationManagerTest, TheFirstEntryOfTheCurrentLanguageAnswersOverEveryFile) {
  struct Case {
    int language;
    const char* key;
    const char* value;
  };
  // The rows cover, in turn: the first of two equal keys wins, case matters, the element's name
  // does not matter ("play" sits in an Other element), nested markup is reduced to its text, a
  // second file is searched, and an empty key is a valid key. The rows for language 1 show that
  // there is no fallback to English, and 7 has no table at all.
  const std::vector<Case> cases{
      {0, "Play", "Play"},
      {0, "play", "lower"},
      {0, "Nested", "Hello big world!"},
      {0, "OnlyHere", "From the second"},
      {0, "", "Empty key"},
      {0, "Missing", "Undefined"},
      {1, "Play", "खेलें"},
      {1, "OnlyHere", "Undefined"},
      {1, "", "Undefined"},
      {7, "Play", "Undefined"},
  };
  LocalizationManager& manager = Make({kEnglish, kHindi, kMoreEnglish});
  // Two of the files share ID 0 and still give separate entries, because tables are listed per
  // file and not merged.
  ASSERT_EQ(manager.languages.size(), 3u);
  EXPECT_EQ(manager.languages[1].languageString, "Hindi");
  EXPECT_EQ(manager.languages[1].languageID, 1);
  EXPECT_EQ(LocalizationManager::Instance.Get(), &manager);
  EXPECT_TRUE(manager.Owner().IsKeptAcrossScreens());
  for (const Case& c : cases) {
    // Setting the ID is enough, since GetText consults it on each call and nothing has to be
    // loaded again.
    manager.currentLanguageID = c.language;
    EXPECT_EQ(manager.GetText(c.key), c.value) << c.language << " " << c.key;
  }
}

TEST_F(LocalizationManagerTest, ABadFileEndsTheLoadingThereAndIsNotAddedInPart) {
  struct Case {
    const char* name;
    std::string bad;
  };
  // Each text is broken in one way. In the row without a key a valid entry "A" comes before the
  // bad one, so a table kept in part would give itself away by answering "A".
  const std::vector<Case> cases{
      {"no XML", "<Language ID=\"0\" LANG=\"English\"><S key=\"A\">a</Language>"},
      {"no ID", R"(<Language LANG="English"><S key="A">a</S></Language>)"},
      {"an ID that is no number", R"(<Language ID="0x1" LANG="English"><S key="A">a</S></Language>)"},
      {"no LANG", R"(<Language ID="0"><S key="A">a</S></Language>)"},
      {"an entry without a key", R"(<Language ID="0" LANG="English"><S key="A">a</S><S>b</S></Language>)"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bad text sits between two good ones, which separates what was loaded before it from what
    // would come after. With language 0 current, the Hindi "Play" does not answer either, so
    // finding "Play" would mean that kEnglish had been read.
    LocalizationManager& manager = Make({kHindi, c.bad, kEnglish});
    ASSERT_EQ(manager.languages.size(), 1u) << "the file before stays, the later one is skipped";
    EXPECT_EQ(manager.languages[0].languageString, "Hindi");
    EXPECT_EQ(manager.GetText("A"), "Undefined");
    EXPECT_EQ(manager.GetText("Play"), "Undefined");
    // Removes this manager and runs a frame, so that the next case does not start with it still
    // around.
    manager.Owner().Destroy();
    harness_.Frames(1);
  }
}

TEST_F(LocalizationManagerTest, NoEntityBeyondThePredefinedOnesIsRead) {
  // The declared entities, one external and one internal, stay in the text as written, and their
  // declarations do not make the load fail. Predefined entities and character references are
  // decoded: "&lt;5" becomes "<5" and "&#x20B9;" becomes the rupee sign.
  LocalizationManager& manager = Make({R"(<?xml version="1.0"?>
<!DOCTYPE Language [<!ENTITY secret SYSTEM "file:///etc/passwd"><!ENTITY name "Ludo">]>
<Language ID="0" LANG="English"><S key="Outside">&secret;</S><S key="Inside">&name;</S><S key="Plain">&lt;5 &amp; &#x20B9;</S></Language>)"});
  ASSERT_EQ(manager.languages.size(), 1u);
  EXPECT_EQ(manager.GetText("Outside"), "&secret;");
  EXPECT_EQ(manager.GetText("Inside"), "&name;");
  EXPECT_EQ(manager.GetText("Plain"), "<5 & ₹");
}

TEST_F(LocalizationManagerTest, ATextReadsItsKeyAtEachActivationAndKeepsItsOwnWithoutAManager) {
  engine::Object& screen = engine::Object::Create("Screen");
  engine::ui::Text& before = AddText(screen, "Before", "Play");
  before.Owner().SetActive(true);
  EXPECT_EQ(before.text, "typed") << "no manager yet";

  LocalizationManager& manager = Make({kEnglish, kHindi});
  engine::ui::Text& play = AddText(screen, "Play", "Play");
  engine::ui::Text& hidden = AddText(screen, "Hidden", "Nested");
  play.Owner().SetActive(true);
  EXPECT_EQ(play.text, "Play");
  // Setting the field does not touch texts already on show. The text has to be switched off and on
  // before it reads its key in the new language.
  manager.currentLanguageID = 1;
  play.Owner().SetActive(false);
  play.Owner().SetActive(true);
  EXPECT_EQ(play.text, "खेलें");

  // Unlike setting the field, this refreshes the active texts under the given object at once.
  // "Before" also gets its string here, as it was activated when there was no manager to ask.
  manager.ChangeLanguage(0, screen);
  EXPECT_EQ(play.text, "Play");
  EXPECT_EQ(before.text, "Play");
  EXPECT_EQ(hidden.text, "typed") << "an inactive text is not refreshed";
  hidden.Owner().SetActive(true);
  EXPECT_EQ(hidden.text, "Hello big world!");
}

TEST(LocalizationSplashTest, TheEnglishTableIsMadeOnTheSplashAndKeptAcrossScreens) {
  // Declared first so that the folder is removed last, after the harness that runs the application
  // on top of it has gone.
  engine::testing::TemporaryFolder folder;
  engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder.Path()));
  engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  engine::testing::LogCapture log;
  engine::testing::UiHarness harness;
  harness.App().RegisterScreen(std::string(Constant::SCENE_SPLASH), SplashScreen::Builder(Settings{}));
  harness.App().RegisterScreen(std::string(Constant::SCENE_LOBBY), [](engine::App&) {});
  harness.LoadScreen(Constant::SCENE_SPLASH);
  harness.LoadScreen(Constant::SCENE_LOBBY);
  // The second visit runs the splash builder while the manager from the first is still alive; it
  // must add neither a manager nor another table.
  harness.LoadScreen(Constant::SCENE_SPLASH);
  LocalizationManager* manager = LocalizationManager::Instance.Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->languages.size(), 1u);
  EXPECT_EQ(manager->languages[0].languageID, static_cast<int>(LanguageCode::ENGLISH));
  EXPECT_EQ(manager->currentLanguageID, static_cast<int>(LanguageCode::ENGLISH));
  // The lobby home's fixed captions.
  for (const auto& [key, caption] :
       std::vector<std::pair<const char*, const char*>>{{"Timer", "Timer"},
                                                        {"Classic", "Classic"},
                                                        {"OneGoti", "1 Goti"},
                                                        {"PassAndPlay", "Pass and Play"},
                                                        {"VsComputer", "Vs Computer"},
                                                        {"PrivateTable", "Private Table"},
                                                        {"Leaders", "Leaders"},
                                                        {"MyGames", "My Games"},
                                                        {"Kyc", "KYC"}}) {
    EXPECT_EQ(manager->GetText(key), caption) << key;
  }
  std::size_t managers = 0;
  for (std::size_t i = 0; i < harness.App().RootCount(); ++i) {
    // Looks at every root for the component, since Instance can point to only one manager and
    // would not show a duplicate.
    managers += harness.App().Root(i).GetComponent<LocalizationManager>() != nullptr ? 1 : 0;
  }
  EXPECT_EQ(managers, 1u) << "one manager across two splash loads";
  // No message with this prefix may appear in the whole run; the full log is printed if one does.
  EXPECT_EQ(log.All().find("Localization:"), std::string::npos) << log.All();
}

}  // namespace
}  // namespace ludo
