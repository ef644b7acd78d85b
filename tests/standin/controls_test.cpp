// Controls, forms and charts of the stand-in, with stand-in handlers for the exports.
#include <gtest/gtest.h>

#include "standin/chart.h"
#include "tests/standin/standin_test_support.h"

namespace hxk::test {
namespace {

using Controls = StandinTest;

TEST_F(Controls, ACheckBoxSetFromAProcedureRunsItsClickBeforeTheSetReturns) {
    std::vector<std::string> steps;
    app->events().setHandler("OnCheckBox1Click", [&](std::vector<Variant>& args) {
        EXPECT_TRUE(args.empty()) << "the menu's click procedures take no arguments";
        steps.push_back("click");
        // The click procedure of the menu: colour, then the group's sheet.
        Ref<host::Control> box = app->Sheets(Variant("メニュー画面"))->Controls("CheckBox1");
        box->setBackColor(16764006);
        if (toBool(box->Value())) app->sheet("wsChamferZ").setVisible(host::kXlSheetVisible);
    });
    sheet("wsChamferZ").setVisible(host::kXlSheetHidden);
    Ref<host::Control> box = sheet("wsMenu").Controls("CheckBox1");
    auto procedure = [&] {
        steps.push_back("before");
        box->setValue(Variant(true));
        steps.push_back("after");
    };
    procedure();
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "click", "after"}));
    EXPECT_EQ(sheet("wsChamferZ").Visible(), host::kXlSheetVisible);
    EXPECT_EQ(box->BackColor(), 16764006);
    // Setting the value it has runs nothing; events of controls do not wait for EnableEvents.
    steps.clear();
    box->setValue(Variant(true));
    EXPECT_TRUE(steps.empty());
    app->setEnableEvents(false);
    box->setValue(Variant(false));
    EXPECT_EQ(steps, (std::vector<std::string>{"click"}));
}

TEST_F(Controls, ControlsOfEachKindHaveOnlyTheirMembers) {
    Ref<host::Control> box = sheet("wsMenu").Controls("CheckBox2");
    EXPECT_EQ(errorOf([&] { box->AddItem(Variant("x")); }), kErrNoSuchMember);
    EXPECT_EQ(errorOf([&] { box->ListIndex(); }), kErrNoSuchMember);
    EXPECT_EQ(errorOf([&] { sheet("wsMenu").Controls("CheckBox9"); }), kErrNoSuchMember);
    Ref<host::Control> button = sheet("wsStoredData").Controls("CommandButton1");
    button->setCaption("TQZデータリストの呼出");
    EXPECT_EQ(button->Caption(), "TQZデータリストの呼出");
    EXPECT_EQ(errorOf([&] { button->Value(); }), kErrNoSuchMember);
}

TEST_F(Controls, OptionButtonsOfOneGroupAreExclusive) {
    standin::Worksheet& s = sheet("wsChamferX");
    Ref<standin::Control> a = s.addControl("OptionA", standin::ControlKind::OptionButton, "flank");
    Ref<standin::Control> b = s.addControl("OptionB", standin::ControlKind::OptionButton, "flank");
    Ref<standin::Control> c = s.addControl("OptionC", standin::ControlKind::OptionButton, "other");
    std::vector<std::string> events;
    for (const char* name : {"OptionA", "OptionB"})
        for (const char* ev : {"Change", "Click"}) {
            std::string body = std::string(name) + ev;
            app->events().bind("wsChamferX", name, ev, body);
            app->events().setHandler(body, [&events, body](std::vector<Variant>&) { events.push_back(body); });
        }
    a->setValue(Variant(true));
    c->setValue(Variant(true));
    b->setValue(Variant(true));
    EXPECT_FALSE(toBool(a->Value()));
    EXPECT_TRUE(toBool(b->Value()));
    EXPECT_TRUE(toBool(c->Value())) << "another group keeps its choice";
    EXPECT_EQ(events, (std::vector<std::string>{"OptionAChange", "OptionAClick", "OptionAChange", "OptionBChange",
                                                "OptionBClick"}));
    // The layout's flank buttons: the section's pair is one group, the axial path's another.
    s.Controls("OptionButton_L")->setValue(Variant(true));
    s.Controls("OptionButton_L0")->setValue(Variant(true));
    s.Controls("OptionButton_R")->setValue(Variant(true));
    EXPECT_FALSE(toBool(s.Controls("OptionButton_L")->Value()));
    EXPECT_TRUE(toBool(s.Controls("OptionButton_L0")->Value()));
    EXPECT_EQ(s.Controls("OptionButton_L")->GroupName(), s.Controls("OptionButton_R")->GroupName());
}

