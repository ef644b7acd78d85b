// What the stand-in's tests share: an application whose dialogs turn a missing script
// answer into a test failure, and short ways to reach its sheets and cells.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/range.h"

namespace hxk::test {

class StandinTest : public ::testing::Test {
protected:
    StandinTest() : app(makeObject<standin::Application>("/tmp/hxk-standin-test")) {
        app->dialogs().onFailure = [](const std::string& message) { ADD_FAILURE() << message; };
    }
    ~StandinTest() override {
        for (const std::string& left : app->dialogs().unusedAnswers()) ADD_FAILURE() << "unused script answer: " << left;
    }

    standin::Worksheet& sheet(const std::string& codeName) { return app->sheet(codeName); }
    Ref<host::Range> range(const std::string& codeName, const std::string& address) {
        return sheet(codeName).Range(address);
    }
    Variant cell(const std::string& codeName, const std::string& address) { return range(codeName, address)->Value(); }
    // A coordinate table on a coordinate sheet: the tilt in row 5 of its first column, the
    // points (C, Y, X, Z) from row 8.
    void putTable(const std::string& codeName, std::int32_t first, double tilt,
                  const std::vector<std::array<double, 4>>& points) {
        sheet(codeName).Cells(5, first)->setValue(Variant(tilt));
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::int32_t c = 0; c < 4; ++c)
                sheet(codeName).Cells(8 + static_cast<std::int32_t>(i), first + c)->setValue(
                    Variant(points[i][static_cast<std::size_t>(c)]));
    }
    // The error number that `f` raises, 0 when it raises none.
    template <class F>
    static std::int32_t errorOf(F&& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    }

    Ref<standin::Application> app;
};

}  // namespace hxk::test
