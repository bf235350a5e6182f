// SPDX-License-Identifier: MIT
// The jackpot's claim countdown (jackpot::Timer, beside the engine's timers): it asks the server when the
// next spin is due ("getjackpotclaimtime") and keeps its button locked until then.
//
//   OnEnable   locks the button and empties the text; 1 s later (the delayed call "GetClaimTime") asks
//              the claim time; listens to RpcController::EventJackpotClaimTime until disabled.
//   Reply      timer := ClaimTime - CurrentTime in whole seconds (0 when it has passed); whole days are
//              kept, so the hours shown count them ("26h:00m:00s"): a countdown that dropped them would
//              open the button a day early. A reply also ends a hold (Hold()).
//   Update     timer := max(timer - the frame's time, 0); the text "{hh}h:{mm}m:{ss}s" (two digits at
//              least); at or below the smallest positive float "Claim Now!" and the button unlocked,
//              unless held. Before the first reply the button stays locked and the text empty.
//   Hold()     keeps the button locked whatever the countdown reads, until the next reply or Release().
#pragma once

#include <string>
#include <string_view>

#include "core/models/WalletModels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ludo::jackpot {

class Timer final : public engine::Component {
 public:
  static constexpr std::string_view kGetClaimTime = "GetClaimTime";
  static constexpr std::string_view kClaimNow = "Claim Now!";

  engine::Ref<engine::ui::Text> TxtTimer;
  engine::Ref<engine::ui::Button> BtnSpinner;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  // Seconds left. A double, not a float: a float a day ahead holds steps of about 0.008 s, so 0.02 s
  // frames would count a sixth too fast.
  double timer = 0;

  void GetClaimTime();
  void ReceivedJackpotClaimedTime(const JackpotTimeModel& data);
  void UpdateTimerUI();
  void Hold() { held_ = true; }
  void Release() { held_ = false; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateTimerUI(); }

  engine::Subscription claimTime_;
  bool answered_ = false;
  bool held_ = false;
};

}  // namespace ludo::jackpot
