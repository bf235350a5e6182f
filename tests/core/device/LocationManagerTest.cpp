// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device/LocationManager.h"
#include "engine/base/Culture.h"
#include "engine/device/LocationService.h"
#include "engine/testing/FakeLocationService.h"
#include "tests/core/dialogs/SharedDialogsFixture.h"

namespace ludo {
namespace {

using engine::device::LocationService;
using engine::testing::FakeLocationService;
using Status = LocationService::Status;

// Checks when the location manager reports a position, in what text form, and what it shows if the
// permission is missing. A fake service is told how long to initialise, which state to end in and
// which position to give; the manager then looks at it once a second and reports half a second
// after finding it running. Init() covers the whole course with its timing, while UpdateGpsData()
// is also tested alone for a single report. The service must be planned before it is started.
constexpr engine::device::LocationPosition kDelhi{28.6139f, 77.209f};
// Longer than the dialog's pop animation.
constexpr double kDialogSeconds = 1;

// The coordinates are kept as text because that is how the manager passes them on, already
// formatted for the current culture.
struct Call {
  double at;  // seconds after Init
  std::string latitude;
  std::string longitude;
};

// A lobby object with the manager over the shared dialogs; the location service is a planned fake.
class LocationManagerTest : public SharedDialogsTest {
 protected:
  // The service and the culture are global state. One test switches to a French culture, which
  // would put decimal commas into the numbers of later tests.
  ~LocationManagerTest() override {
    LocationService::Reset();
    engine::Culture::SetCurrent("");
  }

  // Leaves Init out, so a test can call UpdateGpsData before an action is set.
  LocationManager& NewManager() { return engine::Object::Create("Lobby").AddComponent<LocationManager>(); }
  // Init on a new manager, recording each call with its time.
  LocationManager& InitNew() {
    LocationManager& manager = NewManager();
    // Read before Init, so that the waits are measured from the moment Init is called.
    initAt_ = harness.App().Clock().Time();
    manager.Init([this](std::string latitude, std::string longitude) {
      calls_.push_back({harness.App().Clock().Time() - initAt_, std::move(latitude), std::move(longitude)});
    });
    return manager;
  }
  bool WarningShown() { return harness.IsActive(At("InfoDialog")); }

