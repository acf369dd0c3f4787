#include "dragon/core/DgSqlite.h"

#include <filesystem>

#include "rt/core/Str.h"
#include "rt/io/ByteArray.h"
#include "rt/sql/SQLConnection.h"

namespace tw {

std::shared_ptr<rt::SQLConnection> DgSqlite::connect(const std::string& path, const std::string& key, bool) {
    if (path.empty() || key.empty()) return nullptr;
    // The same rule as the save-key settings: 16 bytes of UTF-8.
    if (key.size() != kKeyBytes) return nullptr;
    auto conn = rt::SQLConnection::make();
    rt::ByteArray bytes;
    bytes.writeUTFBytes(key);
    conn->open(path, rt::SQLMode::Create, false, 1024, &bytes);
    // Commits append to the write-ahead journal and are synced only at
    // checkpoints: a killed process loses nothing committed; a power cut may
    // lose the last commits, never the file (docs/decisions/storage.md,
    // "Journal and exit").
    conn->exec("PRAGMA journal_mode = WAL;", "open");
    conn->exec("PRAGMA synchronous = NORMAL;", "open");
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > COMPACT_ABOVE) conn->compact();
    return conn;
}

std::shared_ptr<rt::SQLConnection> DgSqlite::inspect(const std::string& path, const std::string& key) {
    if (path.empty() || key.size() != kKeyBytes) return nullptr;
    auto conn = rt::SQLConnection::make();
    rt::ByteArray bytes;
    bytes.writeUTFBytes(key);
    conn->open(path, rt::SQLMode::Read, false, 1024, &bytes);
    return conn;
}

void DgSqlite::changeKey(rt::SQLConnection& connection, const std::string& key) {
    rt::ByteArray bytes;
    bytes.writeUTFBytes(key);
    connection.reencrypt(bytes);
}

}  // namespace tw
