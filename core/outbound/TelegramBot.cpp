// SPDX-License-Identifier: MIT
#include "core/outbound/TelegramBot.h"

#include <utility>

#include "core/Settings.h"
#include "engine/base/Log.h"
#include "engine/base/Redact.h"
#include "engine/json/Ascii.h"
#include "engine/scene/Object.h"

namespace ludo {

TelegramBot::TelegramBot(std::string_view apiBaseUrl, std::string_view botToken, std::string_view chatId)
    : apiBaseUrl(BaseAddress(apiBaseUrl)),
      botToken(engine::json::TrimBlanks(botToken)),
      chatId(engine::json::TrimBlanks(chatId)) {
  // The settings register the token when they are read, but the redactor masks a secret only where it
  // stands as a whole token, and in the address it follows "bot" ("/bot123:AA.../sendMessage"): the path
  // segment is registered as well, so that a logged address shows neither.
  engine::RegisterSecret(this->botToken);
  if (!this->botToken.empty()) {
    engine::RegisterSecret("bot" + this->botToken);
  }
}

void TelegramBot::SendMessage(std::string_view msg) {
  if (botToken.empty() || apiBaseUrl.empty()) {
    engine::LogWarning(
        botToken.empty() ? "TelegramBot: no bot token is set (BotToken); the message is not sent"
                         : "TelegramBot: no bot API address is set (BotAPIBaseURL); the message is not sent");
    return;
  }
  engine::net::HttpRequest request;
  request.method = engine::net::HttpMethod::Post;
  request.url = apiBaseUrl + "/bot" + botToken + "/sendMessage";
  request.contentType = "application/x-www-form-urlencoded";
  request.body = engine::net::FormEncode({{"chat_id", chatId}, {"text", std::string(msg)}});
  StartRoutine(Send(std::move(request)));
}

void TelegramBot::Awake() {
  Instance = engine::Ref<TelegramBot>(this);
}

void TelegramBot::OnEnable() {
  Owner().KeepAcrossScreens();
}

engine::Routine TelegramBot::Send(engine::net::HttpRequest request) {
  const engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
  if (response.Ok()) {
    engine::LogNotice("TelegramBot: Message sent successfully!");
  } else {
    engine::LogWarning("TelegramBot: Error: " + response.error);
  }
}

}  // namespace ludo
