// SPDX-License-Identifier: MIT
// The headline ticker: a strip on a screen that scrolls the headlines of its place from right to left, one
// item after another, each next headline drawn at random.
//
//   Ticker            RectTransform, Image (the strip), RectMask2D, News
//     NewsItemTemplate  inactive: the item template (anchored to the strip's right edge, pivot on its left)
//     NewsItem ...      the items made from it, each a Text and a NewsItem
//
// Lifecycle:
//   OnEnable   calls GetHeadlines by name (kGetHeadlines) 4 s later (game time).
//   reply      fillerItems = the headlines in order, width = the strip's width, pixelsPerSecond = width /
//              itemDuration, Initialize by name (kInitialize) 1 s later.
//   Update     adds the next item once the newest has moved its own width past the strip's right edge.
//   OnDisable  cancels both named calls, destroys the items and forgets the headlines, so an activation
//              starts over with one chain; a reply that comes while disabled is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/NewsLink.h"
#include "core/models/InfoModels.h"
#include "core/ui/Layout.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class NewsItem final : public engine::Component {
 public:
  float width = 0;
  float pixelsPerSecond = 0;
  engine::Ref<engine::ui::RectTransform> rt;
  engine::Ref<engine::ui::Text> TxtNews;

  // Its anchored x, and its own width (0 while it has no rectangle).
  float GetXPosition() const;
  float GetWidth() const;

  // Shows msg and " | ", as wide as that text.
  void Initialize(float width, float pixelsPerSecond, std::string_view msg);

 private:
  // Moves left; gone once its right end passed the strip's left edge.
  void Update() override;
};

class News final : public engine::Component {
 public:
  static constexpr std::string_view kGetHeadlines = "GetHeadlines";
  static constexpr std::string_view kInitialize = "Initialize";
  static constexpr double kAskDelay = 4;
  static constexpr double kStartDelay = 1;

  DIALOG Type = DIALOG::LOBBY;
  engine::Ref<NewsItem> newsItem;  // the template
  float itemDuration = 1500;
  std::vector<std::string> fillerItems;
  float width = 0;
  float pixelsPerSecond = 0;
  engine::Ref<NewsItem> currentNewsItem;
  // Draws the index of the next headline: (0, count) -> 0 .. count - 1.
  engine::Random::Source randomRange = &engine::Random::Range;

  // "getheadlines" for the H_TYPE named as Type; nothing for a Type without one.
  void GetHeadlines();
  void OnResponseGetHeadlines(const std::vector<HeadlinesDataModel>& headlines);
  // The first headline's item; nothing without headlines.
  void Initialize();
  void AddNewsItem(std::string_view msg);

 private:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  std::vector<engine::Ref<NewsItem>> made_;
};

// The ticker "Ticker" of that place as the next child of `into`, the theme's ticker size, items crossing it
// in the theme's tickerCrossing seconds.
News& BuildNews(ui::Layout& into, DIALOG type);

// Fills NewsLink::BuildNews (the account's screens' tickers) and ApplicationManager::onShowMarquee (the
// marquee, built on first use on a canvas of its own kept across screens).
void RegisterHeadlines();

}  // namespace ludo
