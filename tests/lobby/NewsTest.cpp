// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/ui/Canvas.h"
#include "lobby/News.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

using Strings = std::vector<std::string>;

constexpr std::string_view kTicker = "Canvas/Ticker";
constexpr std::string_view kThree = R"([{"Headlines":"A"},{"Headlines":"B"},{"Headlines":"C"}])";

class NewsTest : public testing::RpcControllerTest {
 protected:
  // Both hooks are static and outlive the fixture, so they are cleared here to keep the next test
  // from calling what this one installed.
  ~NewsTest() override {
    NewsLink::BuildNews = nullptr;
    ApplicationManager::onShowMarquee = nullptr;
  }

  // Puts a ticker of the given type on a fresh canvas and runs one frame. The tests count their
  // seconds from there.
  News& Build(DIALOG type) {
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    EXPECT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"1001"})"));
    ui::Column column = ui::Column::On(canvas);
    News& news = BuildNews(column, type);
    // One unit a second across the strip, and the headlines drawn in a fixed order.
    news.itemDuration = ui::kTheme.tickerSize.x;
    // The draw is recorded before its result is worked out, so with three headlines the first draw
    // gives 1, the second 2 and the third 0.
    news.randomRange = [this](int, int count) {
      draws_.push_back(count);
      return static_cast<int>(draws_.size()) % count;
    };
    harness_.Frames(1);
    return news;
  }

  // The shown items' texts, oldest first.
  Strings Items() {
    Strings texts;
    engine::Object* ticker = harness_.Find(kTicker);
    // A missing ticker ends the loop at once and gives an empty list, the same as a ticker with no
    // items.
    for (std::size_t i = 0; ticker != nullptr && i < ticker->ChildCount(); ++i) {
      engine::Object& item = ticker->Child(i);
      // Inactive children and those without a text are passed over, so pooled or decorative
      // objects do not count as items.
      if (item.ActiveSelf() && item.GetComponent<engine::ui::Text>() != nullptr) {
        texts.push_back(item.GetComponent<engine::ui::Text>()->text);
      }
    }
    return texts;
  }

  // The HType of each headline request, oldest first. Other calls the fixture sent are filtered
  // out, so they cannot upset the counts.
  Strings Asked() {
    Strings types;
    for (const testing::SentCall& call : SentCalls()) {
      if (call.method == "getheadlines") {
        types.push_back(engine::json::Parse(call.data).value_or(nullptr).value("HType", ""));
      }
    }
    return types;
  }

  // The count handed to each draw, in order.
  std::vector<int> draws_;
};

TEST_F(NewsTest, AsksAfterFourSecondsStartsOneSecondAfterTheReplyAndFollowsEachItemByItsWidth) {
  News& news = Build(DIALOG::LOBBY);
  // The steps bracket the limit: nothing at 3.9 s, the request by 4.1 s. The same is done with 0.9
  // s and 1.1 s after the reply.
  harness_.Seconds(3.9);
  EXPECT_TRUE(Asked().empty());
  harness_.Seconds(0.2);
  EXPECT_EQ(Asked(), (Strings{"LOBBY"}));
  Reply("getheadlines", true, kThree);
  harness_.Seconds(0.9);
  EXPECT_TRUE(Items().empty());
  harness_.Seconds(0.2);
  ASSERT_EQ(Items(), (Strings{"A | "}));
  EXPECT_FLOAT_EQ(news.width, ui::kTheme.tickerSize.x);
  EXPECT_FLOAT_EQ(news.pixelsPerSecond, 1);

  // At one unit a second the first item needs its own width in seconds to make room for the next.
  const NewsItem& first = *news.currentNewsItem.Get();
  const float start = first.GetXPosition();
  harness_.Seconds(2);
  EXPECT_NEAR(first.GetXPosition(), start - 2, 0.05);
  // What is left of the item's way: one 30 wide at position -2 needs another 28 s at one unit a
  // second. The next two steps stop 0.2 s before that moment and 0.2 s after it.
  const double room = first.GetWidth() + first.GetXPosition();
  harness_.Seconds(room - 0.2);
  EXPECT_EQ(Items().size(), 1u);
  harness_.Seconds(0.4);
  EXPECT_EQ(Items(), (Strings{"A | ", "B | "}));
  // One draw for two items: A came first without one, and the drawn 1 is the index of B.
  EXPECT_EQ(draws_, (std::vector<int>{3}));
}

