// SPDX-License-Identifier: MIT
// The money dialogs on the lobby: RegisterMoneyDialogs() fills LobbyLink::BuildMoneyDialogs, which builds
// the wallet and the dialogs it opens (convert, withdrawal with its UPI and bank dialogs and its browser
// panel, the shop with its deposit status, the withdrawal history, the gift catalogue and the PAN
// verification) under the lobby's canvas, and opens the wallet, the shop, the history, the gifts and the PAN
// verification.
#pragma once

namespace ludo {

void RegisterMoneyDialogs();

}  // namespace ludo
