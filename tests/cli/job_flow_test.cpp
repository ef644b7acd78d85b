// The main job end to end on the stand-in: the sample typed in, its processes run, its NC
// program created and exported with the charts of every process, through the exports the
// workbook's buttons call. The same NC file on every run and in both builds (a golden
// copy), each chart's PNG with its series drawn where the data's points fall, and an
// output folder that cannot be written leaving nothing behind.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "platform/host/range.h"
#include "platform/value/convert.h"
#include "standin/chart.h"
#include "standin/chart_picture.h"
#include "standin/database.h"
#include "standin/worksheet.h"
#include "tests/cli/sample_job.h"
#include "tests/support/png_pixels.h"

namespace hxk::test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) { return fileBytes(file); }

class JobFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = sampleFolder("hxk-job");
        options = sampleOptions(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The sample typed in and run up to its charts, as the job runs a loaded one.
    bool runSample(cli::JobSession& s) {
        return s.open() && s.setUpDatabases() && s.typeInputs(options.inputs) && s.applyEndMills() && s.typeCells() && s.refreshGear() &&
               s.applyEquipment() && s.scaleCharts() && s.runProcesses() && s.createProgram() && s.exportProgram() &&
               s.writeCharts();
    }

    fs::path dir;
    cli::JobOptions options;
};

TEST_F(JobFlow, TheSampleGivesTheSameNcFileOnEveryRunAndInBothBuilds) {
    std::string first;
    {
        cli::JobSession s(options);
        ASSERT_TRUE(runSample(s));
        EXPECT_EQ(fs::path(s.ncFile()).parent_path(), fs::path(options.out));
        first = bytesOf(s.ncFile());
    }
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.substr(0, 3), "%\r\n");
    {
        // The second run finds the file of the first and replaces it when told to (its
        // databases are new ones: the sample never replaces a database).
        options.yes = true;
        options.jobs = (dir / "second-jobs.accdb").string();
        options.settings = (dir / "second-settings.accdb").string();
        cli::JobSession s(options);
        ASSERT_TRUE(runSample(s));
        EXPECT_EQ(bytesOf(s.ncFile()), first) << "a second run";
    }
    const std::string golden = bytesOf(HXK_SAMPLE_GOLDEN);
    if (std::getenv("HXK_WRITE_GOLDEN")) std::ofstream(HXK_SAMPLE_GOLDEN, std::ios::binary) << first;
    EXPECT_EQ(first, golden) << "the golden program of the sample";
}

// The user's road: the sample saved into new databases by closing the workbook, then the
// job command on them in a new workbook. What the job record carries and what it does not
// (the workbook's own cells, typed after the load) must give the program of the sample as
// it was typed in.
TEST_F(JobFlow, TheSavedSampleLoadedByTheJobCommandGivesTheSameNcFile) {
    {
        cli::JobOptions sample = options;
        sample.out.clear();
        cli::JobSession s(sample);
        ASSERT_EQ(s.makeSample(), 0);
    }
    options.id = 1;
    cli::JobSession s(options);
    ASSERT_EQ(s.run(), 0);
    EXPECT_EQ(bytesOf(s.ncFile()), bytesOf(HXK_SAMPLE_GOLDEN));
    EXPECT_FALSE(s.chartFiles().empty());
}

