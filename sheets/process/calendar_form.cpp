// The date picker.
#include "sheets/process/calendar_form.h"

#include <string>

#include "data/settings/module_state.h"
#include "platform/host/controls.h"
#include "platform/value/convert.h"
#include "platform/value/date.h"
#include "sheets/process/form_record.h"

namespace hxk::process {

namespace {

using View = FormView<CalendarFields>;

constexpr std::int32_t kCells = 37;
constexpr std::int32_t kMarkedDay = 200 + 256 * 200 + 65536 * 200;

settings::DbCoreState& dbCore() { return rt::moduleState<settings::DbCoreState>(); }

Ref<host::Control> yearBox(host::Form& f) { return f.Controls("ComboBox1"); }
Ref<host::Control> monthBox(host::Form& f) { return f.Controls("ComboBox2"); }
Ref<host::Control> cell(host::Form& f, std::int32_t k) { return f.Controls("Label" + std::to_string(k)); }

// The date of the text year/month/day, as the language converts it.
double dateOf(const std::string& year, const std::string& month, const std::string& day) {
    return toDate(Variant(year + "/" + month + "/" + day));
}

}  // namespace

void DrawCalendar(Object* form) {
    host::Form& f = formView<CalendarFields>(form).form;
    const Variant yearValue = yearBox(f)->Value();
    const Variant monthValue = monthBox(f)->Value();
    if (toText(yearValue).empty() || toText(monthValue).empty()) return;
    const std::string year = std::to_string(toInteger(yearValue));
    const std::string month = std::to_string(toInteger(monthValue));
    const std::int32_t blank = f.BackColor();
    for (std::int32_t k = 1; k <= kCells; ++k) {
        Ref<host::Control> c = cell(f, k);
        c->setCaption("");
        c->setBackColor(blank);
    }
    const double first = dateOf(year, month, "1");
    const std::int32_t column = vbWeekday(Variant::date(first)) - 1;
    const std::int32_t days = vbDay(Variant::date(dateAdd("m", 1, Variant::date(first)) - 1));
    const double selected = dbCore().calendarSelectedDate;
    for (std::int32_t d = 1; d <= days; ++d) {
        Ref<host::Control> c = cell(f, d + column);
        c->setCaption(std::to_string(d));
        if (dateOf(year, month, std::to_string(d)) == selected) c->setBackColor(kMarkedDay);
    }
}

void PickCalendarDay(Object* form, std::int16_t n) {
    host::Form& f = formView<CalendarFields>(form).form;
    const std::string day = cell(f, n)->Caption();
    if (day.empty()) return;
    dbCore().calendarSelectedDate = dateOf(toText(yearBox(f)->Value()), toText(monthBox(f)->Value()), day);
    dbCore().calendarDatePicked = true;
    shell::requestFormClose(&f);
}

void CalendarYearChange(Object* form) { DrawCalendar(form); }
void CalendarMonthChange(Object* form) { DrawCalendar(form); }

void NextCalendarMonth(Object* form) {
    host::Form& f = formView<CalendarFields>(form).form;
    if (toDouble(monthBox(f)->Value()) == 12) {
        yearBox(f)->setValue(Variant(toDouble(yearBox(f)->Value()) + 1));
        monthBox(f)->setValue(Variant(static_cast<std::int16_t>(1)));
    } else {
        monthBox(f)->setValue(Variant(toDouble(monthBox(f)->Value()) + 1));
    }
}

void PreviousCalendarMonth(Object* form) {
    host::Form& f = formView<CalendarFields>(form).form;
    if (toDouble(monthBox(f)->Value()) == 1) {
        yearBox(f)->setValue(Variant(toDouble(yearBox(f)->Value()) - 1));
        monthBox(f)->setValue(Variant(static_cast<std::int16_t>(12)));
    } else {
        monthBox(f)->setValue(Variant(toDouble(monthBox(f)->Value()) - 1));
    }
}

void CalendarFormInitialize(Object* form) {
    host::Form& f = createFormRecord<CalendarFields>(form, shell::kCalendarForm).form;
    const CivilDate selected = civilFromSerial(dbCore().calendarSelectedDate);
    for (std::int32_t i = -3; i <= 3; ++i) yearBox(f)->AddItem(Variant(selected.year + i));
    for (std::int32_t m = 1; m <= 12; ++m) monthBox(f)->AddItem(Variant(m));
    yearBox(f)->setValue(Variant(selected.year));
    monthBox(f)->setValue(Variant(selected.month));
}

void CalendarFormTerminate(Object* form) { releaseFormRecord(form, shell::kCalendarForm); }

}  // namespace hxk::process
