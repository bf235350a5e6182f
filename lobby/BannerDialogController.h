// SPDX-License-Identifier: MIT
// The banner carousel: pages of promotion pictures, each opening its link outside the program.
//
//   OnInit(dataList)  index = 1 and every page removed; an empty list hides the dialog. More than one
//                     banner: the carousel pages by itself (ui::Carousel). Each banner in order gets a
//                     page built like the template under the template's parent, named "Page {index}" at
//                     sibling position index, its header empty, its loading mark shown; its button opens
//                     the banner's Url through the URL opener; while the page shows, its picture Img is
//                     fetched (ApplicationManager::GetImageFromURL) until one has arrived, and the
//                     loading mark goes once the picture changed (a failed fetch leaves both as they were).
//   BtnClose          hides the dialog; SetActive(value) shows or hides it.
#pragma once

#include <string>
#include <vector>

#include "core/models/InfoModels.h"
#include "core/ui/Carousel.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace ludo {

// One page's widgets and its picture's fetch.
class BannerPage final : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> BtnBanner;
  engine::Ref<engine::ui::Image> ImgBanner;
  engine::Ref<engine::ui::Text> TxtHeader;
  engine::Ref<engine::ui::Image> ImgLoading;
  std::string Url;
  std::string Img;

  // The banner's addresses; a tap on the page then opens Url.
  void Init(std::string url, std::string img);

 private:
  void OnEnable() override;
  void OnDownloaded();

  engine::Subscription tap_;
  bool arrived_ = false;
  engine::ui::SpriteRef before_;
};

class BannerDialogController final : public ui::DialogController<BannerDialogController> {
 public:
  engine::Ref<ui::Carousel> carousel;
  engine::Ref<engine::ui::Button> BtnClose;
  // The page template, inactive.
  engine::Ref<BannerPage> page;
  int index = 1;

  void OnInit(const std::vector<BannerDataModel>& dataList);
  void SetActive(bool value);

 private:
  void OnEnable() override;
};

// "BannerDialog" under `parent`, inactive: "MainPanel" with "TxtTitle" ("Offers"), "Carousel" (the inactive
// template "Page", whose picture is its button, with "TxtHeader" and "ImgLoading" over it; the pages
// after it) and "BtnClose".
BannerDialogController& BuildBannerDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
