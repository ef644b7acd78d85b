// Runs of the sample and job commands that cannot go on: each ends at the first stage that
// cannot, with exit status 1 and the one message that names the cause, no later stage run,
// no NC program, no file left behind and the workbook at rest.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "platform/host/worksheet.h"
#include "platform/value/errors.h"
#include "standin/application.h"
#include "standin/database.h"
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

// A second program's connection that holds the write lock of a database file (BEGIN
// EXCLUSIVE) while it lives; it waits a bounded time for the lock itself.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(db_, 2000);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~ExclusiveLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// A copy of a file cut after `bytes` bytes, as a copy that was stopped half way.
void cutCopy(const fs::path& from, const fs::path& to, std::size_t bytes) {
    std::ofstream(to, std::ios::binary) << fileBytes(from).substr(0, bytes);
}

// A folder under `dir` whose file `name` has a full path of exactly `length` bytes, of
// folders named in Japanese (three bytes a character) as a user's documents are.
fs::path fileWithPathLength(const fs::path& dir, const std::string& name, std::size_t length) {
    std::string folderName;
    for (int i = 0; i < 60; ++i) folderName += "歯";
    fs::path folder = fs::weakly_canonical(dir);
    while ((folder / name).string().size() + 1 + folderName.size() + 1 < length) folder /= folderName;
    const std::size_t rest = length - (folder / name).string().size() - 1;
    std::string last;
    for (std::size_t i = 0; i < rest / 3; ++i) last += "車";
    folder /= last + std::string(rest % 3, 'a');
    fs::create_directories(folder);
    const fs::path file = folder / name;
    EXPECT_EQ(file.string().size(), length);
    return file;
}

// A job or settings database that the engine cannot read is named for the cause, before
// any work, and left as it was: in use by another program, damaged (copied only in part),
// on a path longer than the engine opens. The connection's own error names it too.
TEST_F(FailedRun, ADatabaseThatCannotBeReadIsNamedForWhatItIs) {
    const fs::path sampleJobs = fs::path(HXK_SAMPLE_DIR) / "jobs.accdb";
    const fs::path sampleSettings = fs::path(HXK_SAMPLE_DIR) / "settings.accdb";
    const std::size_t page = 4096, longest = standin::longestDatabasePath();
    ASSERT_GT(longest, 200u);
    const struct {
        const char* name;
        bool jobs;  // the case's file is the job database, else the settings
        std::function<fs::path(const fs::path& file)> make;  // the case's file from the sample's
        standin::OpenFault fault;
        std::string said;  // what the run's line says after the file's full path (its beginning)
        const char* host;  // what the connection's error says
    } cases[] = {
        {"a job database in use", true, [](const fs::path& f) { return f; }, standin::OpenFault::kInUse,
         " is in use by another program, which holds a lock on it: run again when that program has let it go",
         "file already in use: another program holds a lock on it."},
        {"a settings database in use", false, [](const fs::path& f) { return f; }, standin::OpenFault::kInUse,
         " is in use by another program", "file already in use"},
        {"a job database cut inside a page", true,
         [&](const fs::path& f) {
             cutCopy(f, f.parent_path() / "cut.accdb", 2 * page + 100);
             return f.parent_path() / "cut.accdb";
         },
         standin::OpenFault::kDamaged,
         " is damaged or is not a database (a file copied only in part, for one): copy it again whole",
         "the file is damaged or is not a database."},
        {"a job database cut at a page's end", true,
         [&](const fs::path& f) {
             cutCopy(f, f.parent_path() / "cut.accdb", page);
             return f.parent_path() / "cut.accdb";
         },
         standin::OpenFault::kDamaged, " is damaged or is not a database", "the file is damaged"},
        {"a settings database cut inside its first page", false,
         [&](const fs::path& f) {
             cutCopy(f, f.parent_path() / "cut.accdb", 1000);
             return f.parent_path() / "cut.accdb";
         },
         standin::OpenFault::kDamaged, " is damaged or is not a database", "the file is damaged"},
        {"a job database on a path too long", true,
         [&](const fs::path& f) {
             const fs::path file = fileWithPathLength(f.parent_path(), "jobs.accdb", longest + 1);
             fs::copy_file(f, file);
             return file;
         },
         standin::OpenFault::kPathTooLong,
         (" cannot be opened: its full path is " + std::to_string(longest + 1) +
          " bytes long, and the database engine opens none longer than " + std::to_string(longest) +
          " bytes (move it into a folder with a shorter path)"),
         "is not a valid path: its full path is"},
    };
    options.id = 1;
    options.yes = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
        fs::copy_file(sampleJobs, dir / "jobs.accdb");
        fs::copy_file(sampleSettings, dir / "settings.accdb");
        const fs::path file = c.make(dir / (c.jobs ? "jobs.accdb" : "settings.accdb"));
        (c.jobs ? options.jobs : options.settings) = file.string();
        (c.jobs ? options.settings : options.jobs) = (dir / (c.jobs ? "settings.accdb" : "jobs.accdb")).string();
        const std::string before = fileBytes(file);
        std::unique_ptr<ExclusiveLock> lock;
        if (c.fault == standin::OpenFault::kInUse) lock = std::make_unique<ExclusiveLock>(file);

        std::string text;
        EXPECT_EQ(standin::openFault(file.string(), &text), c.fault);
        Ref<standin::Connection> connection = makeObject<standin::Connection>();
        try {
            connection->Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + file.string() + ";");
            ADD_FAILURE() << "the connection opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.description(), text);
            EXPECT_NE(e.description().find(c.host), std::string::npos) << e.description();
        }
        const Outcome o = run(false, [](cli::JobSession&) {});
        EXPECT_EQ(o.status, 1);
        // One line, the file's and its cause.
        EXPECT_EQ(o.err.rfind("hxk: the database file " + file.string() + c.said, 0), 0u) << o.err;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(fs::is_empty(options.out));
        lock.reset();
        EXPECT_EQ(fileBytes(file), before) << "the file is left as it was";
    }
}

