// The runtime's synchronous SQL database, on SQLCipher: a connection opened
// with an optional 16-byte encryption key (used as the SQLCipher passphrase),
// transactions, schema listing, compaction and re-keying; statements with
// named parameters bound by the value's type and rows returned as
// column -> value objects. Every failure raises SQLError with SQLite's own
// message; nothing is reported through events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Error.h"
#include "rt/core/Event.h"
#include "rt/core/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

class ByteArray;
class SQLStatement;

// A failed SQL operation. what() is SQLite's message; operation names the
// call that failed ("open", "execute", "begin", ...); code is SQLite's
// extended result code (0 for errors raised by this layer itself).
class SQLError : public Error {
public:
    SQLError(const std::string& message, std::string operation, int code = 0)
        : Error(message, 3100 + (code & 0xff)), operation_(std::move(operation)), code_(code) {}
    const char* name() const override { return "SQLError"; }
    const std::string& operation() const { return operation_; }
    int code() const { return code_; }

private:
    std::string operation_;
    int code_;
};

// Open modes of the app runtime.
enum class SQLMode { Read, Update, Create };
// Kinds of BEGIN.
enum class SQLTransactionLockType { Deferred, Immediate, Exclusive };

struct SQLColumnSchema {
    std::string name;
    std::string dataType;  // the declared type as stored in the schema
    bool primaryKey = false;
    bool allowNull = true;
    bool autoIncrement = false;
};

struct SQLTableSchema {
    std::string database;
    std::string name;
    std::string sql;
    std::vector<SQLColumnSchema> columns;  // in declared order
};

struct SQLSchemaResult {
    std::vector<SQLTableSchema> tables;  // schema order; SQLite's own tables left out
    std::vector<SQLTableSchema> views;
};

class SQLConnection : public EventDispatcher {
public:
    // The key length the app runtime accepts.
    static constexpr uint32_t kKeyLength = 16;

    SQLConnection();
    ~SQLConnection() override;
    static std::shared_ptr<SQLConnection> make() { return std::make_shared<SQLConnection>(); }
    std::string className() const override { return "SQLConnection"; }

    // Opens (mode Create: creating it when missing) the database file.
    // With an encryption key (exactly 16 bytes, else ArgumentError) the file
    // is a SQLCipher database keyed with those bytes as its passphrase; a
    // wrong key or a file that is not such a database raises SQLError here,
    // and the connection stays closed. pageSize applies to new files (for
    // encrypted files it must match the one they were made with; 1024 is
    // SQLCipher 3's default). autoCompact sets auto-vacuum on new files.
    void open(const std::string& path, SQLMode mode = SQLMode::Create, bool autoCompact = false,
              int pageSize = 1024, const ByteArray* encryptionKey = nullptr);
    bool connected() const { return db_ != nullptr; }
    // Rolls back an open transaction, finalises every statement, closes.
    // Closing a closed connection does nothing.
    void close();
    // Closing leaves the write-ahead journal and its index (-wal, -shm) as
    // they are, by their names: SQLite would otherwise remove the files of
    // those names, which may belong to another database of this name by now.
    void keepJournalsOnClose();
    const std::string& path() const { return path_; }

    void begin(SQLTransactionLockType type = SQLTransactionLockType::Deferred);
    void commit();
    void rollback();
    bool inTransaction() const;

    // Rebuilds the file without free pages (VACUUM). Not inside a transaction.
    void compact();
    // Re-encrypts the whole database with a new 16-byte key.
    void reencrypt(const ByteArray& newKey);

    // True once this process opens encrypted files with the keys it derived
    // itself (a derived key has opened an existing file), each key derived
    // once per file's salt instead of by SQLCipher at every open.
    static bool derivesKeys();

    // Loads the tables (with their columns in declared order) and views of a
    // database ("main" by default); getSchemaResult() returns the last load.
    const SQLSchemaResult& loadSchema(const std::string& database = "main");
    const SQLSchemaResult& getSchemaResult() const { return schema_; }