// The README's main command: the sample databases of the repository (made by
// scripts/make-sample.sh), copied so that the run cannot change them.
TEST_F(JobFlow, TheRepositorysSampleDatabasesGiveTheSampleProgram) {
    for (const char* name : {"jobs.accdb", "settings.accdb"})
        fs::copy_file(fs::path(HXK_SAMPLE_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
    options.id = 1;
    // A program of the same name in the folder is kept when the question whether to
    // replace it goes unanswered, and replaced whole on yes.
    const fs::path older = dir / "out" / "O1000.txt";
    std::ofstream(older, std::ios::binary) << "an older program\r\n";
    {
        cli::JobSession s(options);
        EXPECT_EQ(s.run(), 1);
        EXPECT_EQ(bytesOf(older), "an older program\r\n");
    }
    options.yes = true;
    cli::JobSession s(options);
    ASSERT_EQ(s.run(), 0);
    EXPECT_EQ(fs::path(s.ncFile()), older);
    EXPECT_EQ(bytesOf(s.ncFile()), bytesOf(HXK_SAMPLE_GOLDEN));
}

// The chart of a picture the job wrote: wsChamferX-chart2.png is the sheet's code name and
// the chart's number.
standin::ChartObject& chartOfPicture(cli::JobSession& s, const std::string& file) {
    const std::string stem = fs::path(file).stem().string();
    const std::size_t dash = stem.rfind("-chart");
    standin::Worksheet& sheet = s.application().sheet(stem.substr(0, dash));
    return *sheet.charts().at(std::stoul(stem.substr(dash + 6)) - 1);
}

bool insidePlot(double px, double py) {
    return px >= standin::ChartPicture::kLeft && px <= standin::ChartPicture::kRight && py >= standin::ChartPicture::kTop &&
           py <= standin::ChartPicture::kBottom;
}

TEST_F(JobFlow, EveryChartPictureHasItsSeriesDrawnWhereTheirPointsFall) {
    cli::JobSession s(options);
    ASSERT_TRUE(runSample(s));
    int checked = 0;
    for (const std::string& file : s.chartFiles()) {
        if (fs::path(file).extension() != ".png") continue;
        SCOPED_TRACE(file);
        standin::Chart& chart = chartOfPicture(s, file).chart();
        PngImage png = readPng(file);
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
        const standin::AxisScale cx = chart.axis(host::kXlCategory).scale(), cy = chart.axis(host::kXlValue).scale();
        // The last shown series with points inside the axes (drawn over the others): three
        // of its points.
        for (int n = chart.seriesCount(); n >= 1; --n) {
            standin::Series& series = chart.series(n);
            if (series.IsFiltered()) continue;
            const standin::Series::Points points = series.points();
            std::vector<std::pair<double, double>> inside;
            for (std::size_t i = 0; i < points.y.size(); ++i) {
                const double px = points.x[i], py = points.y[i];
                if (px > cx.minimum && px < cx.maximum && py > cy.minimum && py < cy.maximum) inside.emplace_back(px, py);
            }
            if (inside.size() < 3) continue;
            for (std::size_t k : {std::size_t(0), inside.size() / 2, inside.size() - 1}) {
                double px, py;
                standin::ChartPicture::plotPoint(cx, cy, inside[k].first, inside[k].second, px, py);
                EXPECT_TRUE(colourNear(png.get(), px, py, standin::ChartPicture::seriesColour(n)))
                    << "series " << n << " point " << k;
            }
            ++checked;
            break;
        }
    }
    EXPECT_GE(checked, 3);
}

// The sample's pictures as the workbook shows its charts: the charts that hold data at the
// end of the job, and no other (the radial chamfer's section view is filled only by
// stepping through its depths); axes that no procedure set fitted to the data, so that
// every point of every shown series lies inside the plot; both flanks' paths inside the
// radial chart's tooth-space window; and titles drawn in glyphs, not in a font's
// missing-glyph boxes.
TEST_F(JobFlow, TheSamplesPicturesShowTheirDataWholeUnderTheirTitles) {
    cli::JobSession s(options);
    ASSERT_TRUE(runSample(s));
    std::set<std::string> pictures;
    for (const std::string& file : s.chartFiles()) pictures.insert(fs::path(file).filename().string());
    std::set<std::string> expected;
    for (const char* stem : {"wsChamferZ-chart1", "wsChamferZCoords-chart1", "wsChamferX-chart1", "wsChamferXCoords-chart1",
                             "wsChamferB-chart1", "wsChamferBCoords-chart1", "wsSemitopCoords-chart1", "wsSemitopTable-chart1"})
        for (const char* ext : {".svg", ".png"}) expected.insert(std::string(stem) + ext);
    EXPECT_EQ(pictures, expected);
    EXPECT_FALSE(s.application().sheet("wsChamferX").charts().at(1)->chart().holdsPoints());

    for (const std::string& file : s.chartFiles()) {
        if (fs::path(file).extension() != ".png") continue;
        SCOPED_TRACE(file);
        standin::ChartObject& object = chartOfPicture(s, file);
        standin::Chart& chart = object.chart();
        PngImage png = readPng(file);
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
        // The title, against the same picture with its Japanese characters drawn as boxes.
        const fs::path boxes = dir / "boxes.png";
        const std::string stem = fs::path(file).stem().string();
        const std::string title = standin::chartTitle(s.application().sheet(stem.substr(0, stem.rfind("-chart"))), object);
        standin::writeChartPicture(chart, withMissingGlyphs(title), boxes.string());
        EXPECT_NE(withMissingGlyphs(title), title);
        EXPECT_FALSE(sameRows(png.get(), readPng(boxes.string()).get(), static_cast<int>(standin::ChartPicture::kTitleBand)))
            << title;
        if (!chart.axis(host::kXlCategory).automatic() || !chart.axis(host::kXlValue).automatic()) continue;
        const standin::AxisScale cx = chart.axis(host::kXlCategory).scale(), cy = chart.axis(host::kXlValue).scale();
        for (int n = 1; n <= chart.seriesCount(); ++n) {
            if (chart.series(n).IsFiltered()) continue;
            const standin::Series::Points points = chart.series(n).points();
            for (std::size_t i = 0; i < points.y.size(); ++i) {
                if (!std::isfinite(points.x[i]) || !std::isfinite(points.y[i])) continue;
                double px, py;
                standin::ChartPicture::plotPoint(cx, cy, points.x[i], points.y[i], px, py);
                ASSERT_TRUE(insidePlot(px, py)) << "series " << n << " point " << i;
            }
        }
    }

    // The radial chart: the window on one tooth space that the gear sets, as a load of the
    // saved job sets it (z 30, outside diameter 66.117, a generated root radius of 28 and a
    // fraction: half width 4, from 1 below the root radius's whole part), and in it the
    // tool-centre paths of both
    // flanks (series 11 left, 15 right), on either side of the tooth space's middle, inside
    // the plot and drawn.
    standin::Chart& radial = s.application().sheet("wsChamferX").charts().at(0)->chart();
    PngImage png = readPng((fs::path(options.out) / "wsChamferX-chart1.png").string());
    const standin::AxisScale rx = radial.axis(host::kXlCategory).scale(), ry = radial.axis(host::kXlValue).scale();
    EXPECT_EQ(rx.minimum, -4);
    EXPECT_EQ(rx.maximum, 4);
    EXPECT_EQ(ry.minimum, 27);
    EXPECT_EQ(ry.maximum, 35);
    for (int n : {11, 15}) {
        SCOPED_TRACE(n);
        const standin::Series::Points points = radial.series(n).points();
        int drawn = 0, shown = 0;
        double sumX = 0;
        for (std::size_t i = 0; i < points.y.size(); ++i) {
            if (!std::isfinite(points.x[i]) || !std::isfinite(points.y[i])) continue;
            double px, py;
            standin::ChartPicture::plotPoint(rx, ry, points.x[i], points.y[i], px, py);
            EXPECT_TRUE(insidePlot(px, py)) << i;
            ++shown;
            sumX += points.x[i];
            if (colourNear(png.get(), px, py, standin::ChartPicture::seriesColour(n))) ++drawn;
        }
        ASSERT_GE(shown, 3);
        // Other series (the tool circles about the path, the sections) are drawn over some.
        EXPECT_GE(3 * drawn, shown) << drawn << " of " << shown;
        EXPECT_LT((n == 11 ? 1 : -1) * sumX / shown, 0) << "the left flank's path left of the middle, the right's right";
    }
}

// The files of a folder by name, with their bytes.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = bytesOf(e.path());
    return files;
}

// The same saved job draws the same pictures whichever command draws them: the sample,
// typed in, sets the charts' windows from the gear as the job command's load of the job it
// saved sets them.
TEST_F(JobFlow, TheSampleAndTheJobItSavedDrawTheSamePictures) {
    {
        cli::JobSession s(options);
        ASSERT_EQ(s.makeSample(), 0);
    }
    const std::map<std::string, std::string> sample = folderFiles(options.out);
    ASSERT_EQ(sample.size(), 17u) << "the NC program and 16 pictures";
    options.id = 1;
    options.out = (dir / "job-out").string();
    fs::create_directories(options.out);
    cli::JobSession s(options);
    ASSERT_EQ(s.run(), 0);
    const std::map<std::string, std::string> job = folderFiles(options.out);
    ASSERT_EQ(job.size(), sample.size());
    for (const auto& [name, bytes] : sample) {
        ASSERT_EQ(job.count(name), 1u) << name;
        // An SVG numbers its glyphs and surfaces by the drawings before it in the process,
        // which differ between the two runs in one test; its PNG shows the same picture.
        if (fs::path(name).extension() != ".svg") { EXPECT_TRUE(job.at(name) == bytes) << name << " differs"; }
    }
    // The windows that the load set, which the sample's pictures show too.
    for (const char* sheet : {"wsChamferZ", "wsChamferX", "wsChamferB"}) {
        SCOPED_TRACE(sheet);
        standin::Chart& chart = s.application().sheet(sheet).charts().at(0)->chart();
        EXPECT_FALSE(chart.axis(host::kXlCategory).automatic());
        EXPECT_FALSE(chart.axis(host::kXlValue).automatic());
    }
}

// A sample that fails after its export (here its save: the database refuses the save's
// first statement) removes the NC program and the pictures it wrote with its databases,
// and keeps every file that the output folder held before, also one of a picture's name.
TEST_F(JobFlow, ASampleThatFailsAfterItsExportRemovesWhatItWroteThereAndNothingElse) {
    const fs::path out = options.out;
    std::ofstream(out / "notes.txt", std::ios::binary) << "the user's own notes\r\n";
    std::ofstream(out / "wsChamferZ-chart1.svg", std::ios::binary) << "an older picture\n";
    // The statements up to the save, counted on a run of the same stages.
    standin::DatabaseFaults& faults = standin::databaseFaults();
    std::int32_t beforeSave = 0;
    {
        cli::JobOptions first = options;
        first.jobs = (dir / "first-jobs.accdb").string();
        first.settings = (dir / "first-settings.accdb").string();
        first.out = (dir / "first-out").string();
        fs::create_directories(first.out);
        faults = {};
        cli::JobSession s(first);
        ASSERT_TRUE(s.checkFiles(true) && s.open() && s.setUpDatabases() && s.checkSampleEquipment() &&
                    s.typeInputs(first.inputs) && s.applyEndMills() && s.typeCells() && s.refreshGear() &&
                    s.applyEquipment() && s.scaleCharts() && s.runProcesses() && s.createProgram() &&
                    s.exportProgram() && s.writeCharts());
        beforeSave = faults.statementsRun;
    }
    faults = {};
    faults.failStatement = beforeSave + 1;
    int status;
    {
        cli::JobSession s(options);
        status = s.makeSample();
        EXPECT_FALSE(s.ncFile().empty()) << "the export ran before the save";
    }
    faults = {};
    EXPECT_EQ(status, 1);
    const std::map<std::string, std::string> left = folderFiles(out);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.at("notes.txt"), "the user's own notes\r\n");
    EXPECT_EQ(left.count("wsChamferZ-chart1.svg"), 1u);
    EXPECT_FALSE(fs::exists(options.jobs));
    EXPECT_FALSE(fs::exists(options.settings));
}

