// The stand-in's database objects over SQLite (see database.h for the rules they keep).
#include "standin/database.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/value/convert.h"
#include "platform/value/date.h"

namespace hxk::standin {

namespace {

constexpr const char* kProviderPrefix = "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=";
// How long a statement waits for a database that another connection has locked.
constexpr int kLockWaitMilliseconds = 300;
constexpr std::int32_t kErrTransactionRunning = -2147168237;

// The declared types that the translation gives the typed columns. DOUBLE and DATETIME
// carry "BLOB" so that SQLite applies no affinity: a REAL column would store -0.0 and
// whole doubles as integers, and lose the sign of zero.
constexpr const char* kDeclDouble = "BLOB_DOUBLE";
constexpr const char* kDeclDate = "BLOB_DATETIME";
constexpr const char* kDeclBit = "BIT";
constexpr const char* kDeclLong = "INTEGER";
// The bounds of the typed columns' checks as SQL literals: the finite doubles, and the day
// numbers of the Date type, which lie strictly between the day before 100-01-01 and the
// day after 9999-12-31.
constexpr const char* kLargestDouble = "1.7976931348623157e308";
constexpr const char* kMostNegativeDouble = "-1.7976931348623157e308";
const std::string kDateBelowFirst = std::to_string(static_cast<std::int64_t>(kDateSerialBelowFirst));
const std::string kDateAfterLast = std::to_string(static_cast<std::int64_t>(kDateSerialAfterLast));

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool equalsNoCase(const std::string& a, const std::string& b) { return upper(a) == upper(b); }

[[noreturn]] void refuse(const std::string& text) { raise(host::kAdoErrCommand, text); }

std::string quotedName(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A small reader of the statement texts: words, bracketed names and punctuation.
class Words {
public:
    explicit Words(const std::string& text) : s_(text) {}

    void skipBlanks() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool atEnd() {
        skipBlanks();
        return i_ >= s_.size();
    }
    // A name: letters, digits and underscores (any bytes above ASCII too), or [bracketed].
    std::string name() {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == '[') {
            std::size_t end = s_.find(']', i_ + 1);
            if (end == std::string::npos) refuse("Syntax error: missing ']'.");
            std::string n = s_.substr(i_ + 1, end - i_ - 1);
            i_ = end + 1;
            return n;
        }
        std::size_t start = i_;
        while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' ||
                                  static_cast<unsigned char>(s_[i_]) >= 0x80))
            ++i_;
        return s_.substr(start, i_ - start);
    }
    bool word(const char* w) {
        skipBlanks();
        std::size_t n = std::strlen(w);
        if (s_.size() - i_ < n || !equalsNoCase(s_.substr(i_, n), w)) return false;
        if (i_ + n < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_ + n])) || s_[i_ + n] == '_'))
            return false;
        i_ += n;
        return true;
    }
    bool punct(char c) {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // The rest up to the last ')' of the text (the column list of CREATE TABLE).
    std::string untilLastParen() {
        std::size_t end = s_.rfind(')');
        if (end == std::string::npos || end < i_) refuse("Syntax error in CREATE TABLE statement.");
        std::string inner = s_.substr(i_, end - i_);
        i_ = end + 1;
        return inner;
    }
    std::size_t position() const { return i_; }
    void seek(std::size_t position) { i_ = position; }
    std::string rest() {
        std::string r = s_.substr(i_);
        i_ = s_.size();
        return r;
    }
    // Only blanks and semicolons are left.
    bool onlyEndLeft() {
        while (punct(';')) {
        }
        return atEnd();
    }

private:
    const std::string& s_;
    std::size_t i_ = 0;
};

