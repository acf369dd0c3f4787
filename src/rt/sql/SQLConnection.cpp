/*
 * Opens SQLite databases through a SQLCipher library loaded at run time, with or without a 16-byte
 * key, and runs statements that turn script values into SQL values and back. Opening goes from the
 * file's salt to a cached raw key, then to the passphrase if the raw key is refused. A statement
 * compiles itself on its connection at execution and registers there, so that closing the
 * connection can finalize it first. A result is held until it is fetched once. Failed SQLite calls
 * mostly surface as SQLError carrying the operation's name; the derived keys are shared
 * process-wide behind a mutex.
 */
#include "rt/sql/SQLConnection.h"

// SQLCipher's header declares sqlite3_key/sqlite3_rekey only with the codec
// switch on.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif

#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>

#include "rt/core/LibraryLoader.h"
#include "rt/io/Amf.h"
#include "rt/io/ByteArray.h"
#include "rt/sql/SqlCipherLibrary.h"

namespace rt {

namespace {

// From this magnitude on, neighbouring whole numbers can share one double, so bindAll binds a
// number as an integer strictly below it.
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

// Doubles each quote inside the name, which is how SQL escapes it, so the name stays one
// identifier: a"b becomes "a""b". Names cannot be bound as parameters, hence the quoting for names
// put into SQL text.
std::string quoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Skips leading blanks and opening parentheses, then compares without regard to case; `word` must
// be given in capitals. The character after the word must not be a letter or digit: " insert into
// t" starts with INSERT, "INSERTED" does not.
bool startsWithWord(const std::string& text, const char* word) {
    size_t i = 0;
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '(')) ++i;
    size_t n = std::strlen(word);
    // The loop stops at text.size() at the latest, so this subtraction cannot wrap around; a text
    // of blanks leaves 0 and fails here.
    if (text.size() - i < n) return false;
    for (size_t k = 0; k < n; ++k) {
        if (std::toupper(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
    }
    return i + n == text.size() || !std::isalnum(static_cast<unsigned char>(text[i + n]));
}

// Judges what SQLite left uncompiled after the first statement. A null or empty tail counts as
// blank.
bool onlyBlanksOrSemicolons(const char* p) {
    for (; p && *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (!std::isspace(c) && c != ';') return false;
    }
    return true;
}

// Runs before the key is used anywhere else: DerivedKeys copies and compares a fixed 16 bytes from
// the key without looking at its length.
void checkKey(const ByteArray& key, const char* operation) {
    if (key.length() != SQLConnection::kKeyLength)
        throw ArgumentError(std::string(operation) + ": the encryption key must be exactly 16 bytes long", 2004);
}

// SQLCipher derives a database's page key from the passphrase and the
// file's 16-byte salt (its first 16 bytes) by PBKDF2 at every open, which is
// most of an open's time, and a run opens the same saves again and again
// (the slot screen reads each, every launch reopens). A key derived once is
// kept for the process and handed to SQLCipher as its raw key with the salt
// (`x'<key><salt>'`), which SQLCipher takes as the derived key itself: the
// files are the same bytes as with the passphrase. Only SQLCipher 3's
// derivation (PBKDF2-HMAC-SHA1, its default iteration count, AES-256's
// 32-byte key) is done here; another version derives for itself. A raw key
// that does not open an existing file falls back to the passphrase, and a
// passphrase that opens what the derived key did not stops the derivation
// for the process; new files get a salt and a derived key of this process
// only once a derived key has opened an existing file.
class DerivedKeys {
public:
    // Also serves as the length of the encryption key in this class, as both are 16 bytes.
    static constexpr size_t kSalt = 16;
    static constexpr size_t kDerived = 32;
    using Salt = std::array<uint8_t, kSalt>;

    // The raw key text for `key` and `salt`, deriving it when new; "" when
    // this process does not derive (the passphrase is then given as it is).
    std::string rawKey(sqlite3* db, const ByteArray& key, const Salt& salt) {
        // Held through the derivation too, so two threads asking for the same key and salt derive
        // it once; the second finds the entry.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!usable(db)) return "";
        // Key and salt must both match. The same key on two files gives two entries, because the
        // salt changes the derived key.
        for (const Entry& e : entries_)
            if (e.salt == salt && std::memcmp(e.key.data(), key.data(), kSalt) == 0) return text(e.derived, salt);
        Entry e;
        std::memcpy(e.key.data(), key.data(), kSalt);
        e.salt = salt;
        if (pbkdf2_(reinterpret_cast<const char*>(key.data()), static_cast<int>(kSalt), salt.data(),
                    static_cast<int>(kSalt), iterations_, static_cast<int>(kDerived), e.derived.data()) != 1)
            return "";
        // A few saves are open in a run; the oldest makes room.
        if (entries_.size() >= kKept) entries_.erase(entries_.begin());
        // Reached only after PBKDF2 returned 1, its success value, so a failed derivation leaves
        // no entry behind.
        entries_.push_back(e);
        return text(e.derived, salt);
    }

    // A salt for a new file, once a derived key has opened an existing one.
    bool newSalt(Salt& salt) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!proven_ || broken_) return false;
        size_t got = 0;
        // getrandom may deliver fewer bytes than asked, so the loop continues where it stopped. An
        // error gives false, and open() then uses the passphrase for the new file.
        while (got < kSalt) {
            ssize_t n = getrandom(salt.data() + got, kSalt - got, 0);
            if (n <= 0) return false;
            got += static_cast<size_t>(n);
        }
        return true;
    }