// A saved job whose equipment setting the settings database does not hold can make no NC
// program: named before the work, the databases unchanged and nothing written.
TEST_F(JobFlow, AJobWhoseEquipmentTheSettingsDoNotHoldIsNamedBeforeTheWork) {
    const struct {
        const char* machine;
        const char* message;
    } cases[] = {
        {"NC旋盤（未登録）", "job 1 names the equipment setting \"NC旋盤（未登録）\" in wsNcProgram J17, which the settings "
                            "database "},
        {"", "job 1 names no equipment setting in wsNcProgram J17"},
    };
    options.id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        for (const char* name : {"jobs.accdb", "settings.accdb"})
            fs::copy_file(fs::path(HXK_SAMPLE_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
        {
            Ref<standin::Connection> db = makeObject<standin::Connection>();
            db->Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + options.jobs + ";");
            db->Execute("UPDATE ALL_DATA_HXK SET Machine = ? WHERE ID = 1;", {Variant(std::string(c.machine))});
            db->Close();
        }
        const std::string jobs = bytesOf(options.jobs), settings = bytesOf(options.settings);
        cli::JobSession s(options);
        ::testing::internal::CaptureStderr();
        const int status = s.run();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(said.rfind(std::string("hxk: ") + c.message, 0), 0u) << said;
        EXPECT_TRUE(fs::is_empty(options.out));
        EXPECT_EQ(bytesOf(options.jobs), jobs);
        EXPECT_EQ(bytesOf(options.settings), settings);
    }
}

