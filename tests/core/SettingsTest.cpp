// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "core/Settings.h"
#include "engine/base/Redact.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"

namespace ludo {
namespace {

using engine::LogLevel;
using engine::testing::LogCapture;
using engine::testing::TemporaryFolder;
using engine::testing::WriteFile;

// The members without which the program does not start, for files that are about something else.
constexpr std::string_view kAddresses =
    R"("ServerAddress": "g.example:1", "APIBaseURL": "http://api.example/", "BackOfficeAPIURL": "http://bo.example/")";

// Wraps bare member text and kAddresses into one JSON object. The comma is left out when members
// is empty, because a trailing comma would make the object invalid; WithAddresses("") therefore
// still gives a loadable file with the three addresses. The argument must carry no braces of its
// own and must not name one of those addresses again.
std::string WithAddresses(std::string_view members) {
  return "{" + std::string(kAddresses) + (members.empty() ? "" : ", ") + std::string(members) + "}";
}

// Gives each test its own folder for settings files and its own map of pretend environment
// variables. Tests write a file with File(), fill variables_, and hand both to LoadSettings, so
// the variables of the real process play no part. gtest builds a new fixture object per test, but
// loops inside one test share it and have to reset what an earlier case left behind.
class SettingsTest : public ::testing::Test {
 protected:
  // Returns the path as a string because LoadSettings takes it in that form. Several loops write
  // "s.json" again and again and count on the newer text replacing the older.
  std::string File(const std::string& name, std::string_view text) {
    const std::filesystem::path path = folder_.Path() / name;
    WriteFile(path, text);
    return path.string();
  }

