// The stand-in's database objects over SQLite files: the Access dialect's translation, the
// typed columns, the connection string and file rules, the errors and transactions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "standin/application.h"
#include "standin/database.h"
#include "tests/standin/database_fixture.h"

namespace hxk::test {
namespace {

using standin::Connection;
using standin::Recordset;

// Each test runs against its own temporary folder holding one new database file, with a connection
// already open on it. Statements go through that connection by exec, rows or one, and refusals are
// checked through errorOf, which turns a thrown RuntimeError into its number. A test may close or
// replace the connection to look at the file from outside, and must open a new one before it uses
// the helpers again. The injected faults live outside the fixture, so they are cleared on both
// sides of a test.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes before the file is made and opened, so that a fault left set elsewhere cannot
        // strike the set-up.
        standin::databaseFaults() = {};
        path = files.newDatabase("db.accdb");
        connection = makeObject<Connection>();
        connection->Open(connectionString(path));
    }
    // Google Test runs this after a fatal assertion too, so a test that sets a fault and stops
    // early does not pass it on to the next one.
    void TearDown() override { standin::databaseFaults() = {}; }

    // Runs the callable and gives the number of the RuntimeError it throws, or 0 when it throws
    // none, so comparing with an error constant also fails when nothing was refused. An exception
    // of another type passes through to the test.
    template <class F>
    static std::int32_t errorOf(F&& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            // A non-fatal check is needed here: the ASSERT macros return without a value, which a
            // function returning a number does not allow.
            EXPECT_FALSE(e.description().empty()) << "error " << e.number() << " without a description";
            return e.number();
        }
        return 0;
    }
    // A refused statement throws out of the test and fails it, so a refusal that is expected has
    // to be wrapped in errorOf.
    void exec(const std::string& sql, const host::Parameters& p = {}) { connection->Execute(sql, p); }
    // The rows of a query, each a vector of values.
    std::vector<std::vector<Variant>> rows(const std::string& sql, const host::Parameters& p = {}) {
        Ref<Recordset> rs = makeObject<Recordset>();
        rs->Open(sql, Ref<host::Connection>(connection.get()), p);
        std::vector<std::vector<Variant>> out;
        while (!rs->Eof()) {
            std::vector<Variant> row;
            // Columns count from 0, and a value belongs to the current record, so the whole row is
            // gathered before MoveNext leaves it. A query without rows skips the loop and gives an
            // empty vector.
            for (std::int32_t i = 0; i < rs->Fields()->Count(); ++i) row.push_back(rs->Fields()->Item(Variant(i))->Value());
            out.push_back(row);
            rs->MoveNext();
        }
        rs->Close();
        return out;
    }
    // For queries that give a single value: the first column of the first row. Another number of
    // rows fails the test but does not stop it, and with no row the answer is a default Variant
    // instead of a read beyond the end.
    Variant one(const std::string& sql, const host::Parameters& p = {}) {
        auto r = rows(sql, p);
        EXPECT_EQ(r.size(), 1u) << sql;
        return r.empty() ? Variant() : r[0][0];
    }

    // Members go in reverse order of declaration, so with the folder declared first the connection
    // is released before the folder and its database file are removed.
    TempFiles files;
    std::string path;
    Ref<Connection> connection;
};

// Equality on doubles cannot tell -0.0 from 0.0, so the round-trip test compares bit patterns. The
// copy through memcpy is the well-defined way to read them.
std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// One Access statement may become several for SQLite, hence the vector: an ALTER that adds two
// columns gives two ALTER statements, in the order of the columns.
TEST(DatabaseTranslation, AccessStatementsBecomeTheEnginesStatements) {
    struct Case {
        const char* access;
        std::vector<std::string> sqlite;
    };
    // SQLite gives a type name containing BLOB no conversion of its own. In a BLOB_DOUBLE column a
    // text such as '0.5' therefore stays text, typeof sees it, and the CHECK refuses it. The
    // BETWEEN bounds are the largest finite doubles, which keeps infinities out. The text check
    // adds a byte count because length() stops at the first NUL. @@IDENTITY is replaced as a token
    // but left alone inside quotes.
    const Case cases[] = {
        {"CREATE TABLE T(ID COUNTER PRIMARY KEY, a TEXT(254), b TEXT, c BIT, d DOUBLE, e DATETIME, f LONG);",
         {"CREATE TABLE \"T\"(\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"a\" TEXT(254) COLLATE NOCASE CHECK "
          "(length(\"a\") <= 254 AND (instr(\"a\", char(0)) = 0 OR length(CAST(\"a\" AS BLOB)) <= 254)), \"b\" TEXT "
          "COLLATE NOCASE, \"c\" BIT NOT NULL DEFAULT 0 CHECK (typeof(\"c\") = 'integer'), \"d\" BLOB_DOUBLE CHECK "
          "(typeof(\"d\") IN ('real', 'integer', 'null') AND \"d\" BETWEEN -1.7976931348623157e308 AND "
          "1.7976931348623157e308), \"e\" BLOB_DATETIME CHECK (typeof(\"e\") IN ('real', 'integer', 'null') AND \"e\" "
          "> -657435 AND \"e\" < 2958466), \"f\" INTEGER CHECK (typeof(\"f\") IN ('integer', 'null') AND \"f\" "
          "BETWEEN -2147483648 AND 2147483647))"}},
        {"ALTER TABLE ALL_DATA_HXK ADD column ballChamfering_L TEXT, ballChamfering_R TEXT;",
         {"ALTER TABLE \"ALL_DATA_HXK\" ADD COLUMN \"ballChamfering_L\" TEXT COLLATE NOCASE",
          "ALTER TABLE \"ALL_DATA_HXK\" ADD COLUMN \"ballChamfering_R\" TEXT COLLATE NOCASE"}},
        {"SELECT @@IDENTITY;", {"SELECT last_insert_rowid();"}},
        {"SELECT '@@IDENTITY' FROM T;", {"SELECT '@@IDENTITY' FROM T;"}},
        {"UPDATE T SET c = TRUE WHERE a = ?;", {"UPDATE T SET c = TRUE WHERE a = ?;"}},
    };
    for (const Case& c : cases) EXPECT_EQ(standin::translateStatement(c.access).statements, c.sqlite) << c.access;
}