// The texts that a saved job holds of a cell, at their bound: the sample's check before the
// work takes the longest, counted in characters (here of three bytes each), and refuses
// one more, naming the file, the line and the cell, with nothing made or written.
TEST_F(JobFlow, TheSampleTakesTheLongestTextThatItsJobHoldsAndRefusesOneMoreBeforeTheWork) {
    const struct {
        const char* cell;
        int characters;
        bool taken;
    } cases[] = {{"wsStoredData C9", 254, true}, {"wsStoredData C9", 255, false}, {"wsStoredData C5", 255, false},
                 {"wsNcProgram J17", 255, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + std::to_string(c.characters));
        fs::remove(options.jobs);
        fs::remove(options.settings);
        std::string text;
        for (int i = 0; i < c.characters; ++i) text += "歯";
        const fs::path inputs = dir / "inputs.txt";
        std::string content = bytesOf(HXK_SAMPLE_INPUTS);
        if (!content.empty() && content.back() != '\n') content += '\n';
        const auto line = std::count(content.begin(), content.end(), '\n') + 1;
        content += std::string(c.cell) + " \"" + text + "\"\n";
        std::ofstream(inputs, std::ios::binary) << content;
        cli::JobOptions o = options;
        o.inputs = inputs.string();
        o.out.clear();
        cli::JobSession s(o);
        ::testing::internal::CaptureStderr();
        const int status = s.makeSample();
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.taken) {
            EXPECT_EQ(status, 0) << said;
            Ref<standin::Connection> db = makeObject<standin::Connection>();
            db->Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + options.jobs + ";");
            Ref<standin::Recordset> rows = makeObject<standin::Recordset>();
            rows->Open("SELECT comment FROM ALL_DATA_HXK WHERE ID = 1;", Ref<host::Connection>(db));
            ASSERT_FALSE(rows->Eof());
            EXPECT_EQ(toText(rows->value(0)), text) << "stored whole";
            db->Close();
            continue;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(said, "hxk: " + inputs.string() + ":" + std::to_string(line) + ": " + c.cell +
                            ": the text is longer than the 254 characters that a saved job holds of this cell\n");
        EXPECT_FALSE(fs::exists(options.jobs));
        EXPECT_FALSE(fs::exists(options.settings));
    }
}

