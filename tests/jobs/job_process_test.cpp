// Saving the current job from more than one process: a save that ends in the middle of
// its transaction, and two workbooks holding one saved job. The library on the stand-in
// is one per process, so the second workbook is a child process: a copy of this one as
// it stands, with the library and the job in it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/jobs/jobs_workbook.h"

namespace hxk::test {
namespace {

// A child process running `body` once the parent says go; what the body answers comes
// back through a pipe, and the child ends without the parent's clean-up.
class Child {
public:
    explicit Child(const std::function<std::string()>& body) {
        if (pipe(go_) != 0 || pipe(out_) != 0) return;
        pid_ = fork();
        if (pid_ != 0) {
            close(go_[0]);
            close(out_[1]);
            return;
        }
        close(go_[1]);
        close(out_[0]);
        char c = 0;
        if (read(go_[0], &c, 1) != 1) _exit(1);
        const std::string text = body();
        std::size_t done = 0;
        while (done < text.size()) {
            ssize_t n = write(out_[1], text.data() + done, text.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    bool started() const { return pid_ > 0; }
    // Lets the body run, waits for the child's end; answers its exit code (-1 when it
    // was not started or did not exit) and what it wrote.
    std::pair<int, std::string> finish() {
        if (pid_ <= 0) return {-1, ""};
        const char c = 1;
        if (write(go_[1], &c, 1) != 1) return {-1, ""};
        close(go_[1]);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = read(out_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        close(out_[0]);
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return {-1, text};
        return {WEXITSTATUS(status), text};
    }

private:
    int go_[2] = {-1, -1};
    int out_[2] = {-1, -1};
    pid_t pid_ = -1;
};

class JobProcesses : public JobsWorkbook {
protected:
    // The flag of a save and every message it showed, one a line.
    std::string saveAndShown() {
        app->dialogs().log.clear();
        std::string text = std::to_string(save());
        for (const std::string& m : messages()) text += "\n" + m;
        return text;
    }
};

TEST_F(JobProcesses, ASaveKilledInItsTransactionLeavesTheFileAsItWas) {
    // A new job, then a change to a saved one: the process ends before each statement in
    // turn. Until the commit the file stays as it was; from the commit on it holds the
    // whole save, never a part of it.
    for (bool existing : {false, true}) {
        fillJob();
        if (existing) {
            ASSERT_EQ(save(), -1);
            put("wsStoredData", "C9", Variant("changed"));
        }
        const auto before = allRows();
        int untouched = 0;
        for (std::int32_t n = 1;; ++n) {
            ASSERT_LT(n, 30);
            // The fault is set inside the child, so the parent's counts stay clean.
            Child saver([this, n] {
                standin::databaseFaults() = {0, 0, n};
                return std::to_string(save());
            });
            ASSERT_TRUE(saver.started());
            auto [code, output] = saver.finish();
            if (code == 0) {
                EXPECT_EQ(output, "-1") << n;
                break;
            }
            ASSERT_EQ(code, standin::kExitedAtStatement) << "statement " << n;
            // Still a database: its rows as before, or the whole save once it was committed.
            const auto now = allRows();
            if (now == before) {
                ++untouched;
                continue;
            }
            EXPECT_EQ(now.size(), before.size() + (existing ? 0 : 1)) << "statement " << n;
            // the saved row is the newest: the new job, or the one whose comment changed
            EXPECT_NE(now.back().find(existing ? "\"changed\"" : "\"comment-a\""), std::string::npos) << n;
            break;
        }
        // insert, identity, three updates; or two tests, the repeated test, three updates
        EXPECT_GE(untouched, existing ? 6 : 5) << (existing ? "update" : "insert");
        execute("DELETE FROM ALL_DATA_HXK;");
        put("wsStoredData", "C2", Variant());
    }
}

TEST_F(JobProcesses, OfTwoWorkbooksOnOneJobTheSecondToSaveWritesNothing) {
    fillJob();
    ASSERT_EQ(save(), -1);  // this workbook holds the saved job as a load leaves it
    put("wsStoredData", "C9", Variant("second workbook"));
    Child second([this] { return saveAndShown(); });  // a second workbook with the same job
    ASSERT_TRUE(second.started());
    // The first saves a change, a second later, so that its update time is its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    put("wsStoredData", "C9", Variant("first workbook"));
    ASSERT_EQ(save(), -1);
    const auto saved = allRows();
    auto [code, output] = second.finish();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(output, "0\n更新日時が不整合です。\r\n処理を中止します。");
    EXPECT_EQ(allRows(), saved);
    EXPECT_EQ(toText(storedRow(1)["comment"]), "first workbook");
}

}  // namespace
}  // namespace hxk::test