    // What the open with the raw key for `salt` showed: opened (the
    // derivation is SQLCipher's), or refused while the passphrase opened
    // (it is not: no more derived keys in this process).
    void opened(const Salt&) {
        std::lock_guard<std::mutex> lock(mutex_);
        proven_ = true;
    }
    bool inUse() {
        std::lock_guard<std::mutex> lock(mutex_);
        return proven_ && !broken_;
    }
    // Drops the entry for this key and salt whatever the passphrase showed. If the passphrase
    // failed as well, the key or the file is at fault, not the derivation, so other files go on
    // using derived keys.
    void refused(const ByteArray& key, const Salt& salt, bool passphraseOpened) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) {
                                          return e.salt == salt && std::memcmp(e.key.data(), key.data(), kSalt) == 0;
                                      }),
                       entries_.end());
        if (passphraseOpened) broken_ = true;
    }

private:
    static constexpr size_t kKept = 64;
    struct Entry {
        std::array<uint8_t, kSalt> key{};
        Salt salt{};
        std::array<uint8_t, kDerived> derived{};
    };
    using Pbkdf2 = int (*)(const char*, int, const unsigned char*, int, int, int, unsigned char*);

    // SQLCipher 3 with its default iteration count, and the PBKDF2 of the
    // libcrypto it uses (looked up through SQLCipher's own library).
    bool usable(sqlite3* db) {
        if (broken_) return false;
        if (!checked_) {
            checked_ = true;
            std::string version = pragma(db, "PRAGMA cipher_version;");
            std::string iterations = pragma(db, "PRAGMA cipher_default_kdf_iter;");
            // An empty answer becomes -1, which fails the n > 0 test below just as a non-digit
            // does.
            int n = iterations.empty() ? -1 : 0;
            for (char c : iterations) {
                // The bound is tested before the multiplication: n is at most 100000000 there, so
                // the next value is at most 1000000009 and fits an int. "64000" is read as 64000.
                if (c < '0' || c > '9' || n > 100000000) {
                    n = -1;
                    break;
                }
                n = n * 10 + (c - '0');
            }
            const char* const names[] = {"PKCS5_PBKDF2_HMAC_SHA1"};
            void* fn = nullptr;
            std::string why;
            // rfind with position 0 is a prefix test: "3.4.2" passes, "4.5.0" does not.
            if (version.rfind("3.", 0) == 0 && n > 0 &&
                loadLibraryFunctions(TW_SQLCIPHER_SONAME, names, &fn, 1, &why)) {
                pbkdf2_ = reinterpret_cast<Pbkdf2>(fn);
                iterations_ = n;
            }
        }
        return pbkdf2_ != nullptr;
    }

    static std::string pragma(sqlite3* db, const char* sql) {
        std::string out;
        // Captures nothing so that it converts to the C callback type; the output string travels
        // through the void pointer. Returning 0 lets sqlite3_exec go on.
        auto row = [](void* p, int n, char** values, char**) {
            if (n > 0 && values[0]) *static_cast<std::string*>(p) = values[0];
            return 0;
        };
        if (sqlcipher::fn().sqlite3_exec(db, sql, row, &out, nullptr) != SQLITE_OK) return "";
        return out;
    }

    // Writes two lowercase digits per byte, high half first: 0xAB becomes "ab". With 64 digits of
    // key, 32 of salt, and the x and quotes, the text is 99 characters long; SQLCipher recognises
    // a raw key with salt by this form.
    static std::string text(const std::array<uint8_t, kDerived>& derived, const Salt& salt) {
        static const char* const kHex = "0123456789abcdef";
        std::string t = "x'";
        for (uint8_t b : derived) (t += kHex[b >> 4]) += kHex[b & 15];
        for (uint8_t b : salt) (t += kHex[b >> 4]) += kHex[b & 15];
        return t + "'";
    }

    // Guards the fields below; the public methods take it and the private ones rely on that. It is
    // not recursive, so no public method may call another.
    std::mutex mutex_;
    bool checked_ = false;
    bool proven_ = false;
    bool broken_ = false;
    Pbkdf2 pbkdf2_ = nullptr;
    int iterations_ = 0;
    std::vector<Entry> entries_;
};

