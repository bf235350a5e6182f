// SPDX-License-Identifier: MIT
// A picker of a short date range: the current month and the NoOfMonths before it, oldest first, as month
// grids (weeks from Sunday) in a scroll view. The player taps a first day and a last day at most
// SelectionRangeDay days after it; the range is marked and Confirm hands both dates to the caller.
//
//   ShowCalendar(onConfirm, onCancel)  active at once; grids built anew; FromDate = ToDate = today, so
//                                      Confirm without a tap gives today twice; the list scrolls to its
//                                      end (the current month) over 0.5 s. IsSelectedFromDate is kept from
//                                      the last showing: a first day chosen then makes the next tap a last
//                                      day.
//   A day's tap                        BUTTON_CLICK, then IsValidSelection(day, date, !IsSelectedFromDate).
//   BtnCancel, BtnCloseOnBackground    BUTTON_CLICK and OnCancel; BtnConfim BUTTON_CLICK and
//                                      OnConfirm(FromDate, ToDate). None hides the picker: the caller
//                                      calls HideCalender.
//
// Day numbers: white for a day that can be tapped, yellow for today, grey (untappable) after today,
// green when selected; the grids stand on the screen's dark ground so that all four read. `today` gives
// the local date (WallClock); a test may set its own.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/DialogController.h"
#include "core/ui/Layout.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

using Date = std::chrono::year_month_day;

struct MonthProperties {
  int month = 1;              // 1..12
  int days = 0;               // in the month
  int monthWeekDayIndex = 0;  // the weekday of the 1st: Sunday 1 .. Saturday 7
};

struct Calendar {
  std::vector<MonthProperties> monthList;
  int year = 0;
};

struct YearMonth {
  int Year = 0;
  int Month = 0;
};

// A day cell of a month grid.
class Day final : public engine::Component {
 public:
  static constexpr engine::Color kTappable{1, 1, 1, 1};
  static constexpr engine::Color kToday{1, 235.0f / 255, 4.0f / 255, 1};
  static constexpr engine::Color kFuture{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kSelected{0, 1, 0, 1};

  engine::Ref<engine::ui::Text> TxtDay;
  engine::Ref<engine::ui::Image> SelectedItem;
  engine::Ref<engine::ui::Button> BtnDay;
  int _day = 0;    // 0 for a blank cell
  int _Month = 0;  // 0 for a blank cell
  int year = 0;
  bool IsToday = false;
  engine::Subscription tap;

  bool IsSelected() const { return _IsSelected; }
  // Blank without IsEnableObjects; else the number, tappable (white or today's yellow) with IsActiveDay,
  // grey and untappable without.
  void SetData(int DayValue, int MonthValue, bool IsToday, bool IsEnableObjects, bool IsActiveDay);
  // True: the number green; false: the mark hidden, the number white or today's yellow.
  void SetIsSelected(bool selected);
  void SetAsSelected(bool IsSeleted, engine::Color color);
  void SetColorOnSelectedDay(engine::Color color);
  // Its full date; only for a day that is not blank.
  Date GetDate() const;

 private:
  engine::Color NormalColor() const { return IsToday ? kToday : kTappable; }

  bool _IsSelected = false;
};

// A month grid: "TxtMonthYear" ("MM/yyyy"), the weekdays' initials and "DayItemParent", the day cells.
class Month final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtMonthYear;
  engine::Ref<engine::ui::RectTransform> DayItemParent;
  int _Month = 0;
  std::vector<engine::Ref<Day>> dayItemList;
  // Lays DayItemParent's cells out, seven to a row.
  std::optional<ui::Grid> dayGrid;

  // Blank cells up to the 1st's weekday, then a cell per day; today and earlier days tappable.
  void SetMonthData(const MonthProperties& monthData, int year, Date today);
  void ClearList();
};

class CalendarHandler final : public ui::DialogController<CalendarHandler> {
 public:
  inline static engine::Ref<CalendarHandler> Instance;

  engine::Ref<engine::ui::RectTransform> MonthItemParent;
  engine::Ref<engine::ui::RectTransform> scrollRect;
  int SelectionRangeDay = 6;
  int NoOfMonths = 5;
  engine::Ref<engine::ui::Button> BtnCloseOnBackground;
  engine::Ref<engine::ui::Button> BtnCancel;
  engine::Ref<engine::ui::Button> BtnConfim;
  std::function<void(Date, Date)> OnConfirm;
  std::function<void()> OnCancel;
  std::vector<engine::Ref<Month>> monthItemList;
  bool IsSelectedFromDate = false;
  Date FromDate;
  Date ToDate;
  Date ToDateRange;
  std::vector<Calendar> CalendarDataList;
  // The local date; tests set their own.
  std::function<Date()> today = LocalToday;

  void ShowCalendar(std::function<void(Date, Date)> _OnConfirm, std::function<void()> _OnCancel);
  void HideCalender();
  void OnClickDay(Day& day, Date date);
  bool IsValidSelection(Day& day, Date date, bool IsFromDate);
  std::vector<Calendar> GetCalendarData(int months) const;
  void SetCalendarData(const std::vector<Calendar>& list);
  void ClearList();
  static MonthProperties GetMonthInfo(int year, int month);

  static Date LocalToday();

 private:
  void Awake() override;
  void OnEnable() override;
  void MarkRange();
};

// "CalendarHandler" under `parent`, inactive: "BtnOff" (BtnCloseOnBackground), "MainPanel" with "TxtTitle",
// "Months" (a scroll view; its "Content" holds "Month<i>", each with "TxtMonthYear", "WeekDays" and
// "DayItemParent" of "Day<j>" cells holding "SelectedItem" and "TxtDay") and "Buttons" with "BtnCancel" and
// "BtnConfim".
CalendarHandler& BuildCalendar(engine::ui::RectTransform& parent);

}  // namespace ludo
