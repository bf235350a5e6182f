// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "account/CountryDialogController.h"
#include "core/PreferenceManager.h"
#include "engine/ui/Canvas.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

using Strings = std::vector<std::string>;

// Drives the state picker as a player would, by taps and typing, with the state list answered by
// the test through the RPC fixture. The fixture builds the dialog, the helpers read rows back from
// the scene by path, and the tests compare those rows, the ids handed to the picked callback and
// the requests sent. Time is virtual: a change to the dialog is looked for after a frame or a
// stretch of seconds, except where a test checks that it happens at once.
constexpr std::string_view kPanel = "Canvas/CountryDialog/MainPanel";
constexpr std::string_view kSearch = "Canvas/CountryDialog/MainPanel/Search/InputFieldSearch";
constexpr std::string_view kCancelSearch = "Canvas/CountryDialog/MainPanel/BtnCancelSearch";

// Three names begin with "Ma" and one with "B", which the expected results of the search tests
// depend on.
constexpr std::string_view kStates = R"([
  {"Id":"4","Name":"Assam","ShortName":"AS","FlagName":""},
  {"Id":"5","Name":"Bihar","ShortName":"BR","FlagName":""},
  {"Id":"11","Name":"Gujarat","ShortName":"GJ","FlagName":""},
  {"Id":"13","Name":"Karnataka","ShortName":"KA","FlagName":""},
  {"Id":"20","Name":"Madhya Pradesh","ShortName":"MP","FlagName":""},
  {"Id":"21","Name":"Maharashtra","ShortName":"MH","FlagName":""},
  {"Id":"22","Name":"Manipur","ShortName":"MN","FlagName":""},
  {"Id":"29","Name":"Rajasthan","ShortName":"RJ","FlagName":""}])";

// The index is the row's place in the list as shown, not a state id: in the full list Row3 is
// Karnataka, whose id is 13.
std::string Row(std::size_t index, std::string_view child) {
  return std::string(kPanel) + "/States/Content/Row" + std::to_string(index) + "/" + std::string(child);
}

class CountryDialogTest : public testing::RpcControllerTest {
 protected:
  // The hub started first: its screen load would take a canvas made before it.
  CountryDialogController& Build() {
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    CountryDialogController& built = BuildCountryDialog(canvas);
    harness_.Frames(1);
    return built;
  }

  void StoreState(std::string_view id) {
    // A failed ASSERT here leaves just this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(
        PreferenceManager::SetUserProfile(R"({"UserId":"77","StateId":")" + std::string(id) + R"("})"));
  }

  void Open() {
    dialog.InitDialog([this](const std::string& id) { picked.push_back(id); });
  }

  // Opened, asked and answered with kStates.
  void OpenWithStates() {
    Open();
    harness_.Seconds(0.5);
    Reply("getstatelist", true, kStates);
    harness_.Frames(1);
  }

  // Counts since the fixture started, so a test with several openings compares differences.
  long StateRequests() {
    long count = 0;
    for (const testing::SentCall& call : SentCalls()) {
      count += call.method == "getstatelist" ? 1 : 0;
    }
    return count;
  }

  long Clicks() const {
    return std::count_if(audio_.Record().begin(), audio_.Record().end(), [](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == "ButtonClick";
    });
  }

  // The names on the rows shown, in order.
  Strings Shown() {
    // Stops at the first inactive row, so it relies on rows being filled from Row0 without gaps.
    Strings names;
    for (std::size_t i = 0; harness_.IsActive(Row(i, "BtnCountry")); ++i) {
      names.push_back(harness_.TextOf(Row(i, "BtnCountry")));
    }
    return names;
  }

  // The names whose radio mark is on, among the rows shown.
  Strings Marked() {
    Strings names;
    const Strings shown = Shown();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Index i names the same row in the shown list and in the scene, which pairs each mark with
      // its name.
      auto* mark = harness_.Find(Row(i, "ToggleCheck"))->GetComponent<engine::ui::Image>();
      if (mark->sprite != nullptr && mark->sprite->path == "radio_button") {
        names.push_back(shown[i]);
      }
    }
    return names;
  }

  // Runs as the fixture is constructed, after the base class has made the harness. The picked list
  // is initialised later, which is fine because the callback that fills it is first passed in
  // Open.
  CountryDialogController& dialog = Build();
  Strings picked;
};

TEST_F(CountryDialogTest, AsksForTheStatesATenthOfARealSecondAfterEachOpening) {
  struct Case {
    double timeScale;
    double realSeconds;
    long requests;
  };
  // The delay is in real time: with the time scale at 0 the request still leaves after 0.1
  // seconds. The last case waits far longer and still expects a single request.
  const Case cases[] = {{1, 0.05, 0}, {1, 0.1, 1}, {0, 0.05, 0}, {0, 0.1, 1}, {0, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.timeScale) + " " + ::testing::PrintToString(c.realSeconds));
    harness_.App().Clock().SetTimeScale(c.timeScale);
    const long before = StateRequests();
    Open();
    harness_.Frames(1);
    harness_.Seconds(c.realSeconds);
    EXPECT_EQ(StateRequests() - before, c.requests);
    harness_.Tap(std::string(kPanel) + "/BtnClose");
    harness_.Frames(1);
    harness_.Seconds(1);  // closed before its time: no late request
    EXPECT_EQ(StateRequests() - before, c.requests);
  }
}