// Created at first use and not destroyed, so connections that live until static destruction can
// still reach it.
DerivedKeys& derivedKeys() {
    static auto* keys = new DerivedKeys();
    return *keys;
}

// The salt of an existing SQLCipher file (its first 16 bytes); false for a
// missing or empty file (a new database) and for one too short to hold it.
enum class SaltRead { New, Read, None };
// A file of 0 bytes is New, one of 10 bytes None, one of 4096 Read. New lets open() choose a salt
// itself, while None leaves it with the passphrase. Something that is not a regular file, such as
// a directory, is None.
SaltRead readSalt(const std::string& path, DerivedKeys::Salt& salt) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_size == 0)) return SaltRead::New;
    if (!S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(DerivedKeys::kSalt)) return SaltRead::None;
    std::ifstream f(path, std::ios::binary);
    f.read(reinterpret_cast<char*>(salt.data()), static_cast<std::streamsize>(salt.size()));
    return f && f.gcount() == static_cast<std::streamsize>(salt.size()) ? SaltRead::Read : SaltRead::None;
}

}  // namespace

// --- SQLConnection ---------------------------------------------------------

bool SQLConnection::derivesKeys() { return derivedKeys().inUse(); }

SQLConnection::SQLConnection() = default;

// Closing here finalizes the statements still registered and clears their preparedOn_, so a
// statement that outlives its connection holds no dangling pointer to it.
SQLConnection::~SQLConnection() { close(); }

void SQLConnection::requireOpen(const char* operation) const {
    if (!db_) throw SQLError("the database connection is not open", operation);
}

// Reads the error that db_ holds at this moment, so it must run before another call on the
// connection replaces it. db_ must not be null.
void SQLConnection::fail(const char* operation) const {
    throw SQLError(sqlcipher::fn().sqlite3_errmsg(db_), operation, sqlcipher::fn().sqlite3_extended_errcode(db_));
}

void SQLConnection::exec(const std::string& sql, const char* operation) {
    requireOpen(operation);
    char* err = nullptr;
    int rc = sqlcipher::fn().sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The message is copied into a string before sqlite3_free releases it. err can be null,
        // and then the connection's own message is used; freeing null does nothing.
        std::string msg = err ? err : sqlcipher::fn().sqlite3_errmsg(db_);
        sqlcipher::fn().sqlite3_free(err);
        throw SQLError(msg, operation, sqlcipher::fn().sqlite3_extended_errcode(db_));
    }
}