// Splits a column list at the commas outside parentheses.
std::vector<std::string> splitColumns(const std::string& list) {
    std::vector<std::string> parts;
    int depth = 0;
    std::string current;
    for (char c : list) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

// One Access column definition as SQLite's.
std::string translateColumn(const std::string& definition, bool allowKey) {
    Words w(definition);
    w.word("COLUMN");
    std::string name = w.name();
    if (name.empty()) refuse("Syntax error in field definition.");
    std::string type = upper(w.name());
    std::int32_t size = -1;
    if (w.punct('(')) {
        std::string digits = w.name();
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
            !w.punct(')'))
            refuse("Syntax error in field definition.");
        size = std::stoi(digits);
        if (size < 1 || size > 255) refuse("Size of field '" + name + "' is too long.");
    }
    bool primaryKey = false, notNull = false;
    while (!w.atEnd()) {
        if (w.word("PRIMARY")) {
            if (!w.word("KEY")) refuse("Syntax error in field definition.");
            primaryKey = true;
        } else if (w.word("NOT")) {
            if (!w.word("NULL")) refuse("Syntax error in field definition.");
            notNull = true;
        } else {
            refuse("Syntax error in field definition.");
        }
    }
    if (primaryKey && !allowKey) refuse("Syntax error in ALTER TABLE statement.");
    std::string q = quotedName(name);
    std::string out = q + " ";
    auto isType = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return type == n; });
    };
    if (isType({"COUNTER", "AUTOINCREMENT"}) && size < 0) {
        if (!primaryKey) refuse("A COUNTER field must be the table's key here.");
        return q + " INTEGER PRIMARY KEY AUTOINCREMENT";
    } else if (isType({"TEXT", "VARCHAR", "CHAR"}) && size > 0) {
        // length() stops at a NUL; a text that holds one is bounded by its bytes, which are
        // never fewer than its characters.
        const std::string n = std::to_string(size);
        out += "TEXT(" + n + ") COLLATE NOCASE CHECK (length(" + q + ") <= " + n + " AND (instr(" + q +
               ", char(0)) = 0 OR length(CAST(" + q + " AS BLOB)) <= " + n + "))";
    } else if (isType({"TEXT", "MEMO", "LONGTEXT"}) && size < 0) {
        out += "TEXT COLLATE NOCASE";
    } else if (isType({"BIT", "YESNO", "LOGICAL"}) && size < 0) {
        out += std::string(kDeclBit) + " NOT NULL DEFAULT 0 CHECK (typeof(" + q + ") = 'integer')";
    } else if (isType({"DOUBLE", "FLOAT", "NUMBER"}) && size < 0) {
        // A finite number only (the engine keeps no NaN; an infinity fails the range).
        out += std::string(kDeclDouble) + " CHECK (typeof(" + q + ") IN ('real', 'integer', 'null') AND " + q +
               " BETWEEN " + kMostNegativeDouble + " AND " + kLargestDouble + ")";
    } else if (isType({"DATETIME", "DATE"}) && size < 0) {
        // A day number that the Date type holds.
        out += std::string(kDeclDate) + " CHECK (typeof(" + q + ") IN ('real', 'integer', 'null') AND " + q + " > " +
               kDateBelowFirst + " AND " + q + " < " + kDateAfterLast + ")";
    } else if (isType({"LONG", "INTEGER", "INT"}) && size < 0) {
        out += std::string(kDeclLong) + " CHECK (typeof(" + q + ") IN ('integer', 'null') AND " + q +
               " BETWEEN -2147483648 AND 2147483647)";
    } else {
        refuse("Syntax error in field definition: type " + type + ".");
    }
    if (primaryKey) out += " PRIMARY KEY";
    if (notNull && type != "BIT") out += " NOT NULL";
    return out;
}

// Replaces @@IDENTITY (any letter case) outside quoted texts.
std::string withIdentity(const std::string& sql) {
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (quote) {
            if (c == quote) quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '@' && equalsNoCase(sql.substr(i, 10), "@@IDENTITY")) {
            out += "last_insert_rowid()";
            i += 9;
        } else {
            out += c;
        }
    }
    return out;
}

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The end of the value expression that starts at `i`: the first ',' or unmatched ')'
// outside quotes, brackets and parentheses; in an UPDATE's SET list also a ';' or the word
// WHERE there, or the end of the text. npos when the text ends inside a quote, or (in a
// VALUES list) before its ')'.
std::size_t expressionEnd(const std::string& s, std::size_t i, bool inSetList) {
    int depth = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '[') {
            const std::size_t close = s.find(c == '[' ? ']' : c, i + 1);
            if (close == std::string::npos) return std::string::npos;
            i = close + 1;  // a doubled quote opens the next run at once
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0) return i;
            --depth;
        } else if (depth == 0 && (c == ',' || (inSetList && c == ';'))) {
            return i;
        } else if (depth == 0 && inSetList && (i == 0 || !isWordCharacter(s[i - 1])) && equalsNoCase(s.substr(i, 5), "WHERE") &&
                   (i + 5 == s.size() || !isWordCharacter(s[i + 5]))) {
            return i;
        }
        ++i;
    }
    return inSetList ? i : std::string::npos;
}

// An INSERT or UPDATE with each value that goes into a typed column wrapped in that
// column's conversion, so that the conversion runs in the statement itself; any other
// statement, and one whose form is not the plain INSERT ... VALUES or UPDATE ... SET that
// the library writes, unchanged (the table's checks still refuse a value of the wrong type).
std::string withConversions(const std::string& sql, const TableColumns& columnsOf) {
    if (!columnsOf) return sql;
    Words w(sql);
    const bool insert = w.word("INSERT");
    if (insert ? !w.word("INTO") : !w.word("UPDATE")) return sql;
    const std::string table = w.name();
    if (table.empty()) return sql;
    const std::vector<TableColumn> columns = columnsOf(table);
    auto conversionOf = [&](const std::string& column) -> const char* {
        for (const TableColumn& c : columns)
            if (equalsNoCase(c.name, column)) return c.conversion;
        return nullptr;
    };
    struct Wrap {
        std::size_t start, end;
        const char* conversion;
    };
    std::vector<Wrap> wraps;
    // The value at the reader's position, for `column`; false when the form is not understood.
    auto value = [&](const std::string& column, bool inSetList) {
        w.skipBlanks();
        const std::size_t start = w.position();
        const std::size_t end = expressionEnd(sql, start, inSetList);
        if (end == std::string::npos || end == start) return false;
        std::size_t last = end;
        while (last > start && std::isspace(static_cast<unsigned char>(sql[last - 1]))) --last;
        if (const char* conversion = conversionOf(column)) wraps.push_back({start, last, conversion});
        w.seek(end);
        return true;
    };
    if (insert) {
        std::vector<std::string> targets;
        if (w.punct('(')) {
            do {
                targets.push_back(w.name());
                if (targets.back().empty()) return sql;
            } while (w.punct(','));
            if (!w.punct(')')) return sql;
        } else {
            for (const TableColumn& c : columns) targets.push_back(c.name);
        }
        if (!w.word("VALUES")) return sql;
        do {
            if (!w.punct('(')) return sql;
            std::size_t k = 0;
            do {
                if (!value(k < targets.size() ? targets[k] : std::string(), false)) return sql;
                ++k;
            } while (w.punct(','));
            if (!w.punct(')')) return sql;
        } while (w.punct(','));
    } else {
        if (!w.word("SET")) return sql;
        do {
            const std::string column = w.name();
            if (column.empty() || !w.punct('=') || !value(column, true)) return sql;
        } while (w.punct(','));
    }
    std::string out = sql;
    for (auto it = wraps.rbegin(); it != wraps.rend(); ++it) {
        out.insert(it->end, ")");
        out.insert(it->start, std::string(it->conversion) + "(");
    }
    return out;
}