// Given a table's columns, the translation wraps each value that goes into a typed column in that
// column's conversion function. A null function marks a column whose values stay as written.
TEST(DatabaseTranslation, TheValuesOfAWriteIntoTypedColumnsPassTheirConversions) {
    // Table T: a key, a text, a number, a date; any other table is unknown.
    const standin::TableColumns columnsOf = [](const std::string& table) {
        // An empty list stands for an unknown table, and a statement on such a table comes back
        // unchanged, as the case with table U shows.
        if (table != "T") return std::vector<standin::TableColumn>{};
        // The order matters: an INSERT without a column list pairs values by position. In
        // VALUES(1, 'x', 2, ?) the third value gets hxk_double and the fourth hxk_date.
        return std::vector<standin::TableColumn>{{"ID", nullptr}, {"a", nullptr}, {"d", "hxk_double"}, {"e", "hxk_date"}};
    };
    struct Case {
        const char* access;
        const char* sqlite;
    };
    // These cases pin down how values are split. Names match in any letter case and in brackets,
    // each row of a multi-row INSERT is converted, and a comma or WHERE inside quotes ends
    // nothing. The whole expression is wrapped, so (1 + 2) * 3 becomes hxk_double((1 + 2) * 3). A
    // WHERE parameter is not converted, and an unclosed quote leaves the statement as it was.
    const Case cases[] = {
        {"INSERT INTO T(a, d) VALUES(?, ?);", "INSERT INTO T(a, d) VALUES(?, hxk_double(?));"},
        {"INSERT INTO T (D, [e]) VALUES ('0.5', ''), (1, ?);",
         "INSERT INTO T (D, [e]) VALUES (hxk_double('0.5'), hxk_date('')), (hxk_double(1), hxk_date(?));"},
        {"INSERT INTO T VALUES(1, 'x', 2, ?);", "INSERT INTO T VALUES(1, 'x', hxk_double(2), hxk_date(?));"},
        {"UPDATE T SET d = '0,5', a = 'x, WHERE' WHERE a = ?;",
         "UPDATE T SET d = hxk_double('0,5'), a = 'x, WHERE' WHERE a = ?;"},
        {"UPDATE T SET e = ? WHERE ID = 1;", "UPDATE T SET e = hxk_date(?) WHERE ID = 1;"},
        {"update [T] set [d] = (1 + 2) * 3, e = 'it''s'", "update [T] set [d] = hxk_double((1 + 2) * 3), e = hxk_date('it''s')"},
        {"UPDATE T SET d = d + 1;", "UPDATE T SET d = hxk_double(d + 1);"},
        // Not written into a typed column, or not a form the library writes: unchanged.
        {"UPDATE U SET d = 1;", "UPDATE U SET d = 1;"},
        {"DELETE FROM T WHERE d = ?;", "DELETE FROM T WHERE d = ?;"},
        {"SELECT * FROM T WHERE e = ?;", "SELECT * FROM T WHERE e = ?;"},
        {"INSERT INTO T(d) SELECT d FROM T;", "INSERT INTO T(d) SELECT d FROM T;"},
        {"UPDATE T SET d = 'open", "UPDATE T SET d = 'open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(standin::translateStatement(c.access, columnsOf).statements, std::vector<std::string>{c.sqlite}) << c.access;
}

// The translation itself refuses these, before any database is involved. Transactions have methods
// of their own on the connection, so BEGIN and COMMIT as text are refused along with unknown
// types, an over-long TEXT bound and a COUNTER that is not a primary key or is added later.
TEST(DatabaseTranslation, RefusesWhatTheLibraryNeverRuns) {
    for (const char* sql : {"ATTACH DATABASE 'x' AS y;", "VACUUM INTO '/tmp/x';", "PRAGMA writable_schema = 1;",
                            "BEGIN;", "COMMIT;", "CREATE TABLE T(a WEIRD);", "CREATE TABLE T(a TEXT(300));",
                            "CREATE TABLE T(a COUNTER);", "ALTER TABLE T ADD b COUNTER PRIMARY KEY;"}) {
        try {
            standin::translateStatement(sql);
            // Records the failure and lets the loop go on, so that one run shows each statement
            // that was wrongly accepted.
            ADD_FAILURE() << sql << " was translated";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), host::kAdoErrCommand) << sql;
        }
    }
}

