// Module-level state of the tool and equipment databases modules, as start-up, shut-down
// and the global reset see it. The modules themselves fill it in as they are built.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/module_state.h"
#include "platform/value/variant.h"

namespace hxk::settings {

// DbCore, the database link that every database operation of the settings and job stores
// shares: the connection and record set of the one operation that runs (Nothing between
// operations) and the text of the current statement, kept until the next one. Emptying
// releases both objects without closing them; releasing an open connection closes it.
struct DbCoreState {
    ObjectRef dbConnection;
    ObjectRef dbRecordset;
    // The date picker's result: the picked day (a Date serial) and whether a day was picked.
    double calendarSelectedDate = 0;
    bool calendarDatePicked = false;
    std::string sqlText;
    std::string text;
    void empty() {
        rt::emptyVariables(dbConnection, dbRecordset, calendarSelectedDate, calendarDatePicked, sqlText, text);
    }
};
extern const rt::ModuleEntry kDbCoreEntry;

}  // namespace hxk::settings