    // Of the last INSERT on this connection, and changes of the last
    // statement / since open.
    double lastInsertRowID() const;
    double totalChanges() const;

    // Runs SQL with no parameters and no result rows (used for pragmas and
    // transaction control). Raises SQLError.
    void exec(const std::string& sql, const char* operation);

    sqlite3* handle() const { return db_; }

private:
    friend class SQLStatement;
    void registerStatement(SQLStatement* s);
    void unregisterStatement(SQLStatement* s);
    void requireOpen(const char* operation) const;
    [[noreturn]] void fail(const char* operation) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    SQLSchemaResult schema_;
    std::vector<SQLStatement*> statements_;
};

using SQLConnectionPtr = std::shared_ptr<SQLConnection>;

// Outcome of one execution.
struct SQLResult {
    // Array of row objects (column name -> value, in column order), or null
    // when the statement returned no rows.
    Value data;
    // Row id of the row inserted by this statement (0 unless it inserted).
    double lastInsertRowID = 0;
    // Rows changed by this statement (0 for queries).
    double rowsAffected = 0;
    bool complete = true;
};

// One SQL statement on a connection. Set text and parameters, execute, read
// the result. The compiled form is kept while the text stays the same.
//
// Parameters: `parameters` is an object whose keys are the names as written
// in the text (":id", "@id"; a key without its prefix also matches) or the
// 0-based positions of "?" parameters. A parameter without a value raises
// SQLError. Values are bound by type: null/undefined NULL, Boolean 1/0,
// whole numbers below 2^53 as INTEGER, other numbers as REAL, text as TEXT,
// and arrays, objects, byte arrays and dates as a BLOB holding their AMF 3
// serialisation (so Object columns give back the same kind of value).
//
// Results: INTEGER and REAL give numbers, TEXT text, NULL null, a BLOB the
// value it serialises (or a ByteArray of its bytes when it is not a
// serialised value); columns declared Boolean give Booleans.
//
// Column type words: CREATE TABLE and ALTER TABLE ... ADD texts have their
// type words mapped to the affinity the data needs (see mapColumnTypeWords).
class SQLStatement : public EventDispatcher {
public:
    SQLStatement();
    ~SQLStatement() override;
    static std::shared_ptr<SQLStatement> make() { return std::make_shared<SQLStatement>(); }
    std::string className() const override { return "SQLStatement"; }

    std::shared_ptr<SQLConnection> sqlConnection;
    std::string text;
    Value parameters = Value::object();

    // Runs the statement to its end, collecting every row. Raises SQLError
    // (with SQLite's message) and leaves no result then.
    void execute();
    bool executing() const { return executing_; }
    // The result of the last execution; each result is handed out once.
    std::shared_ptr<SQLResult> getResult();
    void clearParameters() { parameters = Value::object(); }

private:
    friend class SQLConnection;
    void finalizeNative();
    void prepare();
    void bindAll();

    sqlite3_stmt* stmt_ = nullptr;
    SQLConnection* preparedOn_ = nullptr;
    std::string preparedText_;
    bool executing_ = false;
    std::shared_ptr<SQLResult> result_;
};

using SQLStatementPtr = std::shared_ptr<SQLStatement>;

// Maps the type words of column definitions in a CREATE TABLE or
// ALTER TABLE ... ADD [COLUMN] text to the SQLite type the data needs:
// String -> TEXT, Object -> BLOB, Number -> REAL, int -> INTEGER (so
// "int PRIMARY KEY" becomes the row-id alias "INTEGER PRIMARY KEY") and
// Boolean -> BOOLEAN. Without it SQLite gives String and Object columns
// numeric affinity and a text code such as "01234" comes back as 1234.
// Other texts are returned unchanged; quoted names and literals are never
// touched.
std::string mapColumnTypeWords(std::string_view sql);

// Why no database can be opened at all (the SQLCipher library cannot be
// loaded, or lacks a function the connection uses), naming the library;
// empty when it can. Loads the library on the first call.
std::string sqlLibraryProblem();

}  // namespace rt
