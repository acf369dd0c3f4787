// Opens a save-slot database as an encrypted SQL connection (page size 1024,
// no automatic compaction, the key text's UTF-8 bytes as the passphrase) and
// re-keys an open one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class SQLConnection;
}

namespace tw {

class DgSqlite {
public:
    DgSqlite() = delete;

    // Files above this size are compacted right after opening. The app
    // runtime's threshold (40000 bytes, i.e. 40 pages of 1024 bytes of plain
    // SQLite) re-derived for our pages, which keep 80 of their 1024 bytes
    // for the cipher: the same data needs 1024/944 times the pages, so 44
    // pages.
    static constexpr uintmax_t COMPACT_ABOVE = 43 * 1024;

    // A save key is 16 bytes of UTF-8 (the cipher's passphrase is bytes; a
    // Chinese character takes 3 of them). The save-key settings follow the
    // same rule.
    static constexpr size_t kKeyBytes = 16;

    // Null when the path is empty or the key is not kKeyBytes long. A
    // wrong key or a file that is not such a database raises rt::SQLError
    // and leaves the file unchanged. `async` is accepted for callers that
    // pass it; every connection here is synchronous.
    static std::shared_ptr<rt::SQLConnection> connect(const std::string& path, const std::string& key,
                                                      bool async = false);
    // The same file opened read-only, to look at it: no journal mode set,
    // no compaction, so its bytes stay as they are (a check of a file whose
    // digest is kept must not change it). Null and rt::SQLError as connect.
    static std::shared_ptr<rt::SQLConnection> inspect(const std::string& path, const std::string& key);
    // Re-encrypts the whole open database with the new key.
    static void changeKey(rt::SQLConnection& connection, const std::string& key);
};

}  // namespace tw
