// Dates of the macro language: a Date is a Double counting days from 1899-12-30 00:00
// (serial 0), the fraction the time of day. Before that day the whole part counts the days
// back while the fraction still counts the time forward from midnight: -1.25 is
// 1899-12-29 06:00. Valid dates run from 100-01-01 (-657434) to 9999-12-31 (2958465) with
// their times; the proleptic Gregorian calendar throughout.
//
// Times are taken to the nearest second (23:59:59.6 reads as the next day 00:00:00), except
// on 9999-12-31, whose last second has no next day to round to. A serial between -1 and 0
// is a time of 1899-12-30, as its positive twin is, but keeps its sign where a text must
// give the serial back exactly (exactDateText).
// Texts: a date reads from "yyyy/m/d" or "yyyy-m-d" (one or two digits for month and day),
// optionally followed by a blank and "h:nn" or "h:nn:ss"; a time alone from "h:nn[:ss]".
// A date writes as "yyyy/mm/dd", a time as "h:nn:ss", both joined by a blank; midnight
// writes the date alone and a time on 1899-12-30 the time alone.
//
// Now and Date read the clock through `setClock`, so that tests can fix the present.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/variant.h"

namespace hxk {

struct CivilDate {
    int year;
    int month;   // 1 .. 12
    int day;     // 1 .. 31
    int hour;    // 0 .. 23
    int minute;
    int second;
};

// The serials that a Date holds lie strictly between these two: from 100-01-01 00:00
// (-657434) to the last instant of 9999-12-31 (just below 2958466); before the epoch the
// time counts forward from the day's midnight, so -657434.5 is 100-01-01 12:00.
inline constexpr double kDateSerialBelowFirst = -657435.0;
inline constexpr double kDateSerialAfterLast = 2958466.0;

// Whether a Date holds the serial (NaN never).
constexpr bool isDateSerial(double serial) { return serial > kDateSerialBelowFirst && serial < kDateSerialAfterLast; }

// Raises overflow when the serial lies outside the valid dates; returns it otherwise.
double checkDateRange(double serial);

// The serial of a calendar day (no range check); month and day must be in range.
double daysFromCivil(int year, int month, int day);
// The calendar day and time of a serial, the time rounded to the second. A serial outside
// the valid dates (only the host can hand one in) raises overflow.
CivilDate civilFromSerial(double serial);
// Number of days of a month: 28 to 31.
int daysInMonth(int year, int month);

// DateSerial(year, month, day): months and days beyond their range carry over
// (month 13 is January of the next year, day 0 the last day of the previous month);
// years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to 1999. Raises invalid procedure
// call when the result is not a valid date.
double dateSerial(int year, int month, int day);
// TimeSerial(hour, minute, second) as a fraction of a day.
double timeSerial(int hour, int minute, int second);

// Year, Month, Day, Hour, Minute, Second of a Variant converted to a Date (CDate).
int vbYear(const Variant& v);
int vbMonth(const Variant& v);
int vbDay(const Variant& v);
int vbHour(const Variant& v);
int vbMinute(const Variant& v);
int vbSecond(const Variant& v);
// Weekday: 1 to 7 counted from firstDayOfWeek (1 = Sunday, the default, to 7 = Saturday).
int vbWeekday(const Variant& v, int firstDayOfWeek = 1);

// DateAdd(interval, number, date) for the intervals "yyyy" (years), "m" (months) and "d"
// (days); number is taken as its whole part. Adding months keeps the day where the new
// month has it and takes the month's last day otherwise (2024/1/31 + 1 month = 2024/2/29);
// the time of day stays. Raises invalid procedure call for another interval or a result
// outside the valid dates.
double dateAdd(const std::string& interval, double number, const Variant& date);

// Reads a date and/or time text (forms above); false when it is none or not a real day.
bool parseDate(const std::string& text, double& serial);
// The text of a Date (forms above), as CStr writes it.
std::string dateToText(double serial);

// A text of a Date that reads back to the same serial bit for bit, for the stores that keep
// a value as text: the CStr text when that reads back exactly, otherwise with the time of
// day and the fraction of its second in as many digits as it takes ("2024/01/02 3:04:05.25",
// "2024/01/02 0:00:00.5", "0:00:00.125" on 1899-12-30). A serial between -1 and 0 (and
// -0) writes the day 1899/12/30 before its time ("1899/12/30 6:00:00" for -0.25), which
// CStr never writes for the positive twin. Raises overflow outside the valid dates.
std::string exactDateText(double serial);
// Reads a text that exactDateText writes, and only such a text: false for every other form,
// also for the forms that parseDate reads but exactDateText never writes ("2024-1-2").
bool readExactDateText(const std::string& text, double& serial);

// The clock: a function giving the present local date and time as a serial. A null
// function, or one that answers NaN, leaves the present to the system clock.
using ClockFunction = double (*)();
void setClock(ClockFunction clock);
// Now: the present date and time, to the whole second.
double now();
// Date (Today): the present day at midnight.
double today();

}  // namespace hxk
