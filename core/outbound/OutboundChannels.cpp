// SPDX-License-Identifier: MIT
#include "core/outbound/OutboundChannels.h"

#include <string>

#include "core/outbound/FileUploader.h"
#include "core/outbound/TelegramBot.h"
#include "core/outbound/WhatsAppOpener.h"
#include "engine/json/Ascii.h"
#include "engine/scene/Object.h"

namespace ludo {

// Creates the one object that carries the three outbound components and hands each its settings.
void BuildOutboundChannels(const Settings& settings) {
  // FileUploader stands for all three, since they are added together; once it is gone its Instance
  // is empty and a new call builds again.
  if (FileUploader::Instance.Get()) {
    return;
  }
  engine::Object& object = engine::Object::Create("OutboundChannels");
  object.AddComponent<FileUploader>(std::string(engine::json::TrimBlanks(settings.FileUploadURL)));
  object.AddComponent<TelegramBot>(settings.BotAPIBaseURL, settings.BotToken, settings.BotChatId);
  object.AddComponent<WhatsAppOpener>(settings.ClickToChatBaseURL);
}

}  // namespace ludo
