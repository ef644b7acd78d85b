// Serial dates and the calendar. The conversion between a day count and a Gregorian
// calendar day is the era-based one of H. Hinnant ("chrono-compatible low-level date
// algorithms"), shifted from 1970-01-01 to the serial epoch 1899-12-30 (25569 days before).
#include "platform/value/date.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "platform/value/text.h"

namespace hxk {
namespace {

constexpr double kLastDay = kDateSerialAfterLast - 1.0;  // 9999-12-31
constexpr std::int64_t kUnixEpochSerial = 25569;       // 1970-01-01

bool inRange(double serial) { return isDateSerial(serial); }

// Equal to the last bit: -0 is not 0 here, for the texts that must give a serial back exactly.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian day.
std::int64_t unixDays(std::int64_t y, int m, int d) {
    y -= m <= 2;
    std::int64_t era = floorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromUnixDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    std::int64_t era = floorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The day of a serial (counted toward zero) and its time of day as a fraction in [0, 1).
void splitSerial(double serial, double& day, double& time) {
    day = std::trunc(serial);
    time = std::fabs(serial - day);
}

// The serial of a day and a time of day, the time counted forward from that midnight; the
// day -0 (a serial between -1 and 0) counts it as the days before the epoch do.
double composeSerial(double day, double time) { return std::signbit(day) ? day - time : day + time; }

// Seconds of the time of day, rounded; 86400 carries into the next day, but the last day's
// last second stays, as no Date follows it.
void roundedDayAndSeconds(double serial, double& day, int& seconds) {
    double time;
    splitSerial(serial, day, time);
    seconds = static_cast<int>(std::floor(time * 86400.0 + 0.5));
    if (seconds >= 86400) {
        if (day >= kLastDay) {
            seconds = 86399;
            return;
        }
        day += 1.0;
        seconds = 0;
    }
}

int twoDigitYear(int year) { return year < 30 ? 2000 + year : 1900 + year; }

ClockFunction gClock = nullptr;

double systemClock() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           timeSerial(local.tm_hour, local.tm_min, local.tm_sec);
}

// Reads 1 to maxDigits decimal digits at text[pos]; false when none are there.
bool readNumber(const std::string& text, std::size_t& pos, int maxDigits, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool readTime(const std::string& text, std::size_t& pos, double& time) {
    int h, n, s = 0, digits;
    if (!readNumber(text, pos, 2, h, digits)) return false;
    if (pos >= text.size() || text[pos] != ':') return false;
    ++pos;
    if (!readNumber(text, pos, 2, n, digits) || digits != 2) return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!readNumber(text, pos, 2, s, digits) || digits != 2) return false;
    }
    if (h > 23 || n > 59 || s > 59) return false;
    time = timeSerial(h, n, s);
    return true;
}

bool readDay(const std::string& text, std::size_t& pos, double& day) {
    int y, m, d, yDigits, digits;
    if (!readNumber(text, pos, 4, y, yDigits)) return false;
    if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return false;
    char sep = text[pos++];
    if (!readNumber(text, pos, 2, m, digits)) return false;
    if (pos >= text.size() || text[pos] != sep) return false;
    ++pos;
    if (!readNumber(text, pos, 2, d, digits)) return false;
    if (yDigits <= 2) y = twoDigitYear(y);
    if (y < 100 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return false;
    day = daysFromCivil(y, m, d);
    return true;
}

}  // namespace

double checkDateRange(double serial) {
    if (!inRange(serial)) raise(kErrOverflow);
    return serial;
}

double daysFromCivil(int year, int month, int day) {
    return static_cast<double>(unixDays(year, month, day) + kUnixEpochSerial);
}

int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

CivilDate civilFromSerial(double serial) {
    double day;
    int seconds;
    roundedDayAndSeconds(checkDateRange(serial), day, seconds);
    CivilDate c{};
    civilFromUnixDays(static_cast<std::int64_t>(day) - kUnixEpochSerial, c.year, c.month, c.day);
    c.hour = seconds / 3600;
    c.minute = seconds / 60 % 60;
    c.second = seconds % 60;
    return c;
}

double dateSerial(int year, int month, int day) {
    if (year >= 0 && year <= 99) year = twoDigitYear(year);
    if (year < 0 || year > 20000 || month < -240000 || month > 240000) raise(kErrInvalidCall);
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    std::int64_t y = year + floorDiv(m0, 12);
    int m = static_cast<int>(m0 - floorDiv(m0, 12) * 12) + 1;
    double serial = static_cast<double>(unixDays(y, m, 1) + kUnixEpochSerial) + (day - 1.0);
    if (!inRange(serial)) raise(kErrInvalidCall);
    return serial;
}

double timeSerial(int hour, int minute, int second) {
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

int vbYear(const Variant& v) { return civilFromSerial(toDate(v)).year; }
int vbMonth(const Variant& v) { return civilFromSerial(toDate(v)).month; }
int vbDay(const Variant& v) { return civilFromSerial(toDate(v)).day; }
int vbHour(const Variant& v) { return civilFromSerial(toDate(v)).hour; }
int vbMinute(const Variant& v) { return civilFromSerial(toDate(v)).minute; }
int vbSecond(const Variant& v) { return civilFromSerial(toDate(v)).second; }

int vbWeekday(const Variant& v, int firstDayOfWeek) {
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) raise(kErrInvalidCall);
    double day;
    int seconds;
    roundedDayAndSeconds(toDate(v), day, seconds);
    // Serial 0 (1899-12-30) was a Saturday, weekday 7 counted from Sunday.
    std::int64_t d = static_cast<std::int64_t>(day);
    int sundayBased = static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

double dateAdd(const std::string& interval, double number, const Variant& date) {
    double serial = toDate(date);
    double n = std::trunc(number);
    double day, time;
    splitSerial(serial, day, time);
    double newDay;
    if (interval == "d") {
        newDay = day + n;
    } else if (interval == "m" || interval == "yyyy") {
        double months = interval == "m" ? n : n * 12.0;
        if (std::fabs(months) > 200000.0) raise(kErrInvalidCall);
        int y, m, d;
        civilFromUnixDays(static_cast<std::int64_t>(day) - kUnixEpochSerial, y, m, d);
        std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + static_cast<std::int64_t>(months);
        std::int64_t ny = floorDiv(total, 12);
        int nm = static_cast<int>(total - ny * 12) + 1;
        if (ny < 100 || ny > 9999) raise(kErrInvalidCall);
        int last = daysInMonth(static_cast<int>(ny), nm);
        newDay = daysFromCivil(static_cast<int>(ny), nm, d > last ? last : d);
    } else {
        raise(kErrInvalidCall);
    }
    double result = composeSerial(newDay, time);
    if (!inRange(result)) raise(kErrInvalidCall);
    return result;
}

bool parseDate(const std::string& text, double& serial) {
    std::string s = vbTrim(text);
    if (s.empty()) return false;
    std::size_t pos = 0;
    double day = 0.0, time = 0.0;
    if (s.find_first_of("/-") != std::string::npos) {
        if (!readDay(s, pos, day)) return false;
        if (pos < s.size()) {
            if (s[pos] != ' ') return false;
            while (pos < s.size() && s[pos] == ' ') ++pos;
            if (!readTime(s, pos, time)) return false;
        }
    } else if (!readTime(s, pos, time)) {
        return false;
    }
    if (pos != s.size()) return false;
    serial = composeSerial(day, time);
    return true;
}

std::string dateToText(double serial) {
    double day;
    int seconds;
    roundedDayAndSeconds(serial, day, seconds);
    CivilDate c = civilFromSerial(serial);
    char buf[40];
    std::string text;
    if (day != 0.0) {
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", c.year, c.month, c.day);
        text = buf;
        if (seconds == 0) return text;
        text += ' ';
    }
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", c.hour, c.minute, c.second);
    return text + buf;
}

namespace {

// The seconds since the day's midnight (with their fraction) that compose to the serial
// exactly; false when no double does (never for a serial of the valid dates).
bool exactSeconds(double serial, double day, double time, double& seconds) {
    double x = time * 86400.0;
    const bool forward = !std::signbit(day);
    for (int step = 0; step < 64; ++step) {
        const double composed = composeSerial(day, x / 86400.0);
        if (sameBits(composed, serial) && x >= 0.0 && x < 86400.0) {
            seconds = x;
            return true;
        }
        // Later seconds give a larger serial on and after the epoch's day, a smaller one before.
        const bool more = (composed < serial) == forward;
        x = std::nextafter(x, more ? 86400.0 : 0.0);
    }
    return false;
}

// The serial of a text of exactDateText's forms, without the test that it is written so.
bool composeExactText(const std::string& text, double& serial) {
    std::string whole = text, fraction;
    const std::size_t point = text.rfind('.');
    if (point != std::string::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
        if (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string::npos) return false;
        if (std::count(whole.begin(), whole.end(), ':') != 2) return false;
    }
    double seconds0 = 0.0;
    if (!parseDate(whole, seconds0)) return false;
    double day, time;
    splitSerial(seconds0, day, time);
    // The epoch's day written out stands for the day -0 (a time alone is the day 0).
    if (day == 0.0 && whole.find('/') != std::string::npos) day = -0.0;
    double part = 0.0;
    if (!fraction.empty()) {
        const std::string decimal = "0." + fraction;
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), part, std::chars_format::fixed);
    }
    const double seconds = std::floor(time * 86400.0 + 0.5) + part;
    serial = composeSerial(day, seconds / 86400.0);
    return true;
}

}  // namespace

