// The open slot's save database: opening (new save or existing one), the
// version check, flushing and stopping, and one object per table.
//
// Saving ends in one of two ways: flushed (queued writes written, the
// transaction committed, the file closed) on exit, on suspend and before
// another slot opens; or stopped after a fatal error (the open transaction
// rolled back, nothing further written for the rest of the run).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"

namespace tw {

class GameDbInternal;
class GameDbSysInt;
class GameDbSysObj;
class XGameDbSysSolid;
class XGameDbPet;
class XGameDbProfession;
class XGameDbPetEgg;
class XGameDbPlayer;
class XGameDbMaterial;
class XGameDbTown;
class XGameDbTimeEvent;
class XGameDbEquip;
class XGameDbTalent;
class XGameDbTask;
class XGameDbPetTotem;

// The one lock of a slot: an exclusive flock() on the save file the slot's
// name names. A game holds it for as long as it has the slot open (see
// GameDb()); whatever removes, replaces or renames that file (deleting the
// slot, a cloud restore, an older save converted into place) holds it for
// as long as it does, and leaves the file alone when another game holds it.
// flock(), not fcntl(): SQLite's own locks on the file are fcntl()'s, which
// a descriptor of ours closed would drop; flock() locks are apart from
// them, and held by one open file alone (a second open in the same process
// is refused as another game's is).
class SlotLock {
public:
    SlotLock() = default;
    SlotLock(const SlotLock&) = delete;
    SlotLock& operator=(const SlotLock&) = delete;
    SlotLock(SlotLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    SlotLock& operator=(SlotLock&& o) noexcept;
    ~SlotLock() { release(); }

    // Takes the lock of the file `path` names now, without waiting. False
    // when another game holds it. True otherwise: held (locked()), or
    // nothing to hold, which no other game can hold either (no file of that
    // name; a file that cannot be opened, whose use names the problem; a
    // file system without locks, which keeps the game playable).
    bool take(const std::string& path);
    bool locked() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// Which file a name named when it was looked at (none: no file).
struct SaveFileId {
    bool known = false;
    unsigned long long dev = 0, ino = 0;
};

class GameDb {
public:
    static constexpr int32_t _DB_STRUCT_NUM = 25;
    static constexpr const char* TEXT_VERSION_REFUSED = "存档版本与当前游戏不匹配。\n请重新安装游戏或删除该存档";
    static constexpr const char* TEXT_DAMAGED = "存档文件已损坏,无法读取。原文件已保留,未被覆盖。";
    static constexpr const char* TEXT_UPGRADE_FAILED = "存档升级失败,存档保持原样未被改动。";
    static constexpr const char* TEXT_SAVING_STOPPED = "游戏出错,存档已停止保存。请重新启动游戏。";
    static constexpr const char* TEXT_EMPTY_FILE = "存档文件是空的(0字节),将开始新游戏。";
    // Followed by the folder's path.
    static constexpr const char* TEXT_FOLDER_UNWRITABLE = "存档文件夹无法写入,游戏进度不能保存:";
    // Followed by the file's path.
    static constexpr const char* TEXT_FILE_UNWRITABLE = "存档文件无法写入,游戏进度不能保存:";
    static constexpr const char* TEXT_IN_USE = "该存档正在另一个游戏中使用,请先关闭那个游戏";

    // Opens the chosen slot's database (SaveEnv::usingIndex), first flushing
    // and closing a slot that is open; the save's state (rt::SaveState) is
    // made new, so nothing of the previous slot stays. A slot is new when it
    // has no file or its file holds no player row; a file that cannot be read
    // with the key, or that fails a quick integrity check, is kept as it is,
    // `damaged` is set and the player told. A folder or save file that cannot
    // be written opens nothing: `unwritable` is set and the player told which
    // folder or file. A save another game has open (another process) opens
    // nothing either: `inUse` is set and the player told, and the slot opens
    // once that game has closed it. The open slot's file is held under an
    // exclusive flock() until it closes.
    GameDb();
    bool new_create_db = false;

    // Saving stopped for the rest of the run; the last open failed on a
    // damaged file.
    static inline bool ban = false;
    static inline bool damaged = false;
    static inline bool unwritable = false;
    static inline bool inUse = false;
    // A read of the open save failed while it was opened or loaded: the
    // transaction is rolled back, the file closed unchanged, `damaged` set
    // and the player told.
    static void markDamaged();
    // The same for a record that cannot be read in a save that is otherwise
    // sound: the player is told the slot and the record (`what`).
    static void markDamaged(const std::string& what);
    // Empty when the folder can be written (it is then made, 0700), else
    // why not.
    static std::string folderProblem(const std::string& dir);
    // The slot file, or one of its journal files, that this process may not
    // write (empty when all can be written or are missing). A journal file
    // left read-only is first made writable.
    static std::string unwritableFile(const std::string& path);
    // The open slot's connection and tables (they belong to its state).
    static inline rt::PerSave<std::shared_ptr<GameDbInternal>> _utl;
    static inline rt::PerSave<std::shared_ptr<GameDbSysInt>> ext_int;
    static inline rt::PerSave<std::shared_ptr<GameDbSysObj>> ext_obj;
    static inline rt::PerSave<std::shared_ptr<XGameDbSysSolid>> sys;
    static inline rt::PerSave<std::shared_ptr<XGameDbPet>> petDb;
    static inline rt::PerSave<std::shared_ptr<XGameDbProfession>> pro;
    static inline rt::PerSave<std::shared_ptr<XGameDbPetEgg>> petEgg;
    static inline rt::PerSave<std::shared_ptr<XGameDbPlayer>> playerDb;
    static inline rt::PerSave<std::shared_ptr<XGameDbMaterial>> mtrDb;
    static inline rt::PerSave<std::shared_ptr<XGameDbTown>> town;
    static inline rt::PerSave<std::shared_ptr<XGameDbTimeEvent>> time;
    static inline rt::PerSave<std::shared_ptr<XGameDbEquip>> eqpDb;
    static inline rt::PerSave<std::shared_ptr<XGameDbTalent>> talent;
    static inline rt::PerSave<std::shared_ptr<XGameDbTask>> task;
    static inline rt::PerSave<std::shared_ptr<XGameDbPetTotem>> petTotemDb;

    // The save's structure number.
    static int32_t structNumber();
    // Brings an older save to the current structure in a transaction of its
    // own, committed when every step went through. A failing step rolls the
    // whole upgrade back, closes the slot with the file as it was, sets
    // `damaged` and tells the player.
    static void updateDb();
    // Whether this build may open the save; a refused save is closed with
    // nothing written.
    static bool checkVerAccess();
    // Ends all saving for the run: rolls back what is uncommitted and closes.
    // After a fatal error pass true, and the player is told.
    static void stop(bool tellPlayer = false);
    // Writes the queued rows and commits now (exit, suspend, a slot switch).
    static void flushUpdate();
    // The action under way (a payment and what it pays for, a prize and the
    // record that it was given) is committed whole when it ends: its writes
    // and the queued rows go into one commit at the next frame, or at the
    // next commit, whichever comes first. Nothing is committed now, so no
    // commit falls between a payment and its result.
    static void commitAfterAction();
    // Writes the queued rows into the open transaction (no commit).
    static void writeQueued();
    static void onSuspend() { flushUpdate(); }
    // Every way out (the back key's exit, the window closed or destroyed)
    // writes what the back key's exit writes: what the game pays at its end
    // (SaveEnv::atExit), the game clock's stamp of the last fight too, also
    // when no player write carried it since.
    static void onExit();
    // Flushes, commits and closes the open slot; the table objects stay,
    // detached (their writes reach no file).
    static void close();
    static bool isOpen();

    // Whether another game has the slot open (this game's own open slot is
    // not another's). Asked before anything is changed on the slot's behalf.
    static bool inUseElsewhere(int32_t index);
    enum class Deleted { Done, InUse, Failed };
    // Deletes the slot's save file and its journals, unless another game has
    // the slot open: nothing is removed then. This game's own open slot is
    // closed first. Failed: the file is still there.
    static Deleted deleteDb(int32_t index);
    // Milliseconds since the epoch of the file's last change; none when missing.
    static std::optional<double> getDbFileModTime(int32_t index);

private:
    static void detachTables();
    // The lock of the open slot's file (see GameDb()): taken before the
    // file is read, let go when the slot closes by any way.
    static bool lockSlot(const std::string& path);
    static void unlockSlot();
    static inline SlotLock _slotLock;
    // The journals (-wal, -shm) of the open slot, as they were when it
    // opened: SQLite removes the files of those names when it closes the
    // slot, which must be its own. Once another game's newer save has those
    // names (the file was removed behind this game's back and made again),
    // they are left alone.
    static inline SaveFileId _journals[2];
    static void rememberJournals();
    // Before the open slot's connection closes by any way.
    static void guardJournals();
    static void markDamagedTelling(const std::string& text);
    static void refuse();
    // The save's version marker or build stamp is one this build refuses.
    static bool versionRefused();
    static double buildDate();
    static void listenLifecycle();
    // The commit owed to the action that ended.
    static void endAction();
    static inline bool _refused = false;
    // Closes the slot and clears the flags and the file helper.
    static void resetStatics();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};
};

}  // namespace tw
