#include "db/GameDb.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "db/CDbExt.h"
#include "db/FileDbHelp.h"
#include "db/GameDbInternal.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetTotem.h"
#include "db/XGameDbPetEgg.h"
#include "db/XGameDbPlayer.h"
#include "db/XGameDbProfession.h"
#include "db/XGameDbSysSolid.h"
#include "db/XGameDbTalent.h"
#include "db/XGameDbTask.h"
#include "db/XGameDbTimeEvent.h"
#include "db/XGameDbTown.h"
#include "dragon/core/DgFrameLoops.h"
#include "rt/core/Clock.h"
#include "rt/core/Event.h"
#include "rt/core/Uncaught.h"
#include "rt/io/File.h"
#include "rt/platform/NativeApplication.h"
#include "rt/sql/SQLConnection.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// The build's date (UTC midnight, ms): the stamp a save records of the last
// build that opened it, unless the shell supplies its own. The release's
// date (the changelog's), not the compiler's clock, so builds reproduce.
double compiledBuildDate() {
    constexpr int64_t kDayS = 86400;
    return static_cast<double>(static_cast<int64_t>(TW_RELEASE_EPOCH) / kDayS * kDayS * 1000);
}

bool tableHasRow(GameDbInternal& utl, const char* table) {
    auto find = utl.statement("SELECT name FROM sqlite_master WHERE type='table' AND name=:n;");
    find->parameters = rt::Value::object({{":n", table}});
    find->execute();
    auto r = find->getResult();
    if (!r || !r->data.isArray() || r->data.length() == 0) return false;
    return !utl.selectTable(table, " LIMIT 1").isNull();
}

// Saving is flushed when the application goes to the background, and
// flushed and closed when it exits.
class Lifecycle : public rt::EventDispatcher {
public:
    void onDeactivate(rt::Event&) { GameDb::onSuspend(); }
    void onExiting(rt::Event&) { GameDb::onExit(); }
};

std::shared_ptr<Lifecycle>& lifecycle() {
    static std::shared_ptr<Lifecycle> l;
    return l;
}

}  // namespace

void GameDb::listenLifecycle() {
    auto& l = lifecycle();
    if (l) return;
    l = std::make_shared<Lifecycle>();
    l->addEventListener(rt::Event::DEACTIVATE, rt::Handler(l, &Lifecycle::onDeactivate));
    rt::NativeApplication::nativeApplication()->addEventListener(rt::Event::EXITING,
                                                                 rt::Handler(l, &Lifecycle::onExiting));
}