TEST_F(Controls, FormsByClassNumberRunInitializeShowAndTerminate) {
    std::vector<std::string> events;
    for (const char* ev : {"ChartRangeFormInitialize", "ChartRangeFormTerminate"})
        app->events().setHandler(ev, [&events, ev, this](std::vector<Variant>& args) {
            events.push_back(ev);
            ASSERT_EQ(args.size(), 1u);
            EXPECT_EQ(host::as<host::Form>(args[0])->ClassNumber(), 1) << "a form's events hand in the form";
        });
    Ref<host::Instance> instance = app->newInstance(1);
    Ref<host::Form> form = host::as<host::Form>(ObjectRef(instance.get()));
    EXPECT_EQ(events, (std::vector<std::string>{"ChartRangeFormInitialize"}));
    // The chart-range form's set-up, as the library does it.
    Ref<host::Control> steps = form->Controls("ComboBox1");
    for (double s : {0.01, 0.1, 1.0, 10.0}) steps->AddItem(Variant(s));
    steps->setListIndex(2);
    EXPECT_TRUE(sameValue(steps->Value(), Variant("1")));
    EXPECT_EQ(steps->ListCount(), 4);
    EXPECT_TRUE(sameValue(steps->List().arrayValue()(0), Variant("0.01")));
    form->Show(0);
    EXPECT_TRUE(form->Visible()) << "modeless: shown, and Show returned";
    EXPECT_EQ(app->loadedForm(1), form.get());
    app->unloadForm(*app->loadedForm(1));
    EXPECT_EQ(events.back(), "ChartRangeFormTerminate");
    EXPECT_EQ(app->loadedForm(1), nullptr);
    EXPECT_EQ(errorOf([&] { form->Controls("NoSuchBox"); }), kErrSubscript);
    EXPECT_FALSE(app->newInstance(16)) << "no class 16";
    EXPECT_EQ(app->newInstance(13)->ClassNumber(), 13);
}

TEST_F(Controls, AModalFormRunsTheScriptedSession) {
    Ref<host::Form> form = host::as<host::Form>(ObjectRef(app->newInstance(7).get()));
    form->Controls("ComboBox_ConfigList")->setValue(Variant("5軸"));
    app->dialogs().scriptForm("OutputSettingsForm", [](standin::Form& f) {
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(f.shownModal());
        f.control("MultiPage1").setValue(Variant(1));
        f.Hide();
    });
    form->Show();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(sameValue(form->Controls("MultiPage1")->Value(), Variant(1)));
    EXPECT_EQ(app->dialogs().log.back().kind, "Form");
}

TEST_F(Controls, ComboBoxListsAndStyles) {
    Ref<host::Form> form = host::as<host::Form>(ObjectRef(app->newInstance(1).get()));
    Ref<host::Control> box = form->Controls("ComboBox2");
    box->AddItem(Variant("b"));
    box->AddItem(Variant("a"), 0);
    EXPECT_EQ(box->ListIndex(), -1);
    box->setValue(Variant("b"));
    EXPECT_EQ(box->ListIndex(), 1);
    box->setValue(Variant("typed"));
    EXPECT_EQ(box->ListIndex(), -1) << "style 0 takes any text";
    box->setStyle(2);
    EXPECT_EQ(errorOf([&] { box->setValue(Variant("typed")); }), 380);
    EXPECT_EQ(errorOf([&] { box->setListIndex(2); }), 380);
    box->setList(Variant());
    EXPECT_EQ(box->ListCount(), 0);
    EXPECT_TRUE(box->List().isEmpty());
    box->AddItem(Variant("x"));
    box->Clear();
    EXPECT_EQ(box->ListCount(), 0);
    EXPECT_TRUE(sameValue(box->Value(), Variant("")));
}

TEST_F(Controls, ChartsByNameAndIndexWithAxesAndSeries) {
    standin::Worksheet& s = sheet("wsChamferX");
    Ref<host::Chart> chart = s.ChartObjects(Variant("グラフ 2"))->Chart();
    EXPECT_EQ(s.ChartObjects(Variant(2))->Name(), "グラフ 2");
    EXPECT_EQ(errorOf([&] { s.ChartObjects(Variant("グラフ 3")); }), kErrSubscript);
    EXPECT_EQ(errorOf([&] { chart->FullSeriesCollection(13); }), kErrSubscript) << "グラフ 2 has 12 series";
    Ref<host::Axis> y = chart->Axes(host::kXlValue);
    y->setMinimumScale(-5);
    y->setMaximumScale(15);
    y->setMajorUnit(2);
    EXPECT_EQ(chart->Axes(2)->MaximumScale(), 15.0);
    EXPECT_EQ(errorOf([&] { chart->Axes(3); }), kErrHost);
    // Series stay linked to their cells.
    standin::Worksheet& data = sheet("wsChamferXData");
    Ref<host::Series> series = chart->FullSeriesCollection(9);
    series->setXValues(Variant(static_cast<Object*>(data.Range("Z7:Z10").get())));
    series->setValues(Variant(static_cast<Object*>(data.Range("AA7:AA10").get())));
    data.Range("Z8")->setValue(Variant(2.5));
    EXPECT_TRUE(sameValue(series->XValues().arrayValue()(2), Variant(2.5)));
    series->setIsFiltered(true);
    EXPECT_TRUE(series->IsFiltered());
    // A protected sheet's charts refuse changes.
    s.Protect();
    EXPECT_EQ(errorOf([&] { series->setIsFiltered(false); }), kErrHost);
    EXPECT_EQ(errorOf([&] { y->setMinimumScale(0); }), kErrHost);
    EXPECT_TRUE(series->IsFiltered());
}

}  // namespace
}  // namespace hxk::test
