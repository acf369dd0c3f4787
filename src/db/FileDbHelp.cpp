/*
 * Builds the slot file paths and, at start-up, brings saves of the older naming under the current
 * name and key. The check of slots 1 to 3 settles a cut-short restore first, because its result
 * decides whether the older file is still looked at. A current file of at least one page wins;
 * otherwise the older one is copied, and only the copy is re-keyed, tested and renamed into place.
 */
#include "db/FileDbHelp.h"

#include <filesystem>

#include "db/BkDb.h"
#include "db/GameDb.h"
#include "db/SaveEnv.h"
#include "dragon/core/DgSqlite.h"
#include "rt/core/Error.h"
#include "rt/io/File.h"
#include "rt/sql/SQLConnection.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

uintmax_t sizeOf(const std::string& path) {
    // An error, such as a missing file, counts as size 0 and so falls below MIN_DB_FILE.
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? 0 : n;
}

}  // namespace

std::shared_ptr<FileDbHelp> FileDbHelp::create() {
    inst = std::make_shared<FileDbHelp>();
    inst->checkAllDbFile();
    return inst;
}

void FileDbHelp::setDbName(const std::string& name) {
    _db_name = name;
    // Index -1 skips the default slot name; an older file is still moved if the current one is too
    // short.
    checkDbFile(name, -1);
}

std::string FileDbHelp::getDbNameFull(const std::optional<std::string>& name, int32_t variant) const {
    return (variant == 1 ? "o" : "") + _db_pre_fix + name.value_or(_db_name) + _db_aft_fix;
}

std::string FileDbHelp::pathOf(const std::optional<std::string>& name, int32_t variant) const {
    return SaveEnv::storageDir() + "/" + getDbNameFull(name, variant);
}

void FileDbHelp::checkAllDbFile() {
    // What a killed restore left is settled before the slot's file is read.
    for (int32_t slot = 1; slot <= 3; ++slot) {
        const std::string name = std::to_string(slot);
        BkDb::settleKilledRestore(slot, pathOf(name, 1));
        checkDbFile(name, slot);
    }
}

void FileDbHelp::checkDbFile(const std::string& name, int32_t index) {
    if (name.empty()) return;
    std::string oldFile = pathOf(name, 0);
    std::string curFile = pathOf(name, 1);
    if (sizeOf(curFile) >= MIN_DB_FILE) {
        if (index < 0) return;
        bool named = SaveEnv::slotName && SaveEnv::slotName(index).has_value();
        // Without a slotName hook the slot counts as unnamed, so slot 2 is set to "存档2" at each
        // check.
        if (!named && SaveEnv::setSlotName) SaveEnv::setSlotName("存档" + std::to_string(index), index);
        return;
    }
    if (sizeOf(oldFile) >= MIN_DB_FILE) {
        if (moveOldFile(oldFile, curFile) == Moved::Failed) SaveEnv::tell(GameDb::TEXT_DAMAGED);
    }
}

FileDbHelp::Moved FileDbHelp::moveOldFile(const std::string& from, const std::string& to) {
    std::string tmp = to + ".tmp";
    std::error_code ec;
    try {
        fs::copy_file(from, tmp, fs::copy_options::overwrite_existing);
        {
            auto conn = DgSqlite::connect(tmp, SaveEnv::oldKey, false);
            if (!conn) throw rt::ArgumentError("the old save key must be 16 bytes of UTF-8");
            DgSqlite::changeKey(*conn, SaveEnv::currentKey);
            conn->close();
        }
        {
            auto check = DgSqlite::connect(tmp, SaveEnv::currentKey, false);
            if (!check) throw rt::ArgumentError("the save key must be 16 bytes of UTF-8");
            auto stmt = rt::SQLStatement::make();
            stmt->sqlConnection = check;
            // SQLite reads no page on opening, so a wrong key would show only at this first query.
            stmt->text = "SELECT count(*) AS n FROM sqlite_master;";
            stmt->execute();
            check->close();
        }
        // A (small) file of the current name that another game has open is
        // not replaced under it; the older file waits for a later start.
        SlotLock hold;
        // A missing target also passes; the lock is held across the rename.
        if (!hold.take(to)) {
            fs::remove(tmp, ec);
            return Moved::Later;
        }
        // In place for good before the older file goes: a power cut never
        // leaves the slot with neither.
        rt::renameDurably(tmp, to);
    } catch (const std::exception&) {
        fs::remove(tmp, ec);
        return Moved::Failed;
    }
    // If this removal fails, the next start finds the full-sized current file and ignores the
    // older one.
    fs::remove(from, ec);
    return Moved::Done;
}

}  // namespace tw