GameDb::GameDb() {
    if (ban) return;
    listenLifecycle();
    // Per-save state belongs to the open save: the previous slot is written
    // and closed before the next one opens.
    close();
    rt::SaveState::open();
    damaged = false;
    unwritable = false;
    inUse = false;
    _refused = false;

    // Nothing is opened in a folder that cannot be written: an existing save
    // would load and then fail at its first commit, losing the play.
    std::string dir = SaveEnv::storageDir();
    std::string problem = folderProblem(dir);
    if (!problem.empty()) {
        unwritable = true;
        std::fprintf(stderr, "tarnwick: the save folder %s cannot be written (%s)\n", dir.c_str(), problem.c_str());
        SaveEnv::tell(std::string(TEXT_FOLDER_UNWRITABLE) + "\n" + dir);
        return;
    }

    int32_t index = SaveEnv::usingIndex ? SaveEnv::usingIndex() : 1;
    if (!FileDbHelp::inst) FileDbHelp::inst = std::make_shared<FileDbHelp>();
    FileDbHelp::inst->setDbName(std::to_string(index));
    std::string path = FileDbHelp::inst->pathOf(std::nullopt, 1);
    std::string locked = unwritableFile(path);
    if (!locked.empty()) {
        unwritable = true;
        std::fprintf(stderr, "tarnwick: the save file %s cannot be written\n", locked.c_str());
        SaveEnv::tell(std::string(TEXT_FILE_UNWRITABLE) + "\n" + locked);
        return;
    }
    std::error_code ec;
    bool fileExisted = fs::exists(path, ec);
    if (fileExisted && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        // Nothing to keep; the player learns why the slot starts over.
        SaveEnv::tell(TEXT_EMPTY_FILE);
    } else if (!fileExisted) {
        // Saves are the player's alone (SQLite gives its journal the same mode).
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    // Another game of this player may have the slot open: SQLite would then
    // fail to read it, which is no damage. Asked before anything is read.
    if (!lockSlot(path)) {
        inUse = true;
        std::fprintf(stderr, "tarnwick: the save file %s is open in another game\n", path.c_str());
        SaveEnv::tell(TEXT_IN_USE);
        return;
    }

    std::shared_ptr<GameDbInternal> utl;
    bool existing = false;
    try {
        utl = GameDbInternal::open(path);
        _utl = utl;
        if (fileExisted) {
            // A damaged page anywhere shows now, before anything is loaded,
            // instead of as a fatal error in the middle of the game.
            auto check = utl->statement("PRAGMA quick_check;");
            check->execute();
            auto r = check->getResult();
            // One row, "ok", when nothing is wrong (the column's name varies
            // between SQLite versions; its only value is read).
            bool ok = r && r->data.isArray() && r->data.length() == 1 && r->data[0].isObject() &&
                      !r->data[0].asObject()->empty() && r->data[0].asObject()->entries()[0].second.toString() == "ok";
            if (!ok) throw rt::SQLError("the integrity check found damage", "quick_check");
        }
        existing = fileExisted && (tableHasRow(*utl, "XGameDbPlayer") || tableHasRow(*utl, "GDBPlayer"));
    } catch (const rt::Error&) {
        // Wrong key, not a database or a damaged page: keep the file untouched.
        markDamaged();
        return;
    }

    ext_int = std::make_shared<GameDbSysInt>(utl);
    ext_obj = std::make_shared<GameDbSysObj>(utl);
    sys = std::make_shared<XGameDbSysSolid>(utl);
    petDb = std::make_shared<XGameDbPet>(utl);
    petTotemDb = std::make_shared<XGameDbPetTotem>(utl);
    pro = std::make_shared<XGameDbProfession>(utl);
    petEgg = std::make_shared<XGameDbPetEgg>(utl);
    talent = std::make_shared<XGameDbTalent>(utl);
    time = std::make_shared<XGameDbTimeEvent>(utl);
    eqpDb = std::make_shared<XGameDbEquip>(utl);
    playerDb = std::make_shared<XGameDbPlayer>(utl);
    mtrDb = std::make_shared<XGameDbMaterial>(utl);
    task = std::make_shared<XGameDbTask>(utl);
    town = std::make_shared<XGameDbTown>(utl);
    // The tables' reads and creations have opened the journals.
    rememberJournals();

    if (existing) {
        updateDb();
        return;
    }
    new_create_db = true;
    double start = SaveEnv::startTime ? SaveEnv::startTime() : static_cast<double>(rt::dateNow());
    sys->updateObj(CDbExt::SYS_DB_STRUCT, _DB_STRUCT_NUM);
    ext_obj->updateObj(CDbExt::SYS_SERVERTIME_LOGIN, start);
    if (SaveEnv::updateStampByDb) SaveEnv::updateStampByDb(std::numeric_limits<double>::quiet_NaN());
    sys->updateObj(CDbExt::DB_CREATTIME, start);
    // A new save is whole on disk from the start.
    utl->onCommit();
}

int32_t GameDb::structNumber() {
    int32_t s = sys ? sys->getTempExtVal(CDbExt::SYS_DB_STRUCT).toInt32() : 0;
    if (s > 0) return s;
    return ext_int ? ext_int->getTempExtVal(CDbExt::SYS_DB_STRUCT) : 0;
}

double GameDb::buildDate() { return SaveEnv::buildDateStamp ? SaveEnv::buildDateStamp() : compiledBuildDate(); }

bool GameDb::versionRefused() {
    int32_t v = sys->getTempExtVal(CDbExt::SYS_VER).toInt32();
    rt::Value dv = sys->getTempExtVal(CDbExt::SYS_VER_D);
    double d = dv.isNullish() ? std::numeric_limits<double>::quiet_NaN() : dv.toNumber();
    // A structure this build does not know is newer than the build: its
    // tables may hold what no step here reads.
    return (v != 0 && v != 3) || (!std::isnan(d) && d > buildDate()) || structNumber() > _DB_STRUCT_NUM;
}

bool GameDb::checkVerAccess() {
    if (!isOpen()) return false;
    if (_refused || versionRefused()) {
        refuse();
        return false;
    }
    int32_t v = sys->getTempExtVal(CDbExt::SYS_VER).toInt32();
    rt::Value dv = sys->getTempExtVal(CDbExt::SYS_VER_D);
    double d = dv.isNullish() ? std::numeric_limits<double>::quiet_NaN() : dv.toNumber();
    double b = buildDate();
    if (v == 0) sys->updateObj(CDbExt::SYS_VER, 3);
    if (std::isnan(d) || d != b) {
        sys->updateObj(CDbExt::SYS_VER_D, b);
        if (SaveEnv::onNewBuild) SaveEnv::onNewBuild();
    }
    return true;
}

void GameDb::markDamaged() { markDamagedTelling(TEXT_DAMAGED); }

void GameDb::markDamaged(const std::string& what) {
    const int32_t index = SaveEnv::usingIndex ? SaveEnv::usingIndex() : 1;
    markDamagedTelling(std::string(TEXT_DAMAGED) + "\n存档" + std::to_string(index) + ": " + what);
}

void GameDb::markDamagedTelling(const std::string& text) {
    try {
        guardJournals();
        if (_utl) _utl->rollbackAndClose();
    } catch (const rt::Error&) {
        // A damaged file may refuse even the rollback; nothing was committed.
    }
    unlockSlot();
    detachTables();
    GameDbInternal::inst.reset();
    _utl.reset();
    damaged = true;
    SaveEnv::tell(text);
}

std::string GameDb::unwritableFile(const std::string& path) {
    // The journal files are the program's own: one left read-only (by a run
    // that opened a read-only save) would make SQLite refuse the save once it
    // is writable again, so it is given back its mode.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string journal = path + suffix;
        if (::access(journal.c_str(), F_OK) != 0 || ::access(journal.c_str(), W_OK) == 0) continue;
        std::error_code ec;
        fs::permissions(journal, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        if (::access(journal.c_str(), W_OK) != 0) return journal;
    }
    // The save itself may be read-only on purpose: it is not changed, and
    // nothing is opened (SQLite would open it read-only and fail later).
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), R_OK | W_OK) != 0) return path;
    return {};
}

