// SPDX-License-Identifier: MIT
// Click-to-chat links: a chat with a number in the messenger, with a message typed in, opened through the
// URL opener (engine/device/UrlOpener.h; xdg-open on the desktop, no shell):
//   clickToChatBaseUrl + "/send?phone=" + the number's ASCII digits + "&text=" + the percent-encoded message
// The base is a setting (ClickToChatBaseURL), blanks around it and its trailing "/" dropped.
//
// Lifecycle:
//   Awake      sets Instance (a Ref: empty once the component is gone).
//   OnEnable   keeps its top-most parent across screens.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ludo {

class WhatsAppOpener final : public engine::Component {
 public:
  inline static engine::Ref<WhatsAppOpener> Instance;

  explicit WhatsAppOpener(std::string_view clickToChatBaseUrl);

  // Opens the chat link; without a base address nothing opens and the log says why. False when nothing
  // was opened (the opener logs its own refusals).
  bool OpenWhatsApp(std::string_view number, std::string_view msg);
  // The support chat about a game: the stored contact data's support number (`WhatsApp`) and
  // SupportMessage(gameId, the stored profile's UserId). A contact record without a number opens nothing,
  // logged.
  bool OpenSupportChat(std::string_view gameId);

  // The input with everything but the ASCII digits 0-9 removed, in order.
  static std::string ExtractPhoneNumber(std::string_view input);
  // "Hello Team,\nPlease check this Game Id: " + gameId + " associated with my Player Id: " + userId +
  // " as I have faced some issues in this game!"
  static std::string SupportMessage(std::string_view gameId, std::string_view userId);

  const std::string clickToChatBaseUrl;

 private:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace ludo
