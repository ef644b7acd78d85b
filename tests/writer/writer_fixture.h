// The writer's block tests share this: the fixture copy of the library, whose test exports
// put a row's path and path summary into the writer's state, process tables made from
// rows, and the block writers called through their exports with the lines they wrote.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/abi/export_invoke.h"
#include "tests/writer/writer_workbook.h"

namespace hxk::test {

// One point of a joined path: C (degrees), Y, X (a radius), Z, motion (0 rapid, 1 feed), flank.
struct PathPoint {
    double c, y, x, z;
    int motion;
    const char* flank;
};

// One row of the process table: kind, sub-step code, name, tool, offset, speed, feed, approach.
struct TableRow {
    int kind;
    int code;
    const char* name;
    Variant tool, offset, speed, feed, approach;
};

// The lines of a golden NC text of tests/writer/golden.
inline std::vector<std::string> golden(const std::string& name) {
    std::ifstream in(std::string(HXK_GOLDEN_DIR) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline Variant processTable(const std::vector<TableRow>& rows) {
    const auto n = static_cast<std::int32_t>(rows.size());
    Array t = Array::dynamic(VarType::Variant, {{1, n}, {1, 8}});
    for (std::int32_t i = 1; i <= n; ++i) {
        const TableRow& r = rows[static_cast<std::size_t>(i - 1)];
        t.set({i, 1}, Variant(std::int16_t(r.kind)));
        t.set({i, 2}, Variant(std::int16_t(r.code)));
        t.set({i, 3}, Variant(r.name));
        t.set({i, 4}, r.tool);
        t.set({i, 5}, r.offset);
        t.set({i, 6}, r.speed);
        t.set({i, 7}, r.feed);
        t.set({i, 8}, r.approach);
    }
    return Variant(t);
}

// What a block writer did.
struct Block {
    std::vector<std::string> lines;  // rows counter + 1 .. the last filled row
    std::int16_t counter;            // the counter afterwards
    std::int16_t abortFlag;
};

class WriterFixture : public WriterWorkbook {
protected:
    WriterFixture() : WriterWorkbook(HXK_WRITER_FIXTURE_LIBRARY) {}

    void setPath(const std::vector<PathPoint>& points) {
        const auto n = static_cast<std::int32_t>(points.size());
        Array a = Array::dynamic(VarType::Variant, {{1, n}, {1, 6}});
        for (std::int32_t i = 1; i <= n; ++i) {
            const PathPoint& p = points[static_cast<std::size_t>(i - 1)];
            a.set({i, 1}, Variant(p.c));
            a.set({i, 2}, Variant(p.y));
            a.set({i, 3}, Variant(p.x));
            a.set({i, 4}, Variant(p.z));
            a.set({i, 5}, Variant(std::int16_t(p.motion)));
            a.set({i, 6}, Variant(p.flank));
        }
        std::vector<Variant> args = {Variant(a)};
        abi::detail::invokeScalar<std::int32_t, abi::ArrayByRef>(fixture("fxwpath", "_fxwpath@4"), args);
    }
    // The tip chamfer's one tool position: C, Y, X.
    void setTipPosition(double c, double y, double x) {
        Array a = Array::dynamic(VarType::Variant, {{1, 1}, {1, 3}});
        a.set({1, 1}, Variant(c));
        a.set({1, 2}, Variant(y));
        a.set({1, 3}, Variant(x));
        std::vector<Variant> args = {Variant(a)};
        abi::detail::invokeScalar<std::int32_t, abi::ArrayByRef>(fixture("fxwpath", "_fxwpath@4"), args);
    }
    // A path summary, taken over by the writer's own readPathSummary.
    void setSummary(double theta, double minR, double zMaxL = -999999, double zMaxR = -999999) {
        std::vector<Variant> args = {Variant(theta), Variant(minR), Variant(zMaxL), Variant(zMaxR)};
        abi::detail::invokeScalar<std::int32_t, double, double, double, double>(fixture("fxwsummary", "_fxwsummary@32"),
                                                                              args);
        call("readPathSummary");
    }
    void setMinRadius(double r) {
        std::vector<Variant> args = {Variant(r)};
        abi::detail::invokeScalar<std::int32_t, double>(fixture("fxwradius", "_fxwradius@8"), args);
    }
    Variant writerValue(int index) {
        std::vector<Variant> none;
        return abi::detail::invokeVariant<>(fixture("fxwvalues", "_fxwvalues@0"), none).arrayValue()({index});
    }

    // A block writer by body name, with the process row, the table and the counter; the
    // positioning block takes no abort flag.
    Block block(const std::string& writer, std::int16_t row, const Variant& table, std::int16_t counter = 20) {
        std::vector<Variant> args = {Variant(row), table, Variant(counter)};
        if (writer != "writePositioningBlock") args.emplace_back(std::int16_t(0));
        lib->call(writer, args);
        Block b{linesFrom(counter + 1), toInteger(args[2]), args.size() > 3 ? toInteger(args[3]) : std::int16_t(0)};
        return b;
    }
    std::vector<std::string> linesFrom(std::int32_t first) {
        standin::Worksheet& s = sheet("wsMainNcProgram");
        std::int32_t last = s.Cells(1048576, 2)->End(host::kXlUp)->Row();
        std::vector<std::string> lines;
        for (std::int32_t r = first; r <= last; ++r) lines.push_back(toText(s.Cells(r, 2)->Value()));
        return lines;
    }
    void clearProgram() { sheet("wsMainNcProgram").Range("B1:B90000")->ClearContents(); }

    // Settings changed after the master apply, then loaded by the writer.
    void loadSettings() { call("loadNcSettings"); }

private:
    void* fixture(const char* x64, const char* x86) {
        void* s = lib->symbol(HXK_BITS == 32 ? x86 : x64);
        if (!s) throw std::runtime_error(std::string("no fixture export ") + x64);
        return s;
    }
};

}  // namespace hxk::test
