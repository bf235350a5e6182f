// SPDX-License-Identifier: MIT
// Component tests of the local set-up: the core UI fixture plus the application manager with a toast
// template on "ToastCanvas" (kept across screens), a stored profile, and a "_Game" screen that notes whether
// offline mode was on when it was built. Offline mode is put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ToastController.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo::testing {

// What the set-up writes into a seat; the rest must keep its defaults.
struct ExpectedSeat {
  std::string UserId;
  int Pos;
  std::string Name;
  std::string PicUrl;
  bool IsBot;
};

class LocalSetupTest : public CoreUiTest {
 protected:
  // A signed-in player other than the guest, so that the ids show where they come from.
  static constexpr std::string_view kUserId = "77";

  LocalSetupTest() {
    engine::Object::Create("ApplicationManager").AddComponent<ApplicationManager>();
    engine::ui::RectTransform& toasts = engine::ui::CreateUiObject("ToastCanvas");
    toasts.Owner().AddComponent<engine::ui::Canvas>();
    // As in the program: toasts outlive screen loads.
    toasts.Owner().KeepAcrossScreens();
    toastCanvas_ = &toasts.Owner();
    ApplicationManager::Instance.Get()->Toast = engine::Ref<ToastController>(&BuildToast(toasts.Owner()));
    StoreUserId(kUserId);
    harness.App().RegisterScreen(std::string(Constant::SCENE_GAME), [this](engine::App&) {
      gameBuiltOffline_ = ApplicationManager::IsOfflineMode();
    });
  }
  ~LocalSetupTest() override {
    ApplicationManager::SetOnlineMode();
    ApplicationManager::CachePath.clear();
  }

  static void StoreUserId(std::string_view userId) {
    ASSERT_TRUE(
        PreferenceManager::SetUserProfile(R"({"UserId":")" + std::string(userId) + R"(","UName":"Asha"})"));
  }

  // Runs the frame at whose end a requested screen is built.
  bool GameLoaded() {
    harness.Frames(1);
    return harness.App().ActiveScreen() == Constant::SCENE_GAME;
  }

  // The text of the newest toast; empty when none was made.
  std::string LastToast() const {
    if (toastCanvas_->ChildCount() < 2) {
      return "";
    }
    return toastCanvas_->Child(toastCanvas_->ChildCount() - 1)
        .GetComponentInChildren<engine::ui::Text>()
        ->text;
  }

  static void ExpectStoredSeats(const std::vector<ExpectedSeat>& expected) {
    const std::optional<std::vector<LPlayerData>> seats = PreferenceManager::GetPlayersGameData();
    ASSERT_TRUE(seats.has_value());
    ASSERT_EQ(seats->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("seat " + std::to_string(i + 1));
      const LPlayerData& seat = (*seats)[i];
      EXPECT_EQ(seat.UserId, expected[i].UserId);
      EXPECT_EQ(seat.Pos, expected[i].Pos);
      EXPECT_EQ(seat.Name, expected[i].Name);
      EXPECT_EQ(seat.PicUrl, expected[i].PicUrl);
      EXPECT_EQ(seat.IsBot, expected[i].IsBot);
      // Everything else as the record starts.
      EXPECT_EQ(seat.state, PlayerState::INACTIVE);
      EXPECT_EQ(seat.WinRank, 0);
      ASSERT_EQ(seat.PawnData.size(), 4u);
      for (const LPawnDataModel& pawn : seat.PawnData) {
        EXPECT_EQ(pawn.Position, -1);
      }
      EXPECT_EQ(seat.HudData, "");
    }
  }

  bool gameBuiltOffline_ = false;
  engine::Object* toastCanvas_ = nullptr;
};

}  // namespace ludo::testing