// ------------------------------------------------------------------------------------
// Conversions into the typed columns, as SQL functions of the stand-in's connections that
// its statements call (and that the triggers of files made before call).

// A DOUBLE or DATETIME value: numbers as they are, '' as Null, a text that `parse` reads,
// anything else refused with `what` in the engine's text.
void convertReal(sqlite3_context* ctx, sqlite3_value* v, bool (*parse)(const std::string&, double&), const char* what) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_double(ctx, static_cast<double>(sqlite3_value_int64(v))); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(v)); return;
    case SQLITE_TEXT: {
        std::string text(reinterpret_cast<const char*>(sqlite3_value_text(v)));
        double x = 0;
        if (text.empty()) sqlite3_result_null(ctx);
        else if (parse(text, x)) sqlite3_result_double(ctx, x);
        else sqlite3_result_error(ctx, ("Data type mismatch: '" + text + "' is not " + what + ".").c_str(), -1);
        return;
    }
    default: sqlite3_result_error(ctx, ("Data type mismatch: a binary value is not " + std::string(what) + ".").c_str(), -1);
    }
}

bool parseDateOrNumber(const std::string& text, double& serial) { return parseDate(text, serial) || parseNumber(text, serial); }

void convertDouble(sqlite3_context* ctx, int, sqlite3_value** argv) { convertReal(ctx, argv[0], parseNumber, "a number"); }

void convertDate(sqlite3_context* ctx, int, sqlite3_value** argv) { convertReal(ctx, argv[0], parseDateOrNumber, "a date"); }

void convertBit(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: sqlite3_result_int(ctx, sqlite3_value_int64(v) != 0 ? 1 : 0); return;
    case SQLITE_FLOAT: sqlite3_result_int(ctx, sqlite3_value_double(v) != 0.0 ? 1 : 0); return;
    case SQLITE_TEXT: {
        std::string text(reinterpret_cast<const char*>(sqlite3_value_text(v)));
        std::string u = upper(text);
        double x = 0;
        if (u == "TRUE" || u == "YES") sqlite3_result_int(ctx, 1);
        else if (u == "FALSE" || u == "NO") sqlite3_result_int(ctx, 0);
        else if (parseNumber(text, x)) sqlite3_result_int(ctx, x != 0.0 ? 1 : 0);
        else sqlite3_result_error(ctx, ("Data type mismatch: '" + text + "' is not a yes/no value.").c_str(), -1);
        return;
    }
    default: sqlite3_result_error(ctx, "Data type mismatch: a yes/no value cannot be Null.", -1);
    }
}

void convertLong(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    double x = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: x = static_cast<double>(sqlite3_value_int64(v)); break;
    case SQLITE_FLOAT: x = sqlite3_value_double(v); break;
    case SQLITE_TEXT: {
        std::string text(reinterpret_cast<const char*>(sqlite3_value_text(v)));
        if (text.empty()) {
            sqlite3_result_null(ctx);
            return;
        }
        if (!parseNumber(text, x)) {
            sqlite3_result_error(ctx, ("Data type mismatch: '" + text + "' is not a number.").c_str(), -1);
            return;
        }
        break;
    }
    default: sqlite3_result_error(ctx, "Data type mismatch: a binary value is not a number.", -1); return;
    }
    double r = roundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        sqlite3_result_error(ctx, "Numeric field overflow.", -1);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
}

struct Conversion {
    const char* decl;
    const char* function;
};
constexpr Conversion kConversions[] = {
    {kDeclDouble, "hxk_double"}, {kDeclDate, "hxk_date"}, {kDeclBit, "hxk_bit"}, {kDeclLong, "hxk_long"}};

