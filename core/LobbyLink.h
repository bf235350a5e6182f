// SPDX-License-Identifier: MIT
// What the lobby opens of the account's screens, which lobby/ cannot include: account/ fills the slot at
// start-up (account/MoneyDialogs.h), the lobby's builder calls it once per lobby screen. An empty slot
// builds nothing and opens nothing.
#pragma once

#include <functional>

#include "core/Enums.h"
#include "engine/scene/Event.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

struct MoneyOpeners {
  std::function<void()> OpenWallet;
  std::function<void()> OpenShop;
  std::function<void()> OpenKyc;
  std::function<void()> OpenWithdrawHistory;
  std::function<void()> OpenGiftList;
  // The withdrawal dialog, whose close needs nothing.
  std::function<void()> OpenWithdraw;
};

// What the profile page opens of the lobby's dialogs and of the money dialogs.
struct ProfileLinks {
  std::function<void(GameWinType)> OpenWinHistory;
  std::function<void()> OpenWithdraw;
  std::function<void()> OpenWithdrawHistory;
};

struct ProfileOpeners {
  std::function<void()> OpenProfile;
  // The editor, as the forced completion of a profile without a mobile number or state opens it.
  std::function<void()> OpenProfileCompletion;
};

struct AccountOpeners {
  std::function<void()> OpenSettings;
  std::function<void()> OpenReferAndEarn;
  std::function<void()> OpenJackpot;
  // Opens the welcome bonus when the stored profile's IsFirstBonus is true.
  std::function<void()> OfferWelcomeBonus;
  // Calls `heard` whenever the jackpot wheel stored new coins, while the subscription lives.
  std::function<engine::Subscription(std::function<void()> heard)> SubscribeJackpotCoins;
};

class LobbyLink {
 public:
  LobbyLink() = delete;

  // Builds the money dialogs under the lobby's canvas (inactive) and gives the ways to open them.
  inline static std::function<MoneyOpeners(engine::ui::RectTransform& canvas)> BuildMoneyDialogs;
  // Builds the profile page and its editor under the lobby's canvas (inactive) and gives the ways to open
  // them.
  inline static std::function<ProfileOpeners(engine::ui::RectTransform& canvas, ProfileLinks links)>
      BuildProfileDialogs;
  // Builds the settings, refer-and-earn, jackpot and welcome bonus dialogs likewise; the settings' KYC button
  // opens `openKyc`.
  inline static std::function<AccountOpeners(engine::ui::RectTransform& canvas,
                                             std::function<void()> openKyc)>
      BuildAccountDialogs;
};

}  // namespace ludo
