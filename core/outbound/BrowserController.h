// SPDX-License-Identifier: MIT
// The web page panel: the back office's shop, ledgers, histories and rule pages. On the desktop the page
// opens in the system browser through the URL opener (xdg-open, no shell): a web view would need a second
// UI toolkit. The panel keeps its title and close button, and says where the page went.
//
// LoadPage(url, title) puts the title into TxtTitle, activates the panel, hands `url` to the URL opener and
// logs "URL changed: " + the address up to its query: pages carry the session's guid and the user id. The
// system browser reports no later addresses.
// Close (BtnClose) plays BUTTON_CLICK, deactivates the panel and asks the server once for the player's
// data (onGetUserData with the stored profile's UserId), whatever the page did: a purchase or a payment
// there changes the balances, and the reply stores them.
//
// Lifecycle:
//   OnEnable   moves the panel over its siblings; listens to BtnClose.
//   OnDisable  stops listening.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class BrowserController final : public engine::Component {
 public:
  // The remote call "getprofile" for this user id, whose reply needs no callback; the server link fills it
  // (core cannot reach it). Empty: a close logs an error and asks nothing.
  inline static std::function<void(std::string_view UserId)> onGetUserData;

  engine::Ref<engine::ui::Text> TxtTitle;
  engine::Ref<engine::ui::Button> BtnClose;

  void LoadPage(std::string_view url, std::string_view title);
  void Close();

  // `url` without its query and fragment.
  static std::string WithoutQuery(std::string_view url);

 private:
  void OnEnable() override;
  void OnDisable() override;

  engine::Subscription closeClick_;
};

// The panel "BrowserPanel" under `parent`, inactive: a full-screen panel with the header "Header" holding
// "TxtTitle" and "BtnClose", and below it "TxtMessage", which says that the page is open in the browser.
BrowserController& BuildBrowserPanel(engine::ui::RectTransform& parent);

}  // namespace ludo
