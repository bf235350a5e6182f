// SPDX-License-Identifier: MIT
#include "lobby/News.h"

#include <utility>

#include "core/ApplicationManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "lobby/MarqueeNotificationController.h"
#include "net/RpcController.h"

namespace ludo {
namespace {

using engine::ui::RectTransform;

// Runs a ticker of headlines and installs the hooks through which other code builds tickers and
// shows the marquee. News fetches the headlines after a delay, starts with the first one and then
// adds a randomly drawn one whenever the newest item has fully entered the strip. Each NewsItem
// moves and destroys itself, while News keeps references to the items so that it can remove them
// when disabled. Strip width and speed are computed once per reply and passed to each new item, so
// all items of a chain move at the same pace.
constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kItemName = "NewsItem";

// A new item under the ticker where the template stands, looking like it.
NewsItem& MakeItem(RectTransform& ticker, const NewsItem& model) {
  RectTransform& rect = engine::ui::CreateUiObject(std::string(kItemName), ticker);
  // Anchors and pivot are copied along with the position because the scrolling arithmetic relies
  // on them: x = 0 has to mean the item's left end at the strip's right edge.
  if (const RectTransform* from = model.rt.Get()) {
    rect.anchorMin = from->anchorMin;
    rect.anchorMax = from->anchorMax;
    rect.pivot = from->pivot;
    rect.anchoredPosition = from->anchoredPosition;
    rect.sizeDelta = from->sizeDelta;
  }
  auto& item = rect.Owner().AddComponent<NewsItem>();
  item.rt = engine::Ref<RectTransform>(&rect);
  engine::ui::Text& text = AddText(rect, ui::kTheme.tickerText);
  text.horizontalOverflow = engine::ui::Text::HorizontalWrapMode::Overflow;
  item.TxtNews = engine::Ref<engine::ui::Text>(&text);
  return item;
}

}  // namespace

float NewsItem::GetXPosition() const {
  const RectTransform* rect = rt.Get();
  return rect != nullptr ? rect->anchoredPosition.x : 0;
}

float NewsItem::GetWidth() const {
  const RectTransform* rect = rt.Get();
  return rect != nullptr ? rect->Rect().width : 0;
}

// Here width is the strip's width, not the item's; the item's own width is read through GetWidth.
void NewsItem::Initialize(float tickerWidth, float speed, std::string_view msg) {
  width = tickerWidth;
  pixelsPerSecond = speed;
  if (!rt.Get()) {
    rt = engine::Ref<RectTransform>(Owner().GetComponent<RectTransform>());
  }
  // The text is set before it is measured, so the rectangle's width includes the separator and the
  // next item can follow directly behind it.
  SetText(TxtNews, std::string(msg) + std::string(kSeparator));
  if (RectTransform* rect = rt.Get(); rect != nullptr && TxtNews.Get() != nullptr) {
    rect->sizeDelta.x = TxtNews.Get()->PreferredSize(engine::ui::Axis::Horizontal);
  }
}

void NewsItem::Update() {
  RectTransform* rect = rt.Get();
  if (rect == nullptr) {
    return;
  }
  // Scaled by the frame's duration, so the speed does not depend on the frame rate: at 50 units
  // per second, a frame of 0.02 s moves the item by 1.
  rect->anchoredPosition.x -=
      pixelsPerSecond * static_cast<float>(engine::App::Current().Clock().DeltaTime());
  // At x = -width the left end is at the strip's left edge, and one item width further the right
  // end is too. In a strip of 600, an item 200 wide is destroyed at x = -800 or beyond.
  if (rect->anchoredPosition.x <= -width - GetWidth()) {
    Owner().Destroy();
  }
}

void News::OnEnable() {
  Invoke(kGetHeadlines, kAskDelay, [this] { GetHeadlines(); });
}

void News::OnDisable() {
  // Delayed calls outlive a deactivation: left running, a reopened screen would scroll two chains.
  CancelInvoke(kGetHeadlines);
  CancelInvoke(kInitialize);
  for (const engine::Ref<NewsItem>& item : made_) {
    // Items that scrolled out have destroyed themselves, so their references are empty and are
    // skipped.
    if (NewsItem* alive = item.Get()) {
      alive->Owner().Destroy();
    }
  }
  made_.clear();
  fillerItems.clear();
  // Without a current item Update returns at once, so no item is added until Initialize runs
  // again.
  currentNewsItem = {};
}

void News::GetHeadlines() {
  // The two enumerations are matched by name, so their numeric values need not agree.
  const std::optional<std::string_view> place = engine::json::EnumName(Type);
  const std::optional<H_TYPE> type = place ? engine::json::EnumFromName<H_TYPE>(*place) : std::nullopt;
  if (!type) {
    return;
  }
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetHeadlines(*type, engine::BindWeak(this, &News::OnResponseGetHeadlines));
  }
}