// The engine's bound on a path, at the bound: a database there opens, and the sample makes
// its new files there; one byte longer is refused before anything is made.
TEST_F(FailedRun, TheSampleMakesNoDatabaseOnAPathLongerThanTheEngineOpens) {
    const std::size_t longest = standin::longestDatabasePath();
    const fs::path atBound = fileWithPathLength(dir / "at", "jobs.accdb", longest);
    const fs::path beyond = fileWithPathLength(dir / "beyond", "jobs.accdb", longest + 1);
    fs::copy_file(fs::path(HXK_SAMPLE_DIR) / "jobs.accdb", atBound);
    EXPECT_EQ(standin::openFault(atBound.string()), standin::OpenFault::kNone);
    fs::remove(atBound);
    options.out.clear();
    for (const fs::path& file : {atBound, beyond}) {
        SCOPED_TRACE(file.string().size());
        options.jobs = file.string();
        fs::remove(options.settings);
        const Outcome o = run(true, [](cli::JobSession&) {});
        if (file == atBound) {
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_TRUE(fs::exists(file));
            continue;
        }
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "hxk: the database file " + file.string() + " cannot be made: its full path is " +
                             std::to_string(longest + 1) + " bytes long, and the database engine opens none longer than " +
                             std::to_string(longest) + " bytes (name a file in a folder with a shorter path)\n");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(options.settings));
    }
}

// What the output folder holds, by name: the contents of its files, "folder" for a folder.
std::map<std::string, std::string> folderHolds(const fs::path& folder) {
    std::map<std::string, std::string> held;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        held[e.path().filename().string()] = e.is_directory() ? "folder" : fileBytes(e.path());
    return held;
}

