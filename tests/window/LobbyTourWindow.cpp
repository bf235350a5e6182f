// SPDX-License-Identifier: MIT
// lobby_tour_window LIST: the real program in a real window against a stand-in server on a free port, played
// as a new player plays it, with a screenshot at each stop. It starts with no stored login: "_Splash",
// "_Login" (the mobile step and the OTP step, signed in with the stand-in's OTP), what the lobby opens by
// itself on the first visit, the lobby home, then each home button tapped and the dialog it opens (and the
// dialogs one tap further on), each closed again by its own close button; last the offline panel's
// Vs Computer started into "_Game". Taps and typing go through the pointer and the keyboard as the window's
// events give them; every wait is on a condition (the screen loaded, the dialog active, the loaders gone)
// with a frame limit.
//
// Each stop saves NAME.png beside LIST, and NAME.png.marks: the panel, the captions and the fields as
// dialog_window marks them (DialogMarks.h), and "ink PATH" for every text shown in the dialog. LIST gets
// one line per stop, "NAME MODE": the screenshot_check mode that checks it (check_shots.sh runs them). A
// stop that fails (its button covered or missing, its dialog not opening or not settling) is named on
// stderr, and the tour ends there: what it left open would cover the next button. Status 0 when every
// stop was taken, 1 otherwise, 2 for a wrong call.
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "engine/device/LocationService.h"
#include "engine/json/Record.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/window/DialogMarks.h"
#include "tests/window/Marks.h"
#include "tests/window/WindowTap.h"
#include "tools/standin-server/Accounts.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace {

// 10 s at 60 frames a second: a reply from the stand-in, a screen's load.
constexpr long kWaitLimit = 600;
// A dialog's opening (a pop or a slide) has ended once its panel stands still this many frames.
constexpr int kStillFrames = 6;
constexpr std::string_view kHome = "_LobbyCanvas";
constexpr std::string_view kLogin = "_LoginCanvas/LoginDialog";

std::string At(std::string_view base, std::string_view path) {
  return std::string(base) + "/" + std::string(path);
}

std::string Home(std::string_view path) {
  return At(kHome, path);
}