// The file's header marks a database.
bool looksLikeDatabase(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The file holds the whole pages that its header counts: a file copied only in part ends
// inside a page or short of its last one, and would be read for rows that are not there.
bool wholePages(const std::string& path) {
    unsigned char header[100] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const std::size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (n < sizeof header) return false;
    const auto word = [&](std::size_t at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 | std::uint32_t{header[at + 2]} << 8 |
               std::uint32_t{header[at + 3]};
    };
    // The page size: 1 stands for 65536; the page count is valid where the change counter
    // (offset 24) equals the version it is valid for (offset 92).
    const std::uint32_t sizeField = std::uint32_t{header[16]} << 8 | header[17];
    const std::uint64_t pageSize = sizeField == 1 ? 65536 : sizeField;
    struct stat st {};
    if (pageSize < 512 || ::stat(path.c_str(), &st) != 0) return false;
    const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    if (size % pageSize != 0) return false;
    const std::uint64_t pages = word(28);
    return pages == 0 || word(24) != word(92) || pages * pageSize <= size;
}

// The Data Source of a connection string, or a refusal.
std::string dataSource(const std::string& connectionString) {
    const std::size_t prefix = std::strlen(kProviderPrefix);
    if (connectionString.compare(0, prefix, kProviderPrefix) != 0)
        raise(host::kAdoErrCannotOpen, "Provider cannot be found. It may not be properly installed.");
    if (connectionString.size() < prefix + 1 || connectionString.back() != ';')
        raise(host::kAdoErrCannotOpen, "Format of the initialization string is not valid.");
    std::string path = connectionString.substr(prefix, connectionString.size() - prefix - 1);
    if (path.find(';') != std::string::npos)
        raise(host::kAdoErrCannotOpen, "Could not find installable ISAM: the connection string has a key of its own.");
    if (path.empty()) raise(host::kAdoErrCannotOpen, "Could not find file ''.");
    if (path == ":memory:" || equalsNoCase(path.substr(0, 5), "file:"))
        raise(host::kAdoErrCannotOpen, "Not a valid file name: '" + path + "'.");
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) raise(host::kAdoErrCannotOpen, "Could not find file '" + path + "'.");
    return path;
}

}  // namespace

// ------------------------------------------------------------------------------------

class DatabaseHandle {
public:
    explicit DatabaseHandle(const std::string& connectionString) {
        const std::string path = dataSource(connectionString);
        std::string text;
        if (open(path, text) != OpenFault::kNone) raise(host::kAdoErrCannotOpen, text);
    }
    // A handle for `open` to open.
    DatabaseHandle() = default;

    // Opens the file with the rules of database.h; what keeps it from opening, with the
    // text of the host's error for it (the handle then stays closed).
    OpenFault open(const std::string& path, std::string& text) {
        const auto refused = [&](OpenFault fault, const std::string& why) {
            if (db) sqlite3_close_v2(db);
            db = nullptr;
            text = why;
            return fault;
        };
        const std::string unrecognized = "Unrecognized database format '" + path + "': the file is damaged or is not a database.";
        if (const std::size_t length = databasePathLength(path); length > longestDatabasePath())
            return refused(OpenFault::kPathTooLong, "'" + path + "' is not a valid path: its full path is " +
                                                        std::to_string(length) + " bytes long, and the database engine opens none longer than " +
                                                        std::to_string(longestDatabasePath()) + " bytes.");
        if (!looksLikeDatabase(path) || !wholePages(path)) return refused(OpenFault::kDamaged, unrecognized);
        // Read-write, never create; the name is a plain file name (refused above when it is a URI).
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            return refused(OpenFault::kOther, "Could not open '" + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_extended_result_codes(db, 0);
        sqlite3_busy_timeout(db, kLockWaitMilliseconds);
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);  // also stops VACUUM INTO
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_set_authorizer(db, &DatabaseHandle::authorize, this);
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        sqlite3_create_function(db, "hxk_double", 1, flags, nullptr, convertDouble, nullptr, nullptr);
        sqlite3_create_function(db, "hxk_date", 1, flags, nullptr, convertDate, nullptr, nullptr);
        sqlite3_create_function(db, "hxk_bit", 1, flags, nullptr, convertBit, nullptr, nullptr);
        sqlite3_create_function(db, "hxk_long", 1, flags, nullptr, convertLong, nullptr, nullptr);
        // The probe: a file that is no database, is damaged or is locked fails here and not
        // later, named for what it is.
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(probe);
        sqlite3_finalize(probe);
        switch (rc & 0xFF) {
        case SQLITE_ROW: return OpenFault::kNone;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return refused(OpenFault::kDamaged, unrecognized);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return refused(OpenFault::kInUse,
                           "Could not use '" + path + "'; file already in use: another program holds a lock on it.");
        default: return refused(OpenFault::kOther, "Could not open '" + path + "': " + sqlite3_errmsg(db));
        }
    }
    ~DatabaseHandle() {
        if (!db) return;
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;

    // Raises `number` with the engine's text after `context`.
    [[noreturn]] void fail(std::int32_t number, const std::string& context = {}) {
        raise(number, context + (db ? sqlite3_errmsg(db) : "out of memory"));
    }

    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, &tail) != SQLITE_OK)
            fail(host::kAdoErrCommand);
        if (!st) refuse("Invalid SQL statement: the text holds no statement.");
        for (; tail && *tail; ++tail) {
            if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) {
                sqlite3_finalize(st);
                refuse("Characters found after end of SQL statement.");
            }
        }
        return st;
    }

    // One of the stand-in's own statements (savepoints, conversions); no parameters.
    void exec(const std::string& sql) {
        internal = true;
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        internal = false;
        if (rc != SQLITE_OK) {
            std::string text = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            refuse(text);
        }
    }

    // The columns of a table in their order, each with the conversion of its type.
    std::vector<TableColumn> columnsOf(const std::string& table) {
        std::vector<TableColumn> columns;
        internal = true;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, ("PRAGMA table_info(" + quotedName(table) + ")").c_str(), -1, &st, nullptr);
        while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const char* column = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const unsigned char* declared = sqlite3_column_text(st, 2);
            const bool key = sqlite3_column_int(st, 5) != 0;
            const char* conversion = nullptr;
            for (const Conversion& c : kConversions)
                if (declared && !key && upper(reinterpret_cast<const char*>(declared)) == c.decl) conversion = c.function;
            columns.push_back({column ? column : "", conversion});
        }
        sqlite3_finalize(st);
        internal = false;
        if (rc != SQLITE_OK) fail(host::kAdoErrCommand);
        return columns;
    }

    // Drops the triggers by which tables made before converted the values of their typed
    // columns after each write, with functions that only the stand-in has (so that no other
    // SQLite tool could write them): the statements convert the values now.
    void dropOldConversions(const std::string& table) {
        exec("DROP TRIGGER IF EXISTS " + quotedName("hxk_types_insert_" + table) + "; DROP TRIGGER IF EXISTS " +
             quotedName("hxk_types_update_" + table) + ";");
    }

    sqlite3* db = nullptr;
    bool internal = false;  // the stand-in's own statements may use pragmas

