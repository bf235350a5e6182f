// SPDX-License-Identifier: MIT
// The channels out of the program that do not go to our own servers, on one object "OutboundChannels"
// kept across screen loads and reached through their Instance handles:
//   FileUploader    the help form's attachment           FileUploadURL
//   TelegramBot     a text to the support chat           BotAPIBaseURL, BotToken, BotChatId
//   WhatsAppOpener  click-to-chat links                  ClickToChatBaseURL
// The web page panel (BrowserController.h) belongs to the screen that shows it.
#pragma once

#include "core/Settings.h"

namespace ludo {

// Builds them once; a second call (a second load of the first screen) builds nothing.
void BuildOutboundChannels(const Settings& settings);

}  // namespace ludo
