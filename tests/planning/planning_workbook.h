// What the NC planning's end-to-end tests share: the library of this build loaded by the
// stand-in host, exports called by body name with their by-reference arguments written
// back, small fixtures of the sheets that the computations leave behind (process list,
// NC settings, coordinate tables), and the message boxes the user saw.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/range.h"
#include "platform/value/convert.h"
#include "standin/loader.h"
#include "standin/worksheet.h"
#include "tests/standin/standin_test_support.h"
#include "tests/support/loaded_library.h"

namespace hxk::test {

using Point = std::array<double, 4>;  // C, Y, X, Z

// A coordinate table as the loader gives it: rows 1 to n by columns C, Y, X, Z.
inline Variant coordinateTable(const std::vector<Point>& points) {
    if (points.empty()) return Variant(Array::dynamic(VarType::Variant));
    const auto n = static_cast<std::int32_t>(points.size());
    Array t = Array::dynamic(VarType::Variant, {{1, n}, {1, 4}});
    for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t c = 1; c <= 4; ++c) t.set({i, c}, Variant(points[static_cast<std::size_t>(i - 1)][c - 1]));
    return Variant(t);
}

// One row of a joined path, read back.
struct PathRow {
    double c, y, x, z;
    int motion;
    std::string flank;
};
inline std::vector<PathRow> pathRows(const Variant& path) {
    std::vector<PathRow> rows;
    const Array& a = path.arrayValue();
    if (a.dimensions() != 2) return rows;
    for (std::int32_t i = a.lbound(1); i <= a.ubound(1); ++i)
        rows.push_back({toDouble(a(i, 1)), toDouble(a(i, 2)), toDouble(a(i, 3)), toDouble(a(i, 4)),
                        static_cast<int>(toDouble(a(i, 5))), a(i, 6).isString() ? a(i, 6).stringValue() : "?"});
    return rows;
}
inline bool isFailurePath(const Variant& path) {
    const auto rows = pathRows(path);
    return rows.size() == 1 && rows[0].c == 999999 && rows[0].y == 999999 && rows[0].x == 999999 &&
           rows[0].z == 999999 && rows[0].motion == 999999;
}

class PlanningWorkbook : public StandinTest {
protected:
    explicit PlanningWorkbook(const char* library = HXK_LIBRARY) : library_(library) {}
    void SetUp() override {
        lib = std::make_unique<standin::Library>(*app, library_);
        ASSERT_TRUE(lib->started());
    }
    void TearDown() override { lib.reset(); }

    static std::string body(const std::string& name) { return "hxk::planning::" + name; }
    // Calls an export of the planning by body name; by-reference arguments come back.
    Variant call(const std::string& name, std::vector<Variant>& args) { return lib->call(body(name), args); }
    Variant call(const std::string& name, std::initializer_list<Variant> args = {}) {
        std::vector<Variant> a(args);
        return lib->call(body(name), a);
    }

    void put(const std::string& codeName, const std::string& address, const Variant& value) {
        sheet(codeName).Range(address)->setValue(value);
    }
    void put(const std::string& codeName, std::int32_t row, std::int32_t column, const Variant& value) {
        sheet(codeName).Cells(row, column)->setValue(value);
    }

    // The message boxes shown so far, and forgetting them.
    std::vector<std::string> prompts() const {
        std::vector<std::string> p;
        for (const auto& r : app->dialogs().log)
            if (r.kind == "MsgBox") p.push_back(r.prompt);
        return p;
    }
    void forgetPrompts() { app->dialogs().log.clear(); }

    Variant newDictionary() { return app->createObject("Scripting.Dictionary"); }

    std::unique_ptr<standin::Library> lib;

private:
    const char* library_;
};

}  // namespace hxk::test