TEST_F(CountryDialogTest, EachOpeningStartsFromAnEmptyList) {
  OpenWithStates();
  ASSERT_EQ(Shown().size(), 8u);
  harness_.Tap(std::string(kPanel) + "/BtnClose");
  harness_.Frames(1);
  Open();
  harness_.Frames(1);
  // The eight rows of the first opening must be gone before the second request is even sent.
  EXPECT_EQ(Shown(), Strings{});
  EXPECT_TRUE(dialog.localCountryList.empty());
  harness_.Seconds(0.2);
  // One request for each of the two openings.
  EXPECT_EQ(StateRequests(), 2);
}

TEST_F(CountryDialogTest, TheSearchKeepsNamesStartingWithTheTextInAnyCase) {
  struct Case {
    std::string_view typed;
    Strings shown;
    bool cancelShown;
  };
  const Case cases[] = {
      {"ma", {"Madhya Pradesh", "Maharashtra", "Manipur"}, true},
      {"MA", {"Madhya Pradesh", "Maharashtra", "Manipur"}, true},
      {"mAh", {"Maharashtra"}, true},
      {"ra", {"Rajasthan"}, true},  // "Maharashtra" and "Gujarat" hold it only inside
      {"Madhya Pradesh and more", {}, true},
      {"x", {}, true},
      {"",
       {"Assam", "Bihar", "Gujarat", "Karnataka", "Madhya Pradesh", "Maharashtra", "Manipur", "Rajasthan"},
       false},
  };
  OpenWithStates();
  for (const Case& c : cases) {
    // The cases run on one open dialog, so each search must start from the full list and not from
    // the previous result: "ra" finds Rajasthan although "mAh" had left just Maharashtra.
    dialog.InputFieldSearch.Get()->SetText(c.typed);  // as the field reports an edit
    harness_.Frames(1);
    EXPECT_EQ(Shown(), c.shown) << c.typed;
    EXPECT_EQ(harness_.IsActive(kCancelSearch), c.cancelShown) << c.typed;
  }
}

TEST_F(CountryDialogTest, ATapReportsItsIdAtOnceAndEachPopulationMarksTheStoredStateAgain) {
  // Stored before the list is filled, since filling it is what marks the stored state.
  StoreState("21");
  OpenWithStates();
  EXPECT_EQ(Marked(), Strings{"Maharashtra"});

  harness_.Tap(Row(3, "BtnCountry"));
  EXPECT_EQ(picked, Strings{"13"});  // before any frame
  EXPECT_EQ(dialog.selectedCountryId, "13");
  harness_.Frames(1);
  EXPECT_EQ(Marked(), Strings{"Karnataka"});

  // A keystroke marks the stored state again; the caller keeps the tapped id.
  harness_.Type(kSearch, "ma");
  harness_.Frames(1);
  EXPECT_EQ(Marked(), Strings{"Maharashtra"});

  // Clearing the search keeps the marks as they are.
  const long clicks = Clicks();
  harness_.Tap(kCancelSearch);
  harness_.Frames(1);
  EXPECT_EQ(Clicks() - clicks, 1);
  EXPECT_EQ(Shown().size(), 8u);
  EXPECT_EQ(Marked(), Strings{"Maharashtra"});

  harness_.Tap(std::string(kPanel) + "/BtnConfirm");
  harness_.Frames(1);
  EXPECT_FALSE(harness_.IsActive("Canvas/CountryDialog"));
  // Confirming closes the dialog without reporting again: the single entry is the one from the
  // tap.
  EXPECT_EQ(picked, Strings{"13"});
}

TEST_F(CountryDialogTest, ARecycledRowStopsListeningToItsOldModel) {
  // No entry of kStates has the id 0, so no row starts out marked.
  StoreState("0");
  OpenWithStates();
  ASSERT_EQ(Shown().front(), "Assam");
  harness_.Type(kSearch, "b");
  harness_.Frames(1);
  ASSERT_EQ(Shown(), Strings{"Bihar"});
  // Row0 showed Assam before; marking Assam now must not reach it.
  dialog.UpdateLocalCountryList("4");
  // Row0 now shows Bihar; were it still tied to Assam's model, Bihar would appear here as marked.
  EXPECT_EQ(Marked(), Strings{});
  dialog.UpdateLocalCountryList("5");
  EXPECT_EQ(Marked(), Strings{"Bihar"});
}

TEST_F(CountryDialogTest, ASuccessfulProfileEditClosesItAndAFailedReadLeavesItEmpty) {
  Open();
  harness_.Seconds(0.5);
  Reply("getstatelist", false, "null", "no states");
  harness_.Frames(1);
  EXPECT_EQ(Shown(), Strings{});
  EXPECT_TRUE(harness_.IsActive("Canvas/CountryDialog"));
  // Raised directly, with no edit request sent, so the dialog must close on the event alone, even
  // with an empty list.
  RpcController::Instance.Get()->EventDelegateEditProfile.Raise(EditProfileResModel{});
  harness_.Frames(1);
  EXPECT_FALSE(harness_.IsActive("Canvas/CountryDialog"));
}

}  // namespace
}  // namespace ludo