// Arguments are checked before the library is loaded or a file touched. After that either the
// connection is open and its schema was readable, or an exception leaves db_ null and path_ empty,
// so open() can be tried again.
void SQLConnection::open(const std::string& path, SQLMode mode, bool autoCompact, int pageSize,
                         const ByteArray* encryptionKey) {
    if (db_) throw SQLError("the connection is already open", "open");
    if (encryptionKey) checkKey(*encryptionKey, "open");
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is 4992 and is refused.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        throw ArgumentError("open: the page size must be a power of two from 512 to 65536", 2004);

    int flags = mode == SQLMode::Read     ? SQLITE_OPEN_READONLY
                : mode == SQLMode::Update ? SQLITE_OPEN_READWRITE
                                          : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string why;
    if (!sqlcipher::load(&why)) throw SQLError(why, "open");
    sqlite3* db = nullptr;
    int rc = sqlcipher::fn().sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when the open fails, since the message lives in
        // it. It is read first and then closed; closing a null handle does nothing.
        std::string msg = db ? sqlcipher::fn().sqlite3_errmsg(db) : sqlcipher::fn().sqlite3_errstr(rc);
        int code = db ? sqlcipher::fn().sqlite3_extended_errcode(db) : rc;
        sqlcipher::fn().sqlite3_close(db);
        throw SQLError(msg, "open", code);
    }
    // Set before the checks below because exec() and fail() work on db_; the outer catch takes it
    // back if they throw.
    db_ = db;
    path_ = path;
    try {
        // Reading the schema is the first access to the file: a wrong key or
        // a file that is no database fails here, not at the first query.
        const auto keyed = [&](const void* k, int n) {
            // The order matters: the key comes first, then the cipher page size, then the first
            // read. SQLCipher decrypts the first page at that read, and by then both settings must
            // be in place.
            if (sqlcipher::fn().sqlite3_key(db_, k, n) != SQLITE_OK) fail("open");
            exec("PRAGMA cipher_page_size = " + std::to_string(pageSize) + ";", "open");
            exec("SELECT count(*) FROM sqlite_master;", "open");
        };
        if (encryptionKey) {
            DerivedKeys::Salt salt{};
            SaltRead read = readSalt(path, salt);
            std::string raw;
            // An existing file brings its own salt. A new one gets a random salt if newSalt allows
            // it; otherwise raw stays empty and the passphrase is used further down.
            if (read == SaltRead::Read || (read == SaltRead::New && derivedKeys().newSalt(salt)))
                raw = derivedKeys().rawKey(db_, *encryptionKey, salt);
            bool open = false;
            if (!raw.empty()) {
                try {
                    keyed(raw.data(), static_cast<int>(raw.size()));
                    open = true;
                    if (read == SaltRead::Read) derivedKeys().opened(salt);
                } catch (const SQLError&) {
                    // A new file has no earlier contents that a passphrase could open differently,
                    // so the error goes straight to the caller.
                    if (read != SaltRead::Read) throw;
                    // Opened afresh with the passphrase, which decides.
                    sqlcipher::fn().sqlite3_close(db_);
                    // Cleared at once: if the reopen below fails, the outer catch closes db_, and
                    // the old handle must not be closed twice.
                    db_ = nullptr;
                    sqlite3* again = nullptr;
                    if (sqlcipher::fn().sqlite3_open_v2(path.c_str(), &again, flags, nullptr) != SQLITE_OK) {
                        std::string msg = again ? sqlcipher::fn().sqlite3_errmsg(again) : "cannot open the file";
                        sqlcipher::fn().sqlite3_close(again);
                        throw SQLError(msg, "open");
                    }
                    db_ = again;
                    try {
                        keyed(encryptionKey->data(), static_cast<int>(encryptionKey->length()));
                    } catch (const SQLError&) {
                        // The passphrase failed too, so only the cached entry goes and derivation
                        // stays enabled.
                        derivedKeys().refused(*encryptionKey, salt, false);
                        throw;
                    }
                    derivedKeys().refused(*encryptionKey, salt, true);
                    open = true;
                }
            }
            // Taken when there was no raw key at all, be it for the salt, the library version or a
            // failed derivation. A refused raw key has either set `open` or thrown.
            if (!open) keyed(encryptionKey->data(), static_cast<int>(encryptionKey->length()));
        } else {
            exec("PRAGMA page_size = " + std::to_string(pageSize) + ";", "open");
            exec("SELECT count(*) FROM sqlite_master;", "open");
        }
        // A read-only connection cannot change the file, so the vacuum setting is left out there.
        if (mode != SQLMode::Read) {
            // Only takes effect on a file without tables yet.
            exec(std::string("PRAGMA auto_vacuum = ") + (autoCompact ? "FULL" : "NONE") + ";", "open");
        }
    } catch (...) {
        sqlcipher::fn().sqlite3_close(db_);
        db_ = nullptr;
        path_.clear();
        throw;
    }
}

// Does nothing on a closed connection, so calling it twice is harmless. Statements are finalized
// first because sqlite3_close refuses with a busy error while any remain. finalizeNative leaves
// statements_ alone, which keeps this loop valid; the list is emptied afterwards.
void SQLConnection::close() {
    if (!db_) return;
    for (SQLStatement* s : statements_) s->finalizeNative();
    statements_.clear();
    // Closing with an open transaction rolls it back.
    sqlcipher::fn().sqlite3_close(db_);
    db_ = nullptr;
}