std::string GameDb::folderProblem(const std::string& dir) {
    std::string problem = rt::writeProblem(dir);
    if (!problem.empty()) return problem;
    try {
        rt::ensureDirectory(dir);
    } catch (const rt::Error& e) {
        return e.what();
    }
    return {};
}

void GameDb::refuse() {
    guardJournals();
    if (_utl) _utl->rollbackAndClose();
    unlockSlot();
    detachTables();
}

SlotLock& SlotLock::operator=(SlotLock&& o) noexcept {
    if (this != &o) {
        release();
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

bool SlotLock::take(const std::string& path) {
    release();
    // The name may pass to another file between the open and the lock (the
    // slot deleted, or replaced by a restore): the lock counts only on the
    // file the name still names once it is held.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            return e != EWOULDBLOCK;
        }
        struct stat held {};
        struct stat named {};
        const bool sameFile = ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
                              held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        if (sameFile) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    // The name keeps passing from file to file: another game is at work.
    return false;
}

void SlotLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool GameDb::lockSlot(const std::string& path) { return _slotLock.take(path); }

void GameDb::unlockSlot() {
    _slotLock.release();
    for (SaveFileId& j : _journals) j = SaveFileId{};
}

namespace {
constexpr const char* kJournalSuffix[2] = {"-wal", "-shm"};
}  // namespace

void GameDb::rememberJournals() {
    if (!_utl || !_utl->isOpen()) return;
    for (int i = 0; i < 2; ++i) {
        struct stat st {};
        _journals[i] = SaveFileId{};
        if (::lstat((_utl->file() + kJournalSuffix[i]).c_str(), &st) == 0)
            _journals[i] = SaveFileId{true, static_cast<unsigned long long>(st.st_dev),
                                     static_cast<unsigned long long>(st.st_ino)};
    }
}

void GameDb::guardJournals() {
    if (!_utl || !_utl->isOpen()) return;
    for (int i = 0; i < 2; ++i) {
        const std::string name = _utl->file() + kJournalSuffix[i];
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0) continue;
        const SaveFileId& j = _journals[i];
        if (j.known && j.dev == static_cast<unsigned long long>(st.st_dev) &&
            j.ino == static_cast<unsigned long long>(st.st_ino))
            continue;
        // Another file's journal by now: closing must not remove it.
        _utl->connection->keepJournalsOnClose();
        rt::recordHandledNote("save " + _utl->file(),
                              "its journal files now belong to another save of that name: left as they are");
        return;
    }
}