void News::OnResponseGetHeadlines(const std::vector<HeadlinesDataModel>& headlines) {
  if (!IsActiveAndEnabled()) {
    engine::LogInfo("News: headlines for a ticker no longer shown are dropped");
    return;
  }
  fillerItems.clear();
  for (const HeadlinesDataModel& headline : headlines) {
    fillerItems.push_back(headline.Headlines.value_or(""));
  }
  const RectTransform* rect = Owner().GetComponent<RectTransform>();
  width = rect != nullptr ? rect->Rect().width : 0;
  // Time to cross the strip gives the speed: 600 units in 12 s is 50 per second. A duration of
  // zero or less gives speed 0 instead of a division by zero.
  pixelsPerSecond = itemDuration > 0 ? width / itemDuration : 0;
  Invoke(kInitialize, kStartDelay, [this] { Initialize(); });
}

// Starts the chain with the first headline of the reply; the following ones are chosen in Update.
void News::Initialize() {
  if (fillerItems.empty()) {
    return;
  }
  AddNewsItem(fillerItems.front());
}

void News::AddNewsItem(std::string_view msg) {
  const NewsItem* model = newsItem.Get();
  RectTransform* ticker = Owner().GetComponent<RectTransform>();
  if (model == nullptr || ticker == nullptr) {
    return;
  }
  NewsItem& item = MakeItem(*ticker, *model);
  item.Initialize(width, pixelsPerSecond, msg);
  currentNewsItem = engine::Ref<NewsItem>(&item);
  // Drops the references to items already destroyed, so made_ does not grow for as long as the
  // ticker runs.
  std::erase_if(made_, [](const engine::Ref<NewsItem>& made) { return made.Get() == nullptr; });
  made_.push_back(currentNewsItem);
}

void News::Update() {
  const NewsItem* current = currentNewsItem.Get();
  // The next item is due once x is below minus the item's width: for one 200 wide, nothing happens
  // at x = -200 and the next is added at -201. The check for empty headlines also keeps the draw
  // below from running with a count of 0.
  if (current == nullptr || fillerItems.empty() || current->GetXPosition() >= -current->GetWidth()) {
    return;
  }
  const int count = static_cast<int>(fillerItems.size());
  const int drawn = randomRange(0, count);
  // randomRange is replaceable, so a draw outside the list falls back to the first headline: with
  // three headlines, 0 to 2 are used as drawn, while -1 or 3 becomes 0. The same headline may come
  // twice in a row.
  AddNewsItem(fillerItems[static_cast<std::size_t>(drawn >= 0 && drawn < count ? drawn : 0)]);
}

News& BuildNews(ui::Layout& into, DIALOG type) {
  engine::ui::Image& strip = *into.AddImage("Ticker", {}, ui::kTheme.tickerSize).Get();
  strip.color = ui::kTheme.tickerStrip;
  RectTransform& rect = strip.Transform();
  rect.Owner().AddComponent<engine::ui::RectMask2D>();
  // The template stays inactive; it only tells where an item starts: just past the strip's right edge.
  RectTransform& model = engine::ui::CreateUiObject(std::string(kItemName) + "Template", rect);
  model.anchorMin = model.anchorMax = {1, 0.5f};
  model.pivot = {0, 0.5f};
  model.anchoredPosition = {0, 0};
  model.sizeDelta = {0, ui::kTheme.tickerSize.y};
  auto& modelItem = model.Owner().AddComponent<NewsItem>();
  modelItem.rt = engine::Ref<RectTransform>(&model);
  model.Owner().SetActive(false);
  auto& news = rect.Owner().AddComponent<News>();
  // GetHeadlines runs seconds after the component is enabled, so Type, the template and the
  // duration are in place before they are read.
  news.Type = type;
  news.newsItem = engine::Ref<NewsItem>(&modelItem);
  news.itemDuration = ui::kTheme.tickerCrossing;
  return news;
}

void RegisterHeadlines() {
  NewsLink::BuildNews = [](ui::Layout& into, DIALOG type) { BuildNews(into, type); };
  // Built on the first message, on the shared dialogs' canvas, which every screen keeps.
  ApplicationManager::onShowMarquee = [marquee = engine::Ref<MarqueeNotificationController>()](
                                          std::string_view message) mutable {
    // The lambda is mutable and keeps this reference between calls. It is empty before the first
    // message and again if the marquee has been destroyed, and in both cases a new one is built.
    if (marquee.Get() == nullptr) {
      ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
      RectTransform* canvas = dialogs != nullptr ? dialogs->Owner().GetComponent<RectTransform>() : nullptr;
      if (canvas == nullptr) {
        engine::LogWarning("Marquee: no dialog canvas to show it on");
        return;
      }
      marquee = engine::Ref<MarqueeNotificationController>(&BuildMarqueeNotification(*canvas));
    }
    marquee.Get()->ShowMarquee(message);
  };
}

}  // namespace ludo
