// SPDX-License-Identifier: MIT
// The web page panel: the back office's shop, ledgers, histories and rule pages. On the desktop the page
// opens in the system browser through the URL opener (xdg-open, no shell): a web view would need a second
// UI toolkit. The panel keeps its title and close button, and says where the page went.
//
// LoadPage(url, title) puts the title into TxtTitle, activates the panel, hands `url` to the URL opener and
// logs "URL changed: " + the address up to its query: pages carry the session's guid and the user id. The
// system browser reports no later addresses.
// ClosePage (BtnClose) plays BUTTON_CLICK, deactivates the panel and asks the server once for the player's
// data (onGetUserData with the stored profile's UserId), whatever the page did: a purchase or a payment
// there changes the balances, and the reply stores them.
//
// Lifecycle:
//   OnEnable   moves the panel over its siblings; listens to BtnClose (until the panel is disabled).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class BrowserController final : public ui::DialogController<BrowserController> {
 public:
  static constexpr std::string_view kOpenedInBrowser = "The page is open in your browser.";

  // The remote call "getprofile" for this user id, whose reply needs no callback; the server link fills it
  // (core cannot reach it). Empty: a close logs an error and asks nothing.
  inline static std::function<void(std::string_view UserId)> onGetUserData;

  engine::Ref<engine::ui::Text> TxtTitle;
  engine::Ref<engine::ui::Button> BtnClose;

  void LoadPage(std::string_view url, std::string_view title);
  void ClosePage();

  // `url` without its query and fragment.
  static std::string WithoutQuery(std::string_view url);

 private:
  void OnEnable() override;
};

// The panel "BrowserPanel" under `parent`, inactive: "MainPanel" with "TxtTitle", "TxtMessage" (the page is
// open in the browser) and "BtnClose" in its corner.
BrowserController& BuildBrowserPanel(engine::ui::RectTransform& parent);

}  // namespace ludo