TEST_F(DatabaseTest, ValuesReadBackInTheirColumnsKindsBitForBit) {
    exec("CREATE TABLE T(ID COUNTER PRIMARY KEY, t TEXT(254), m TEXT, b BIT, d DOUBLE, e DATETIME, n LONG);");
    // Values that a detour through text or an integer would damage: 0.1 + 0.2 needs 17 digits,
    // 5e-324 is the smallest subnormal, -0.0 differs from 0.0 only in its sign bit, and 3.0 must
    // come back as a Double, not a Long.
    const double doubles[] = {0.1 + 0.2, 1.0 / 3.0, 5e-324, DBL_MAX, -0.0, 3.0, -1e300};
    for (double x : doubles) exec("INSERT INTO T(d) VALUES(?);", {Variant(x)});
    // Ordering by the counter key gives the rows in the order they were inserted, which the
    // comparison by index with the array relies on.
    auto r = rows("SELECT d FROM T ORDER BY ID;");
    ASSERT_EQ(r.size(), std::size(doubles));
    for (std::size_t i = 0; i < r.size(); ++i) {
        ASSERT_EQ(r[i][0].type(), VarType::Double);
        EXPECT_EQ(bitsOf(r[i][0].doubleValue()), bitsOf(doubles[i])) << doubles[i];
    }
    const double when = 45291.5 + 0.123 / 86400.0;  // a fraction of a second
    exec("DELETE FROM T;");
    exec("INSERT INTO T(t, m, b, e, n) VALUES(?, ?, ?, ?, ?);",
         {Variant(""), Variant("long text"), Variant(true), Variant::date(when), Variant(std::int32_t{7})});
    // Column d was left out of the INSERT, so v[4] must be Null. The empty text in t must stay an
    // empty text; only typed columns turn '' into Null.
    auto v = rows("SELECT ID, t, m, b, d, e, n FROM T;").at(0);
    EXPECT_EQ(v[0].type(), VarType::Long);
    EXPECT_TRUE(sameValue(v[1], Variant(""))) << describe(v[1]);
    EXPECT_TRUE(sameValue(v[2], Variant("long text")));
    EXPECT_TRUE(sameValue(v[3], Variant(true)));
    EXPECT_TRUE(v[4].isNull()) << describe(v[4]);
    ASSERT_TRUE(v[5].isDate());
    EXPECT_EQ(bitsOf(v[5].dateValue()), bitsOf(when));
    EXPECT_TRUE(sameValue(v[6], Variant(std::int32_t{7})));
}

TEST_F(DatabaseTest, TypedColumnsConvertTextAsAccessDoes) {
    exec("CREATE TABLE T(k TEXT(10), d DOUBLE, e DATETIME, b BIT, n LONG);");
    // The same empty text means Null for a date and for a LONG, while '0.5' becomes a number.
    // Column b is not named, so it takes its default.
    exec("INSERT INTO T(k, d, e, n) VALUES('a', '0.5', '', '');");
    auto v = rows("SELECT d, e, b, n FROM T;").at(0);
    EXPECT_TRUE(sameValue(v[0], Variant(0.5))) << describe(v[0]);
    EXPECT_TRUE(v[1].isNull());
    EXPECT_TRUE(sameValue(v[2], Variant(false))) << "a yes/no column not given is False";
    EXPECT_TRUE(v[3].isNull());
    // Refused: a text that is no number or date, a text beyond its bound, Null into BIT.
    for (const char* bad : {"UPDATE T SET d = 'abc';", "UPDATE T SET e = 'tomorrow';", "UPDATE T SET k = '12345678901';",
                            "UPDATE T SET b = NULL;", "UPDATE T SET n = 'x';", "INSERT INTO T(k, d) VALUES('b', 'x');"})
        EXPECT_EQ(errorOf([&] { exec(bad); }), host::kAdoErrCommand) << bad;
    EXPECT_EQ(rows("SELECT * FROM T;").size(), 1u) << "a refused insert leaves no row";
    EXPECT_TRUE(sameValue(one("SELECT d FROM T;"), Variant(0.5))) << "a refused update changes nothing";
    exec("UPDATE T SET b = TRUE, e = '2024/01/02 03:04:05';");
    EXPECT_TRUE(sameValue(one("SELECT b FROM T;"), Variant(true)));
    EXPECT_TRUE(one("SELECT e FROM T;").isDate());
}