  FakeLocationService& location_ = LocationService::Install(std::make_unique<FakeLocationService>());
  double initAt_ = 0;
  std::vector<Call> calls_;
};

TEST_F(LocationManagerTest, OnePositionHalfASecondAfterTheServiceIsFoundRunningElseNone) {
  // The service is looked at on whole seconds from 0 to 20. Ready at 4.2 s, it is seen at 5 and
  // reported at 5.5; ready at 19.5 s, it is seen at 20 and reported at 20.5. At 20.01 s the last
  // look has already passed, so nothing is reported. A service that fails or stops gives no call.
  const struct {
    double initializing;
    Status then;
    std::optional<double> at;  // when the one call comes
  } cases[] = {
      {0, Status::Running, 0.5},
      {5, Status::Running, 5.5},
      {4.2, Status::Running, 5.5},  // seen at the next whole-second look
      {19.5, Status::Running, 20.5},
      {20, Status::Running, 20.5},             // running at the twentieth look
      {20.01, Status::Running, std::nullopt},  // given up after twenty waits
      {0, Status::Failed, std::nullopt},
      {3, Status::Failed, std::nullopt},
      {0, Status::Stopped, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.initializing << " s, then " << static_cast<int>(c.then));
    location_.Plan(c.initializing, c.then, kDelhi);
    calls_.clear();
    // The count runs on over the passes, so it is compared with its value just before Init.
    const int starts = location_.Starts();
    LocationManager& manager = InitNew();
    EXPECT_EQ(location_.Starts(), starts + 1);
    // Longer than the latest possible report at 20.5 s, so a second or late call would be noticed
    // too.
    harness.Seconds(25);
    if (c.at) {
      ASSERT_EQ(calls_.size(), 1u);
      // The times are sums of many frame steps, hence a tolerance and not an exact match.
      EXPECT_NEAR(calls_[0].at, *c.at, 1e-6);
      EXPECT_EQ(calls_[0].latitude, "28.6139");
      EXPECT_EQ(calls_[0].longitude, "77.209");
    } else {
      EXPECT_TRUE(calls_.empty());
    }
    // Ends this manager before the next plan is set, so it cannot add a call to the next pass.
    manager.Owner().Destroy();
    harness.Frames(1);
  }
  EXPECT_FALSE(WarningShown());
}

TEST_F(LocationManagerTest, UpdateGpsDataReportsOnlyARunningServicesPositionInTheCurrentCulture) {
  LocationManager& manager = NewManager();
  std::vector<std::string> texts;
  manager.UpdateGpsData();  // no action yet: nothing to call

  // Set directly and not through Init, so no timed reading runs alongside and each text comes from
  // a call made here.
  manager.OnLatLongReceived = [&texts](std::string latitude, std::string longitude) {
    texts.push_back(latitude + " " + longitude);
  };
  location_.Plan(5, Status::Running, {-33.8688f, 151.2093f});
  manager.UpdateGpsData();  // stopped
  // Started by hand because UpdateGpsData does not start the service; for the next five seconds it
  // is still initialising.
  location_.Start();
  manager.UpdateGpsData();  // initialising
  EXPECT_TRUE(texts.empty());

  harness.Seconds(5);
  manager.UpdateGpsData();
  // The culture is applied at each report: the same position, read again from the same service,
  // now comes with decimal commas.
  engine::Culture::SetCurrent("fr-FR");
  manager.UpdateGpsData();
  EXPECT_EQ(texts, (std::vector<std::string>{"-33.8688 151.2093", "-33,8688 151,2093"}));
}

TEST_F(LocationManagerTest, AMissingPermissionShowsTheWarningWithoutItsButtonAndStillReads) {
  location_.permissionGranted = false;
  location_.Plan(0, Status::Running, kDelhi);
  InitNew();
  // One second covers both the dialog's animation and the reading, which is due after half a
  // second.
  harness.Seconds(kDialogSeconds);
  ASSERT_TRUE(WarningShown());
  EXPECT_EQ(harness.TextOf(At("InfoDialog/MainPanel/TxtTitle")), "Warning");
  EXPECT_EQ(harness.TextOf(At("InfoDialog/MainPanel/TxtMessage")),
            "Please grant location permission and restart the application");
  // The button has its text although it is hidden, so the label alone does not show whether the
  // user can press it.
  EXPECT_EQ(harness.TextOf(At("InfoDialog/MainPanel/BtnAction")), "ok");
  EXPECT_FALSE(harness.IsActive(At("InfoDialog/MainPanel/BtnAction")));
  EXPECT_FALSE(harness.IsActive(At("InfoDialog/MainPanel/ImgIcon")));
  EXPECT_EQ(location_.Starts(), 1);
  EXPECT_EQ(calls_.size(), 1u) << "the permission is not asked for, and the service is read anyway";

  // The dialog's action closes it only once the permission is there.
  InfoDialogController& dialog = *Dialogs().InfoDialog.Get();
  // Checked first, because the action is called directly below: the hidden button cannot be
  // tapped.
  ASSERT_TRUE(dialog.OnClickActionButton);
  dialog.OnClickActionButton();
  // The wait gives a wrongly started closing time to finish; without it the dialog could still
  // look open.
  harness.Seconds(kDialogSeconds);
  EXPECT_TRUE(WarningShown());
  location_.permissionGranted = true;
  // The same action now closes the dialog, so it asks for the permission at each press and does
  // not keep the answer from Init.
  dialog.OnClickActionButton();
  harness.Seconds(kDialogSeconds);
  EXPECT_FALSE(WarningShown());
}

TEST_F(LocationManagerTest, AGrantedPermissionShowsNoDialog) {
  location_.Plan(0, Status::Running, kDelhi);
  InitNew();
  harness.Seconds(kDialogSeconds);
  EXPECT_FALSE(WarningShown());
  // The counterpart of the missing permission: the reading arrives just the same, and only the
  // dialog differs.
  EXPECT_EQ(calls_.size(), 1u);
}

}  // namespace
}  // namespace ludo