private:
    static int authorize(void* self, int action, const char*, const char*, const char*, const char*) {
        switch (action) {
        case SQLITE_ATTACH:
        case SQLITE_DETACH: return SQLITE_DENY;
        case SQLITE_PRAGMA: return static_cast<DatabaseHandle*>(self)->internal ? SQLITE_OK : SQLITE_DENY;
        default: return SQLITE_OK;
        }
    }
};

DatabaseFaults& databaseFaults() {
    static DatabaseFaults faults;
    return faults;
}

std::size_t longestDatabasePath() {
    // The engine opens a database only where the name of its journal, the full path and
    // "-journal", fits its file system's bound on a path.
    constexpr std::size_t kJournalSuffix = 8;
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t bound = vfs && vfs->mxPathname > 0 ? static_cast<std::size_t>(vfs->mxPathname) : 0;
    return bound > kJournalSuffix ? bound - kJournalSuffix : 0;
}

std::size_t databasePathLength(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) return path.size();
    const std::filesystem::path full = std::filesystem::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : full).string().size();
}

OpenFault openFault(const std::string& path, std::string* text) {
    std::string why;
    OpenFault fault = OpenFault::kOther;
    try {
        DatabaseHandle handle;
        fault = handle.open(dataSource(kProviderPrefix + path + ";"), why);
    } catch (const RuntimeError& e) {
        why = e.description();
    }
    if (text) *text = why;
    return fault;
}

void createDatabaseFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || path == ":memory:" || equalsNoCase(path.substr(0, 5), "file:"))
        raise(host::kAdoErrCannotOpen, "Not a valid file name: '" + path + "'.");
    if (::stat(path.c_str(), &st) == 0) raise(host::kAdoErrCannotOpen, "The file '" + path + "' exists already.");
    // A file that the engine could not open would be made only to be removed again.
    if (const std::size_t length = databasePathLength(path); length > longestDatabasePath())
        raise(host::kAdoErrCannotOpen, "Cannot make '" + path + "': its full path is " + std::to_string(length) +
                                           " bytes long, and the database engine opens none longer than " +
                                           std::to_string(longestDatabasePath()) + " bytes.");
    // Made here and only here (a file that appeared since is not this call's), so that a
    // file that cannot be made whole (a full disk, a file-size limit) is removed again
    // rather than left behind half made, where the next run would take it for a database
    // that exists.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) raise(host::kAdoErrCannotOpen, "Cannot make '" + path + "': " + std::strerror(errno));
    ::close(fd);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A table made and dropped again writes the header, so the file is a database.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "CREATE TABLE hxk_new(x); DROP TABLE hxk_new;", nullptr, nullptr, nullptr);
    std::string text = db ? sqlite3_errmsg(db) : "out of memory";
    if (sqlite3_close_v2(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    if (rc != SQLITE_OK) {
        ::unlink(path.c_str());
        ::unlink((path + "-journal").c_str());
        raise(host::kAdoErrCannotOpen, "Cannot make '" + path + "': " + text);
    }
}

bool isDatabaseFile(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char head[sizeof kHeader] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

void addEndMillTable(const std::string& path) {
    Ref<Connection> c = makeObject<Connection>();
    c->Open("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + path + ";");
    c->Execute("CREATE TABLE ENDMIL(model TEXT(254), type TEXT(254), maker TEXT(254), noseR DOUBLE, "
               "topland DOUBLE, taperAng DOUBLE, cutLength DOUBLE, shoulderAng DOUBLE, shankDia DOUBLE, "
               "rotation DOUBLE, feed DOUBLE);");
    c->Close();
}

Translation translateStatement(const std::string& accessSql, const TableColumns& columnsOf) {
    Translation t;
    Words w(accessSql);
    if (w.word("CREATE") && w.word("TABLE")) {
        std::string table = w.name();
        if (table.empty() || !w.punct('(')) refuse("Syntax error in CREATE TABLE statement.");
        std::string list = w.untilLastParen();
        if (!w.onlyEndLeft()) refuse("Characters found after end of SQL statement.");
        std::string columns;
        for (const std::string& c : splitColumns(list)) columns += (columns.empty() ? "" : ", ") + translateColumn(c, true);
        t.statements.push_back("CREATE TABLE " + quotedName(table) + "(" + columns + ")");
        t.typedTable = table;
        return t;
    }
    Words a(accessSql);
    if (a.word("ALTER") && a.word("TABLE")) {
        std::string table = a.name();
        if (table.empty() || !a.word("ADD")) refuse("Syntax error in ALTER TABLE statement.");
        std::string list = a.rest();
        while (!list.empty() && (list.back() == ';' || std::isspace(static_cast<unsigned char>(list.back())))) list.pop_back();
        for (const std::string& c : splitColumns(list))
            t.statements.push_back("ALTER TABLE " + quotedName(table) + " ADD COLUMN " + translateColumn(c, false));
        t.typedTable = table;
        return t;
    }
    for (const char* forbidden : {"ATTACH", "DETACH", "VACUUM", "PRAGMA", "BEGIN", "COMMIT", "END", "ROLLBACK",
                                  "SAVEPOINT", "RELEASE", "REINDEX", "ANALYZE"})
        if (Words(accessSql).word(forbidden)) refuse("Invalid SQL statement: " + std::string(forbidden) + " is not allowed.");
    t.statements.push_back(withIdentity(withConversions(accessSql, columnsOf)));
    return t;
}

// ------------------------------------------------------------------------------------

namespace {

enum class ColumnKind { ByValue, Long, Double, Date, Boolean, Text };

ColumnKind kindOf(const char* declared) {
    if (!declared) return ColumnKind::ByValue;
    std::string d = upper(declared);
    if (d == kDeclLong) return ColumnKind::Long;
    if (d == kDeclDouble) return ColumnKind::Double;
    if (d == kDeclDate) return ColumnKind::Date;
    if (d == kDeclBit) return ColumnKind::Boolean;
    if (d.rfind("TEXT", 0) == 0) return ColumnKind::Text;
    return ColumnKind::ByValue;
}

// The text of a stored number that no Double or Date of the library can hold (an infinity
// that another tool wrote, a day number outside the Date type): the reader then meets a
// text where it needs a number or a date, which it refuses or tells by the row's key.
Variant unreadableNumber(double x) {
    if (std::isinf(x)) return Variant(std::string(x < 0 ? "-Inf" : "Inf"));
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return Variant(std::string(buf, r.ptr));
}

Variant readValue(sqlite3_stmt* st, int i, ColumnKind kind) {
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL) return Variant::null();
    const bool number = storage == SQLITE_FLOAT || storage == SQLITE_INTEGER;
    const double x = number ? sqlite3_column_double(st, i) : 0.0;
    switch (kind) {
    case ColumnKind::Double:
        if (number) return std::isfinite(x) ? Variant(x) : unreadableNumber(x);
        break;
    case ColumnKind::Date:
        if (number) return isDateSerial(x) ? Variant::date(x) : unreadableNumber(x);
        break;
    case ColumnKind::Boolean:
        if (storage == SQLITE_INTEGER) return Variant(sqlite3_column_int64(st, i) != 0);
        break;
    case ColumnKind::Text:
        if (storage == SQLITE_TEXT)
            return Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
        break;
    default: break;
    }
    switch (storage) {
    case SQLITE_INTEGER: {
        sqlite3_int64 n = sqlite3_column_int64(st, i);
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return Variant(static_cast<std::int32_t>(n));
        return Variant(static_cast<double>(n));
    }
    case SQLITE_FLOAT: return std::isfinite(x) ? Variant(x) : unreadableNumber(x);
    default:
        return Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
    }
}

void bindParameters(DatabaseHandle& h, sqlite3_stmt* st, const host::Parameters& parameters) {
    if (sqlite3_bind_parameter_count(st) != static_cast<int>(parameters.size()))
        raise(host::kAdoErrParameterCount, "No value given for one or more required parameters.");
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        const Variant& p = parameters[k];
        const int i = static_cast<int>(k) + 1;
        int rc = SQLITE_OK;
        switch (p.type()) {
        case VarType::Empty:
        case VarType::Null: rc = sqlite3_bind_null(st, i); break;
        case VarType::String:
            rc = sqlite3_bind_text(st, i, p.stringValue().data(), static_cast<int>(p.stringValue().size()), SQLITE_TRANSIENT);
            break;
        case VarType::Double: rc = sqlite3_bind_double(st, i, p.doubleValue()); break;
        case VarType::Date: rc = sqlite3_bind_double(st, i, p.dateValue()); break;
        case VarType::Boolean: rc = sqlite3_bind_int(st, i, p.booleanValue() ? 1 : 0); break;
        case VarType::Integer: rc = sqlite3_bind_int(st, i, p.integerValue()); break;
        case VarType::Long: rc = sqlite3_bind_int(st, i, p.longValue()); break;
        default:
            raise(host::kAdoErrWrongParameterType,
                  "Application uses a value of the wrong type for the current operation.");
        }
        if (rc != SQLITE_OK) h.fail(host::kAdoErrCommand);
    }
}

struct Statement {
    sqlite3_stmt* st;
    ~Statement() { sqlite3_finalize(st); }
};

}  // namespace

// ------------------------------------------------------------------------------------

Connection::Connection() = default;

Connection::~Connection() {
    closeRecordsets();
}

void Connection::requireOpen() const {
    if (!db_)
        raise(host::kAdoErrConnectionClosed,
              "The connection cannot be used to perform this operation. It is either closed or invalid in this context.");
}

void Connection::Open(const std::string& connectionString) {
    if (db_) raise(host::kAdoErrObjectOpen, "Operation is not allowed when the object is open.");
    db_ = std::make_unique<DatabaseHandle>(connectionString);
}

void Connection::Close() {
    if (!db_) raise(host::kAdoErrObjectClosed, "Operation is not allowed when the object is closed.");
    if (inTransaction_) raise(host::kAdoErrCloseInTransaction, "Cannot close a connection while a transaction is running.");
    closeRecordsets();
    db_.reset();
}

void Connection::closeRecordsets() {
    std::vector<Recordset*> open = std::move(open_);
    open_.clear();
    for (Recordset* r : open) r->connectionClosed();
}

void Connection::forget(Recordset* recordset) { std::erase(open_, recordset); }

Ref<host::Recordset> Connection::Execute(const std::string& commandText, const host::Parameters& parameters,
                                         std::int32_t* recordsAffected) {
    requireOpen();
    Ref<Recordset> result = makeObject<Recordset>();
    std::int32_t changed = 0;
    run(commandText, parameters, result.get(), &changed);
    if (recordsAffected) *recordsAffected = changed;
    return result;
}

void Connection::query(Recordset& into, const std::string& source, const host::Parameters& parameters) {
    requireOpen();
    run(source, parameters, &into, nullptr);
    if (!into.isOpen()) refuse("The statement is not a query: it gives no rows.");
}

void Connection::run(const std::string& sql, const host::Parameters& parameters, Recordset* into, std::int32_t* changed) {
    DatabaseFaults& faults = databaseFaults();
    ++faults.statementsRun;
    if (faults.exitStatement > 0 && faults.statementsRun == faults.exitStatement) _exit(kExitedAtStatement);
    if (faults.failStatement > 0 && faults.statementsRun == faults.failStatement)
        refuse("The database refused the statement (a fault made on purpose).");
    DatabaseHandle& h = *db_;
    Translation t = translateStatement(sql, [&h](const std::string& table) { return h.columnsOf(table); });
    const bool several = t.statements.size() > 1 || !t.typedTable.empty();
    if (several && !parameters.empty()) raise(host::kAdoErrParameterCount, "No value given for one or more required parameters.");
    if (several) h.exec("SAVEPOINT hxk_statement");
    try {
        // A CREATE or ALTER is rebuilt from its parsed names and types, and the engine
        // checks an added column's constraints through a pragma of its own.
        struct Internal {
            DatabaseHandle& h;
            ~Internal() { h.internal = false; }
        } internal{h};
        h.internal = !t.typedTable.empty();
        for (const std::string& s : t.statements) {
            Statement st{h.prepare(s)};
            bindParameters(h, st.st, several ? host::Parameters{} : parameters);
            const int columns = sqlite3_column_count(st.st);
            std::vector<ColumnKind> kinds;
            if (into && columns > 0) {
                into->names.clear();
                into->rows.clear();
                for (int i = 0; i < columns; ++i) {
                    into->names.emplace_back(sqlite3_column_name(st.st, i));
                    kinds.push_back(kindOf(sqlite3_column_decltype(st.st, i)));
                }
            }
            int rc;
            while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
                if (!into || columns == 0) continue;
                std::vector<Variant> row;
                row.reserve(static_cast<std::size_t>(columns));
                for (int i = 0; i < columns; ++i) row.push_back(readValue(st.st, i, kinds[static_cast<std::size_t>(i)]));
                into->rows.push_back(std::move(row));
            }
            if (rc != SQLITE_DONE) h.fail(host::kAdoErrCommand);
            if (changed) *changed = columns > 0 ? 0 : sqlite3_changes(h.db);
            if (into && columns > 0) {
                into->opened(this);
                open_.push_back(into);
            }
        }
        if (!t.typedTable.empty()) h.dropOldConversions(t.typedTable);
    } catch (...) {
        if (several && !sqlite3_get_autocommit(h.db)) {
            sqlite3_exec(h.db, "ROLLBACK TO hxk_statement", nullptr, nullptr, nullptr);
            sqlite3_exec(h.db, "RELEASE hxk_statement", nullptr, nullptr, nullptr);
        }
        throw;
    }
    if (several) h.exec("RELEASE hxk_statement");
    if (changed && several) *changed = 0;
}

