// SPDX-License-Identifier: MIT
#include "core/outbound/BrowserController.h"

#include <optional>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Object.h"

namespace ludo {

// Builds the web page panel and runs it from opening a page to closing it. BuildBrowserPanel has
// to come first, because it fills the title and button handles that LoadPage and OnEnable use.
// Closing leads from the stored profile to the onGetUserData callback, which is shared by the
// whole class.
void BrowserController::LoadPage(std::string_view url, std::string_view title) {
  SetText(TxtTitle, title);
  Owner().SetActive(true);
  engine::device::UrlOpener::Current().Open(url);
  engine::LogInfo("URL changed: " + engine::Excerpt(WithoutQuery(url)));
}

void BrowserController::ClosePage() {
  PlayButtonClick();
  Owner().SetActive(false);
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // Both the profile and its UserId can be missing; the dereference at the end relies on this
  // test.
  if (!profile || !profile->UserId) {
    engine::LogWarning("BrowserController: no stored profile; the player's data is not asked for");
    return;
  }
  // Calling an empty std::function throws, so the unfilled callback is caught here.
  if (!onGetUserData) {
    engine::LogError("BrowserController: the server link is not built; the player's data is not asked for");
    return;
  }
  onGetUserData(*profile->UserId);
}

std::string BrowserController::WithoutQuery(std::string_view url) {
  // With neither mark present the search gives npos and substr keeps the whole text;
  // "page?id=7#top" becomes "page".
  return std::string(url.substr(0, url.find_first_of("?#")));
}

void BrowserController::OnEnable() {
  Owner().SetAsLastSibling();
  Listen(BtnClose, &BrowserController::ClosePage);
}

BrowserController& BuildBrowserPanel(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame =
      ui::BuildDialogFrame(parent, {.name = "BrowserPanel", .title = true, .closeButton = true});
  auto& browser = frame.Add<BrowserController>();
  browser.TxtTitle = frame.title;
  browser.BtnClose = frame.close;
  frame.body.AddText("TxtMessage", ui::kTheme.message, BrowserController::kOpenedInBrowser);
  return browser;
}

}  // namespace ludo