TEST_F(DatabaseTest, AnySqliteToolWritesTheTablesAndNoneCanPutATextIntoATypedColumn) {
    exec("CREATE TABLE T(ID COUNTER PRIMARY KEY, k TEXT(10), d DOUBLE, e DATETIME, b BIT, n LONG);");
    // From here the file is written through plain SQLite, where the hxk_ functions do not exist,
    // so only the checks stored in the table can refuse a value.
    connection->Close();
    struct Case {
        const char* sql;
        bool runs;
    };
    // The cases run in order on the same table, and the first two leave the row that is read back
    // at the end: d, e and n from the UPDATE, b from the INSERT. A later case that got through by
    // mistake would change it.
    const Case cases[] = {
        {"INSERT INTO T(k, d, e, b, n) VALUES('tool', 0.5, 45291.5, 1, 7);", true},
        {"UPDATE T SET d = 2, e = NULL, n = -2147483648 WHERE k = 'tool';", true},
        {"UPDATE T SET d = 'abc';", false},
        {"UPDATE T SET d = '0.5';", false},  // a text, even one that reads as a number
        {"UPDATE T SET e = '2024/01/02';", false},
        {"UPDATE T SET n = 'x';", false},
        {"UPDATE T SET n = 2.5;", false},
        {"UPDATE T SET n = 2147483648;", false},
        {"UPDATE T SET b = 'yes';", false},
        {"UPDATE T SET b = NULL;", false},
        {"UPDATE T SET d = x'00';", false},
        {"INSERT INTO T(k, d) VALUES('t2', 'x');", false},
    };
    for (const Case& c : cases) {
        const std::string error = runAsAnotherTool(path, c.sql);
        EXPECT_EQ(error.empty(), c.runs) << c.sql << ": " << error;
        EXPECT_EQ(error.find("no such function"), std::string::npos) << c.sql << ": " << error;
    }
    // What the tool wrote reads back in the columns' kinds.
    connection = makeObject<Connection>();
    connection->Open(connectionString(path));
    auto v = rows("SELECT d, e, b, n FROM T;");
    ASSERT_EQ(v.size(), 1u);
    // The tool wrote the integer 2, which the column stores as an integer; the declared type makes
    // it read as a Double.
    EXPECT_TRUE(sameValue(v[0][0], Variant(2.0))) << describe(v[0][0]);
    EXPECT_TRUE(v[0][1].isNull());
    EXPECT_TRUE(sameValue(v[0][2], Variant(true)));
    // The literal 2147483648 does not fit a 32-bit int, so the smallest Long is spelled as a
    // subtraction.
    EXPECT_TRUE(sameValue(v[0][3], Variant(std::int32_t{-2147483647 - 1}))) << describe(v[0][3]);
}

// The checks that any tool runs keep out what no Double or Date holds, and a text with a
// NUL is counted to its end; the bounds themselves go in.
TEST_F(DatabaseTest, TheChecksRefuseANumberOrDateThatNoValueHoldsAndATextLongerThanItsBound) {
    exec("CREATE TABLE T(k TEXT(10), d DOUBLE, e DATETIME);");
    // The cases below are UPDATEs, and without a row to change no CHECK would run and each would
    // succeed.
    exec("INSERT INTO T(k) VALUES('row');");
    connection->Close();
    struct Case {
        const char* sql;
        bool runs;
    };
    // SQLite reads 1e999 as infinity. The date bounds are exclusive, so -657435 is refused while
    // -657434.99999999 goes in. For 'abc', NUL, 'defghij' length() gives 3, but the 11 bytes
    // exceed 10 and the check refuses. The byte count applies only when a NUL is present, which is
    // why 10 Japanese characters of 30 bytes are accepted.
    const Case cases[] = {
        {"UPDATE T SET d = 1e999;", false},
        {"UPDATE T SET d = -1e999;", false},
        {"UPDATE T SET d = 1.7976931348623157e308;", true},
        {"UPDATE T SET d = -1.7976931348623157e308;", true},
        {"UPDATE T SET d = 9223372036854775807;", true},
        {"UPDATE T SET e = 1e300;", false},
        {"UPDATE T SET e = 1e999;", false},
        {"UPDATE T SET e = -1e999;", false},
        {"UPDATE T SET e = -657435;", false},
        {"UPDATE T SET e = 2958466;", false},
        {"UPDATE T SET e = -657434.99999999;", true},
        {"UPDATE T SET e = -657434.5;", true},
        {"UPDATE T SET e = 2958465.9999999884;", true},
        {"UPDATE T SET k = 'abcdefghij';", true},
        {"UPDATE T SET k = 'abcdefghijk';", false},
        {"UPDATE T SET k = 'abc' || char(0) || 'defghij';", false},  // 11 characters, the NUL among them
        {"UPDATE T SET k = 'abc' || char(0) || 'def';", true},
        {"UPDATE T SET k = '歯車の面取り加工の条件';", false},  // 11 characters
        {"UPDATE T SET k = '歯車の面取り加工条件';", true},    // 10 characters, 30 bytes
    };
    for (const Case& c : cases) {
        const std::string error = runAsAnotherTool(path, c.sql);
        EXPECT_EQ(error.empty(), c.runs) << c.sql << ": " << error;
    }
}

