// The stand-in's database objects: connection, record set and catalog (platform/host/
// database.h) over SQLite files, speaking the Access dialect that the library writes.
//
// What differs between the two engines is translated in one place (translateStatement,
// with its table of cases in the tests):
//   - CREATE TABLE with Access types: COUNTER becomes an AUTOINCREMENT key (a deleted ID
//     never comes back), TEXT(n) keeps its bound as a check, TEXT without a size is long
//     text, BIT is a yes/no value that is never Null (False when not given), DOUBLE keeps
//     every double bit for bit, DATETIME a date as its day number bit for bit, LONG a
//     32-bit integer, each typed column with a check of its type. Text columns compare and
//     sort without regard to letter case.
//   - ALTER TABLE ... ADD [COLUMN] a T, b T: one column at a time, all or nothing.
//   - SELECT @@IDENTITY: the connection's last new ID.
// Values reach the typed columns converted as Access converts them: a number as text
// becomes the number, '' into DOUBLE, DATETIME or LONG becomes Null, any other text that
// is no number (no date) is refused. The conversion runs inside the engine, in the
// statement: each value of an INSERT ... VALUES or an UPDATE ... SET that goes into a typed
// column is wrapped in the column's conversion, so literals and parameters alike pass it.
// The tables themselves only check their types, in SQL that SQLite itself runs (a number
// or date column holds a number or Null, a yes/no column an integer, a LONG a 32-bit
// integer), so that any SQLite tool can write the files and none can put a text there.
// Tables made before converted through triggers that called the stand-in's functions; the
// functions stay for them, and an ALTER of such a table drops its triggers.
//
// A file that cannot be opened is named for what it is in the error of Open: in use (locked
// by another program), damaged or no database (also one copied only in part), or a path
// longer than the engine opens.
//
// Safety: the Data Source must be an existing regular file that is a database; empty,
// ":memory:" and any "file:" name are refused, and the file is never created. A
// connection runs one statement per call, cannot attach another database, load an
// extension or run a pragma, and waits a short time for a locked file before it fails.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/database.h"

namespace hxk::standin {

// Faults on demand for the tests: when `failStatement` is n > 0, the n-th statement that
// a connection or record set runs from now on (counted in `statementsRun`) fails as the
// engine's refusal -2147217900 before it runs. When `exitStatement` is n > 0, the process
// ends at once before its n-th statement, with exit code `kExitedAtStatement`, as a save
// killed in the middle of its work.
struct DatabaseFaults {
    std::int32_t failStatement = 0;
    std::int32_t statementsRun = 0;
    std::int32_t exitStatement = 0;
};
inline constexpr int kExitedAtStatement = 86;
DatabaseFaults& databaseFaults();

// What keeps the engine from opening a database file: nothing; another program's lock on
// it (a write that it holds, held longer than a connection waits); a file that is damaged
// (one copied only in part) or is no database; a full path longer than the engine opens;
// another cause (a missing file, one that cannot be read).
enum class OpenFault { kNone, kInUse, kDamaged, kPathTooLong, kOther };
// Opens the file as a connection's Open does and says what keeps it from opening, with
// the text of the error that the Open raises for it in `text` (empty when it opens).
OpenFault openFault(const std::string& path, std::string* text = nullptr);
// The length in bytes of the full path by which the engine opens a file (relative to the
// working folder, its folders' links resolved), and the longest that it opens.
std::size_t databasePathLength(const std::string& path);
std::size_t longestDatabasePath();

// Makes a new, empty database file (tests and the command line; the library never makes
// one). Raises -2147467259 when the file exists already or cannot be made.
void createDatabaseFile(const std::string& path);

// Whether the file begins as a database file of the stand-in's engine does (a front end's
// check before the library is pointed at it).
bool isDatabaseFile(const std::string& path);

// Adds the end-mill catalogue table that a user's settings database comes with (the
// library reads and changes its rows but never makes it).
void addEndMillTable(const std::string& path);

// The statements that the engine runs for one Access statement.
struct Translation {
    std::vector<std::string> statements;
    std::string typedTable;  // a table whose columns were made or added: its old triggers go
};
// A column of a table and the conversion (an SQL function of the stand-in's connections)
// that a value written into it passes; nullptr for a column that takes values as they are.
struct TableColumn {
    std::string name;
    const char* conversion;
};
// The columns of a table in their order; empty for a table that is not there.
using TableColumns = std::function<std::vector<TableColumn>(const std::string& table)>;
// Without `columnsOf`, the values of a write are not wrapped in their conversions.
Translation translateStatement(const std::string& accessSql, const TableColumns& columnsOf = {});

class Recordset;
// One open database file with the rules above.
class DatabaseHandle;

class Connection final : public host::Connection {
public:
    Connection();
    ~Connection() override;

    void Open(const std::string& connectionString) override;
    void Close() override;
    Ref<host::Recordset> Execute(const std::string& commandText, const host::Parameters& parameters = {},
                                 std::int32_t* recordsAffected = nullptr) override;
    std::int32_t BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;

    bool isOpen() const { return db_ != nullptr; }
    bool inTransaction() const { return inTransaction_; }
    // Runs a query for a record set; its rows are read at once.
    void query(Recordset& into, const std::string& source, const host::Parameters& parameters);
    void forget(Recordset* recordset);

private:
    void requireOpen() const;
    // Runs the translated statements; fills `into` with the rows of a query.
    void run(const std::string& sql, const host::Parameters& parameters, Recordset* into, std::int32_t* changed);
    void closeRecordsets();

    std::unique_ptr<DatabaseHandle> db_;
    bool inTransaction_ = false;
    std::vector<Recordset*> open_;
};

class Recordset final : public host::Recordset {
public:
    Recordset();
    ~Recordset() override;

    void Open(const std::string& source, const Ref<host::Connection>& activeConnection,
              const host::Parameters& parameters = {}) override;
    void Close() override;
    bool Bof() override;
    bool Eof() override;
    void MoveNext() override;
    Ref<host::FieldList> Fields() override;

    // What the connection fills in.
    std::vector<std::string> names;
    std::vector<std::vector<Variant>> rows;
    void opened(Connection* connection);
    // The connection closes: so does the record set.
    void connectionClosed();

    bool isOpen() const { return open_; }
    std::int32_t fieldIndex(const Variant& nameOrIndex);
    Variant value(std::int32_t index);

private:
    void requireOpen() const;

    // Not a reference: releasing the connection closes it, and with it this record set.
    Connection* connection_ = nullptr;
    bool open_ = false;
    std::size_t position_ = 0;
};

class Catalog final : public host::Catalog {
public:
    Catalog();
    ~Catalog() override;

    std::int16_t ClassNumber() override { return 10; }
    Object* instanceRecord() override { return record_.get(); }
    void setInstanceRecord(Object* record) override { record_ = ObjectRef(record); }

    void setActiveConnection(const std::string& connectionString) override;
    Ref<host::CatalogTables> Tables() override;

private:
    std::unique_ptr<DatabaseHandle> db_;
    std::vector<std::pair<std::string, std::string>> tables_;  // name, type
    ObjectRef record_;
};

}  // namespace hxk::standin
