// The SQLCipher functions the save connection uses, looked up when the first
// database is opened (`rt::OnDemandLibrary`): a start that opens no save
// never maps SQLCipher and OpenSSL's libcrypto, the largest library of all.
#pragma once

#include <sqlite3.h>

#include <string>

#define TW_SQLCIPHER_FUNCTIONS(X)                                                                               \
    X(sqlite3_bind_blob) X(sqlite3_bind_double) X(sqlite3_bind_int) X(sqlite3_bind_int64) X(sqlite3_bind_null)  \
    X(sqlite3_bind_parameter_count) X(sqlite3_bind_parameter_name) X(sqlite3_bind_text) X(sqlite3_changes)      \
    X(sqlite3_clear_bindings) X(sqlite3_close) X(sqlite3_column_blob) X(sqlite3_column_bytes)                   \
    X(sqlite3_column_count) X(sqlite3_column_decltype) X(sqlite3_column_double) X(sqlite3_column_int)           \
    X(sqlite3_column_int64) X(sqlite3_column_name) X(sqlite3_column_text) X(sqlite3_column_type)                \
    X(sqlite3_errmsg) X(sqlite3_errstr) X(sqlite3_exec) X(sqlite3_extended_errcode) X(sqlite3_finalize)         \
    X(sqlite3_free) X(sqlite3_get_autocommit) X(sqlite3_key) X(sqlite3_last_insert_rowid) X(sqlite3_open_v2)    \
    X(sqlite3_prepare_v2) X(sqlite3_rekey) X(sqlite3_reset) X(sqlite3_step) X(sqlite3_stmt_readonly)            \
    X(sqlite3_total_changes) X(sqlite3_file_control)

namespace rt::sqlcipher {

struct Functions {
#define TW_SQLCIPHER_SLOT(name) decltype(&::name) name;
    TW_SQLCIPHER_FUNCTIONS(TW_SQLCIPHER_SLOT)
#undef TW_SQLCIPHER_SLOT
};

// Loads SQLCipher once; null with `error` set when it cannot be loaded.
const Functions* load(std::string* error = nullptr);
// The loaded functions; throws rt::Error when SQLCipher cannot be loaded.
const Functions& fn();

}  // namespace rt::sqlcipher
