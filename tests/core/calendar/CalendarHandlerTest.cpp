// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/calendar/CalendarHandler.h"
#include "core/dialogs/ToastController.h"
#include "engine/ui/Canvas.h"
#include "tests/core/ApplicationManagerFixture.h"

namespace ludo {
namespace {

using namespace std::chrono;

// Drives the calendar picker through whole choices and checks which days end up marked, which
// range is held and what the callbacks receive. The fixture builds a toast canvas and the calendar
// on a running application, with the current day read from a field of the fixture. A test sets
// that day if it needs another, opens the picker with Show(), chooses days and then reads the
// cells back. Pick() calls the calendar's handler directly, while taps through the harness go by
// object path and so also test whether a cell can be tapped. The picker keeps a half-made choice
// between showings, so loops reset it first.
constexpr std::string_view kRangeTooLong = "The range should be within 7 days";

// The year{y} wrapper makes the slashes the chrono date operators; with plain numbers they would
// be integer divisions.
Date D(int y, unsigned m, unsigned d) {
  return year{y} / m / d;
}

class CalendarHandlerTest : public testing::ApplicationManagerFixture {
 protected:
  // The splash start comes first because ApplicationManager::Instance is dereferenced below. The
  // toast has to be in place before a test picks too long a range, since that refusal is reported
  // through it.
  void SetUp() override {
    StartOnSplash();
    engine::ui::RectTransform& toasts = engine::ui::CreateUiObject("ToastCanvas");
    toasts.Owner().AddComponent<engine::ui::Canvas>();
    ApplicationManager::Instance.Get()->Toast = engine::Ref<ToastController>(&BuildToast(toasts.Owner()));
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    calendar_ = &BuildCalendar(canvas);
    // The lambda reads today_ at each call, so a test can move the current day after SetUp without
    // installing it again.
    calendar_->today = [this] { return today_; };
    harness_.Frames(1);
  }

  // Both callbacks only record, so a test can count them and compare the dates. The records are
  // not cleared here: they add up over several showings in one test.
  void Show() {
    calendar_->ShowCalendar(
        [this](Date from, Date to) {
          confirmed_.push_back({from, to});
        },
        [this] { ++cancelled_; });
    harness_.Seconds(1);
  }

  // A cell with _day 0 is a blank before the first of the month. It is skipped before its date is
  // asked for, so it cannot match. The result is null for a date outside the months on show.
  Day* Find(Date date) {
    for (const engine::Ref<Month>& month : calendar_->monthItemList) {
      for (const engine::Ref<Day>& day : month.Get()->dayItemList) {
        if (day.Get()->_day != 0 && day.Get()->GetDate() == date) {
          return day.Get();
        }
      }
    }
    return nullptr;
  }
  // Climbs from the cell to the root and puts each parent's name in front, giving the path the
  // harness taps by. The slash is left out while the path is still empty, so the path does not end
  // in one. The date has to be in a month on show, since Find's result is used directly.
  std::string PathOf(Date date) {
    std::string path;
    for (const engine::Object* object = &Find(date)->Owner(); object != nullptr; object = object->Parent()) {
      path = object->Name() + (path.empty() ? "" : "/") + path;
    }
    return path;
  }

  // Taps as a cell's listener does, wherever the list stands.
  void Pick(Date date) {
    Day* day = Find(date);
    // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
    // goes on with its next line.
    ASSERT_NE(day, nullptr);
    calendar_->OnClickDay(*day, date);
  }

  // Collects in list order, month by month and cell by cell. Comparing with an ascending list of
  // dates therefore checks the order of the cells as well as which of them are marked.
  std::vector<Date> Marked() {
    std::vector<Date> marked;
    for (const engine::Ref<Month>& month : calendar_->monthItemList) {
      for (const engine::Ref<Day>& day : month.Get()->dayItemList) {
        if (day.Get()->IsSelected()) {
          marked.push_back(day.Get()->GetDate());
        }
      }
    }
    return marked;
  }

  // Whether the last toast shown is the range's; ClearToast shows an empty one.
  bool RangeToastShown() const {
    const ApplicationManager* manager = ApplicationManager::Instance.Get();
    // An empty list and a last entry whose object is gone both count as no toast, so the text
    // below is read from a live object.
    if (manager->ToastObjectList.empty() || manager->ToastObjectList.back().Get() == nullptr) {
      return false;
    }
    return manager->ToastObjectList.back().Get()->GetComponentInChildren<engine::ui::Text>()->text ==
           kRangeTooLong;
  }
  // Without this between cases, a range toast from an earlier pass could still be the last one and
  // be taken for a new one.
  static void ClearToast() { ApplicationManager::Instance.Get()->ShowToast(""); }