// A file whose table was made with looser checks may hold an infinity or a day number
// beyond the Date type: such a value reads as its text, and the other rows as they are.
TEST_F(DatabaseTest, ANumberOrDateThatNoValueHoldsReadsAsItsText) {
    connection->Close();
    // The table is made through plain SQLite so that it has the typed column names but no checks.
    // Column x has no declared type, so its values read by how they are stored.
    ASSERT_EQ(runAsAnotherTool(path, "CREATE TABLE T(\"ID\" INTEGER PRIMARY KEY, \"d\" BLOB_DOUBLE, \"e\" BLOB_DATETIME, \"x\");"
                                     "INSERT INTO T VALUES(1, 1e999, 1e300, -1e999);"
                                     "INSERT INTO T VALUES(2, 2.5, 2958466, 0.5);"
                                     "INSERT INTO T VALUES(3, -1e999, -1e999, 7);"),
              "");
    connection = makeObject<Connection>();
    connection->Open(connectionString(path));
    auto v = rows("SELECT d, e, x FROM T ORDER BY ID;");
    ASSERT_EQ(v.size(), 3u);
    // Only the value that does not fit falls back to text: 2958466 is the first day number past
    // the date bound and reads as "2958466", while 2.5 in the same row stays a Double.
    const Variant expected[3][3] = {{Variant("Inf"), Variant("1e+300"), Variant("-Inf")},
                                    {Variant(2.5), Variant("2958466"), Variant(0.5)},
                                    {Variant("-Inf"), Variant("-Inf"), Variant(std::int32_t{7})}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(sameValue(v[r][c], expected[r][c])) << r << "," << c << ": " << describe(v[r][c]);
}

// A database file that cannot be made whole leaves no file behind (a file-size limit, as
// a full disk, stops its first page), so that the next run does not take it for one that
// exists; a file that was there stays as it was.
TEST(DatabaseFile, AFileThatCannotBeMadeWholeIsRemovedAndOneThatExistsStays) {
    TempFiles files;
    const std::string path = files.path("limited.accdb");
    // A file-size limit holds for the whole process, so it is set in a child and the parent can
    // still write normally afterwards.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // In bytes, for both the soft and the hard limit. With SIGXFSZ ignored, a write past it
        // fails with an error that the engine can report; the signal's default action would kill
        // the child.
        const rlimit limit{512, 512};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code carries the result to the parent: 0 for the expected refusal, 3 for a file
        // that was made, 4 for another error number. Leaving by _exit runs no destructors, so the
        // child's copy of the TempFiles object does not delete the folder that the parent is about
        // to look at.
        int code = 0;
        try {
            standin::createDatabaseFile(path);
            code = 3;  // made, under the limit
        } catch (const RuntimeError& e) {
            code = e.number() == host::kAdoErrCannotOpen ? 0 : 4;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit, so a child ended by a signal has
    // to stop the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the creation under the limit did not fail as the engine's refusal";
    // The message is built only when the check fails, that is when the list has an entry, so
    // begin() is not dereferenced on an empty set.
    EXPECT_TRUE(files.list().empty()) << *files.list().begin();
    // Without the limit it is made; a second creation refuses and leaves it as it is.
    standin::createDatabaseFile(path);
    EXPECT_TRUE(standin::isDatabaseFile(path));
    // The size is taken before the refused second creation, to show that it does not truncate or
    // rewrite the file.
    const auto size = std::filesystem::file_size(path);
    EXPECT_THROW(standin::createDatabaseFile(path), RuntimeError);
    EXPECT_TRUE(standin::isDatabaseFile(path));
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

TEST_F(DatabaseTest, ATableMadeBeforeStillConvertsUntilAnAlterDropsItsTriggers) {
    // As a file made before keeps it: unchecked typed columns, converted by triggers.
    connection->Close();
    addTableMadeBefore(path, "T", "\"k\" TEXT(10) COLLATE NOCASE, \"d\" BLOB_DOUBLE, \"e\" BLOB_DATETIME",
                       {{"d", "hxk_double"}, {"e", "hxk_date"}});
    EXPECT_NE(runAsAnotherTool(path, "UPDATE T SET d = 1;"), "") << "its triggers need the stand-in's functions";
    connection = makeObject<Connection>();
    connection->Open(connectionString(path));
    // Both values arrive as text, one as a literal and one as a parameter, and must be stored as a
    // number and a date.
    exec("INSERT INTO T(k, d, e) VALUES('a', '0.5', ?);", {Variant("2024/01/02 03:04:05")});
    auto v = rows("SELECT d, e FROM T;").at(0);
    EXPECT_TRUE(sameValue(v[0], Variant(0.5))) << describe(v[0]);
    EXPECT_TRUE(v[1].isDate()) << describe(v[1]);
    EXPECT_EQ(errorOf([&] { exec("UPDATE T SET d = 'abc';"); }), host::kAdoErrCommand);
    exec("ALTER TABLE T ADD column m TEXT;");
    connection->Close();
    EXPECT_EQ(runAsAnotherTool(path, "UPDATE T SET d = 1.5, m = 'tool';"), "");
    connection = makeObject<Connection>();
    connection->Open(connectionString(path));
    exec("UPDATE T SET d = '2.5';");
    EXPECT_TRUE(sameValue(one("SELECT d FROM T;"), Variant(2.5))) << "the statement converts without the triggers";
}

TEST_F(DatabaseTest, TextComparesWithoutLetterCaseAndColumnNamesIgnoreCase) {
    exec("CREATE TABLE T(name TEXT(254));");
    for (const char* n : {"Abc", "abc", "ABD"}) exec("INSERT INTO T(name) VALUES(?);", {Variant(n)});
    // Text columns are created with COLLATE NOCASE, so 'ABC' matches both 'Abc' and 'abc', and
    // DISTINCT merges those two and leaves 'ABD' as the second. SQLite's NOCASE folds ASCII
    // letters only.
    EXPECT_EQ(rows("SELECT * FROM T WHERE name = ?;", {Variant("ABC")}).size(), 2u);
    EXPECT_EQ(rows("SELECT DISTINCT name FROM T;").size(), 2u);
    Ref<Recordset> rs = makeObject<Recordset>();
    rs->Open("SELECT NAME FROM T;", Ref<host::Connection>(connection.get()));
    EXPECT_EQ(rs->Fields()->Item(Variant("NAME"))->Name(), "name") << "the name as the table has it";
    EXPECT_TRUE(sameValue(rs->Fields()->Item(Variant("Name"))->Value(), Variant("Abc")));
}

TEST_F(DatabaseTest, CounterKeysNeverComeBackAndIdentityIsTheLastNewId) {
    exec("CREATE TABLE T(ID COUNTER PRIMARY KEY, a TEXT);");
    exec("INSERT INTO T(a) VALUES('x');");
    exec("INSERT INTO T(a) VALUES('y');");
    EXPECT_TRUE(sameValue(one("SELECT @@IDENTITY;"), Variant(std::int32_t{2})));
    // Removing the highest key is the case that matters: a plain SQLite integer key would take the
    // largest one left plus 1 and hand out 2 again. AUTOINCREMENT remembers 2 and gives 3.
    exec("DELETE FROM T WHERE ID = 2;");
    exec("INSERT INTO T(a) VALUES('z');");
    EXPECT_TRUE(sameValue(one("SELECT @@IDENTITY;"), Variant(std::int32_t{3})));
}

TEST_F(DatabaseTest, AlterAddsEveryColumnOrNone) {
    exec("CREATE TABLE T(a TEXT, b TEXT);");
    // The statement turns into one ALTER per column. The first, for c, would succeed and the
    // second fails because b exists, so c has to be undone as well.
    EXPECT_EQ(errorOf([&] { exec("ALTER TABLE T ADD column c TEXT, b TEXT;"); }), host::kAdoErrCommand);
    Ref<Recordset> rs = makeObject<Recordset>();
    rs->Open("SELECT * FROM T;", Ref<host::Connection>(connection.get()));
    EXPECT_EQ(rs->Fields()->Count(), 2) << "the column before the failing one is not added either";
    rs->Close();
    exec("ALTER TABLE T ADD column c DOUBLE, d TEXT(5);");
    exec("INSERT INTO T(c) VALUES('1.25');");
    EXPECT_TRUE(sameValue(one("SELECT c FROM T;"), Variant(1.25))) << "an added column converts as a created one";
}

TEST_F(DatabaseTest, ChangedRowsAreCounted) {
    exec("CREATE TABLE T(a TEXT);");
    // Starts at a value that no count can have, so that a count left unwritten shows up. The
    // second call must then replace the 1 with 0.
    std::int32_t changed = -1;
    connection->Execute("INSERT INTO T(a) VALUES('x');", {}, &changed);
    EXPECT_EQ(changed, 1);
    connection->Execute("UPDATE T SET a = 'y' WHERE a = ?;", {Variant("none")}, &changed);
    EXPECT_EQ(changed, 0);
}

// The order of the steps matters: the record set goes from never opened to open to closed by its
// connection, and the variable c and the fixture's connection are the same object throughout.
TEST_F(DatabaseTest, ErrorsCarryTheirNumbers) {
    exec("CREATE TABLE T(a TEXT);");
    Ref<host::Connection> c(connection.get());
    Ref<Recordset> rs = makeObject<Recordset>();
    EXPECT_EQ(errorOf([&] { rs->Eof(); }), host::kAdoErrObjectClosed);
    EXPECT_EQ(errorOf([&] { rs->Close(); }), host::kAdoErrObjectClosed);
    rs->Open("SELECT a FROM T;", c);
    // With no rows the set is before its first and after its last record at once. Its columns
    // still exist, so Item("a") is found and only reading its value fails, while an unknown name
    // or index 1 of a single column is not found.
    EXPECT_TRUE(rs->Bof() && rs->Eof());
    EXPECT_EQ(errorOf([&] { rs->Fields()->Item(Variant("a"))->Value(); }), host::kAdoErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), host::kAdoErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->Fields()->Item(Variant("b")); }), host::kAdoErrItemNotFound);
    EXPECT_EQ(errorOf([&] { rs->Fields()->Item(Variant(std::int32_t{1})); }), host::kAdoErrItemNotFound);
    EXPECT_EQ(errorOf([&] { rs->Open("SELECT a FROM T;", c); }), host::kAdoErrObjectOpen);
    EXPECT_EQ(errorOf([&] { connection->Open(connectionString(path)); }), host::kAdoErrObjectOpen);
    EXPECT_EQ(errorOf([&] { connection->CommitTrans(); }), host::kAdoErrNoTransaction);
    EXPECT_EQ(errorOf([&] { connection->RollbackTrans(); }), host::kAdoErrNoTransaction);
    EXPECT_EQ(errorOf([&] { exec("SELECT * FROM NoSuchTable;"); }), host::kAdoErrCommand);
    EXPECT_EQ(errorOf([&] { exec("SELECT * FROM T WHERE a = ?;"); }), host::kAdoErrParameterCount);
    // The number of parameters is right this time, so the refusal is about the kind of value: an
    // error Variant cannot be bound.
    EXPECT_EQ(errorOf([&] { exec("SELECT * FROM T WHERE a = ?;", {Variant::error(2015)}); }),
              host::kAdoErrWrongParameterType);
    EXPECT_EQ(errorOf([&] { exec("SELECT 1; DROP TABLE T;"); }), host::kAdoErrCommand);
    connection->BeginTrans();
    // The refused Close leaves the connection open and its transaction running, so the rollback
    // that follows still works and the second Close goes through.
    EXPECT_EQ(errorOf([&] { connection->Close(); }), host::kAdoErrCloseInTransaction);
    connection->RollbackTrans();
    connection->Close();
    EXPECT_FALSE(rs->isOpen()) << "closing the connection closes its record sets";
    EXPECT_EQ(errorOf([&] { exec("SELECT 1;"); }), host::kAdoErrConnectionClosed);
    Ref<Recordset> late = makeObject<Recordset>();
    EXPECT_EQ(errorOf([&] { late->Open("SELECT 1;", c); }), host::kAdoErrConnectionClosed);
}