// "ink PATH" for every text shown below `object` whose letters the player sees whole: active, enabled,
// not clear, its rectangle mostly in view.
void MarkTexts(std::ofstream& out, const engine::Object& object, const std::string& path) {
  if (!object.ActiveInHierarchy()) {
    return;
  }
  if (const auto* text = object.GetComponent<engine::ui::Text>();
      text != nullptr && text->Enabled() && text->color.a > 0.5f && !text->PlainText().empty()) {
    const engine::Rect whole = ludo::window::OnScreen(object);
    const engine::Rect seen = ludo::window::Visible(object);
    if (seen.width * seen.height >= 0.8f * whole.width * whole.height && seen.width * seen.height > 0) {
      out << "ink " << path << ' ' << static_cast<int>(seen.x) << ' ' << static_cast<int>(seen.y) << ' '
          << static_cast<int>(seen.width) << ' ' << static_cast<int>(seen.height) << '\n';
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::Object& child = object.Child(i);
    MarkTexts(out, child, path + "/" + child.Name());
  }
}

// The first active object named `name` at or below `object`, depth first.
engine::Object* Named(engine::Object& object, std::string_view name) {
  if (!object.ActiveInHierarchy()) {
    return nullptr;
  }
  if (object.Name() == name) {
    return &object;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (engine::Object* found = Named(object.Child(i), name)) {
      return found;
    }
  }
  return nullptr;
}

class Tour {
 public:
  Tour(engine::App& app, engine::render::Window& window, std::filesystem::path list)
      : app_(app), window_(window), folder_(list.parent_path()), list_(list) {}

  bool Passed() const { return passed_; }

  // Frames until `done` holds (checked before each), at most `limit`; false, named, when the limit came.
  bool Until(std::string_view what, const std::function<bool()>& done, long limit = kWaitLimit) {
    bool held = false;
    ludo::RunFrames(app_, &window_, [&](long frame) {
      held = done();
      return !held && frame < limit;
    });
    if (!held) {
      Fail(std::string("waited in vain for ") + std::string(what));
    }
    return held;
  }
  void Frames(long count) {
    ludo::RunFrames(app_, &window_, [count](long frame) { return frame < count; });
  }
  // A path with one part "*NAME": the first active object of that name below the part before it.
  engine::Object* Find(std::string_view path) const {
    const std::size_t star = path.find("/*");
    if (star == std::string_view::npos) {
      return app_.Find(path);
    }
    engine::Object* above = app_.Find(path.substr(0, star));
    const std::string_view rest = path.substr(star + 2);
    const std::size_t slash = rest.find('/');
    engine::Object* named = above != nullptr ? Named(*above, rest.substr(0, slash)) : nullptr;
    return named == nullptr || slash == std::string_view::npos ? named : named->Find(rest.substr(slash + 1));
  }
  bool IsActive(std::string_view path) const {
    const engine::Object* object = Find(path);
    return object != nullptr && object->ActiveInHierarchy();
  }
  bool Shown(std::string_view path) {
    return Until(std::string(path) + " to show", [&] { return IsActive(path); });
  }
  // Frames until `path` shows, its text (when it is one) not empty: a reply has come.
  bool Filled(std::string_view path) {
    return Until(std::string(path) + " to be filled", [&] {
      const engine::Object* object = Find(path);
      const auto* text = object != nullptr ? object->GetComponent<engine::ui::Text>() : nullptr;
      return IsActive(path) && (text == nullptr || !text->text.empty());
    });
  }
  // Frames until the panel of `path` (its "MainPanel", else itself) has stood still kStillFrames frames.
  bool Settled(std::string_view path) {
    engine::Object* root = Find(path);
    engine::Object* panel = root != nullptr ? root->Find("MainPanel") : nullptr;
    const engine::Ref<engine::Object> moving(panel != nullptr ? panel : root);
    std::optional<engine::Rect> last;
    int still = 0;
    return Until(std::string(path) + " to settle", [&] {
      const engine::Object* alive = moving.Get();
      const std::optional<engine::Rect> now =
          alive != nullptr ? std::optional(ludo::window::OnScreen(*alive)) : std::nullopt;
      still = now && now == last ? still + 1 : 0;
      last = now;
      return still >= kStillFrames;
    });
  }
  bool LoadersGone() {
    return Until("the loaders to go", [&] {
      return !IsActive("SharedDialogs/DataLoaderDialog") && !IsActive("SharedDialogs/LoaderDialog");
    });
  }

  // A tap at the object's centre, which must be the top-most thing there that takes the pointer.
  bool Tap(std::string_view path) {
    const engine::Object* object = Find(path);
    if (object == nullptr) {
      return Fail("nothing to tap at " + std::string(path));
    }
    return ludo::window::Tap(*object) || Fail("could not tap " + std::string(path));
  }
  // A tap on the field, the text typed as the keyboard gives it, then Enter.
  bool Type(std::string_view path, std::string_view text) {
    if (!Tap(path)) {
      return false;
    }
    engine::ui::EventSystem::Current().TypeText(text);
    engine::ui::EventSystem::Current().Submit();
    return true;
  }

  // Saves the last frame as NAME.png with the marks of `marked` (a dialog, or a screen's canvas) and lists
  // it with `mode`, by default --content when it marked captions, else --marks; a dialog must be on top at
  // its panel's centre.
  bool Shoot(const std::string& name, std::string_view marked,
             const std::optional<std::string>& mode = std::nullopt) {
    shot_ = name;
    const engine::Object* root = app_.Find(marked);
    if (root == nullptr || !root->ActiveInHierarchy()) {
      return Fail(std::string(marked) + " is not shown");
    }
    if (const engine::Object* panel = root->Find("MainPanel")) {
      const engine::Object* hit = engine::ui::EventSystem::HitObject(ludo::window::OnScreen(*panel).Center());
      if (hit != nullptr && !hit->IsChildOf(*root)) {
        return Fail("its panel is covered by " + hit->Name());
      }
    }
    const std::string file = (folder_ / (name + ".png")).string();
    if (!window_.SaveScreenshot(file)) {
      return Fail("no screenshot");
    }
    std::ofstream marks(file + ".marks");
    ludo::window::MarkWidgets(marks, *root, ludo::window::DimmedCaptions::Ink);
    MarkTexts(marks, *root, std::string(marked));
    marks.close();
    std::ifstream written(file + ".marks");
    bool captions = false;
    for (std::string line; std::getline(written, line);) {
      captions = captions || line.rfind("caption ", 0) == 0;
    }
    list_ << name << ' ' << mode.value_or(captions ? "--content" : "--marks") << '\n';
    std::printf("shot %s\n", name.c_str());
    std::fflush(stdout);
    return static_cast<bool>(list_);
  }

  // A stop on the home: `taps` (paths under the home) open `dialog`, which is shot once `ready` (when
  // given) is filled and the loaders are gone; then, unless `keepOpen`, its close button closes it, and so do
  // those of `thenClose` (the dialogs it was opened from).
  struct Stop {
    std::string name;
    std::vector<std::string> taps;
    std::string dialog;
    std::string ready = {};
    bool keepOpen = false;
    std::vector<std::string> thenClose = {};
  };
  bool Visit(const Stop& stop) {
    shot_ = stop.name;
    for (const std::string& tap : stop.taps) {
      if (!Tap(Home(tap))) {
        return false;
      }
      Frames(1);
    }
    const std::string dialog = Home(stop.dialog);
    if (!Shown(dialog) || (!stop.ready.empty() && !Filled(Home(stop.ready))) || !LoadersGone()) {
      return false;
    }
    if (!Settled(dialog) || !Shoot(stop.name, dialog)) {
      return false;
    }
    if (!stop.keepOpen && !Close(stop.dialog)) {
      return false;
    }
    for (const std::string& outer : stop.thenClose) {
      if (!Close(outer)) {
        return false;
      }
    }
    return true;
  }
  // The dialog's own close button ("BtnClose" in it, else "BtnBack"), then frames until it is gone.
  bool Close(const std::string& dialog) {
    const std::string path = Home(dialog);
    const std::string button = path + (IsActive(path + "/*BtnClose") ? "/*BtnClose" : "/*BtnBack");
    return Tap(button) && Until(dialog + " to close", [&] { return !IsActive(path); });
  }

  bool Fail(const std::string& why) {
    std::fprintf(stderr, "FAIL: %s: %s\n", shot_.c_str(), why.c_str());
    passed_ = false;
    return false;
  }
  void Begin(std::string_view shot) { shot_ = std::string(shot); }

 private:
  engine::App& app_;
  engine::render::Window& window_;
  std::filesystem::path folder_;
  std::ofstream list_;
  std::string shot_;
  bool passed_ = true;
};

// From the splash to the home, signed in by the demo number and the stand-in's OTP.
bool SignIn(engine::App& app, Tour& tour) {
  tour.Begin("splash");
  if (!tour.Until("the splash", [&] { return app.ActiveScreen() == ludo::Constant::SCENE_SPLASH; })) {
    return false;
  }
  tour.Frames(2);
  // The splash's own check: one logo, undimmed.
  if (!tour.Shoot("splash", "SplashCanvas", "")) {
    return false;
  }
  tour.Begin("login");
  const std::string mobile = At(kLogin, "Mobile");
  if (!tour.Shown(mobile)) {
    return false;
  }
  if (!tour.Settled(mobile) || !tour.Shoot("login", "_LoginCanvas")) {
    return false;
  }
  const std::string otp = At(kLogin, "Otp");
  if (!tour.Type(At(mobile, "Mobile/InputFieldMobile"), standin::testing::kDemoMobile) ||
      !tour.Tap(At(mobile, "BtnProceed")) || !tour.Shown(otp)) {
    return false;
  }
  if (!tour.Settled(otp) || !tour.Shoot("login-otp", "_LoginCanvas")) {
    return false;
  }
  return tour.Type(At(otp, "Otp/InputFieldOtp"), standin::Accounts::kOtp) && tour.Tap(At(otp, "BtnVerify")) &&
         tour.Until("the lobby", [&] { return app.ActiveScreen() == ludo::Constant::SCENE_LOBBY; }) &&
         tour.LoadersGone();
}

// What the first visit opens by itself for a new player: the notice, and over the home the profile's
// completion, done with an e-mail address and a state from the picker.
bool FirstVisit(Tour& tour) {
  using Stop = Tour::Stop;
  return tour.Visit(Stop{"notice-first-visit", {}, "NoticeDialog"}) &&
         tour.Visit(Stop{"profile-completion", {}, "ProfileModificationDialog", "", true}) &&
         tour.Type(Home("ProfileModificationDialog/*InputFieldEmail"), "demo@example.com") &&
         tour.Visit(Stop{"state-picker",
                         {"ProfileModificationDialog/*BtnEditCountry"},
                         "CountryDialog",
                         "CountryDialog/*Row1",
                         true}) &&
         tour.Tap(Home("CountryDialog/*Row1/BtnCountry")) && tour.Tap(Home("CountryDialog/*BtnConfirm")) &&
         tour.Tap(Home("ProfileModificationDialog/*BtnSave")) && tour.Until("the completed profile", [&] {
           return !tour.IsActive(Home("ProfileModificationDialog"));
         });
}

// Each home button and the dialog it opens, with the dialogs one tap further on.
const std::vector<Tour::Stop>& HomeStops() {
  static const std::vector<Tour::Stop> stops{
      {"classic-stakes", {"PlayButtons/BtnPlayOnlineGame"}, "OnlineGameSettingsDialog", "", true},
      {"classic-rules",
       {"OnlineGameSettingsDialog/*BtnGameRule"},
       "GameRuleDialog",
       "",
       false,
       {"OnlineGameSettingsDialog"}},
      {"timer-stakes", {"PlayButtons/BtnPlayTimer"}, "OnlineGameSettingsDialog"},
      {"onegoti-stakes", {"PlayButtons/BtnPlayOneGoti"}, "OnlineGameSettingsDialog"},
      {"private-create", {"PlayButtons/BtnPlayPrivateGame"}, "PrivateGameSettingsDialog", "", true},
      {"private-join", {"PrivateGameSettingsDialog/*TabJoin"}, "PrivateGameSettingsDialog"},
      {"tournaments",
       {"PlayButtons/BtnPlayTournament"},
       "TournamentDialog",
       "TournamentDialog/*BtnSeeDetails",
       true},
      {"tournament-detail",
       {"TournamentDialog/*BtnSeeDetails"},
       "TournamentDetailDialog",
       "",
       false,
       {"TournamentDialog"}},
      {"profile", {"Strip/BtnProfile"}, "ProfileDialog", "", true},
      {"win-history", {"ProfileDialog/*BtnTwoPlayersWin"}, "GameDetailsDialog"},
      {"profile-editor",
       {"ProfileDialog/*BtnEditProfile"},
       "ProfileModificationDialog",
       "",
       false,
       {"ProfileDialog"}},
      {"shop", {"Strip/Coins/BtnAddCoin"}, "ShopDialog"},
      {"notice", {"Strip/BtnNotice"}, "NoticeDialog"},
      {"settings", {"Strip/BtnSettings"}, "SettingsDialog", "", true},
      {"pin-change",
       {"SettingsDialog/*BtnChangePassword"},
       "ChangePasswordDialog",
       "",
       false,
       {"SettingsDialog"}},
      {"refer", {"Bar/BtnShare"}, "ReferAndEarnDialog"},
      {"leaderboard", {"Bar/BtnLeaderboard"}, "LeaderboardDialog", "", true},
      {"leaderboard-refer", {"LeaderboardDialog/*ToggleRefer"}, "LeaderboardDialog"},
      {"wheel", {"Bar/BtnSpinner"}, "SpinnerDialog", "SpinnerDialog/*TxtTimer"},
      {"my-games", {"Bar/BtnMyGames"}, "MyGamesDialog"},
      {"kyc", {"Bar/BtnKyc"}, "KycDialog"},
      {"withdraw-history", {"Bar/BtnWithdrawHistory"}, "WithdrawlHistoryDialog"},
      {"gifts", {"Bar/BtnGifts"}, "GiftListDialog"},
  };
  return stops;
}

// The PAN approved by the back office: Withdraw first shows the approval, then opens the wallet, and the
// wallet its withdrawal and convert dialogs.
bool Wallet(Tour& tour, standin::testing::StandInProcess& server) {
  using Stop = Tour::Stop;
  tour.Begin("kyc-approved");
  const std::optional<ludo::UserProfileModel> profile = ludo::PreferenceManager::GetUserProfile();
  if (!profile || !server.SetKycState(engine::json::AsString(profile->UserId), "approved")) {
    return tour.Fail("the stand-in approved no PAN");
  }
  return tour.Visit(Stop{"kyc-approved", {"Bar/BtnWithdrawAmount"}, "KycDialog"}) &&
         tour.Visit(Stop{"wallet", {"Bar/BtnWithdrawAmount"}, "WalletDialog", "", true}) &&
         tour.Visit(Stop{"withdraw",
                         {"WalletDialog/*BtnWithdraw"},
                         "WithdrawAmountDialog",
                         "WithdrawAmountDialog/*TxtInputFieldAmountTitle"}) &&
         tour.Visit(Stop{
             "convert", {"WalletDialog/*BtnConvert"}, "ConvertAmountDialog", "", false, {"WalletDialog"}});
}

// The offline panel's two set-ups, the second started into "_Game".
bool LocalGame(engine::App& app, Tour& tour) {
  using Stop = Tour::Stop;
  const std::string panel = "OfflineGamePanel";
  if (!tour.Visit(Stop{"offline", {"PlayButtons/BtnOfflineGames"}, panel, "", true}) ||
      !tour.Visit(
          Stop{"pass-and-play", {panel + "/MainPanel/BtnPlayOfflineGame"}, "PlayOfflineSettingsDialog"})) {
    return false;
  }
  if (tour.IsActive(Home(panel)) && !tour.Tap(Home(panel + "/BtnOffOfflineGames"))) {
    return false;
  }
  if (!tour.Visit(Stop{"vs-computer",
                       {"PlayButtons/BtnOfflineGames", panel + "/MainPanel/BtnPlayVsComputerGame"},
                       "PlayVsComputerGameSettingsDialog",
                       "",
                       true}) ||
      !tour.Tap(Home("PlayVsComputerGameSettingsDialog/*BtnStart"))) {
    return false;
  }
  tour.Begin("game");
  // The board once the start's countdown banner has come and gone.
  const std::string banner = "GameCanvas/*GameStartPanel";
  return tour.Until("the game", [&] { return app.ActiveScreen() == ludo::Constant::SCENE_GAME; }) &&
         tour.Shown(banner) && tour.Until("the start banner to go", [&] { return !tour.IsActive(banner); }) &&
         tour.Shoot("game", "GameCanvas");
}

bool Run(const ludo::Settings& settings, standin::testing::StandInProcess& server,
         const std::filesystem::path& list) {
  engine::App app;
  ludo::RegisterScreens(app, settings);
  std::unique_ptr<engine::render::Window> window = engine::render::Window::Open();
  if (window == nullptr) {
    return false;
  }
  Tour tour(app, *window, list);
  app.LoadScreen(ludo::Constant::SCENE_SPLASH);
  if (!SignIn(app, tour) || !FirstVisit(tour)) {
    return false;
  }
  tour.Begin("home");
  // The players online have come.
  const engine::Object* players = app.Find(Home("PlayButtons/BtnPlayOnlineGame/TxtPlayers"));
  const auto* count = players != nullptr ? players->GetComponent<engine::ui::Text>() : nullptr;
  if (count == nullptr || !tour.Until("the players online", [&] { return !count->text.empty(); }) ||
      !tour.LoadersGone()) {
    return false;
  }
  if (!tour.Shoot("home", kHome)) {
    return false;
  }
  for (const Tour::Stop& stop : HomeStops()) {
    // A stop that failed may leave its dialog open: the next would find its button covered.
    if (!tour.Visit(stop)) {
      return false;
    }
  }
  return Wallet(tour, server) && LocalGame(app, tour) && tour.Passed();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lobby_tour_window LIST\n");
    return 2;
  }
  const std::filesystem::path list = argv[1];
  std::filesystem::create_directories(list.parent_path());
  engine::testing::TemporaryFolder data;
  standin::testing::StandInProcess server;
  standin::testing::LaunchOptions options;
  options.filesFolder = LUDO_DEMO_FILES;
  options.lifetimeSeconds = 300;
  if (!server.Start(options)) {
    return 1;
  }
  const ludo::Settings settings = server.ClientSettings();
  engine::storage::Storage::Open(engine::storage::DataFolders::Under(data.Path()));
  engine::net::Reachability::SetProbe([] { return true; });
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  engine::device::LocationService::Install(std::make_unique<engine::device::FixedLocationService>(
      engine::device::FixedLocationService::ParsePosition(settings.FixedLocation)));
  curl_global_init(CURL_GLOBAL_DEFAULT);
  engine::net::Http::Install(std::make_unique<engine::net::CurlTransport>());
  const bool ran = Run(settings, server, list);
  engine::net::Http::Reset();
  curl_global_cleanup();
  engine::device::LocationService::Reset();
  engine::render::Pictures::Reset();
  engine::net::Reachability::SetProbe(nullptr);
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}