// Applies to the handle that is open now, so it must be called after open() and before close(); on
// a closed connection it does nothing.
void SQLConnection::keepJournalsOnClose() {
    if (!db_) return;
    // SQLite's persistent-journal mode: its close checkpoints as always and
    // removes no file by name.
    int persist = 1;
    sqlcipher::fn().sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

void SQLConnection::begin(SQLTransactionLockType type) {
    const char* sql = type == SQLTransactionLockType::Immediate   ? "BEGIN IMMEDIATE;"
                      : type == SQLTransactionLockType::Exclusive ? "BEGIN EXCLUSIVE;"
                                                                  : "BEGIN DEFERRED;";
    exec(sql, "begin");
}

void SQLConnection::commit() { exec("COMMIT;", "commit"); }

void SQLConnection::rollback() { exec("ROLLBACK;", "rollback"); }

// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, so 0 means a
// transaction is open. A closed connection gives false, which is why compact() and reencrypt()
// call requireOpen first.
bool SQLConnection::inTransaction() const { return db_ && sqlcipher::fn().sqlite3_get_autocommit(db_) == 0; }

// SQLite refuses VACUUM inside a transaction; the test gives that case a message of its own.
void SQLConnection::compact() {
    requireOpen("compact");
    if (inTransaction()) throw SQLError("cannot compact the database inside a transaction", "compact");
    exec("VACUUM;", "compact");
}

void SQLConnection::reencrypt(const ByteArray& newKey) {
    checkKey(newKey, "reencrypt");
    requireOpen("reencrypt");
    if (inTransaction()) throw SQLError("cannot re-encrypt the database inside a transaction", "reencrypt");
    if (sqlcipher::fn().sqlite3_rekey(db_, newKey.data(), static_cast<int>(newKey.length())) != SQLITE_OK) fail("reencrypt");
}

// Collects tables and views first, then the columns of each. The result is built apart and
// replaces schema_ at the very end, so a failure keeps the earlier schema. The returned reference
// is to that member, and the next successful call changes what it shows.
const SQLSchemaResult& SQLConnection::loadSchema(const std::string& database) {
    requireOpen("loadSchema");
    SQLSchemaResult result;
    std::string master = database == "temp" ? "sqlite_temp_master" : quoteIdentifier(database) + ".sqlite_master";
    // An underscore in LIKE matches any character, so it is escaped: "sqlite_sequence" is left
    // out, but a table named "sqliteData" is listed.
    std::string sql = "SELECT type, name, sql FROM " + master +
                      " WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid;";
    sqlite3_stmt* st = nullptr;
    if (sqlcipher::fn().sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail("loadSchema");
    // A null column becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    auto text = [](sqlite3_stmt* s, int col) {
        const unsigned char* p = sqlcipher::fn().sqlite3_column_text(s, col);
        return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
    };
    int rc;
    while ((rc = sqlcipher::fn().sqlite3_step(st)) == SQLITE_ROW) {
        SQLTableSchema t;
        t.database = database;
        t.name = text(st, 1);
        t.sql = text(st, 2);
        (text(st, 0) == "view" ? result.views : result.tables).push_back(std::move(t));
    }
    sqlcipher::fn().sqlite3_finalize(st);
    // The loop ends on anything but a row, so the code tells a complete listing from one cut short
    // by an error. Finalizing keeps the failed step's error on the connection for fail() to read.
    if (rc != SQLITE_DONE) fail("loadSchema");

    // Fields of table_info used here: 1 is the name, 2 the declared type, 3 the NOT NULL flag and
    // 5 the column's place in the primary key, 0 for none. A key over two columns gives 1 and 2,
    // so both are marked and primaryCount is 2.
    auto loadColumns = [&](SQLTableSchema& t) {
        std::string q = "PRAGMA " + quoteIdentifier(database) + ".table_info(" + quoteIdentifier(t.name) + ");";
        sqlite3_stmt* ps = nullptr;
        if (sqlcipher::fn().sqlite3_prepare_v2(db_, q.c_str(), -1, &ps, nullptr) != SQLITE_OK) fail("loadSchema");
        int primaryCount = 0;
        while ((rc = sqlcipher::fn().sqlite3_step(ps)) == SQLITE_ROW) {
            SQLColumnSchema c;
            c.name = text(ps, 1);
            c.dataType = text(ps, 2);
            c.allowNull = sqlcipher::fn().sqlite3_column_int(ps, 3) == 0;
            c.primaryKey = sqlcipher::fn().sqlite3_column_int(ps, 5) != 0;
            primaryCount += c.primaryKey ? 1 : 0;
            t.columns.push_back(std::move(c));
        }
        sqlcipher::fn().sqlite3_finalize(ps);
        if (rc != SQLITE_DONE) fail("loadSchema");
        // AUTOINCREMENT exists only on a single INTEGER PRIMARY KEY column.
        std::string upper = t.sql;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        if (primaryCount == 1 && upper.find("AUTOINCREMENT") != std::string::npos) {
            for (auto& c : t.columns) c.autoIncrement = c.primaryKey;
        }
    };
    for (auto& t : result.tables) loadColumns(t);
    for (auto& t : result.views) loadColumns(t);
    schema_ = std::move(result);
    return schema_;
}

// The row id is a 64-bit integer returned as a double, so it is exact up to 2^53. A closed
// connection gives 0.
double SQLConnection::lastInsertRowID() const {
    return db_ ? static_cast<double>(sqlcipher::fn().sqlite3_last_insert_rowid(db_)) : 0;
}

double SQLConnection::totalChanges() const { return db_ ? static_cast<double>(sqlcipher::fn().sqlite3_total_changes(db_)) : 0; }

// Keeps a statement in the list once even if it registers again. The pointers are not owned; a
// statement removes itself before it is destroyed.
void SQLConnection::registerStatement(SQLStatement* s) {
    if (std::find(statements_.begin(), statements_.end(), s) == statements_.end()) statements_.push_back(s);
}

void SQLConnection::unregisterStatement(SQLStatement* s) {
    statements_.erase(std::remove(statements_.begin(), statements_.end(), s), statements_.end());
}

// --- SQLStatement ----------------------------------------------------------

SQLStatement::SQLStatement() = default;

// preparedOn_ is set only while the statement is registered on a live connection. If the
// connection closed first, it is already null and nothing is left to release.
SQLStatement::~SQLStatement() {
    if (preparedOn_) {
        preparedOn_->unregisterStatement(this);
        finalizeNative();
    }
}

// Does not take the statement off the connection's list: prepare() and the destructor do so
// beforehand, and close() clears the whole list. With preparedOn_ null, the next execute()
// compiles the text again.
void SQLStatement::finalizeNative() {
    if (stmt_) sqlcipher::fn().sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    preparedOn_ = nullptr;
    preparedText_.clear();
}

// Reuses the compiled statement while connection and text are unchanged, so repeated execution
// costs only the binding. The members are set after the last check, so a text that is refused
// leaves the statement unprepared. execute() has already made sure that the connection is there
// and open.
void SQLStatement::prepare() {
    SQLConnection* conn = sqlConnection.get();
    if (stmt_ && preparedOn_ == conn && preparedText_ == text) return;
    if (preparedOn_) {
        preparedOn_->unregisterStatement(this);
        finalizeNative();
    }
    std::string sql = mapColumnTypeWords(text);
    const char* tail = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlcipher::fn().sqlite3_prepare_v2(conn->handle(), sql.c_str(), static_cast<int>(sql.size()), &st, &tail) != SQLITE_OK)
        conn->fail("execute");
    // SQLite reports success with a null statement for a text of blanks or comments.
    if (!st) throw SQLError("the statement text holds no SQL", "execute");
    // SQLite compiles one statement per call and points tail behind it. "SELECT 1; " passes, while
    // "SELECT 1; SELECT 2" is refused instead of having its second half ignored.
    if (!onlyBlanksOrSemicolons(tail)) {
        sqlcipher::fn().sqlite3_finalize(st);
        throw SQLError("the statement text holds more than one SQL statement", "execute");
    }
    stmt_ = st;
    preparedOn_ = conn;
    // Keeps the text as the caller wrote it, not the mapped one, because the reuse test above
    // compares it with `text`.
    preparedText_ = text;
    conn->registerStatement(this);
}