TEST_F(DatabaseTest, TransactionsCommitRollBackAndEndWithTheirConnection) {
    exec("CREATE TABLE T(a TEXT);");
    connection->BeginTrans();
    exec("INSERT INTO T(a) VALUES('rolled back');");
    connection->RollbackTrans();
    connection->BeginTrans();
    exec("INSERT INTO T(a) VALUES('kept');");
    connection->CommitTrans();
    connection->BeginTrans();
    exec("INSERT INTO T(a) VALUES('released');");
    connection.reset();  // released inside its transaction: rolled back
    connection = makeObject<Connection>();
    connection->Open(connectionString(path));
    // Of the three inserts only the committed one may be left: the first was rolled back
    // explicitly, and the third went with its connection.
    auto r = rows("SELECT a FROM T;");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(sameValue(r[0][0], Variant("kept")));
}

TEST_F(DatabaseTest, ALockedDatabaseFailsAfterAShortWait) {
    exec("CREATE TABLE T(a TEXT);");
    Ref<Connection> other = makeObject<Connection>();
    other->Open(connectionString(path));
    // Nothing is written in this transaction, yet the other connection is already shut out, so
    // BeginTrans takes the write lock at once instead of at the first write.
    other->BeginTrans();
    EXPECT_EQ(errorOf([&] { connection->BeginTrans(); }), host::kAdoErrCommand);
    EXPECT_EQ(errorOf([&] { exec("INSERT INTO T(a) VALUES('x');"); }), host::kAdoErrCommand);
    other->RollbackTrans();
    exec("INSERT INTO T(a) VALUES('x');");
}

