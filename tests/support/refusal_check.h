// What a refused computation must leave as it found it: screen updating and event handling
// on, every sheet the workbook ships protected still protected (and no other), and the
// process's last coordinate table and done mark. The refusal tables of the compute modules
// take a snapshot before the refused request and compare it after.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/layout.h"
#include "standin/worksheet.h"
#include "tests/support/request_end.h"

namespace hxk::test {

// Where a process writes: its coordinate sheet, the first column of its table (from row
// 8) and its done cell on wsNcProgram.
struct ProcessOutput {
    const char* coords;
    std::int32_t column;
    const char* doneCell;
};

// A process: its compute export, the arguments it is called with, where it writes.
struct RefusalProcess {
    const char* exportName;
    std::vector<Variant> args;
    ProcessOutput out;
};

// One input outside its range: the process that refuses it, the cell, the value and the
// message's first line.
struct Refusal {
    const RefusalProcess& process;
    const char* sheet;
    const char* address;
    Variant value;
    const char* message;
};

struct WorkbookSnapshot {
    std::map<std::string, bool> protection;
    std::vector<std::string> table;  // the first 30 rows of four columns, as text
    std::string done;

    static WorkbookSnapshot take(standin::Application& app, const ProcessOutput& out) {
        WorkbookSnapshot s;
        for (const standin::ProtectionRow& row : standin::protectionRows())
            s.protection[row.sheet] = app.sheet(row.sheet).ProtectContents();
        standin::Worksheet& coords = app.sheet(out.coords);
        for (std::int32_t r = 8; r < 38; ++r)
            for (std::int32_t c = out.column; c < out.column + 4; ++c) s.table.push_back(toText(coords.value(r, c)));
        s.done = toText(app.sheet("wsNcProgram").Range(out.doneCell)->Value());
        return s;
    }
};

// The refused request left the workbook at rest and the process's results as they were.
inline void expectAtRest(standin::Application& app, const ProcessOutput& out, const WorkbookSnapshot& before) {
    expectAtRest(app, {});
    const WorkbookSnapshot after = WorkbookSnapshot::take(app, out);
    EXPECT_EQ(after.protection, before.protection);
    EXPECT_EQ(after.table, before.table);
    EXPECT_EQ(after.done, before.done);
}

// For each case: the process computes on the fixture's inputs and marks its table done;
// with the one input changed it is refused with the case's message and "計算を中止します。"
// and leaves the workbook at rest; the input is then put back. `run` calls a process,
// `put` writes an input as the user types it, `prompts` answers the message boxes shown
// since its last call.
template <class Run, class Put, class Prompts>
void expectEachRefused(standin::Application& app, const std::vector<Refusal>& cases, Run run, Put put,
                       Prompts prompts) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.address);
        const Variant kept = app.sheet(c.sheet).Range(c.address)->Value();
        run(c.process);
        ASSERT_EQ(prompts(), std::vector<std::string>{});
        ASSERT_EQ(toText(app.sheet("wsNcProgram").Range(c.process.out.doneCell)->Value()), "済");
        const WorkbookSnapshot before = WorkbookSnapshot::take(app, c.process.out);
        put(c.sheet, c.address, c.value);
        run(c.process);
        EXPECT_EQ(prompts(), std::vector<std::string>{std::string(c.message) + "\r\n計算を中止します。"});
        expectAtRest(app, c.process.out, before);
        put(c.sheet, c.address, kept);
    }
}

}  // namespace hxk::test
