// The date picker (CalendarForm, class number 2, caption "カレンダー"): one month as a grid
// of 37 day cells (Label1 to Label37, rows of seven, Sunday first), a year box ComboBox1, a
// month box ComboBox2 and controls that step one month forward and back. A click on a day
// stores that day (at midnight) in calendarSelectedDate of DbCore, sets calendarDatePicked
// and closes the form; the form opens on the month of calendarSelectedDate and marks that
// day in grey while its month is shown. Dates are Date serials (days from 1899-12-30),
// formed from the text year "/" month "/" day as the language converts it.
//
// Nothing in the library opens the form or reads the flag; what opens it presets the date
// or not. A box text that is no number, or a year and month that form no date, end the
// call through its frame.
#pragma once

#include <cstdint>

#include "platform/value/object.h"

namespace hxk::process {

struct CalendarFields {};

// Blanks every cell, then writes the days of the month in the boxes from the cell of the
// first day's weekday on. Either box empty: nothing changes.
void DrawCalendar(Object* form);
// Cell n blank: nothing. Otherwise the day of the boxes' year and month with the cell's
// caption is picked and the form handed to the workbook's form-unload callback.
void PickCalendarDay(Object* form, std::int16_t n);
template <std::int16_t N>
void CalendarDayClick(Object* form) {
    PickCalendarDay(form, N);
}

void CalendarYearChange(Object* form);
void CalendarMonthChange(Object* form);
void NextCalendarMonth(Object* form);
void PreviousCalendarMonth(Object* form);

// The year list (the date's year and three on either side) and the month list, then the
// date's year and month into the boxes, whose change events draw the month.
void CalendarFormInitialize(Object* form);
void CalendarFormTerminate(Object* form);

}  // namespace hxk::process