TEST_F(DatabaseTest, TheNthStatementFailsOnDemand) {
    exec("CREATE TABLE T(a TEXT);");
    // Set after the CREATE, so the count starts with the first INSERT: 1 runs, 2 fails, and 3 runs
    // again because the fault strikes once. Two rows are left.
    standin::databaseFaults() = {2, 0};
    exec("INSERT INTO T(a) VALUES('1');");
    EXPECT_EQ(errorOf([&] { exec("INSERT INTO T(a) VALUES('2');"); }), host::kAdoErrCommand);
    exec("INSERT INTO T(a) VALUES('3');");
    EXPECT_EQ(rows("SELECT a FROM T;").size(), 2u);
}

TEST_F(DatabaseTest, TheCatalogListsTablesViewsAndTheEnginesOwn) {
    // The counter column matters here: SQLite keeps the table sqlite_sequence for AUTOINCREMENT
    // keys, and that is the system table looked for below.
    exec("CREATE TABLE Jobs(ID COUNTER PRIMARY KEY, a TEXT);");
    exec("CREATE VIEW JobView AS SELECT a FROM Jobs;");
    Ref<standin::Catalog> catalog = makeObject<standin::Catalog>();
    catalog->setActiveConnection(connectionString(path));
    Ref<host::CatalogTables> tables = catalog->Tables();
    std::map<std::string, std::string> types;
    for (std::int32_t i = 0; i < tables->Count(); ++i) types[tables->Item(i)->Name()] = tables->Item(i)->Type();
    // Looking up a name that the catalog did not list gives an empty string, so a missing table
    // fails the comparison and does not stop the test.
    EXPECT_EQ(types["Jobs"], "TABLE");
    EXPECT_EQ(types["JobView"], "VIEW");
    EXPECT_EQ(types["sqlite_sequence"], "SYSTEM TABLE");
    // Items count from 0, so the index Count() is the first one past the end.
    EXPECT_EQ(errorOf([&] { tables->Item(tables->Count()); }), host::kAdoErrItemNotFound);
}

