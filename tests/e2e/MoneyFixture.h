// SPDX-License-Identifier: MIT
// The money dialogs against the stand-in: the demo player on the lobby home, the wallet a tap away.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Codec.h"
#include "lobby/LobbyController.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {

class MoneyTest : public ClientTest {
 protected:
  static constexpr std::string_view kWallet = "_LobbyCanvas/WalletDialog/MainPanel";
  static constexpr std::string_view kConvert = "_LobbyCanvas/ConvertAmountDialog/MainPanel";
  static constexpr std::string_view kWithdraw = "_LobbyCanvas/WithdrawAmountDialog/MainPanel";
  static constexpr std::string_view kShop = "_LobbyCanvas/ShopDialog/MainPanel";
  static constexpr std::string_view kStatus = "_LobbyCanvas/DepositStatusDialog/MainPanel";
  static constexpr std::string_view kInfo = "SharedDialogs/InfoDialog/MainPanel";
  // The demo session's Guid, which no log line may show.
  static constexpr std::string_view kDemoGuid = "demo-session-0001";

  static std::string At(std::string_view panel, std::string_view path) {
    return std::string(panel) + "/" + std::string(path);
  }

  // The Data of the last remote call of that name the server got; null when none came.
  engine::json::Json LastData(std::string_view name) {
    engine::json::Json data;
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.method == "OnRequestEvent" && call.json.value("Method", "") == name) {
        data = call.json["Data"];
      }
    }
    return data;
  }

  // The form fields of the last post to that back-office path ("api/upiverification"); null when none.
  engine::json::Json LastForm(std::string_view path) {
    engine::json::Json form;
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.channel == "http" && call.method == path) {
        form = call.json;
      }
    }
    return form;
  }

  // Opens the wallet as the lobby's withdraw button does for a verified player.
  void TapWallet() { harness_.Find("_LobbyCanvas")->GetComponent<LobbyController>()->money.OpenWallet(); }

  // Opens the wallet from the lobby and waits for its balance.
  void OpenWallet() {
    OpenLobby();
    TapWallet();
    ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At(kWallet, "Total/TxtTotalBalance")) != ""; }))
        << log_.All();
  }

  // Runs until the call's count reaches `count`.
  bool RunUntilReceived(std::string_view name, long count) {
    return RunUntil([&] { return Received(name) >= count; });
  }
};

}  // namespace ludo::testing