TEST_F(NewsTest, ThePlaceNamesTheHeadlinesAndAnyOtherAsksNothing) {
  const struct {
    DIALOG type;
    Strings asked;
  } cases[] = {
      {DIALOG::LOBBY, {"LOBBY"}},
      {DIALOG::SHOP, {"SHOP"}},
      {DIALOG::WITHDRAW, {"WITHDRAW"}},
      {static_cast<DIALOG>(7), {}},
  };
  News& news = Build(DIALOG::LOBBY);
  for (const auto& c : cases) {
    news.Type = c.type;
    const std::size_t before = Asked().size();
    // Called directly, so the four seconds of waiting do not apply.
    news.GetHeadlines();
    harness_.Frames(1);
    const Strings asked = Asked();
    // Requests add up over the cases, so just those after the old size are compared. For WITHDRAW
    // that size is 2, which leaves the third request alone.
    EXPECT_EQ(Strings(asked.begin() + static_cast<long>(before), asked.end()), c.asked);
  }
}

TEST_F(NewsTest, ADeactivatedTickerForgetsItsItemsAndCallsSoAReopenedOneRunsOneChain) {
  News& news = Build(DIALOG::SHOP);
  engine::Object& ticker = news.Owner();
  harness_.Seconds(4.1);
  Reply("getheadlines", true, kThree);
  harness_.Seconds(1.1);
  ASSERT_EQ(Items().size(), 1u);

  // Closed while scrolling, then again while its first call waits, and once while its reply is out.
  ticker.SetActive(false);
  harness_.Frames(1);
  EXPECT_TRUE(news.fillerItems.empty());
  ticker.SetActive(true);
  harness_.Seconds(2);
  ticker.SetActive(false);
  // The first call was due 4 s after reopening. Two seconds open and three closed make five, so a
  // call that survived the closing would show up as a second request.
  harness_.Seconds(3);
  EXPECT_EQ(Asked().size(), 1u);
  ticker.SetActive(true);
  harness_.Seconds(4.1);
  EXPECT_EQ(Asked().size(), 2u);
  ticker.SetActive(false);
  // The reply reaches a closed ticker, which must not take its headlines in.
  Reply("getheadlines", true, kThree);
  harness_.Seconds(2);
  EXPECT_TRUE(news.fillerItems.empty());

  ticker.SetActive(true);
  harness_.Seconds(4.1);
  Reply("getheadlines", true, R"([{"Headlines":"Only"}])");
  harness_.Seconds(1.1);
  EXPECT_EQ(Asked().size(), 3u);
  // A chain left over from an earlier opening would add a further item or one of the old
  // headlines.
  EXPECT_EQ(Items(), (Strings{"Only | "}));
}

TEST_F(NewsTest, AnEmptyOrRefusedReplyScrollsNothing) {
  Build(DIALOG::WITHDRAW);
  harness_.Seconds(4.1);
  Reply("getheadlines", true, "[]");
  harness_.Seconds(2);
  EXPECT_TRUE(Items().empty());
  Reply("getheadlines", false, "null", "No news");
  harness_.Seconds(2);
  EXPECT_TRUE(Items().empty());
}

TEST_F(NewsTest, TheMarqueeScrollsThreeTimesThenHidesAndASecondMessageStartsOver) {
  Build(DIALOG::LOBBY);
  RegisterHeadlines();
  constexpr std::string_view kMarquee = "SharedDialogs/Marquee";
  const std::string text = std::string(kMarquee) + "/TxtNotification";
  ApplicationManager::ShowMarquee("First");
  harness_.Frames(1);
  EXPECT_TRUE(harness_.IsActive(kMarquee));
  EXPECT_FALSE(harness_.IsActive(text));
  harness_.Seconds(0.15);
  EXPECT_TRUE(harness_.IsActive(text));
  // A loop takes 10.5 s, so the first message is in its second loop when the next one replaces it.
  harness_.Seconds(20);
  ApplicationManager::ShowMarquee("Second");
  harness_.Seconds(0.15);
  EXPECT_EQ(harness_.TextOf(text), "Second");
  // Three loops of 0.5 s and 10 s from the second start.
  harness_.Seconds(31);
  // Three loops end at 31.5 s. The second message is 31.15 s old here and 32.15 s old at the last
  // check; had the first message's time counted, the marquee would be hidden already.
  EXPECT_TRUE(harness_.IsActive(kMarquee));
  harness_.Seconds(1);
  EXPECT_FALSE(harness_.IsActive(kMarquee));
}

}  // namespace
}  // namespace ludo
