// The library of this build loaded by the stand-in through the loader, as the workbook
// loads it: start-up, the runtime's folder, values forwarded to the host, worksheet
// functions in formula cells; and a copy of the library with exports of its own that
// drive the stand-in from inside a library module (locked cells, nested events, the end
// operation passed on by the host, message boxes, objects and forms through the host
// callbacks).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/abi/export_invoke.h"
#include "standin/loader.h"
#include "tests/standin/standin_test_support.h"

namespace hxk::test {
namespace {

#if HXK_BITS == 32
#define NAME(x64, x86) x86
#else
#define NAME(x64, x86) x64
#endif

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

class Loaded : public StandinTest {
protected:
    void load(const char* path) { lib = std::make_unique<standin::Library>(*app, path); }
    void TearDown() override { lib.reset(); }

    // A fixture export by its symbol: procedures answer 0, functions their Variant.
    void procedure(const char* symbol) {
        std::vector<Variant> none;
        abi::detail::invokeScalar<std::int32_t>(exported(symbol), none);
        app->passOnPendingEnd();
    }
    Variant function(const char* symbol) {
        std::vector<Variant> none;
        return abi::detail::invokeVariant<>(exported(symbol), none);
    }
    void* exported(const char* symbol) {
        void* s = lib->symbol(symbol);
        EXPECT_NE(s, nullptr) << symbol;
        if (!s) throw std::runtime_error(symbol);
        return s;
    }
    std::int32_t probe(int i) { return toLong(function(NAME("fxsiprobe", "_fxsiprobe@0")).arrayValue()(i)); }

    std::unique_ptr<standin::Library> lib;
};

using Library = Loaded;

TEST_F(Library, StartsOnTheStandinWorkbook) {
    load(HXK_LIBRARY);
    EXPECT_TRUE(lib->started());
    ASSERT_NE(lib->hostControl(), nullptr) << "the runtime library lies beside the library";
    EXPECT_EQ(lib->hostControl()->boundWorkbook(), static_cast<Object*>(&app->workbook()));
    // The runtime's folder, with its separator.
    Variant folder = lib->call("runtimeFolder");
    EXPECT_TRUE(sameValue(folder, Variant(folderOf(HXK_LIBRARY) + "/"))) << describe(folder);
    // A value the library forwards reaches the host's receiver: the code and the data word.
    lib->call("forwardHostValue", {Variant(std::int32_t(7)), Variant(std::int32_t(42))});
    ASSERT_EQ(lib->receivedValues.size(), 1u);
    EXPECT_EQ(lib->receivedValues[0].first, 7);
    EXPECT_EQ(lib->receivedValues[0].second, 42u);
    EXPECT_EQ(errorOf([&] { lib->call("noSuchExport"); }), kErrNoSuchMember);
}

// What the receiver gets for each kind of value: the data word, whatever the tag. The
// 64-bit build passes a by-value Variant by its address, and a caller that passes none
// (a null address) gives the word of Empty, as an Empty Variant does.
TEST_F(Library, ForwardedValuesReachTheReceiverAsTheirDataWord) {
    load(HXK_LIBRARY);
    double half = 1.5;
    std::uint64_t halfBits = 0;
    std::memcpy(&halfBits, &half, sizeof halfBits);
    struct Case {
        const char* what;
        Variant value;
        std::uint64_t word;
    };
    const Case cases[] = {
        {"Empty", Variant(), 0},
        {"Long", Variant(std::int32_t(42)), 42},
        {"Double", Variant(half), halfBits},
        {"False", Variant(false), 0},
    };
    for (const Case& c : cases) {
        lib->receivedValues.clear();
        lib->call("forwardHostValue", {Variant(std::int32_t(3)), c.value});
        ASSERT_EQ(lib->receivedValues.size(), 1u) << c.what;
        EXPECT_EQ(lib->receivedValues[0].first, 3) << c.what;
        EXPECT_EQ(lib->receivedValues[0].second, c.word) << c.what;
    }
#if HXK_BITS == 64
    using Forward = std::int32_t (*)(std::int32_t, const abi::VariantAbi*);
    lib->receivedValues.clear();
    EXPECT_EQ(reinterpret_cast<Forward>(exported("a5zugk3et3qol5"))(5, nullptr), 0);
    ASSERT_EQ(lib->receivedValues.size(), 1u) << "a null address is an Empty value";
    EXPECT_EQ(lib->receivedValues[0].first, 5);
    EXPECT_EQ(lib->receivedValues[0].second, 0u);
#endif
}

TEST_F(Library, FormulaCellsCallTheLibrarysWorksheetFunctions) {
    load(HXK_LIBRARY);
    if (!lib->has("involuteCell")) GTEST_SKIP() << "the library has no involute worksheet function yet";
    standin::Worksheet& s = sheet("wsGearInput");
    s.Range("C7")->setValue(Variant(0.349065850398866));
    s.Range("F10")->setFormula("=involute(C7)");
    double x = 0.349065850398866;
    EXPECT_NEAR(toDouble(s.Range("F10")->Value()), std::tan(x) - x, 1e-15);
    s.Range("C7")->setValue(Variant(0.0));
    EXPECT_EQ(toDouble(s.Range("F10")->Value()), 0.0) << "the cell follows its input";
}

TEST_F(Library, WorkbookEventsRunTheLibrarysExportsWithTheirArguments) {
    load(HXK_LIBRARY);
    if (!lib->has("OnWorkbookBeforeClose")) GTEST_SKIP() << "the library has no before-close handler yet";
    // No: the close goes on; Cancel: the handler sets the by-reference Cancel flag.
    app->dialogs().answerMessageBox(7);
    EXPECT_TRUE(app->requestClose());
    app->dialogs().answerMessageBox(2);
    EXPECT_FALSE(app->requestClose());
    const auto& log = app->dialogs().log;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].prompt, "データベースにも現在のデータを保存しますか？");
    EXPECT_EQ(log[0].buttons, 35);
    EXPECT_EQ(log[0].title, "確認");
}