  // The lambda captures this and not a copy of the map, so it sees variables_ as it stands at the
  // moment of the lookup and must not outlive the fixture. A name mapped to "" comes back as an
  // empty string, while an absent name gives nullopt; the test of emptied overrides needs that
  // difference.
  Environment Env() const {
    return [this](std::string_view name) -> std::optional<std::string> {
      const auto found = variables_.find(std::string(name));
      return found != variables_.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
  }

  TemporaryFolder folder_;
  std::map<std::string, std::string> variables_;
};

TEST_F(SettingsTest, TheFlagWinsOverTheVariableWhichWinsOverTheCheckoutsFile) {
  const std::string flagFile = File("flag.json", WithAddresses(R"("BrandName": "FromFlag")"));
  const std::string envFile = File("env.json", WithAddresses(R"("BrandName": "FromEnv")"));
  struct Case {
    std::optional<std::string> flag;
    std::optional<std::string> variable;
    std::string brand;
  };
  // The third case passes an empty flag, which counts as no flag, so the variable's file is read.
  // The fourth has neither and falls through to the file of the checkout, so "Pelmora" has to
  // change together with the BrandName in that file.
  for (const Case& c :
       {Case{flagFile, envFile, "FromFlag"}, Case{std::nullopt, envFile, "FromEnv"},
        Case{std::string(), envFile, "FromEnv"}, Case{std::nullopt, std::nullopt, "Pelmora"}}) {
    // Without this the fourth case would still find the path set by the third and read env.json.
    variables_.clear();
    if (c.variable) {
      variables_["LUDO_SETTINGS"] = *c.variable;
    }
    const std::optional<Settings> settings = LoadSettings(c.flag, Env());
    ASSERT_TRUE(settings) << c.brand;
    EXPECT_EQ(settings->BrandName, c.brand);
  }
}

// Loads the settings file of the checkout itself, since neither a flag nor a variable names
// another. Editing that file can therefore fail this test.
TEST_F(SettingsTest, TheCheckoutsFileNamesTheLocalServerWithKeysOfAesLength) {
  const std::optional<Settings> settings = LoadSettings(std::nullopt, Env());
  ASSERT_TRUE(settings);
  EXPECT_EQ(HostOf(settings->ServerAddress), "127.0.0.1");
  // AES takes keys of 16, 24 or 32 bytes. On failure only the length is printed, which keeps the
  // key out of the test output.
  for (const std::string& key : {settings->GameServerKey, settings->APIKey}) {
    EXPECT_TRUE(key.size() == 16 || key.size() == 24 || key.size() == 32) << key.size();
  }
}

TEST_F(SettingsTest, EachVariableReplacesItsValueAndListsAreSplitAtCommas) {
  const std::string file = File("s.json", R"({"ServerAddress": "a.example:1", "IsAllowHttp": true,
      "APIBaseURL": "http://api", "BackOfficeAPIURL": "http://bo",
      "APIKey": "file-key", "BannedWords": ["x"], "TermsURL": "http://terms"})");
  // Each value differs from the one in the file, so a variable that was ignored would show. " foo,
  // bar ,,baz" splits into four pieces; the blanks around them are trimmed and the empty third is
  // dropped, leaving three words. They replace the file's "x" and are not added to it.
  variables_ = {{"LUDO_SERVER_ADDRESS", "b.example:2"},
                {"LUDO_ALLOW_HTTP", "false"},
                {"LUDO_API_KEY", "env-key"},
                {"LUDO_BANNED_WORDS", " foo, bar ,,baz"},
                {"LUDO_ALLOWED_SERVER_HOSTS", "h1,h2"},
                {"LUDO_FIXED_LOCATION", "28.6,77.2"}};
  const std::optional<Settings> settings = LoadSettings(file, Env());
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ServerAddress, "b.example:2");
  EXPECT_FALSE(settings->IsAllowHttp);
  EXPECT_EQ(settings->APIKey, "env-key");
  EXPECT_EQ(settings->BannedWords, (std::vector<std::string>{"foo", "bar", "baz"}));
  EXPECT_EQ(settings->AllowedServerHosts, (std::vector<std::string>{"h1", "h2"}));
  EXPECT_EQ(settings->FixedLocation, "28.6,77.2") << "a text, not a list";
  EXPECT_EQ(settings->TermsURL, "http://terms");  // no variable set: the file's value
}

// The two lists are compared index by index, so order counts: a new member of Settings needs its
// row in kSettingsVariables at the same position.
TEST_F(SettingsTest, EveryMemberHasItsOwnVariable) {
  const auto names = Settings::JsonNames().Names();
  // Has to be an ASSERT, because the loop indexes both lists with one counter and would run past
  // the end of a shorter table.
  ASSERT_EQ(names.size(), kSettingsVariables.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(kSettingsVariables[i].member, names[i]);
    EXPECT_TRUE(kSettingsVariables[i].variable.starts_with("LUDO_"));
  }
}

TEST_F(SettingsTest, DefaultsAllowHttpAndTheConfiguredServersHost) {
  struct Case {
    std::string text;
    std::vector<std::string> hosts;
  };
  for (const Case& c : {Case{R"("ServerAddress": "http://game.example:5081/signalr")", {"game.example"}},
                        Case{R"("ServerAddress": "10.0.0.2")", {"10.0.0.2"}},
                        Case{R"("ServerAddress": "g", "AllowedServerHosts": ["a", "b"])", {"a", "b"}}}) {
    // The object is put together by hand because WithAddresses would add a second ServerAddress
    // beside the one in the case.
    const std::optional<Settings> settings = LoadSettings(
        File("s.json", "{" + c.text + R"(, "APIBaseURL": "http://api", "BackOfficeAPIURL": "http://bo"})"),
        Env());
    ASSERT_TRUE(settings) << c.text;
    EXPECT_TRUE(settings->IsAllowHttp);
    EXPECT_EQ(settings->AllowedServerHosts, c.hosts) << c.text;
  }
}

TEST_F(SettingsTest, ForceOfflineIsOffUnlessTheFileOrItsVariableTurnsItOn) {
  struct Case {
    std::string text;
    std::optional<std::string> variable;
    bool forceOffline;
  };
  // The variable wins in both directions: the third case turns on what the file leaves out, the
  // fourth turns off what the file turns on. "TRUE" shows that letter case does not matter.
  for (const Case& c :
       {Case{"", std::nullopt, false}, Case{R"("ForceOffline": true)", std::nullopt, true},
        Case{"", "true", true}, Case{R"("ForceOffline": true)", "false", false}, Case{"", "TRUE", true}}) {
    variables_.clear();
    if (c.variable) {
      variables_["LUDO_FORCE_OFFLINE"] = *c.variable;
    }
    const std::optional<Settings> settings = LoadSettings(File("s.json", WithAddresses(c.text)), Env());
    ASSERT_TRUE(settings) << c.text;
    EXPECT_EQ(settings->ForceOffline, c.forceOffline) << c.text << " " << c.variable.value_or("unset");
  }
}

TEST_F(SettingsTest, AMissingOrBrokenFileIsAnErrorNotACrash) {
  struct Case {
    std::optional<std::string> text;  // nothing: the file does not exist
    std::string_view message;
  };
  for (const Case& c :
       {Case{std::nullopt, "cannot be read"}, Case{"{\"BrandName\": ", "holds no JSON object"},
        Case{"", "holds no JSON object"}, Case{"[1, 2]", "holds no JSON object"}}) {
    const std::string path = (folder_.Path() / "s.json").string();
    // remove() reports a missing file by returning false and does not throw, so the first pass is
    // fine. It makes the nullopt case independent of its place in the list.
    std::filesystem::remove(path);
    if (c.text) {
      File("s.json", *c.text);
    }
    // Created inside the loop so that a message logged for one case cannot satisfy the next.
    LogCapture log;
    EXPECT_FALSE(LoadSettings(path, Env()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << log.All();
    EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << log.All();
  }
}

TEST_F(SettingsTest, WithoutTheServerAddressesTheProgramDoesNotStartAndOneLineNamesThem) {
  struct Case {
    std::string text;
    std::map<std::string, std::string> variables;
    std::string missing;  // as the error line names them
  };
  // The semicolon belongs to the expected text: it ends the list of names, so a line that also
  // named a further address would not match. A blank " " and a null count as missing just as ""
  // does.
  const std::vector<Case> cases = {
      {"{}", {}, "gives no ServerAddress, APIBaseURL, BackOfficeAPIURL;"},
      {R"({"ServerAddress": "", "APIBaseURL": " ", "BackOfficeAPIURL": "http://bo"})",
       {},
       "gives no ServerAddress, APIBaseURL;"},
      {R"({"ServerAddress": "g:1", "APIBaseURL": "http://api", "BackOfficeAPIURL": null})",
       {},
       "gives no BackOfficeAPIURL;"},
      // An emptied override counts as missing.
      {WithAddresses(""), {{"LUDO_API_BASE_URL", ""}}, "gives no APIBaseURL;"},
  };
  for (const Case& c : cases) {
    variables_ = c.variables;
    const std::string path = File("s.json", c.text);
    LogCapture log;
    EXPECT_FALSE(LoadSettings(path, Env())) << c.text;
    // One error line, plus one line for each variable that overrides a member: the first three
    // cases expect 1 line, the last expects 2.
    ASSERT_EQ(log.Lines().size(), 1u + c.variables.size()) << log.All();
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.missing)) << log.All();
    EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << log.All();
  }
  variables_ = {{"LUDO_SERVER_ADDRESS", "g:1"},
                {"LUDO_API_BASE_URL", "http://api"},
                {"LUDO_BACK_OFFICE_API_URL", "http://bo"}};
  EXPECT_TRUE(LoadSettings(File("s.json", "{}"), Env())) << "variables can give them all";
}

TEST_F(SettingsTest, WrongKindsKeepTheirDefaultsAndUnknownMembersAreIgnored) {
  LogCapture log;
  // Some wrong kinds are converted and others dropped. The text "False" reads as false and the
  // number 7 as "7", while an object for BannedWords and an array for APIKey leave those members
  // empty. "tournamentapiurl" still reaches TournamentAPIURL, so member names match without regard
  // to case.
  const std::optional<Settings> settings = LoadSettings(
      File("s.json", WithAddresses(R"("IsAllowHttp": "False", "BrandName": 7, "BannedWords": {"a": 1},
                                      "APIKey": [1], "Unknown": {"x": 1}, "tournamentapiurl": "http://t")")),
      Env());
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->IsAllowHttp);
  EXPECT_EQ(settings->BrandName, "7");
  EXPECT_TRUE(settings->BannedWords.empty());
  EXPECT_EQ(settings->APIKey, "");
  EXPECT_EQ(settings->TournamentAPIURL, "http://t");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "$.BannedWords")) << log.All();
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
  // Each secret value contains the word "secret", so one search of the log finds a leak of either
  // the file's values or those of the variables.
  const std::string file =
      File("s.json", WithAddresses(R"("GameServerKey": "secret-game-key-0123456789abcdef",
      "APIKey": "secret-api-key-0123456789", "BotToken": "secret-bot-token", "BannedWords": 3)"));
  variables_ = {{"LUDO_API_KEY", "secret-env-api-key"}, {"LUDO_BOT_TOKEN", "secret-env-bot-token"}};
  LogCapture log;
  ASSERT_TRUE(LoadSettings(file, Env()));
  // The name of an overriding variable is logged, its value is not. This also shows that the log
  // is not empty, without which the search below would prove nothing.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LUDO_API_KEY")) << log.All();
  EXPECT_EQ(log.All().find("secret"), std::string::npos) << log.All();
  // Whoever logs a key later, by mistake, logs it masked.
  engine::LogInfo("key secret-game-key-0123456789abcdef and secret-env-bot-token");
  EXPECT_EQ(log.All().find("secret"), std::string::npos) << log.All();
  // Masking still worked after the loaded Settings object was gone, so the known secrets are kept
  // outside it. They are dropped here lest they mask text in later tests of the same process.
  engine::ForgetSecrets();
}

TEST(SettingsBaseAddress, BlanksAndTrailingSlashesAreDropped) {
  // Blanks go first and slashes after them, which is why " / " ends up empty. Both slashes of "//"
  // are removed, but a path such as "/chat" stays.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" http://127.0.0.1:5081/bot/ \n", "http://127.0.0.1:5081/bot"},
      {"https://api.example.org//", "https://api.example.org"},
      {"http://x/chat", "http://x/chat"},
      {" / ", ""},
      {"", ""},
  };
  for (const auto& [setting, base] : cases) {
    EXPECT_EQ(BaseAddress(setting), base) << setting;
  }
}

}  // namespace
}  // namespace ludo