TEST(DatabaseOpen, RefusesEveryDataSourceButAnExistingDatabaseFile) {
    TempFiles files;
    const std::string db = files.newDatabase("ok.accdb");
    const std::string text = files.path("notes.txt");
    std::ofstream(text) << "not a database\n";
    const std::string folder = files.path("");
    const std::string prefix = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=";
    // The form accepted is exact: this provider, one data source and a closing semicolon. SQLite
    // gives ":memory:" and names starting with "file:" a special meaning, so they are refused,
    // also in capitals. The others name a missing file, a file that is no database, a folder, an
    // extra option, no final semicolon, and another provider or none.
    const std::string refused[] = {
        prefix + ";",
        prefix + ":memory:;",
        prefix + "file:x?mode=memory;",
        prefix + "FILE:" + db + ";",
        prefix + files.path("missing.accdb") + ";",
        prefix + text + ";",
        prefix + folder + ";",
        prefix + db + ";Mode=Share Deny None;",
        prefix + db,
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + db + ";",
        "Data Source=" + db + ";",
    };
    // SQLite can create a missing file when it opens one, so the folder is listed before and after
    // to show that a refused open made nothing.
    const auto before = files.list();
    for (const std::string& s : refused) {
        Ref<Connection> c = makeObject<Connection>();
        try {
            c->Open(s);
            ADD_FAILURE() << s << " opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), host::kAdoErrCannotOpen) << s;
            EXPECT_FALSE(e.description().empty());
        }
        EXPECT_FALSE(c->isOpen());
    }
    EXPECT_EQ(files.list(), before) << "no refused open leaves a file";
    EXPECT_FALSE(std::filesystem::exists("file:x")) << "no URI file appears in the working folder";
    Ref<Connection> ok = makeObject<Connection>();
    // The counterpart to the refusals: the same prefix and file open once the string has its
    // expected form, so the refusals were not due to the file itself.
    ok->Open(prefix + db + ";");
    EXPECT_TRUE(ok->isOpen());
}

TEST(DatabaseOpen, TheApplicationMakesTheObjectsByName) {
    Ref<standin::Application> app = makeObject<standin::Application>("/tmp/hxk-standin-test");
    // The second name is in lower case, so the lookup must ignore letter case.
    for (const char* id : {"ADODB.Connection", "adodb.recordset"}) {
        Variant v = app->createObject(id);
        ASSERT_TRUE(v.isObject()) << id;
    }
    // The cast gives null for an object of another class, so this checks what was made and not
    // just that something was.
    EXPECT_TRUE(dynamic_cast<host::Catalog*>(app->newInstance(10).get()));
}

}  // namespace
}  // namespace hxk::test