// An output file whose name a folder takes, the program's or a picture's: named with its
// path and what is wrong before anything is written, by the job and by the sample alike,
// and the folder keeps what it held.
TEST_F(FailedRun, AnOutputFileThatCannotBeWrittenIsNamedBeforeAnythingIsWritten) {
    saveSample();
    const std::string jobs = options.jobs, settings = options.settings;
    const fs::path out = options.out;
    const struct {
        const char* what;
        const char* folder;  // the folder in the output file's way
        std::string said;    // the end of what the run says
    } cases[] = {
        {"the program", "O1000.txt",
         "NCプログラムのファイル「" + [&] {
             std::string path = (out / "O1000.txt").string();
             for (char& c : path)
                 if (c == '/') c = '\\';
             return path;
         }() + "」を書き込めません（同じ名前のフォルダがあるか、書き込めない場所です）。\n出力先のフォルダとファイルを見直してください。\n"
               "処理を中止します。\nhxk: the NC program export stopped with the message above: the run ends there\n"},
        {"a picture", "wsChamferB-chart1.png",
         "\nhxk: the chart picture " + (out / "wsChamferB-chart1.png").string() + " cannot be written: it is a folder\n"},
    };
    for (const auto& c : cases)
        for (const bool sample : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (sample ? ", the sample" : ", the job"));
            fs::remove_all(out);
            fs::create_directories(out / c.folder);
            std::ofstream(out / "notes.txt", std::ios::binary) << "the user's own notes\r\n";
            const std::map<std::string, std::string> before = folderHolds(out);
            options.jobs = sample ? (dir / "new-jobs.accdb").string() : jobs;
            options.settings = sample ? (dir / "new-settings.accdb").string() : settings;
            options.id = 1;
            const Outcome o = run(sample, [](cli::JobSession& s) {
                expectAtRest(s.application(), {"wsGearInput", "wsNcProgram"});
                EXPECT_EQ(s.application().files().openCount(), 0u);
            });
            EXPECT_EQ(o.status, 1);
            std::string said = o.err;
            if (sample) {
                // After it, the sample removes the databases it made.
                const std::size_t removal = said.find("hxk: removed the unfinished database ");
                ASSERT_NE(removal, std::string::npos) << said;
                said.erase(removal);
            }
            ASSERT_GE(said.size(), c.said.size()) << said;
            EXPECT_EQ(said.substr(said.size() - c.said.size()), c.said) << said;
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(folderHolds(out), before);
        }
}

// A picture that fails while the job writes them (a folder in the way of its temporary
// file): the job removes the program and the pictures it wrote, keeps every file that was
// there before (also an older picture of the same name), and announces none.
TEST_F(FailedRun, AJobThatFailsWhileWritingItsPicturesRemovesWhatItWrote) {
    saveSample();
    const fs::path out = options.out;
    fs::create_directories(out / "wsChamferX-chart1.png.part");
    std::ofstream(out / "notes.txt", std::ios::binary) << "the user's own notes\r\n";
    std::ofstream(out / "wsChamferZ-chart1.png", std::ios::binary) << "an older picture\n";
    options.id = 1;
    const Outcome o = run(false, [](cli::JobSession& s) { EXPECT_FALSE(s.ncFile().empty()) << "the export ran"; });
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("hxk: the chart picture " + (out / "wsChamferX-chart1.png").string() + " could not be written: "),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("hxk: removed the unfinished output file " + (out / "O1000.txt").string() + "\n"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.out, "");
    const std::map<std::string, std::string> left = folderHolds(out);
    ASSERT_EQ(left.size(), 3u) << o.err;
    EXPECT_EQ(left.at("notes.txt"), "the user's own notes\r\n");
    EXPECT_EQ(left.count("wsChamferZ-chart1.png"), 1u);
    EXPECT_EQ(left.at("wsChamferX-chart1.png.part"), "folder");
}

}  // namespace
}  // namespace hxk::test
