// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/dialogs/ToastController.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using engine::testing::Harness;

// Follows a toast through its life: hidden when built, a pop of 0.35 s, 3 s at full alpha, a fade
// of 0.35 s, then destruction, 3.7 s in all. The helper builds each toast under the fixture's
// canvas and remembers the latest one, so the tests can read its scale or hide it while the
// harness moves time. Tests that need exact moments run one frame first and subtract that frame
// from a later wait.
class ToastControllerTest : public CoreUiTest {
 protected:
  // What ApplicationManager::ShowToast does: the old toast goes, a new one shows.
  ToastController& ShowToast(std::string_view message, bool IsAutoHide = true) {
    // Empty before the first toast, when there is nothing to replace.
    if (ToastController* old = last_.Get()) {
      old->Owner().Destroy();
    }
    ToastController& toast = BuildToast(canvas.Owner());
    last_ = engine::Ref<ToastController>(&toast);
    toast.Show(message, IsAutoHide);
    return toast;
  }
  // Dereferences the remembered toast unchecked, so call it only while that toast is alive.
  float Scale() const { return last_.Get()->Owner().GetComponent<engine::ui::RectTransform>()->localScale.x; }

  engine::Ref<ToastController> last_;
};

TEST_F(ToastControllerTest, BuildsOneHiddenToastWithItsText) {
  ToastController& toast = BuildToast(canvas.Owner());
  EXPECT_EQ(toast.goToast.Get(), &toast.Owner());
  EXPECT_FALSE(harness.IsActive("Canvas/Toast"));
  toast.Show("Hello");
  EXPECT_TRUE(harness.IsActive("Canvas/Toast"));
  EXPECT_EQ(harness.TextOf("Canvas/Toast/TxtToast"), "Hello");
}

TEST_F(ToastControllerTest, PopsStaysFadesAndGoes) {
  ShowToast("Saved");
  harness.Frames(1);
  EXPECT_FLOAT_EQ(Scale(), 0.6f) << "the pop starts from 0.6";
  EXPECT_FLOAT_EQ(harness.AlphaOf("Canvas/Toast"), 1);
  harness.Seconds(0.35);
  EXPECT_NEAR(Scale(), 1, 1e-4);
  // The frame run before the pop is taken off here, which puts the clock at 0.35 + 3.0 = 3.35 s,
  // the last moment at full alpha.
  harness.Seconds(3.0 - Harness::kFrameSeconds);
  EXPECT_FLOAT_EQ(harness.AlphaOf("Canvas/Toast"), 1) << "full for 3 s after the pop";
  harness.Seconds(0.175);
  EXPECT_NEAR(harness.AlphaOf("Canvas/Toast"), 0.5f, 0.05f) << "a linear fade of 0.35 s";
  // Ends one frame short of 3.7 s, where the toast must still exist; the two frames that follow
  // carry it past the end.
  harness.Seconds(0.175 - Harness::kFrameSeconds);
  EXPECT_TRUE(harness.IsActive("Canvas/Toast"));
  harness.Frames(2);
  EXPECT_EQ(harness.Find("Canvas/Toast"), nullptr) << "destroyed 3.7 s after it showed";
}

TEST_F(ToastControllerTest, ASecondToastReplacesTheFirstAtOnce) {
  ShowToast("First");
  harness.Seconds(1);
  ShowToast("Second");
  harness.Frames(1);
  ASSERT_EQ(canvas.Owner().ChildCount(), 1u) << "the first toast is gone";
  EXPECT_EQ(harness.TextOf("Canvas/Toast/TxtToast"), "Second");
  // Reaches 3.35 s on the second toast's own clock. Timed from the first toast, a second earlier,
  // it would already be gone.
  harness.Seconds(3.35 - Harness::kFrameSeconds);
  EXPECT_FLOAT_EQ(harness.AlphaOf("Canvas/Toast"), 1);
  harness.Seconds(0.1);
  EXPECT_LT(harness.AlphaOf("Canvas/Toast"), 1) << "the second fades 3.35 s after it appeared";
  // Now 3.75 s after the second toast appeared, just past its 3.7 s life.
  harness.Seconds(0.3);
  EXPECT_EQ(harness.Find("Canvas/Toast"), nullptr);
}

TEST_F(ToastControllerTest, WithoutAutoHideTheToastStays) {
  ShowToast("Stays", false);
  // Far longer than the 3.7 s an auto-hiding toast lasts.
  harness.Seconds(10);
  EXPECT_TRUE(harness.IsActive("Canvas/Toast"));
  EXPECT_FLOAT_EQ(harness.AlphaOf("Canvas/Toast"), 1);
  last_.Get()->Hide();
  EXPECT_FALSE(harness.IsActive("Canvas/Toast"));
}

TEST_F(ToastControllerTest, ToastsLetTapsThrough) {
  ShowToast("Over a button");
  harness.Frames(1);
  // A null hit means that nothing at this point, the toast included, claims the tap.
  EXPECT_EQ(engine::ui::EventSystem::HitObject({540, 288}), nullptr);
}

}  // namespace
}  // namespace ludo