  // Late enough that the January days picked in the tests, up to the 18th, are not in the future.
  Date today_ = D(2027, 1, 20);
  CalendarHandler* calendar_ = nullptr;
  std::vector<std::pair<Date, Date>> confirmed_;
  int cancelled_ = 0;
};

TEST_F(CalendarHandlerTest, SixMonthsOldestFirstEachFromSundayWithItsMonthAndYear) {
  today_ = D(2027, 1, 15);
  Show();
  std::vector<std::string> titles;
  for (const engine::Ref<Month>& month : calendar_->monthItemList) {
    titles.push_back(month.Get()->TxtMonthYear.Get()->text);
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"08/2026", "09/2026", "10/2026", "11/2026", "12/2026", "01/2027"}));
  // The expected values are the month, its length and the weekday of its first day counted from
  // Sunday as 1. August 2026 starts on a Saturday, so 7; February 2027 on a Monday, so 2; February
  // 2028 has 29 days as a leap year. The month field is not compared below.
  struct Case {
    int year;
    int month;
    MonthProperties expected;
  };
  const Case cases[] = {
      {2026, 8, {8, 31, 7}}, {2026, 11, {11, 30, 1}}, {2028, 2, {2, 29, 3}}, {2027, 2, {2, 28, 2}}};
  for (const Case& c : cases) {
    const MonthProperties got = CalendarHandler::GetMonthInfo(c.year, c.month);
    EXPECT_EQ(got.days, c.expected.days) << c.year << "/" << c.month;
    EXPECT_EQ(got.monthWeekDayIndex, c.expected.monthWeekDayIndex) << c.year << "/" << c.month;
  }
  // August 2026 starts on a Saturday: six blank cells; November on a Sunday: none.
  const auto blanks = [this](std::size_t index) {
    std::size_t count = 0;
    for (const engine::Ref<Day>& day : calendar_->monthItemList[index].Get()->dayItemList) {
      count += day.Get()->_day == 0 ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(blanks(0), 6u);
  EXPECT_EQ(blanks(3), 0u);
  // Six blanks and 31 days make 37: no cells are added after the last day to fill the week.
  EXPECT_EQ(calendar_->monthItemList[0].Get()->dayItemList.size(), 37u);
}

TEST_F(CalendarHandlerTest, DaysAfterTodayAreGreyAndCannotBeTapped) {
  today_ = D(2027, 1, 15);
  Show();
  EXPECT_EQ(Find(D(2027, 1, 14))->TxtDay.Get()->color, Day::kTappable);
  EXPECT_EQ(Find(D(2027, 1, 15))->TxtDay.Get()->color, Day::kToday);
  EXPECT_EQ(Find(D(2027, 1, 16))->TxtDay.Get()->color, Day::kFuture);
  // Goes through the harness because Pick() would call the handler itself and get past the block
  // on future days. A value from TryTap stands for a tap that was not possible.
  EXPECT_TRUE(harness_.TryTap(PathOf(D(2027, 1, 16))).has_value());
  EXPECT_TRUE(harness_.TryTap(PathOf(D(2027, 1, 31))).has_value());
  harness_.Tap(PathOf(D(2027, 1, 15)));
  EXPECT_EQ(Marked(), std::vector<Date>{D(2027, 1, 15)});
  // One tap leaves the choice half made: the flag says that the next tap is taken as the last day.
  EXPECT_TRUE(calendar_->IsSelectedFromDate);
}

TEST_F(CalendarHandlerTest, TapsMakeARangeOfOneToSevenDays) {
  struct Case {
    std::string_view name;
    std::vector<unsigned> taps;  // days of January 2027
    unsigned from;
    unsigned to;
    std::vector<unsigned> marked;
    bool toast;
  };
  // Both ends count, so the 10th to the 16th is seven days and the 17th would be the eighth. A
  // refused tap leaves the first day standing, which is why 10, 17, 12 still ends as 10 to 12. A
  // tap before the first day starts over from there, and so does a tap after a complete range.
  const Case cases[] = {
      {"the 10th then the 16th", {10, 16}, 10, 16, {10, 11, 12, 13, 14, 15, 16}, false},
      {"the 10th then the 17th", {10, 17}, 10, 10, {10}, true},
      {"too long, then within", {10, 17, 12}, 10, 12, {10, 11, 12}, true},
      {"the 10th then the 5th", {10, 5}, 5, 5, {5}, false},
      {"the same day twice", {10, 10}, 10, 10, {10}, false},
      {"a new range after a complete one", {10, 12, 3}, 3, 3, {3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // The second case ends with the 10th still waiting for a last day. Carried into the third, its
    // tap on the 10th would close a range, the 17th would open one and the 12th would start over,
    // leaving a different result.
    calendar_->IsSelectedFromDate = false;
    Show();
    ClearToast();
    for (const unsigned day : c.taps) {
      Pick(D(2027, 1, day));
      harness_.Frames(1);
    }
    std::vector<Date> marked;
    for (const unsigned day : c.marked) {
      marked.push_back(D(2027, 1, day));
    }
    EXPECT_EQ(Marked(), marked);
    EXPECT_EQ(calendar_->FromDate, D(2027, 1, c.from));
    EXPECT_EQ(calendar_->ToDate, D(2027, 1, c.to));
    EXPECT_EQ(RangeToastShown(), c.toast);
  }
}

TEST_F(CalendarHandlerTest, ARangeOverNewYearMarksBothMonthsAndConfirmGivesItsEnds) {
  Show();
  Pick(D(2026, 12, 29));
  Pick(D(2027, 1, 2));
  EXPECT_EQ(Marked(), (std::vector<Date>{D(2026, 12, 29), D(2026, 12, 30), D(2026, 12, 31), D(2027, 1, 1),
                                         D(2027, 1, 2)}));
  // The two ends have their SelectedItem object switched on, while a day between them shows its
  // selection by text colour alone.
  EXPECT_TRUE(Find(D(2026, 12, 29))->SelectedItem.Get()->Owner().ActiveSelf());
  EXPECT_TRUE(Find(D(2027, 1, 2))->SelectedItem.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(Find(D(2026, 12, 31))->SelectedItem.Get()->Owner().ActiveSelf());
  EXPECT_EQ(Find(D(2026, 12, 31))->TxtDay.Get()->color, Day::kSelected);
  harness_.Tap("Canvas/CalendarHandler/MainPanel/Buttons/BtnConfim");
  ASSERT_EQ(confirmed_.size(), 1u);
  EXPECT_EQ(confirmed_[0], std::make_pair(D(2026, 12, 29), D(2027, 1, 2)));
}

TEST_F(CalendarHandlerTest, TheButtonsRunTheActionsAndNoneHidesThePicker) {
  Show();
  // No day has been picked, so confirming hands over today as both ends. The cancel tap that
  // follows works only because confirming leaves the picker open.
  harness_.Tap("Canvas/CalendarHandler/MainPanel/Buttons/BtnConfim");
  harness_.Tap("Canvas/CalendarHandler/MainPanel/Buttons/BtnCancel");
  // The background's button lies under the panel at the screen's centre: a tap beside the panel.
  calendar_->BtnCloseOnBackground.Get()->onClick.Raise();
  ASSERT_EQ(confirmed_.size(), 1u);
  EXPECT_EQ(confirmed_[0], std::make_pair(today_, today_));
  // The cancel button and the background share the cancel callback, one run each.
  EXPECT_EQ(cancelled_, 2);
  // Closing is left to the caller: the picker stays active until HideCalender is called.
  EXPECT_TRUE(calendar_->Owner().ActiveSelf());
  calendar_->HideCalender();
  EXPECT_FALSE(calendar_->Owner().ActiveSelf());
}

TEST_F(CalendarHandlerTest, AFirstDayChosenBeforeTheLastShowingMakesTheNextTapALastDay) {
  struct Case {
    unsigned firstBefore;  // a day of January 2027, chosen before the picker was shown again
    bool toast;            // when today is tapped after it
    bool awaitingLast;
  };
  // The range's end is kept too: today within six days of the old first day ends a one-day range at
  // once, later than that it is refused.
  const Case cases[] = {{18, false, false}, {10, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstBefore);
    calendar_->IsSelectedFromDate = false;
    Show();
    Pick(D(2027, 1, c.firstBefore));
    calendar_->HideCalender();
    Show();
    EXPECT_TRUE(calendar_->IsSelectedFromDate);
    // The new showing starts with no marked day although the flag is still set, so the cells alone
    // do not tell that a first day is pending.
    EXPECT_TRUE(Marked().empty());
    ClearToast();
    Pick(today_);
    harness_.Frames(1);
    // Today is the 20th. From the 18th that is two days on, so the tap closes the range without a
    // toast; from the 10th it is ten days on, so the tap is refused and the picker keeps waiting
    // for a last day.
    EXPECT_EQ(RangeToastShown(), c.toast);
    EXPECT_EQ(calendar_->IsSelectedFromDate, c.awaitingLast);
    EXPECT_EQ(calendar_->ToDate, today_);
  }
}

}  // namespace
}  // namespace ludo
