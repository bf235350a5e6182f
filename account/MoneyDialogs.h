// SPDX-License-Identifier: MIT
// The money dialogs on the lobby: RegisterMoneyDialogs() fills LobbyLink::BuildMoneyDialogs, which builds
// the convert dialog and the wallet under the lobby's canvas and opens the wallet.
#pragma once

namespace ludo {

void RegisterMoneyDialogs();

}  // namespace ludo
