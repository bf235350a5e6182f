// SPDX-License-Identifier: MIT
#include "core/calendar/CalendarHandler.h"

#include <array>
#include <cstdio>
#include <utility>

#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/ListView.h"
#include "engine/scene/Object.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace ludo {

namespace {

using namespace std::chrono;
using engine::Ref;

// Shows a scrollable list of month grids in which two taps choose a date range. ShowCalendar works
// out the months, SetCalendarData rebuilds them as Month items, and each Month fills itself with
// Day cells whose taps come back through CalendarHandler::Instance. The handler alone holds the
// range and whether the next tap may end it; the cells hold their date and their look. Confirm and
// Cancel only run the caller's callbacks, so hiding the calendar is a separate call to
// HideCalender.
constexpr std::string_view kRangeTooLong = "The range should be within 7 days";
constexpr double kScrollSeconds = 0.5;
constexpr engine::Vector2 kDayCell{110, 90};
// The mark behind a chosen day's number: a light ring that the green number reads on.
constexpr engine::Color kMarkColor{1, 1, 1, 0.3f};
// Sunday comes first, to match GetMonthInfo, where Sunday has index 1.
constexpr std::array<std::string_view, 7> kWeekDays{"S", "M", "T", "W", "T", "F", "S"};

Date DateOf(int year, int month, int day) {
  return Date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
              std::chrono::day{static_cast<unsigned>(day)}};
}

// Month 3 of 2024 gives "03/2024".
std::string MonthYearText(int month, int year) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d/%04d", month, year);
  return text.data();
}

void SetColor(const Ref<engine::ui::Text>& text, engine::Color color) {
  if (engine::ui::Text* alive = text.Get()) {
    alive->color = color;
  }
}

// A day cell under the grid: a clear button, the mark and the number.
Day& AddDayCell(ui::Grid& grid, int index) {
  engine::ui::Image& face = *grid.AddImage("Day" + std::to_string(index), "", kDayCell).Get();
  face.color = engine::Color::Clear();
  auto& day = face.Owner().AddComponent<Day>();
  day.BtnDay = Ref<engine::ui::Button>(&face.Owner().AddComponent<engine::ui::Button>());
  auto& mark = Stretch(engine::ui::CreateUiObject("SelectedItem", face.Transform()), {8, 4})
                   .Owner()
                   .AddComponent<engine::ui::Image>();
  mark.sprite = NamedSprite(ui::kTheme.selectedSprite);
  mark.type = engine::ui::Image::Type::Sliced;
  mark.color = kMarkColor;
  // The mark and the number take no raycasts, which leaves the face with the button as the part of
  // the cell that a tap hits.
  mark.raycastTarget = false;
  mark.Owner().SetActive(false);
  day.SelectedItem = Ref<engine::ui::Image>(&mark);
  engine::ui::Text& number =
      AddText(Stretch(engine::ui::CreateUiObject("TxtDay", face.Transform())), ui::kTheme.caption);
  number.raycastTarget = false;
  day.TxtDay = Ref<engine::ui::Text>(&number);
  return day;
}

// A month grid from the template: its ground, "MM/yyyy", the weekdays and the day grid.
Month& AddMonthItem(engine::ui::RectTransform& parent, std::size_t index) {
  engine::ui::RectTransform& rect = engine::ui::CreateUiObject("Month" + std::to_string(index), parent);
  rect.Owner().AddComponent<engine::ui::Image>().color = ui::kTheme.background;
  ui::Column column = ui::Column::On(rect, 0, {20, 20, 10, 20});
  auto& month = rect.Owner().AddComponent<Month>();
  month.TxtMonthYear = column.AddText("TxtMonthYear", ui::kTheme.onBackground);
  ui::Grid weekDays = column.AddGrid("WeekDays", {kDayCell.x, ui::kTheme.smallOnBackground.lineHeight}, 7);
  for (const std::string_view name : kWeekDays) {
    weekDays.AddText("WeekDay", ui::kTheme.smallOnBackground, name);
  }
  // Seven columns of the same cell width as the weekday row, so that each number stands under its
  // weekday.
  month.dayGrid = column.AddGrid("DayItemParent", kDayCell, 7);
  month.DayItemParent = Ref<engine::ui::RectTransform>(&month.dayGrid->Rect());
  return month;
}

}  // namespace