void GameDb::stop(bool tellPlayer) {
    ban = true;
    detachTables();
    guardJournals();
    if (_utl) _utl->rollbackAndClose();
    unlockSlot();
    if (tellPlayer) SaveEnv::tell(TEXT_SAVING_STOPPED);
}

void GameDb::flushUpdate() {
    if (ban || !_utl) return;
    _utl->_delayTick();
    _utl->onCommit();
}

void GameDb::commitAfterAction() {
    if (ban || !_utl || !_utl->isOpen()) return;
    _utl->markAction();
    // Without a scheduler (logic alone) the next commit carries it.
    DgFrameLoops::runOnce(1, rt::Handler(&GameDb::endAction));
}

void GameDb::endAction() {
    if (ban || !_utl || !_utl->actionPending()) return;
    flushUpdate();
}

void GameDb::writeQueued() {
    if (ban || !_utl || !_utl->isOpen()) return;
    _utl->_delayTick();
}

void GameDb::onExit() {
    if (isOpen() && SaveEnv::atExit) SaveEnv::atExit();
    if (isOpen() && SaveEnv::saveFrequence) SaveEnv::saveFrequence();
    close();
}

void GameDb::close() {
    guardJournals();
    if (_utl && !ban) _utl->flushAndClose();
    unlockSlot();
    detachTables();
    if (GameDbInternal::inst == _utl) GameDbInternal::inst.reset();
    _utl.reset();
}

void GameDb::resetStatics() {
    close();
    // The next slot opened listens to the application again.
    if (auto& l = lifecycle()) {
        rt::NativeApplication::nativeApplication()->removeEventListener(rt::Event::EXITING,
                                                                        rt::Handler(l, &Lifecycle::onExiting));
        l.reset();
    }
    ban = false;
    damaged = false;
    inUse = false;
    _refused = false;
    GameDbInternal::inst.reset();
    FileDbHelp::inst.reset();
}

bool GameDb::isOpen() { return _utl && _utl->isOpen(); }

void GameDb::detachTables() {
    if (ext_int) ext_int->detach();
    if (ext_obj) ext_obj->detach();
    if (sys) sys->detach();
    if (petDb) petDb->detach();
    if (pro) pro->detach();
    if (petEgg) petEgg->detach();
    if (playerDb) playerDb->detach();
    if (mtrDb) mtrDb->detach();
    if (town) town->detach();
    if (time) time->detach();
    if (eqpDb) eqpDb->detach();
    if (talent) talent->detach();
    if (task) task->detach();
    if (petTotemDb) petTotemDb->detach();
}

bool GameDb::inUseElsewhere(int32_t index) {
    if (!FileDbHelp::inst) FileDbHelp::inst = std::make_shared<FileDbHelp>();
    const std::string path = FileDbHelp::inst->pathOf(std::to_string(index), 1);
    if (isOpen() && _utl->file() == path) return false;
    SlotLock probe;
    return !probe.take(path);
}

GameDb::Deleted GameDb::deleteDb(int32_t index) {
    if (!FileDbHelp::inst) FileDbHelp::inst = std::make_shared<FileDbHelp>();
    std::error_code ec;
    const std::string path = FileDbHelp::inst->pathOf(std::to_string(index), 1);
    if (isOpen() && _utl->file() == path) close();
    // Held until the files are gone: no game opens the slot meanwhile, and
    // none has it open now.
    SlotLock hold;
    if (!hold.take(path)) return Deleted::InUse;
    fs::remove(path, ec);
    // A journal left by a killed run belongs to the deleted file: a new save
    // made at the same path must not take its pages.
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    hold.release();
    const bool left = fs::exists(path, ec) || ec;
    return left ? Deleted::Failed : Deleted::Done;
}

std::optional<double> GameDb::getDbFileModTime(int32_t index) {
    if (!FileDbHelp::inst) FileDbHelp::inst = std::make_shared<FileDbHelp>();
    std::error_code ec;
    const std::string path = FileDbHelp::inst->pathOf(std::to_string(index), 1);
    auto t = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // Commits land in the write-ahead journal until it is copied back.
    std::error_code walEc;
    auto walTime = fs::last_write_time(path + "-wal", walEc);
    if (!walEc && walTime > t) t = walTime;
    using namespace std::chrono;
    auto wall = system_clock::now() + duration_cast<system_clock::duration>(t - fs::file_time_type::clock::now());
    return static_cast<double>(duration_cast<milliseconds>(wall.time_since_epoch()).count());
}

}  // namespace tw
