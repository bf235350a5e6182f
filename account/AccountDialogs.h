// SPDX-License-Identifier: MIT
// The account's other dialogs on the lobby: RegisterAccountDialogs() fills LobbyLink::BuildAccountDialogs,
// which builds the settings dialog with its PIN change, refer and earn, the jackpot wheel and the welcome
// bonus under the lobby's canvas and opens them.
#pragma once

namespace ludo {

void RegisterAccountDialogs();

}  // namespace ludo
