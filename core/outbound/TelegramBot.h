// SPDX-License-Identifier: MIT
// Posts a text to the support chat through the messenger bot API: a URL-encoded form {"chat_id": chatId,
// "text": msg} to apiBaseUrl + "/bot" + botToken + "/sendMessage". The three are settings (BotAPIBaseURL,
// BotToken, BotChatId); the token is a secret, and since the address carries it, the bot hands it and the
// address's segment "bot" + token to the log redactor when it is made, so no log line shows it. The
// outcome reaches the developer log only: "Message sent successfully!" (a notice) or "Error: " + the error
// (a warning; a wrong token is "HTTP status 401").
//
// Lifecycle:
//   Awake      sets Instance (a Ref: empty once the component is gone).
//   OnEnable   keeps its top-most parent across screens.
// Each SendMessage is a routine of its own and ends with the component.
#pragma once

#include <string>
#include <string_view>

#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace ludo {

class TelegramBot final : public engine::Component {
 public:
  inline static engine::Ref<TelegramBot> Instance;

  // Blanks around the values are dropped, and the base's trailing "/".
  TelegramBot(std::string_view apiBaseUrl, std::string_view botToken, std::string_view chatId);

  // Nothing is sent, and the log says why, without a token or an API address.
  void SendMessage(std::string_view msg);

  const std::string apiBaseUrl;
  const std::string botToken;
  const std::string chatId;

 private:
  void Awake() override;
  void OnEnable() override;
  engine::Routine Send(engine::net::HttpRequest request);
};

}  // namespace ludo
