// Runs of the sample and job commands that cannot go on: each ends at the first stage that
// cannot, with exit status 1 and the one message that names the cause, no later stage run,
// no NC program, no file left behind and the workbook at rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "platform/host/worksheet.h"
#include "standin/application.h"
#include "standin/files.h"
#include "standin/worksheet.h"
#include "tests/cli/sample_job.h"
#include "tests/support/request_end.h"

namespace hxk::test {
namespace {

namespace fs = std::filesystem;

// A copy of a line file with lines added at its end.
fs::path withLines(const fs::path& dir, const std::string& name, const std::string& file, const std::string& lines) {
    std::string content = fileBytes(file);
    if (!content.empty() && content.back() != '\n') content += '\n';
    const fs::path copy = dir / name;
    std::ofstream(copy, std::ios::binary) << content << lines;
    return copy;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// What a run said and left.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class FailedRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = sampleFolder("hxk-failed");
        options = sampleOptions(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The run of `options`, the sample's or the job's; `check` sees the session after it.
    template <typename Check>
    Outcome run(bool sample, const Check& check) {
        Outcome o;
        cli::JobSession s(options);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        o.status = sample ? s.makeSample() : s.run();
        o.err = ::testing::internal::GetCapturedStderr();
        o.out = ::testing::internal::GetCapturedStdout();
        check(s);
        return o;
    }

    // The sample saved into the databases of `options`, for a job to load.
    void saveSample() {
        cli::JobOptions sample = options;
        sample.out.clear();
        cli::JobSession s(sample);
        ::testing::internal::CaptureStderr();
        const int status = s.makeSample();
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, 0) << said;
    }

    fs::path dir;
    cli::JobOptions options;
};

// The workbook after a stage refused: nothing left half done for the user's next step.
void expectRefusedAtRest(cli::JobSession& s) {
    standin::Application& app = s.application();
    expectAtRest(app, {"wsGearInput", "wsChamferX", "wsNcProgram"});
    EXPECT_NE(app.sheet("wsMainNcProgram").Visible(), host::kXlSheetVisible) << "no NC program is shown";
    EXPECT_EQ(app.files().openCount(), 0u);
}

// A refused stage ends the run: its message, the front end's line that the run ends there,
// and after it nothing but the removal of what the sample made.
TEST_F(FailedRun, AStageThatIsRefusedEndsTheRun) {
    const struct {
        const char* stage;
        const char* inputs;  // lines added to the sample's inputs
        const char* cells;   // lines added to the workbook's cells
        const char* message;
        const char* what;
    } cases[] = {
        {"the gear sheet's refresh", "wsGearInput C18 0\n", "",
         "wsGearInput C18 のホブ送りは 0 より大きな値を入力してください。\n描画を中止します。\n",
         "gear sheet's full refresh"},
        {"a computation", "", "wsChamferX J36 0\n",
         "wsChamferX J36 のｱﾌﾟﾛｰﾁ表示Z座標分割量は 0 以外の値を入力してください。\n計算を中止します。\n",
         "radial-approach flank chamfer, left flank"},
        {"the create-NC request", "wsNcProgram E21 \"\"\n", "", "wsNcProgram E21 のプログラム番号は",
         "create-NC-program request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        fs::remove(options.jobs);
        fs::remove(options.settings);
        options.inputs = withLines(dir, "inputs.txt", HXK_SAMPLE_INPUTS, c.inputs).string();
        options.cells = withLines(dir, "cells.txt", HXK_SAMPLE_CELLS, c.cells).string();
        const Outcome o = run(true, expectRefusedAtRest);
        EXPECT_EQ(o.status, 1);
        const std::size_t at = o.err.find(c.message);
        ASSERT_NE(at, std::string::npos) << o.err;
        const std::vector<std::string> after = linesOf(o.err.substr(o.err.find("中止します。", at)));
        ASSERT_GE(after.size(), 2u) << o.err;
        EXPECT_EQ(after[1], std::string("hxk: the ") + c.what + " stopped with the message above: the run ends there");
        for (std::size_t i = 2; i < after.size(); ++i)
            EXPECT_EQ(after[i].rfind("hxk: removed the unfinished database ", 0), 0u) << after[i];
        EXPECT_EQ(o.err.find("中止します。", o.err.find("中止します。", at) + 1), std::string::npos)
            << "one refusal: " << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(fs::is_empty(options.out));
        EXPECT_FALSE(fs::exists(options.jobs));
        EXPECT_FALSE(fs::exists(options.settings));
    }
}

// The job command likewise: a saved job whose computation is refused writes nothing.
TEST_F(FailedRun, AJobWhoseComputationIsRefusedWritesNothing) {
    saveSample();
    const std::string jobs = fileBytes(options.jobs);
    options.id = 1;
    options.yes = true;
    options.cells = withLines(dir, "cells.txt", HXK_SAMPLE_CELLS, "wsChamferX J36 0\n").string();
    const Outcome o = run(false, expectRefusedAtRest);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("計算を中止します。\nhxk: the radial-approach flank chamfer, left flank stopped with the "
                         "message above: the run ends there\n"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(fs::is_empty(options.out));
    EXPECT_EQ(fileBytes(options.jobs), jobs);
}

}  // namespace
}  // namespace hxk::test
