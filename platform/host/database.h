// The database objects as the library uses them: a connection ("ADODB.Connection",
// through host callback 2), a forward-only, read-only record set ("ADODB.Recordset", the
// same way) with its fields, and the catalog that lists a database's tables (class
// number 10 of host callback 5).
//
// Statements are the engine's SQL texts. A value that comes from a cell or a control is
// never written into the text: it stands there as a `?` marker and travels in
// `Parameters`, one Variant per marker in their order, its kind giving the parameter's
// type: String text, Double a double, Date a date, Boolean a yes/no value, Integer and
// Long a 32-bit integer, Empty and Null the Null value. Any other kind raises 3421.
//
// Reads give each value in the kind of its column: Long, Double, Boolean, Date or String;
// a column without a value gives Null (never Empty), and an empty text stays "". Column
// names are matched without regard to case; `Name` is the name as the table has it.
//
// Errors, with a description that is never empty:
//   3021 a field read, or MoveNext, while the record set stands at BOF or EOF
//   3265 a field name or index that the record set does not have
//   3704 a member of a record set that is not open; 3705 Open on one that is
//   3709 a connection that is not open, used for a statement or a record set
//   3246 Close of a connection inside a transaction
//   -2147168242 CommitTrans or RollbackTrans outside a transaction
//   -2147217900 a statement that the engine refuses (its own text as description)
//   -2147217904 fewer or more parameters than markers; 3421 a parameter of a wrong kind
//   -2147467259 a connection string or database file that cannot be opened
// A record set that is still open when its connection closes is closed with it.
// Releasing the last reference to an open connection closes it; a transaction still
// running is then rolled back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/form.h"
#include "platform/host/host.h"

namespace hxk::host {

class Recordset;
class FieldList;
class Field;
class CatalogTables;
class CatalogTable;

using Parameters = std::vector<Variant>;

inline constexpr std::int32_t kAdoErrNoCurrentRecord = 3021;
inline constexpr std::int32_t kAdoErrItemNotFound = 3265;
inline constexpr std::int32_t kAdoErrObjectClosed = 3704;
inline constexpr std::int32_t kAdoErrObjectOpen = 3705;
inline constexpr std::int32_t kAdoErrConnectionClosed = 3709;
inline constexpr std::int32_t kAdoErrCloseInTransaction = 3246;
inline constexpr std::int32_t kAdoErrWrongParameterType = 3421;
inline constexpr std::int32_t kAdoErrNoTransaction = -2147168242;
inline constexpr std::int32_t kAdoErrCommand = -2147217900;
inline constexpr std::int32_t kAdoErrParameterCount = -2147217904;
inline constexpr std::int32_t kAdoErrCannotOpen = -2147467259;

class HXK_HOST_INTERFACE Connection : public Object {
public:
    // Opens the database that the connection string names ("Provider=...;Data Source=
    // path;"); a string or file that the engine cannot open raises -2147467259.
    virtual void Open(const std::string& connectionString) = 0;
    virtual void Close() = 0;
    // Runs one statement. A query answers an open record set on its rows, any other
    // statement a closed one; `recordsAffected`, when given, receives the number of
    // rows the statement inserted, changed or deleted.
    virtual Ref<Recordset> Execute(const std::string& commandText, const Parameters& parameters = {},
                                   std::int32_t* recordsAffected = nullptr) = 0;
    // A transaction: BeginTrans takes the database's write lock (a locked database
    // raises -2147217900 after a short wait) and answers the level, 1.
    virtual std::int32_t BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
};

class HXK_HOST_INTERFACE Recordset : public Object {
public:
    // Runs a query on an open connection and stands on its first row.
    virtual void Open(const std::string& source, const Ref<Connection>& activeConnection,
                      const Parameters& parameters = {}) = 0;
    virtual void Close() = 0;
    // BOF and EOF (spelt so because EOF is the C library's macro): both True when the
    // query gave no row; EOF alone after MoveNext from the last row.
    virtual bool Bof() = 0;
    virtual bool Eof() = 0;
    virtual void MoveNext() = 0;
    virtual Ref<FieldList> Fields() = 0;
};

class HXK_HOST_INTERFACE FieldList : public Object {
public:
    virtual std::int32_t Count() = 0;
    // A field by its column name (any letter case) or its index from 0.
    virtual Ref<Field> Item(const Variant& nameOrIndex) = 0;
};

// A column of the record set; its Value is that of the row the record set stands on.
class HXK_HOST_INTERFACE Field : public Object {
public:
    virtual std::string Name() = 0;
    virtual Variant Value() = 0;
};

// The catalog is an instance of class number 10 that the host makes.
class HXK_HOST_INTERFACE Catalog : public Instance {
public:
    // Connects to the database that the connection string names, as Connection::Open.
    virtual void setActiveConnection(const std::string& connectionString) = 0;
    virtual Ref<CatalogTables> Tables() = 0;
};

class HXK_HOST_INTERFACE CatalogTables : public Object {
public:
    virtual std::int32_t Count() = 0;
    // The table at that index from 0; beyond the collection raises 3265.
    virtual Ref<CatalogTable> Item(std::int32_t index) = 0;
};

class HXK_HOST_INTERFACE CatalogTable : public Object {
public:
    virtual std::string Name() = 0;
    // "TABLE" a table of the database, "VIEW" a view, "SYSTEM TABLE" one of the engine's own.
    virtual std::string Type() = 0;
};

}  // namespace hxk::host