std::int32_t Connection::BeginTrans() {
    requireOpen();
    if (inTransaction_) raise(kErrTransactionRunning, "Only one transaction can run on a connection.");
    db_->exec("BEGIN IMMEDIATE");
    inTransaction_ = true;
    return 1;
}

void Connection::CommitTrans() {
    requireOpen();
    if (!inTransaction_) raise(host::kAdoErrNoTransaction, "No transaction is active.");
    if (sqlite3_get_autocommit(db_->db)) {
        inTransaction_ = false;  // the engine rolled it back after a failure
        refuse("The transaction was rolled back by the database engine.");
    }
    db_->exec("COMMIT");
    inTransaction_ = false;
}

void Connection::RollbackTrans() {
    requireOpen();
    if (!inTransaction_) raise(host::kAdoErrNoTransaction, "No transaction is active.");
    inTransaction_ = false;
    if (!sqlite3_get_autocommit(db_->db)) db_->exec("ROLLBACK");
}

// ------------------------------------------------------------------------------------

namespace {

class FieldObject final : public host::Field {
public:
    FieldObject(Ref<Recordset> rs, std::int32_t index) : rs_(std::move(rs)), index_(index) {}
    std::string Name() override { return rs_->names.at(static_cast<std::size_t>(index_)); }
    Variant Value() override { return rs_->value(index_); }

private:
    Ref<Recordset> rs_;
    std::int32_t index_;
};

class FieldsObject final : public host::FieldList {
public:
    explicit FieldsObject(Ref<Recordset> rs) : rs_(std::move(rs)) {}
    std::int32_t Count() override {
        if (!rs_->isOpen()) raise(host::kAdoErrObjectClosed, "Operation is not allowed when the object is closed.");
        return static_cast<std::int32_t>(rs_->names.size());
    }
    Ref<host::Field> Item(const Variant& nameOrIndex) override {
        return makeObject<FieldObject>(rs_, rs_->fieldIndex(nameOrIndex));
    }

private:
    Ref<Recordset> rs_;
};

}  // namespace