TEST_F(Library, AControlEventRunsTheExportTheLayoutBindsToIt) {
    load(HXK_LIBRARY);
    if (!lib->has("OnCheckBox1Click")) GTEST_SKIP() << "the library has no menu check boxes yet";
    sheet("wsChamferZ").setVisible(host::kXlSheetHidden);
    Ref<host::Control> box = sheet("wsMenu").Controls("CheckBox1");
    box->setValue(Variant(true));
    EXPECT_EQ(sheet("wsChamferZ").Visible(), host::kXlSheetVisible) << "the click showed the group's sheet";
    EXPECT_EQ(box->BackColor(), 16764006);
    ASSERT_FALSE(app->events().log.empty());
    EXPECT_EQ(app->events().log.back().body, "OnCheckBox1Click");
    EXPECT_TRUE(app->events().log.back().ran);
}

class Fixture : public Loaded {
protected:
    void SetUp() override { load(HXK_FIXTURE_LIBRARY); }
};

TEST_F(Fixture, TheLibrarysWriteIntoALockedCellOfAProtectedSheetRaisesTheHostsError) {
    EXPECT_TRUE(sameValue(function(NAME("fxsilocked", "_fxsilocked@0")), Variant(kErrHost)));
    EXPECT_TRUE(cell("wsMenu", "K24").isEmpty());
}

TEST_F(Fixture, ACheckBoxSetByTheLibraryRunsItsClickExportNested) {
    app->events().setHandler("OnCheckBox1Click", [this](std::vector<Variant>&) {
        procedure(NAME("fxsiclick", "_fxsiclick@0"));
    });
    procedure(NAME("fxsitick", "_fxsitick@0"));
    EXPECT_EQ(probe(0), 1);
    EXPECT_EQ(probe(1), 1) << "the click ran before the set returned";
    EXPECT_TRUE(toBool(sheet("wsMenu").Controls("CheckBox1")->Value()));
}

TEST_F(Fixture, AnEndInANestedClickEndsTheOuterProcedure) {
    app->events().setHandler("OnCheckBox2Click", [this](std::vector<Variant>&) {
        procedure(NAME("fxsiend", "_fxsiend@0"));
    });
    procedure(NAME("fxsitickend", "_fxsitickend@0"));
    EXPECT_EQ(probe(2), 0) << "nothing after the set ran";
    EXPECT_EQ(lib->hostControl()->endPending(), 0) << "the outermost frame carried the end out";
    EXPECT_TRUE(toBool(sheet("wsMenu").Controls("CheckBox2")->Value()));
}

TEST_F(Fixture, MessageBoxesOfTheLibraryAnswerFromTheScript) {
    app->dialogs().answerMessageBox(6);
    app->dialogs().answerMessageBox(7);
    EXPECT_TRUE(sameValue(function(NAME("fxsiaskok", "_fxsiaskok@0")), Variant(std::int32_t(1))));
    EXPECT_TRUE(sameValue(function(NAME("fxsiaskyesno", "_fxsiaskyesno@0")), Variant(std::int32_t(6))));
    EXPECT_TRUE(sameValue(function(NAME("fxsiaskyesno", "_fxsiaskyesno@0")), Variant(std::int32_t(7))));
    const auto& log = app->dialogs().log;
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].prompt, "計算を中止します。");
    EXPECT_EQ(log[0].buttons, 0);
    EXPECT_EQ(log[1].prompt, "作成しますか？");
    EXPECT_EQ(log[1].buttons, 36);
    EXPECT_EQ(log[1].title, "確認");
    EXPECT_EQ(log[2].answer, "7");
}

TEST_F(Fixture, AMessageBoxWithoutAScriptAnswerFailsAndDoesNotWait) {
    std::vector<std::string> reported;
    app->dialogs().onFailure = [&](const std::string& m) { reported.push_back(m); };
    Variant answer = function(NAME("fxsiaskyesno", "_fxsiaskyesno@0"));
    EXPECT_TRUE(sameValue(answer, Variant(std::int32_t(7)))) << "a yes/no question is declined with No";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("作成しますか？"), std::string::npos) << reported[0];
}

TEST_F(Fixture, ObjectsAndFormsThroughTheHostCallbacks) {
    EXPECT_TRUE(sameValue(function(NAME("fxsidict", "_fxsidict@0")), Variant(std::int32_t(2))));
    std::vector<std::string> events;
    for (const char* body : {"ChartRangeFormInitialize", "ChartRangeFormTerminate"})
        app->events().setHandler(body, [&events, body](std::vector<Variant>&) { events.push_back(body); });
    EXPECT_TRUE(sameValue(function(NAME("fxsiform", "_fxsiform@0")), Variant("1")));
    EXPECT_EQ(events, (std::vector<std::string>{"ChartRangeFormInitialize", "ChartRangeFormTerminate"}));
    EXPECT_EQ(app->loadedForm(1), nullptr) << "closed through callback 3";
}

}  // namespace
}  // namespace hxk::test
