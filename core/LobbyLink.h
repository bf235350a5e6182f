// SPDX-License-Identifier: MIT
// What the lobby opens of the account's screens, which lobby/ cannot include: account/ fills the slot at
// start-up (account/MoneyDialogs.h), the lobby's builder calls it once per lobby screen. An empty slot
// builds nothing and opens nothing.
#pragma once

#include <functional>

#include "engine/ui/RectTransform.h"

namespace ludo {

struct MoneyOpeners {
  std::function<void()> OpenWallet;
  std::function<void()> OpenShop;
};

struct AccountOpeners {
  std::function<void()> OpenSettings;
  std::function<void()> OpenReferAndEarn;
  std::function<void()> OpenJackpot;
  // Opens the welcome bonus when the stored profile's IsFirstBonus is true.
  std::function<void()> OfferWelcomeBonus;
};

class LobbyLink {
 public:
  LobbyLink() = delete;

  // Builds the money dialogs under the lobby's canvas (inactive) and gives the ways to open them.
  inline static std::function<MoneyOpeners(engine::ui::RectTransform& canvas)> BuildMoneyDialogs;
  // Builds the settings, refer-and-earn, jackpot and welcome bonus dialogs likewise.
  inline static std::function<AccountOpeners(engine::ui::RectTransform& canvas)> BuildAccountDialogs;
};

}  // namespace ludo
