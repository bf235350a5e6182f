// SPDX-License-Identifier: MIT
#include "lobby/BannerDialogController.h"

#include <string>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Widgets.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Object.h"

namespace ludo {
namespace {

// A page over the whole carousel, inactive: the picture is its button; the header and the loading mark lie
// over it.
BannerPage& BuildBannerPage(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& rect = Stretch(engine::ui::CreateUiObject("Page", parent));
  // Inactive before the page's component comes, so that it fetches nothing before it has its address.
  rect.Owner().SetActive(false);
  auto& picture = rect.Owner().AddComponent<engine::ui::Image>();
  auto& button = rect.Owner().AddComponent<engine::ui::Button>();
  auto& page = rect.Owner().AddComponent<BannerPage>();
  page.BtnBanner = engine::Ref<engine::ui::Button>(&button);
  page.ImgBanner = engine::Ref<engine::ui::Image>(&picture);
  page.TxtHeader = engine::Ref<engine::ui::Text>(
      &AddText(Stretch(engine::ui::CreateUiObject("TxtHeader", rect)), ui::kTheme.onBackdrop));
  page.ImgLoading = engine::Ref<engine::ui::Image>(
      &AddImage(rect, "ImgLoading", "UI/Info/loading", {0, 0}, ui::kTheme.loadingMark));
  return page;
}

}  // namespace

void BannerPage::Init(std::string url, std::string img) {
  Url = std::move(url);
  Img = std::move(img);
  if (engine::ui::Button* button = BtnBanner.Get()) {
    tap_ = button->onClick.Subscribe([this] { engine::device::UrlOpener::Current().Open(Url); });
  }
}

void BannerPage::OnEnable() {
  if (arrived_) {
    return;
  }
  // A page hidden while its picture is on the way stops the fetch; the next showing fetches again.
  before_ = ImgBanner.Get() != nullptr ? ImgBanner.Get()->sprite : nullptr;
  StartRoutine(
      ApplicationManager::GetImageFromURL(Img, ImgBanner, engine::BindWeak(this, &BannerPage::OnDownloaded)));
}

void BannerPage::OnDownloaded() {
  arrived_ = true;
  const engine::ui::Image* picture = ImgBanner.Get();
  if (picture != nullptr && picture->sprite != before_) {
    SetActive(ImgLoading, false);
  }
}

void BannerDialogController::OnInit(const std::vector<BannerDataModel>& dataList) {
  index = 1;
  ui::Carousel* pages = carousel.Get();
  BannerPage* pageTemplate = page.Get();
  if (pages == nullptr || pageTemplate == nullptr) {
    return;
  }
  pages->RemovePages();
  if (dataList.empty()) {
    SetActive(false);
    return;
  }
  pages->SetPaging(dataList.size() > 1);
  engine::ui::RectTransform& parent =
      *pageTemplate->Owner().Parent()->GetComponent<engine::ui::RectTransform>();
  for (const BannerDataModel& banner : dataList) {
    BannerPage& made = BuildBannerPage(parent);
    made.Owner().SetName("Page " + std::to_string(index));
    made.Owner().SetSiblingIndex(static_cast<std::size_t>(index));
    SetText(made.TxtHeader, "");
    ludo::SetActive(made.ImgLoading, true);
    made.Init(engine::json::AsString(banner.Url), engine::json::AsString(banner.Img));
    pages->AddPage(made.Owner());
    ++index;
  }
}

void BannerDialogController::SetActive(bool value) {
  Owner().SetActive(value);
}

void BannerDialogController::OnEnable() {
  Listen(BtnClose, [this] { SetActive(false); });
}

BannerDialogController& BuildBannerDialog(engine::ui::RectTransform& parent) {
  // The title keeps the pages clear of the close button in the panel's corner.
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "BannerDialog", .title = true, .titleText = "Offers", .closeButton = true});
  auto& dialog = frame.Add<BannerDialogController>();
  dialog.BtnClose = frame.close;
  engine::ui::RectTransform& box = frame.body.AddBox("Carousel", ui::kTheme.bannerPage);
  dialog.carousel = engine::Ref<ui::Carousel>(&box.Owner().AddComponent<ui::Carousel>());
  BannerPage& pageTemplate = BuildBannerPage(box);
  dialog.page = engine::Ref<BannerPage>(&pageTemplate);
  return dialog;
}

}  // namespace ludo
