// Names the slot files ("os" + slot + ".m"; "s" + slot + ".m" is the older
// naming) and, at start-up, moves files of the older naming to the current
// name and key.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tw {

class FileDbHelp {
public:
    // A file smaller than one page holds no database: every save database
    // is a whole number of 1024-byte pages, so anything shorter is a
    // truncated or foreign file.
    static constexpr uintmax_t MIN_DB_FILE = 1024;

    static inline std::shared_ptr<FileDbHelp> inst;
    // Makes the one instance and checks the three slots' files.
    static std::shared_ptr<FileDbHelp> create();

    std::string _db_pre_fix = "s";
    std::string _db_aft_fix = ".m";
    std::string _db_name;

    void setDbName(const std::string& name);
    // Variant 1: the current file name of the slot (null: the current slot);
    // any other variant: the older name.
    std::string getDbNameFull(const std::optional<std::string>& name, int32_t variant) const;
    // The full path in the storage directory.
    std::string pathOf(const std::optional<std::string>& name, int32_t variant) const;
    void checkAllDbFile();
    void checkDbFile(const std::string& name, int32_t index);

private:
    enum class Moved { Done, Failed, Later };
    // Copy, re-key and check; the copy is put in place durably, and the
    // older file goes only once it is. Failed (older file kept) when
    // anything fails; Later (older file kept, nothing said) while another
    // game has a file of the current name open.
    Moved moveOldFile(const std::string& from, const std::string& to);
};

}  // namespace tw