std::string exactDateText(double serial) {
    const std::string plain = dateToText(serial);
    double back = 0.0;
    if (composeExactText(plain, back) && sameBits(back, serial)) return plain;
    double day, time, seconds;
    splitSerial(serial, day, time);
    if (!exactSeconds(serial, day, time, seconds)) return plain;
    const double whole = std::floor(seconds);
    const int s = static_cast<int>(whole);
    const CivilDate c = civilFromSerial(day);
    char buf[48];
    std::string text;
    if (day != 0.0 || std::signbit(day)) {
        std::snprintf(buf, sizeof buf, "%04d/%02d/%02d ", c.year, c.month, c.day);
        text = buf;
    }
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    text += buf;
    if (composeExactText(text, back) && sameBits(back, serial)) return text;
    // The fewest digits of the fraction that compose to the serial; failing those, the
    // fraction itself, which is exact (seconds and its whole part lie within a factor of two,
    // or the whole part is 0) and whose shortest decimal reads back to it.
    const double fraction = seconds - whole;
    char digits[400];
    for (int precision = 1; precision <= 18; ++precision) {
        const auto r = std::to_chars(digits, digits + sizeof digits, fraction, std::chars_format::fixed, precision);
        if (digits[0] != '0') break;  // rounded up to a whole second
        const std::string candidate = text + std::string(digits + 1, r.ptr);
        if (composeExactText(candidate, back) && sameBits(back, serial)) return candidate;
    }
    const auto r = std::to_chars(digits, digits + sizeof digits, fraction, std::chars_format::fixed);
    const std::string exact(digits, r.ptr);
    const std::size_t point = exact.find('.');
    if (point != std::string::npos) text += exact.substr(point);
    return composeExactText(text, back) && sameBits(back, serial) ? text : plain;
}

bool readExactDateText(const std::string& text, double& serial) {
    double value = 0.0;
    if (!composeExactText(text, value) || !inRange(value) || exactDateText(value) != text) return false;
    serial = value;
    return true;
}

void setClock(ClockFunction clock) { gClock = clock; }

double now() {
    double serial = gClock ? gClock() : std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(serial)) serial = systemClock();
    double day;
    int seconds;
    roundedDayAndSeconds(serial, day, seconds);
    return composeSerial(day, seconds / 86400.0);
}

double today() {
    double day;
    int seconds;
    roundedDayAndSeconds(now(), day, seconds);
    return day;
}

}  // namespace hxk
