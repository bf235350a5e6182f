// SPDX-License-Identifier: MIT
// What the lobby opens of the account's screens, which lobby/ cannot include: account/ fills the slot at
// start-up (account/MoneyDialogs.h), the lobby's builder calls it once per lobby screen. An empty slot
// builds nothing and opens nothing.
#pragma once

#include <functional>

#include "engine/scene/Event.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

struct MoneyOpeners {
  std::function<void()> OpenWallet;
  std::function<void()> OpenShop;
  std::function<void()> OpenKyc;
  std::function<void()> OpenWithdrawHistory;
  std::function<void()> OpenGifts;
  std::function<void()> OpenProfile;
  // The forced completion of a profile without a mobile number or state.
  std::function<void()> OpenProfileCompletion;
  std::function<void()> OpenReferAndEarn;
  std::function<void()> OpenSettings;
  std::function<void()> OpenSpinner;
  std::function<void()> OpenWelcomeBonus;
  // Calls `heard` whenever the jackpot wheel stored new coins, while the subscription lives.
  std::function<engine::Subscription(std::function<void()> heard)> SubscribeJackpotCoins;
};

class LobbyLink {
 public:
  LobbyLink() = delete;

  // Builds the money dialogs under the lobby's canvas (inactive) and gives the ways to open them.
  inline static std::function<MoneyOpeners(engine::ui::RectTransform& canvas)> BuildMoneyDialogs;
};

}  // namespace ludo
