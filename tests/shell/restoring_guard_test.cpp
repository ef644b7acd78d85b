// The restoring guard through a copy of the library whose exports switch screen updating,
// event handling, the calculation mode and the protection of the gear and profile-data
// sheets through it, then leave normally, by a runtime error or by the end of the run.
#include <gtest/gtest.h>

#include <memory>

#include "platform/abi/export_invoke.h"
#include "standin/loader.h"
#include "standin/worksheet.h"
#include "tests/standin/standin_test_support.h"
#include "tests/support/export_name.h"

namespace hxk::test {
namespace {

// What the guard must put back: the host's three switches and both sheets' protection.
struct HostState {
    bool screenUpdating, events;
    std::int32_t calculation;
    bool gearProtected, dataProtected;
};

class RestoringGuard : public StandinTest {
protected:
    void SetUp() override {
        lib = std::make_unique<standin::Library>(*app, HXK_GUARD_FIXTURE_LIBRARY);
        ASSERT_TRUE(lib->started());
    }
    void TearDown() override { lib.reset(); }

    void procedure(const char* symbol) {
        std::vector<Variant> none;
        abi::detail::invokeScalar<std::int32_t>(lib->symbol(symbol), none);
    }
    void set(const HostState& s) {
        app->setScreenUpdating(s.screenUpdating);
        app->setEnableEvents(s.events);
        app->setCalculation(s.calculation);
        for (auto [name, on] : {std::pair{"wsGearInput", s.gearProtected}, {"wsProfileData", s.dataProtected}})
            on ? sheet(name).Protect() : sheet(name).Unprotect();
    }
    void expectState(const HostState& s) {
        EXPECT_EQ(app->ScreenUpdating(), s.screenUpdating);
        EXPECT_EQ(app->EnableEvents(), s.events);
        EXPECT_EQ(app->Calculation(), s.calculation);
        EXPECT_EQ(sheet("wsGearInput").ProtectContents(), s.gearProtected);
        EXPECT_EQ(sheet("wsProfileData").ProtectContents(), s.dataProtected);
    }
    std::int32_t probe(int i) {
        std::vector<Variant> none;
        return toLong(abi::detail::invokeVariant<>(lib->symbol(HXK_EXPORT_NAME("fxrgprobe", "_fxrgprobe@0")), none)
                          .arrayValue()(i));
    }

    std::unique_ptr<standin::Library> lib;
};

// Every way out puts back the state found, whether the workbook was at rest or not.
TEST_F(RestoringGuard, EveryWayOutPutsBackWhatWasFound) {
    const HostState atRest{true, true, host::kXlCalculationAutomatic, true, true};
    const HostState unusual{false, false, host::kXlCalculationManual, false, true};
    const char* exits[] = {HXK_EXPORT_NAME("fxrgleave", "_fxrgleave@0"), HXK_EXPORT_NAME("fxrgfail", "_fxrgfail@0"),
                           HXK_EXPORT_NAME("fxrgend", "_fxrgend@0")};
    for (const HostState& before : {atRest, unusual})
        for (const char* exit : exits) {
            SCOPED_TRACE(std::string(exit) + (before.events ? " at rest" : " unusual"));
            set(before);
            procedure(exit);
            expectState(before);
            EXPECT_EQ(lib->hostControl()->endPending(), 0);
        }
}

// The procedure's own closing steps are not undone when it fails after them: a sheet that
// was open before and that the procedure protected stays protected.
TEST_F(RestoringGuard, WhatTheProcedureSettledStaysSettled) {
    set({false, false, host::kXlCalculationManual, false, false});
    procedure(HXK_EXPORT_NAME("fxrgsettle", "_fxrgsettle@0"));
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_EQ(app->Calculation(), host::kXlCalculationAutomatic);
    EXPECT_TRUE(sheet("wsGearInput").ProtectContents());
    EXPECT_FALSE(sheet("wsProfileData").ProtectContents()) << "put back as found: open";
}

TEST_F(RestoringGuard, NestedGuardsPutBackInTurn) {
    set({true, true, host::kXlCalculationAutomatic, true, true});
    procedure(HXK_EXPORT_NAME("fxrgnested", "_fxrgnested@0"));
    EXPECT_EQ(probe(0), 0) << "the inner guard put back the outer one's events off";
    EXPECT_EQ(probe(1), 0) << "and its unprotected sheet";
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_TRUE(sheet("wsGearInput").ProtectContents());
}

}  // namespace
}  // namespace hxk::test
