// SPDX-License-Identifier: MIT
// The profile on the lobby: RegisterProfileDialogs() fills LobbyLink::BuildProfileDialogs, which builds the
// profile page, its editor, the state picker and a browser panel under the lobby's canvas, and opens the
// page. The editor bars the settings' BannedWords from user names.
#pragma once

#include <string>
#include <vector>

namespace ludo {

void RegisterProfileDialogs(std::vector<std::string> bannedWords);

}  // namespace ludo