TEST_F(JobFlow, AnOutputFolderThatCannotBeWrittenLeavesNoFile) {
    options.out = (dir / "missing" / "folder").string();
    cli::JobSession s(options);
    ASSERT_TRUE(s.open() && s.setUpDatabases() && s.typeInputs(options.inputs) && s.applyEndMills() && s.typeCells() && s.refreshGear() &&
                s.applyEquipment() && s.runProcesses() && s.createProgram());
    EXPECT_FALSE(s.exportProgram());
    EXPECT_TRUE(s.ncFile().empty());
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// The sample's end mills reach the tool blocks through the end-mill dialog: each model
// added to the catalogue once, a reused one selected back from it, each block written in
// the column whose header was picked, and no other column touched.
TEST_F(JobFlow, TheSamplesEndMillsGoThroughTheCatalogueIntoTheirToolColumns) {
    cli::JobSession s(options);
    ASSERT_TRUE(s.open() && s.setUpDatabases() && s.typeInputs(options.inputs) && s.applyEndMills());
    std::map<std::string, int> added;
    for (const standin::PromptRecord& r : s.application().dialogs().log) {
        const std::string head = "データベースに 「", tail = "」 を追加しました。";
        if (r.kind == "MsgBox" && r.prompt.rfind(head, 0) == 0 && r.prompt.size() > head.size() + tail.size())
            ++added[r.prompt.substr(head.size(), r.prompt.size() - head.size() - tail.size())];
    }
    for (const char* model : {"CT-62 SAMPLE", "TB-R1 SAMPLE", "B-R1 SAMPLE", "ST-64 SAMPLE"})
        EXPECT_EQ(added[model], 1) << model;
    auto text = [&](const char* sheet, const char* address) {
        return toText(s.application().sheet(sheet).Range(address)->Value());
    };
    const struct {
        const char* sheet;
        const char* cells;  // the model's cell, then a dimension of its block
        const char* model;
        const char* dimension;
    } blocks[] = {
        {"wsChamferZ", "C8 C35", "CT-62 SAMPLE", "5"},   {"wsChamferZ", "E8 E35", "CT-62 SAMPLE", "5"},
        {"wsChamferZ", "D8 D35", "", ""},                {"wsChamferZ", "E8 E36", "CT-62 SAMPLE", ""},
        {"wsChamferX", "C8 C36", "TB-R1 SAMPLE", "8"},   {"wsChamferX", "D8 D36", "TB-R1 SAMPLE", "8"},
        {"wsChamferB", "D8 D30", "B-R1 SAMPLE", "2"},    {"wsSemitopGeneration", "C6 C29", "ST-64 SAMPLE", "4"},
        {"wsChamferBall", "C8 C34", "", ""},
    };
    for (const auto& b : blocks) {
        SCOPED_TRACE(std::string(b.sheet) + " " + b.cells);
        const std::string cells = b.cells;
        const std::string model = cells.substr(0, cells.find(' ')), dimension = cells.substr(cells.find(' ') + 1);
        EXPECT_EQ(text(b.sheet, model.c_str()), b.model);
        EXPECT_EQ(text(b.sheet, dimension.c_str()), b.dimension);
    }
    // The end mill selected back from the catalogue fills its block as the one added did.
    for (int row : {7, 8, 9, 10, 31, 32, 33, 34, 35, 36})
        EXPECT_EQ(text("wsChamferX", ("D" + std::to_string(row)).c_str()),
                  text("wsChamferX", ("C" + std::to_string(row)).c_str()))
            << row;
    EXPECT_EQ(text("wsChamferB", "C9"), "5000");
}

TEST_F(JobFlow, AnEndMillFileThatCannotBeFollowedStopsTheSample) {
    const char* const files[] = {
        "endmill \"E-1 SAMPLE\" \"ボール\" \"A社\" 1 0 0 5 0 2 5000\n",   // a field short
        "apply wsChamferB C \"B-9 SAMPLE\"\n",                               // no endmill line above
        "endmill \"E-1 SAMPLE\" \"ボール\" \"A社\" 1 0 0 5 0 2 5000 300\napply wsNoSheet C \"E-1 SAMPLE\"\n",
        "endmill \"E-1 SAMPLE \"ボール\" \"A社\" 1 0 0 5 0 2 5000 300\n",    // a quote not closed
        // a nose radius that is no number, one with a decimal comma
        "endmill \"E-1 SAMPLE\" \"ボール\" \"A社\" abc 0 0 5 0 2 5000 300\napply wsChamferB C \"E-1 SAMPLE\"\n",
        "endmill \"E-1 SAMPLE\" \"ボール\" \"A社\" 0,5 0 0 5 0 2 5000 300\napply wsChamferB C \"E-1 SAMPLE\"\n",
    };
    // A tool type longer than the catalogue holds: the add is refused, and the end mill not
    // applied as though it were stored.
    const std::string longType = "endmill \"E-1 SAMPLE\" \"" + std::string(255, 'B') +
                                 "\" \"A社\" 1 0 0 5 0 2 5000 300\napply wsChamferB C \"E-1 SAMPLE\"\n";
    std::vector<std::string> contents(std::begin(files), std::end(files));
    contents.push_back(longType);
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        const fs::path file = dir / "end-mills.txt";
        std::ofstream(file) << content;
        options.endMills = file.string();
        // New databases for each file: the set-up makes them and never over old ones.
        fs::remove(options.jobs);
        fs::remove(options.settings);
        cli::JobSession s(options);
        ASSERT_TRUE(s.open() && s.setUpDatabases());
        EXPECT_FALSE(s.applyEndMills());
    }
}