Recordset::Recordset() = default;

Recordset::~Recordset() {
    if (open_ && connection_) connection_->forget(this);
}

void Recordset::requireOpen() const {
    if (!open_) raise(host::kAdoErrObjectClosed, "Operation is not allowed when the object is closed.");
}

void Recordset::Open(const std::string& source, const Ref<host::Connection>& activeConnection,
                     const host::Parameters& parameters) {
    if (open_) raise(host::kAdoErrObjectOpen, "Operation is not allowed when the object is open.");
    auto* connection = dynamic_cast<Connection*>(activeConnection.get());
    if (!connection || !connection->isOpen())
        raise(host::kAdoErrConnectionClosed,
              "The connection cannot be used to perform this operation. It is either closed or invalid in this context.");
    connection->query(*this, source, parameters);
}

void Recordset::opened(Connection* connection) {
    connection_ = connection;
    open_ = true;
    position_ = 0;
}

void Recordset::connectionClosed() {
    open_ = false;
    connection_ = nullptr;
}

void Recordset::Close() {
    requireOpen();
    open_ = false;
    if (connection_) connection_->forget(this);
    connection_ = nullptr;
    rows.clear();
}

bool Recordset::Bof() {
    requireOpen();
    return rows.empty();
}

bool Recordset::Eof() {
    requireOpen();
    return position_ >= rows.size();
}

void Recordset::MoveNext() {
    requireOpen();
    if (position_ >= rows.size())
        raise(host::kAdoErrNoCurrentRecord,
              "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
    ++position_;
}

Ref<host::FieldList> Recordset::Fields() {
    requireOpen();
    return makeObject<FieldsObject>(Ref<Recordset>(this));
}

std::int32_t Recordset::fieldIndex(const Variant& nameOrIndex) {
    requireOpen();
    if (nameOrIndex.isString()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (equalsNoCase(names[i], nameOrIndex.stringValue())) return static_cast<std::int32_t>(i);
    } else if (nameOrIndex.isNumber()) {
        double x = toDouble(nameOrIndex);
        if (x >= 0 && x < static_cast<double>(names.size()) && x == std::floor(x)) return static_cast<std::int32_t>(x);
    }
    raise(host::kAdoErrItemNotFound, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

Variant Recordset::value(std::int32_t index) {
    requireOpen();
    if (position_ >= rows.size())
        raise(host::kAdoErrNoCurrentRecord,
              "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
    return rows[position_].at(static_cast<std::size_t>(index));
}

// ------------------------------------------------------------------------------------

namespace {

class CatalogTableObject final : public host::CatalogTable {
public:
    CatalogTableObject(std::string name, std::string type) : name_(std::move(name)), type_(std::move(type)) {}
    std::string Name() override { return name_; }
    std::string Type() override { return type_; }

private:
    std::string name_, type_;
};

class CatalogTablesObject final : public host::CatalogTables {
public:
    explicit CatalogTablesObject(std::vector<std::pair<std::string, std::string>> tables) : tables_(std::move(tables)) {}
    std::int32_t Count() override { return static_cast<std::int32_t>(tables_.size()); }
    Ref<host::CatalogTable> Item(std::int32_t index) override {
        if (index < 0 || index >= Count())
            raise(host::kAdoErrItemNotFound, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
        const auto& [name, type] = tables_[static_cast<std::size_t>(index)];
        return makeObject<CatalogTableObject>(name, type);
    }

private:
    std::vector<std::pair<std::string, std::string>> tables_;
};

}  // namespace

Catalog::Catalog() = default;

Catalog::~Catalog() = default;

void Catalog::setActiveConnection(const std::string& connectionString) {
    db_.reset();
    db_ = std::make_unique<DatabaseHandle>(connectionString);
}

Ref<host::CatalogTables> Catalog::Tables() {
    if (!db_)
        raise(host::kAdoErrConnectionClosed,
              "The connection cannot be used to perform this operation. It is either closed or invalid in this context.");
    std::vector<std::pair<std::string, std::string>> tables;
    Statement st{db_->prepare("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name")};
    int rc;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0));
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st.st, 1));
        if (type == "view") type = "VIEW";
        else if (equalsNoCase(name.substr(0, 7), "sqlite_")) type = "SYSTEM TABLE";
        else type = "TABLE";
        tables.emplace_back(name, type);
    }
    if (rc != SQLITE_DONE) db_->fail(host::kAdoErrCommand);
    return makeObject<CatalogTablesObject>(std::move(tables));
}

}  // namespace hxk::standin