// A blank cell passes IsEnableObjects as false: its number is hidden and its button disabled, but
// the cell itself stays active and so keeps its place in the grid. A future day shows its number
// in kFuture and cannot be tapped.
void Day::SetData(int DayValue, int MonthValue, bool isToday, bool IsEnableObjects, bool IsActiveDay) {
  _day = DayValue;
  _Month = MonthValue;
  IsToday = isToday;
  SetActive(SelectedItem, false);
  SetActive(TxtDay, IsEnableObjects);
  SetInteractable(BtnDay, IsEnableObjects && IsActiveDay);
  if (!IsEnableObjects) {
    return;
  }
  SetText(TxtDay, std::to_string(DayValue));
  SetColor(TxtDay, IsActiveDay ? NormalColor() : kFuture);
}

// Selecting this way changes only the flag and the number's colour, not the mark, so days inside a
// range look different from its ends, which get the mark from SetAsSelected. Deselecting clears
// the mark as well.
void Day::SetIsSelected(bool selected) {
  _IsSelected = selected;
  if (selected) {
    SetColorOnSelectedDay(kSelected);
  } else {
    SetAsSelected(false, NormalColor());
  }
}

void Day::SetAsSelected(bool IsSeleted, engine::Color color) {
  _IsSelected = IsSeleted;
  SetActive(SelectedItem, IsSeleted);
  SetColorOnSelectedDay(color);
}

void Day::SetColorOnSelectedDay(engine::Color color) {
  SetColor(TxtDay, color);
}

// Needs year, which SetData does not take; SetMonthData sets it on numbered days. Blank cells have
// day and month 0, which make no calendar date, so test _day first as MarkRange does.
Date Day::GetDate() const {
  return DateOf(year, _Month, _day);
}

// Replaces all cells of the month. The title is set even when there is no grid to fill.
void Month::SetMonthData(const MonthProperties& monthData, int year, Date today) {
  ClearList();
  _Month = monthData.month;
  SetText(TxtMonthYear, MonthYearText(monthData.month, year));
  if (!dayGrid || DayItemParent.Get() == nullptr) {
    return;
  }
  ui::Grid& grid = *dayGrid;
  int cell = 0;
  // One blank for each weekday before the 1st: February 2024 starts on a Thursday, index 5, so
  // four blanks put the 1st in the fifth column.
  for (int blank = 1; blank < monthData.monthWeekDayIndex; ++blank) {
    Day& day = AddDayCell(grid, cell++);
    day.SetData(0, 0, false, false, false);
    dayItemList.emplace_back(&day);
  }
  for (int number = 1; number <= monthData.days; ++number) {
    Day& day = AddDayCell(grid, cell++);
    day.year = year;
    const Date date = DateOf(year, monthData.month, number);
    const bool isToday = date == today;
    day.SetData(number, monthData.month, isToday, true, date <= today);
    // Today can still be chosen; later days get no click handler at all.
    if (date <= today) {
      if (engine::ui::Button* button = day.BtnDay.Get()) {
        // The date is captured by value, while the cell and the handler are looked up at the time
        // of the tap, since either may be gone by then. IsSelectedFromDate is also read at the
        // tap, so it tells whether a range is open at that moment.
        day.tap = button->onClick.Subscribe([alive = Ref<Day>(&day), date] {
          PlayButtonClick();
          CalendarHandler* handler = CalendarHandler::Instance.Get();
          if (Day* tapped = alive.Get(); tapped != nullptr && handler != nullptr) {
            handler->IsValidSelection(*tapped, date, !handler->IsSelectedFromDate);
          }
        });
      }
    }
    dayItemList.emplace_back(&day);
  }
}

void Month::ClearList() {
  for (const Ref<Day>& day : dayItemList) {
    if (Day* alive = day.Get()) {
      // Deactivated first, so that the old cells leave the screen at once, whenever the
      // destruction takes effect.
      alive->Owner().SetActive(false);
      alive->Owner().Destroy();
    }
  }
  dayItemList.clear();
}

