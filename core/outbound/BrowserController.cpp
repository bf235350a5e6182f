// SPDX-License-Identifier: MIT
#include "core/outbound/BrowserController.h"

#include <optional>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/DialogWidgets.h"
#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Object.h"

namespace ludo {
namespace {

constexpr std::string_view kOpenedInBrowser = "The page is open in your browser.";

}  // namespace

void BrowserController::LoadPage(std::string_view url, std::string_view title) {
  if (engine::ui::Text* text = TxtTitle.Get()) {
    text->text = std::string(title);
  }
  Owner().SetActive(true);
  engine::device::UrlOpener::Current().Open(url);
  engine::LogInfo("URL changed: " + engine::Excerpt(WithoutQuery(url)));
}

void BrowserController::Close() {
  PlayButtonClick();
  Owner().SetActive(false);
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (!profile || !profile->UserId) {
    engine::LogWarning("BrowserController: no stored profile; the player's data is not asked for");
    return;
  }
  if (!onGetUserData) {
    engine::LogError("BrowserController: the server link is not built; the player's data is not asked for");
    return;
  }
  onGetUserData(*profile->UserId);
}

std::string BrowserController::WithoutQuery(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

void BrowserController::OnEnable() {
  Owner().SetAsLastSibling();
  closeClick_ = ListenToClicks(BtnClose, this, &BrowserController::Close);
}

void BrowserController::OnDisable() {
  closeClick_.Unsubscribe();
}

BrowserController& BuildBrowserPanel(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "BrowserPanel");
  auto& controller = root.Owner().AddComponent<BrowserController>();
  engine::ui::RectTransform& header =
      AddImage(root, "Header", kPanelSprite, {0, 860}, {1080, 200}).Transform();
  controller.TxtTitle = engine::Ref<engine::ui::Text>(&AddText(header, "TxtTitle", {0, 0}, {760, 120}, 56));
  controller.BtnClose =
      engine::Ref<engine::ui::Button>(&AddCaptionButton(header, "BtnClose", "X", {440, 0}, {140, 140}));
  AddText(root, "TxtMessage", {0, 0}, {900, 200}, 44).text = std::string(kOpenedInBrowser);
  return controller;
}

}  // namespace ludo