// Each parameter of the statement must find a value, otherwise an error names it. Object keys are
// tried with the prefix and then without: for ":id" first ":id", then "id". A nameless ? uses its
// position from 0, as key "0" in an object or index 0 in an array.
void SQLStatement::bindAll() {
    // A reset keeps the earlier bindings, so they are cleared to keep values of the last execution
    // out of this one.
    sqlcipher::fn().sqlite3_clear_bindings(stmt_);
    int n = sqlcipher::fn().sqlite3_bind_parameter_count(stmt_);
    // SQLite counts parameters from 1, the caller's positions start at 0, hence i - 1 below.
    for (int i = 1; i <= n; ++i) {
        const char* rawName = sqlcipher::fn().sqlite3_bind_parameter_name(stmt_, i);
        const Value* v = nullptr;
        std::string shown;
        if (parameters.isObject()) {
            const ObjectData& params = *parameters.asObject();
            if (rawName) {
                shown = rawName;
                v = params.find(rawName);
                if (!v && std::strlen(rawName) > 1) v = params.find(rawName + 1);
            } else {
                shown = std::to_string(i - 1);
                v = params.find(shown);
            }
        } else if (parameters.isArray() && !rawName && static_cast<size_t>(i - 1) < parameters.length()) {
            v = &parameters[static_cast<size_t>(i - 1)];
        }
        if (!v) {
            if (shown.empty()) shown = rawName ? rawName : std::to_string(i - 1);
            throw SQLError("no value was given for the parameter " + shown, "execute");
        }
        int rc = SQLITE_OK;
        switch (v->type()) {
            case Value::Type::Undefined:
            case Value::Type::Null:
            case Value::Type::Function: rc = sqlcipher::fn().sqlite3_bind_null(stmt_, i); break;
            case Value::Type::Bool: rc = sqlcipher::fn().sqlite3_bind_int(stmt_, i, v->asBool() ? 1 : 0); break;
            case Value::Type::Number: {
                double d = v->asNumber();
                // Whole numbers are bound as integers: 3.0 becomes 3, while 0.5 stays a double.
                // Negative zero also stays a double, as an integer has no sign for zero. The range
                // test comes before the cast, which would be undefined for a number outside 64
                // bits.
                if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < kMaxExactInteger &&
                    !(d == 0 && std::signbit(d)))
                    rc = sqlcipher::fn().sqlite3_bind_int64(stmt_, i, static_cast<sqlite3_int64>(d));
                else
                    rc = sqlcipher::fn().sqlite3_bind_double(stmt_, i, d);
                break;
            }
            case Value::Type::String:
                rc = sqlcipher::fn().sqlite3_bind_text(stmt_, i, v->asString().data(), static_cast<int>(v->asString().size()),
                                       SQLITE_TRANSIENT);
                break;
            case Value::Type::Array:
            case Value::Type::Object:
            case Value::Type::Native: {
                // Stored in serialised form, which columnValue turns back into a value. The buffer
                // ends with this block, so SQLITE_TRANSIENT is needed to make SQLite take its own
                // copy before the step.
                ByteArray b;
                amf::write(b, *v);
                rc = sqlcipher::fn().sqlite3_bind_blob(stmt_, i, b.data(), static_cast<int>(b.length()), SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) preparedOn_->fail("execute");
    }
}

namespace {

// Converts by the type of the stored value, not of the column, so one column can give different
// types in different rows. SQL null gives a null value.
Value columnValue(sqlite3_stmt* st, int col) {
    switch (sqlcipher::fn().sqlite3_column_type(st, col)) {
        case SQLITE_INTEGER: {
            double d = static_cast<double>(sqlcipher::fn().sqlite3_column_int64(st, col));
            // Null for an expression such as count(*), whose integers therefore stay numbers. A
            // column declared BOOLEAN or bool gives true for any value but 0.
            const char* decl = sqlcipher::fn().sqlite3_column_decltype(st, col);
            if (decl) {
                std::string up(decl);
                std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return std::toupper(c); });
                if (up.find("BOOL") != std::string::npos) return Value(d != 0);
            }
            return Value(d);
        }
        case SQLITE_FLOAT: return Value(sqlcipher::fn().sqlite3_column_double(st, col));
        case SQLITE_TEXT: {
            const unsigned char* p = sqlcipher::fn().sqlite3_column_text(st, col);
            // The length is asked for after the text, since fetching the text may convert it and
            // change its size. Using the length keeps zero bytes inside the string.
            return Value(std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlcipher::fn().sqlite3_column_bytes(st, col))));
        }
        case SQLITE_BLOB: {
            const uint8_t* p = static_cast<const uint8_t*>(sqlcipher::fn().sqlite3_column_blob(st, col));
            int n = sqlcipher::fn().sqlite3_column_bytes(st, col);
            auto bytes = std::make_shared<ByteArray>(std::vector<uint8_t>(p, p + n));
            // A serialised value gives that value back; other bytes stay bytes.
            try {
                Value v = amf::read(*bytes);
                // A value counts only if it used up the whole blob. With bytes left over or a read
                // error, the blob is returned as a ByteArray, rewound because the attempt moved
                // its position.
                if (bytes->bytesAvailable() == 0) return v;
            } catch (const Error&) {
            }
            bytes->setPosition(0);
            return Value(bytes);
        }
        default: return Value(nullptr);
    }
}

}  // namespace