Date CalendarHandler::LocalToday() {
  const std::tm now = engine::WallClock::LocalNow();
  // std::tm counts years from 1900 and months from 0: 124 and 2 stand for March 2024.
  return DateOf(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

void CalendarHandler::Awake() {
  // Day cells report their taps to this instance; the last handler to wake receives them.
  Instance = Ref<CalendarHandler>(this);
}

void CalendarHandler::OnEnable() {
  Listen(BtnCancel, [this] {
    PlayButtonClick();
    RunAction(OnCancel);
  });
  Listen(BtnCloseOnBackground, [this] {
    PlayButtonClick();
    RunAction(OnCancel);
  });
  Listen(BtnConfim, [this] {
    PlayButtonClick();
    if (OnConfirm) {
      // Runs a copy, because the callback may call ShowCalendar, which replaces OnConfirm while it
      // is still running.
      std::function<void(Date, Date)> confirm = OnConfirm;
      confirm(FromDate, ToDate);
    }
  });
}

void CalendarHandler::ShowCalendar(std::function<void(Date, Date)> _OnConfirm,
                                   std::function<void()> _OnCancel) {
  Owner().SetActive(true);
  OnConfirm = std::move(_OnConfirm);
  OnCancel = std::move(_OnCancel);
  CalendarDataList = GetCalendarData(NoOfMonths);
  SetCalendarData(CalendarDataList);
  // Confirm without a tap therefore hands back today as both ends.
  FromDate = ToDate = today();
  if (engine::ui::RectTransform* view = scrollRect.Get()) {
    if (auto* scroll = view->Owner().GetComponent<engine::ui::ScrollRect>()) {
      // The current month is the last in the list, so the view glides to position 0, the bottom.
      // The Refs let the tween outlast the scroll view without touching it.
      engine::TweenTo(
          [alive = Ref<engine::ui::ScrollRect>(scroll)] {
            engine::ui::ScrollRect* s = alive.Get();
            return s != nullptr ? s->VerticalNormalizedPosition() : 0.0f;
          },
          [alive = Ref<engine::ui::ScrollRect>(scroll)](float value) {
            if (engine::ui::ScrollRect* s = alive.Get()) {
              s->SetVerticalNormalizedPosition(value);
            }
          },
          0.0f, kScrollSeconds, engine::TweenTarget(*scroll));
    }
  }
}

void CalendarHandler::HideCalender() {
  Owner().SetActive(false);
}

void CalendarHandler::OnClickDay(Day& day, Date date) {
  // Takes the same path as a tap on the cell, without the click sound.
  IsValidSelection(day, date, !IsSelectedFromDate);
}

bool CalendarHandler::IsValidSelection(Day& day, Date date, bool IsFromDate) {
  // A second tap on an earlier day is not refused: it falls through and starts a new range there.
  // A second tap on the same day makes a range of one day.
  if (!IsFromDate && sys_days{date} >= sys_days{FromDate}) {
    // The day at ToDateRange itself is still accepted. A refusal changes nothing, so the start
    // stays chosen and the next tap is again tried as the end.
    if (sys_days{date} > sys_days{ToDateRange}) {
      dialogs::ShowToast(kRangeTooLong);
      return false;
    }
    ToDate = date;
    IsSelectedFromDate = false;
    // Gives the end day its mark; MarkRange then colours each day from start to end and leaves the
    // marks of both ends in place.
    day.SetAsSelected(true, Day::kSelected);
    MarkRange();
    return true;
  }
  IsSelectedFromDate = true;
  // The old range may cross from one month into another, so the cells of each month are searched.
  for (const Ref<Month>& month : monthItemList) {
    if (Month* alive = month.Get()) {
      for (const Ref<Day>& cell : alive->dayItemList) {
        if (Day* shown = cell.Get(); shown != nullptr && shown->IsSelected()) {
          shown->SetIsSelected(false);
        }
      }
    }
  }
  FromDate = ToDate = date;
  // Adding to sys_days carries over the ends of months and years, which changing the day field
  // alone would not.
  ToDateRange = Date{sys_days{date} + days{SelectionRangeDay}};
  day.SetAsSelected(true, Day::kSelected);
  return true;
}

void CalendarHandler::MarkRange() {
  for (const Ref<Month>& month : monthItemList) {
    Month* alive = month.Get();
    if (alive == nullptr) {
      continue;
    }
    for (const Ref<Day>& cell : alive->dayItemList) {
      Day* shown = cell.Get();
      // Blank cells have day 0 and no valid date to compare.
      if (shown == nullptr || shown->_day == 0) {
        continue;
      }
      const sys_days date{shown->GetDate()};
      // Both ends belong to the range.
      if (date >= sys_days{FromDate} && date <= sys_days{ToDate}) {
        shown->SetIsSelected(true);
      }
    }
  }
}

std::vector<Calendar> CalendarHandler::GetCalendarData(int months) const {
  const Date now = today();
  const year_month current{now.year(), now.month()};
  std::vector<Calendar> list;
  // Gives months + 1 entries, oldest first, ending with the current month. With months 2 in
  // January 2024 they are November 2023, December 2023 and January 2024; the year_month arithmetic
  // carries the year.
  for (int k = -months; k <= 0; ++k) {
    const year_month shown = current + std::chrono::months{k};
    list.push_back({{GetMonthInfo(static_cast<int>(shown.year()), static_cast<int>(unsigned{shown.month()}))},
                    static_cast<int>(shown.year())});
  }
  return list;
}

// The month must be 1 to 12. February 2024 gives 29 days and index 5: its 1st is a Thursday, which
// c_encoding counts as 4 from Sunday 0, plus 1.
MonthProperties CalendarHandler::GetMonthInfo(int year, int month) {
  const year_month shown{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}};
  const auto days = static_cast<int>(unsigned{(shown / last).day()});
  const auto weekDay = static_cast<int>(weekday{sys_days{shown / 1}}.c_encoding());
  return {month, days, weekDay + 1};
}

void CalendarHandler::SetCalendarData(const std::vector<Calendar>& list) {
  ClearList();
  engine::ui::RectTransform* parent = MonthItemParent.Get();
  if (parent == nullptr) {
    return;
  }
  // Read once, so that all months agree on today even if midnight passes while they are built.
  const Date now = today();
  for (const Calendar& calendar : list) {
    for (const MonthProperties& properties : calendar.monthList) {
      // The list was emptied above, so the names count up from Month0 on each rebuild.
      Month& month = AddMonthItem(*parent, monthItemList.size());
      month.SetMonthData(properties, calendar.year, now);
      monthItemList.emplace_back(&month);
    }
  }
}

void CalendarHandler::ClearList() {
  for (const Ref<Month>& month : monthItemList) {
    if (Month* alive = month.Get()) {
      alive->Owner().SetActive(false);
      alive->Owner().Destroy();
    }
  }
  monthItemList.clear();
}

// Builds the dialog and hands its parts to the handler. The three buttons must be assigned before
// the OnEnable that is to subscribe to them.
CalendarHandler& BuildCalendar(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "CalendarHandler", .title = true, .titleText = "Select Dates", .offButton = true});
  auto& calendar = frame.Add<CalendarHandler>();
  calendar.BtnCloseOnBackground = frame.off;
  engine::ui::RectTransform& content = ui::detail::AddScrollView(
      frame.body, "Months", ui::kTheme.calendarList, ui::detail::ContentLayout::Column);
  calendar.MonthItemParent = Ref<engine::ui::RectTransform>(&content);
  // ShowCalendar looks for the ScrollRect on this object, the parent of the content that holds the
  // months.
  calendar.scrollRect = Ref<engine::ui::RectTransform>(content.ParentRect());
  ui::Row buttons = frame.body.AddRow("Buttons");
  calendar.BtnCancel = buttons.AddButton("BtnCancel", "Cancel");
  calendar.BtnConfim = buttons.AddButton("BtnConfim", "Confirm");
  return calendar;
}

}  // namespace ludo
