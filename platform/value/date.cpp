// Serial dates and the calendar. The conversion between a day count and a Gregorian
// calendar day is the era-based one of H. Hinnant ("chrono-compatible low-level date
// algorithms"), shifted from 1970-01-01 to the serial epoch 1899-12-30 (25569 days before).
#include "platform/value/date.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "platform/value/text.h"

namespace hxk {
namespace {

constexpr double kFirstSerial = -657434.0;         // 100-01-01
constexpr double kLastSerial = 2958465.999994213;  // 9999-12-31 23:59:59.5
constexpr std::int64_t kUnixEpochSerial = 25569;  // 1970-01-01

bool inRange(double serial) { return serial >= kFirstSerial && serial <= kLastSerial; }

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

// The serial of a day and a time of day, the time counted forward from that midnight.
double composeSerial(double day, double time) { return day >= 0.0 ? day + time : day - time; }

// Seconds of the time of day, rounded; 86400 carries into the next day.
void roundedDayAndSeconds(double serial, double& day, int& seconds) {
    double time;
    splitSerial(serial, day, time);
    seconds = static_cast<int>(std::floor(time * 86400.0 + 0.5));
    if (seconds >= 86400) {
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