// A job database without the saved-jobs table (an empty database, a file of the TQZ list
// alone) is named as holding no saved jobs before the work, also with --yes, which would
// otherwise let the listing make the table in it; the file stays as it was.
TEST_F(JobFlow, AJobDatabaseWithoutSavedJobsIsNamedAndLeftAsItWas) {
    fs::copy_file(fs::path(HXK_SAMPLE_DIR) / "settings.accdb", options.settings, fs::copy_options::overwrite_existing);
    options.id = 1;
    options.yes = true;
    for (bool tqz : {false, true}) {
        SCOPED_TRACE(tqz ? "the TQZ list alone" : "an empty database");
        fs::remove(options.jobs);
        standin::createDatabaseFile(options.jobs);
        if (tqz) {
            Ref<standin::Connection> db = makeObject<standin::Connection>();
            db->Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + options.jobs + ";");
            db->Execute("CREATE TABLE ALL_DATA(id COUNTER PRIMARY KEY, customerName TEXT(254), z DOUBLE);");
            db->Close();
        }
        const std::string jobs = bytesOf(options.jobs);
        cli::JobSession s(options);
        ::testing::internal::CaptureStderr();
        const int status = s.run();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_NE(said.find(", given as --jobs, holds no saved jobs (it has no table ALL_DATA_HXK)"), std::string::npos)
            << said;
        EXPECT_EQ(bytesOf(options.jobs), jobs);
    }
}

TEST_F(JobFlow, AJobWithNoProcessSelectedIsRefused) {
    const fs::path inputs = dir / "no-process.txt";
    std::ofstream(inputs) << "wsNcProgram B5 \"―\"\nwsNcProgram B6 \"―\"\nwsNcProgram B9 \"―\"\n"
                             "wsNcProgram B11 \"―\"\nwsNcProgram B13 \"―\"\nwsNcProgram B15 \"―\"\n";
    cli::JobSession s(options);
    ASSERT_TRUE(s.open() && s.setUpDatabases() && s.typeInputs(inputs.string()));
    EXPECT_FALSE(s.runProcesses());
}

}  // namespace
}  // namespace hxk::test