// Compiles if needed, binds, and steps through all rows into memory before returning. The former
// result is dropped first, so after a failure getResult() gives null and not old data.
void SQLStatement::execute() {
    if (executing_) throw SQLError("the statement is executing", "execute");
    if (!sqlConnection || !sqlConnection->connected())
        throw SQLError("the statement has no open connection", "execute");
    if (text.empty()) throw SQLError("the statement has no text", "execute");
    result_.reset();
    executing_ = true;
    // Runs on each way out from here, exceptions included. The reset ends the statement's read,
    // which would otherwise keep its lock on the database, and readies it for the next bindAll().
    // The "executing" error above is thrown before this exists, so it does not clear the flag of
    // the outer execution.
    struct Done {
        SQLStatement* s;
        ~Done() {
            s->executing_ = false;
            if (s->stmt_) sqlcipher::fn().sqlite3_reset(s->stmt_);
        }
    } done{this};

    prepare();
    bindAll();
    sqlite3* db = sqlConnection->handle();
    auto res = std::make_shared<SQLResult>();
    Value rows;
    int columns = sqlcipher::fn().sqlite3_column_count(stmt_);
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c) names.emplace_back(sqlcipher::fn().sqlite3_column_name(stmt_, c));
    int rc;
    while ((rc = sqlcipher::fn().sqlite3_step(stmt_)) == SQLITE_ROW) {
        // The array is made at the first row, so a statement without rows has null as its data,
        // not an empty array.
        if (rows.isUndefined()) rows = Value::array();
        Value row = Value::object();
        for (int c = 0; c < columns; ++c) row.set(names[c], columnValue(stmt_, c));
        rows.push(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // The step's error code; sqlcipher::fn().sqlite3_reset (in Done) reports it again.
        throw SQLError(sqlcipher::fn().sqlite3_errmsg(db), "execute", sqlcipher::fn().sqlite3_extended_errcode(db));
    }
    res->data = rows.isUndefined() ? Value(nullptr) : rows;
    // Reading statements leave SQLite's change counter as it was, so asking for it after a SELECT
    // would give the count of an earlier write.
    if (!sqlcipher::fn().sqlite3_stmt_readonly(stmt_)) {
        res->rowsAffected = static_cast<double>(sqlcipher::fn().sqlite3_changes(db));
        if (startsWithWord(preparedText_, "INSERT") || startsWithWord(preparedText_, "REPLACE"))
            res->lastInsertRowID = static_cast<double>(sqlcipher::fn().sqlite3_last_insert_rowid(db));
        // The counter is not reset by other statements either: after an INSERT of 3 rows, a CREATE
        // TABLE would still show 3, so it is reported as 0.
        if (!startsWithWord(preparedText_, "INSERT") && !startsWithWord(preparedText_, "REPLACE") &&
            !startsWithWord(preparedText_, "UPDATE") && !startsWithWord(preparedText_, "DELETE"))
            res->rowsAffected = 0;
    }
    result_ = std::move(res);
}

// Hands the result over: a second call gives null until execute() has succeeded again.
std::shared_ptr<SQLResult> SQLStatement::getResult() {
    auto r = std::move(result_);
    result_.reset();
    return r;
}

// Tries to load the SQLCipher library and returns the reason if that fails, or an empty string if
// it is available. No connection is needed.
std::string sqlLibraryProblem() {
    std::string why;
    return sqlcipher::load(&why) ? std::string() : why;
}

}  // namespace rt
