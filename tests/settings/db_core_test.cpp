// The database link through its exports: which objects an open makes, what a close needs,
// and the Data Sources that never open (and never leave a file behind).
#include <gtest/gtest.h>

#include <fstream>

#include "standin/database.h"
#include "tests/settings/settings_workbook.h"

namespace hxk::test {
namespace {

// Replaces the two ADODB classes by factories that count, so a test can tell how many objects an
// open created and not just whether it succeeded.
class DbLink : public SettingsWorkbook {
protected:
    void SetUp() override {
        SettingsWorkbook::SetUp();
        app->registerProgId("ADODB.Connection", [this]() -> ObjectRef {
            // The count goes up when the object is created, before any attempt to open it, so a
            // refused open counts as well.
            ++connectionsMade;
            return ObjectRef(makeObject<standin::Connection>().get());
        });
        app->registerProgId("ADODB.Recordset", [this]() -> ObjectRef {
            ++recordsetsMade;
            return ObjectRef(makeObject<standin::Recordset>().get());
        });
    }
    int connectionsMade = 0;
    int recordsetsMade = 0;
};

TEST_F(DbLink, AnOpenMakesTheRecordSetOnlyWhenAskedAndACloseReleasesBoth) {
    for (const char* open : {"openSettingsDb", "openDataDb"}) {
        SCOPED_TRACE(open);
        // The counters belong to the fixture and would carry over from the first open macro to the
        // second, so each pass starts them at 0.
        connectionsMade = recordsetsMade = 0;
        run(open, {vbFalse()});
        run("closeDb", {vbFalse()});
        EXPECT_EQ(connectionsMade, 1);
        EXPECT_EQ(recordsetsMade, 0);
        run(open, {vbTrue()});
        EXPECT_EQ(recordsetsMade, 1);
        run("closeDb", {vbFalse()});
        EXPECT_TRUE(errors.empty());
        // With True the close needs an open record set: one never opened is refused.
        run(open, {vbTrue()});
        // The record set was created but no query opened it, so closing it raises the
        // closed-object error. The connection is still held afterwards, which is why a plain close
        // has to follow.
        run("closeDb", {vbTrue()});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], host::kAdoErrObjectClosed);
        errors.clear();
        run("closeDb", {vbFalse()});  // the failed close left both objects in the link
        // This open creates no record set. The same close now fails with "object not set" instead,
        // because the variable holds Nothing and not a closed object.
        run(open, {vbFalse()});
        run("closeDb", {vbTrue()});
        EXPECT_EQ(errors, std::vector<std::int32_t>{kErrObjectNotSet}) << "after a close the record set is Nothing";
        errors.clear();
    }
}

TEST_F(DbLink, ASecondOpenReplacesTheFirstConnection) {
    // Two opens create two connections, but the link holds one at a time. The first close releases
    // the second connection, and the second close finds nothing.
    run("openSettingsDb", {vbFalse()});
    run("openSettingsDb", {vbFalse()});
    run("closeDb", {vbFalse()});
    run("closeDb", {vbFalse()});
    EXPECT_EQ(connectionsMade, 2);
    EXPECT_EQ(errors, std::vector<std::int32_t>{kErrObjectNotSet}) << "one connection was open, and is closed";
}

TEST_F(DbLink, DataSourcesThatAreNoDatabaseFileNeverOpen) {
    const std::string text = files.path("notes.txt");
    std::ofstream(text) << "not a database\n";
    // The second and third are names that SQLite itself would open as in-memory databases. The
    // entry after the text file is the real settings database with one more connection property
    // appended, which must be refused as well.
    const std::string sources[] = {"", ":memory:", "file:x?mode=memory", files.path("missing.accdb"), text,
                                   settingsDb + ";Mode=Share Deny None", files.path("")};
    // Listed after notes.txt was written, so that file does not show up as a difference.
    const auto before = files.list();
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        errors.clear();
        // The path of the settings database is read from this menu cell at each open, so changing
        // the cell is enough to redirect the next one.
        range("wsMenu", "K24")->setValue(Variant(source));
        run("openSettingsDb", {vbFalse()});
        EXPECT_EQ(errors, std::vector<std::int32_t>{host::kAdoErrCannotOpen});
    }
    EXPECT_EQ(files.list(), before) << "no refused open leaves a file";
    // The listing covers the test's own folder. A relative name taken literally would create its
    // file in the working folder, so that place is checked separately.
    EXPECT_FALSE(std::filesystem::exists("file:x")) << "nor one in the working folder";
}

}  // namespace
}  // namespace hxk::test
