// The main job end to end on the stand-in: the sample typed in, its processes run, its NC
// program created and exported with the charts of every process, through the exports the
// workbook's buttons call. The same NC file on every run and in both builds (a golden
// copy), each chart's PNG with its series drawn where the data's points fall, and an
// output folder that cannot be written leaving nothing behind.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "platform/host/range.h"
#include "platform/value/convert.h"
#include "standin/chart.h"
#include "standin/chart_picture.h"
#include "standin/worksheet.h"
#include "tests/cli/sample_job.h"
#include "tests/support/png_pixels.h"

namespace hxk::test {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A series' values in their order, whatever the shape of the array (a row, a column or a list).
std::vector<Variant> listOf(const Variant& values) {
    std::vector<Variant> out;
    if (!values.isArray()) return out;
    const Array& a = values.arrayValue();
    if (a.dimensions() == 1) {
        for (std::int32_t i = a.lbound(1); i <= a.ubound(1); ++i) out.push_back(a(i));
    } else if (a.dimensions() == 2) {
        const bool column = a.ubound(1) - a.lbound(1) >= a.ubound(2) - a.lbound(2);
        for (std::int32_t i = a.lbound(column ? 1 : 2); i <= a.ubound(column ? 1 : 2); ++i)
            out.push_back(column ? a(i, a.lbound(2)) : a(a.lbound(1), i));
    }
    return out;
}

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
               s.applyEquipment() && s.runProcesses() && s.createProgram() && s.exportProgram() && s.writeCharts();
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
        // The second run finds the file of the first and replaces it when told to.
        options.yes = true;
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

TEST_F(JobFlow, EveryChartPictureHasItsSeriesDrawnWhereTheirPointsFall) {
    cli::JobSession s(options);
    ASSERT_TRUE(runSample(s));
    int checked = 0;
    for (const std::string& file : s.chartFiles()) {
        if (fs::path(file).extension() != ".png") continue;
        SCOPED_TRACE(file);
        // wsChamferX-chart2.png: the sheet's code name and the chart's number.
        const std::string stem = fs::path(file).stem().string();
        const std::size_t dash = stem.rfind("-chart");
        standin::Worksheet& sheet = s.application().sheet(stem.substr(0, dash));
        standin::Chart& chart = sheet.charts().at(std::stoul(stem.substr(dash + 6)) - 1)->chart();
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
            cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
        ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
        // The last shown series with points inside the axes (drawn over the others): three
        // of its points.
        for (int n = chart.seriesCount(); n >= 1; --n) {
            standin::Series& series = chart.series(n);
            if (series.IsFiltered()) continue;
            const std::vector<Variant> x = listOf(series.XValues()), y = listOf(series.Values());
            std::vector<std::pair<double, double>> inside;
            for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
                const Variant& xv = x[i];
                const Variant& yv = y[i];
                if (!xv.isNumber() || !yv.isNumber() || xv.isBoolean() || yv.isBoolean()) continue;
                const double px = toDouble(xv), py = toDouble(yv);
                standin::Axis& cx = chart.axis(1);
                standin::Axis& cy = chart.axis(2);
                if (px > cx.MinimumScale() && px < cx.MaximumScale() && py > cy.MinimumScale() && py < cy.MaximumScale())
                    inside.emplace_back(px, py);
            }
            if (inside.size() < 3) continue;
            for (std::size_t k : {std::size_t(0), inside.size() / 2, inside.size() - 1}) {
                double px, py;
                standin::ChartPicture::plotPoint(chart, inside[k].first, inside[k].second, px, py);
                EXPECT_TRUE(colourNear(png.get(), px, py, standin::ChartPicture::seriesColour(n)))
                    << "series " << n << " point " << k;
            }
            ++checked;
            break;
        }
    }
    EXPECT_GE(checked, 3);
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
        // a nose radius that the catalogue refuses: not applied as though it were stored
        "endmill \"E-1 SAMPLE\" \"ボール\" \"A社\" abc 0 0 5 0 2 5000 300\napply wsChamferB C \"E-1 SAMPLE\"\n",
    };
    for (const char* content : files) {
        SCOPED_TRACE(content);
        const fs::path file = dir / "end-mills.txt";
        std::ofstream(file) << content;
        options.endMills = file.string();
        cli::JobSession s(options);
        ASSERT_TRUE(s.open() && s.setUpDatabases());
        EXPECT_FALSE(s.applyEndMills());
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
