// The cloud backup of save slots: logs into the game's web API, lists the
// account's backups, uploads a slot's save file and downloads a backup over
// a slot. The web API is outside the game; its base address and
// application key are the settings the server-address request uses too
// ("web_api_host", "app_key"), its registration page "bk_register_url".
//
// Safety rules of this class: the password is never logged and is kept in
// the settings store's credential file; an upload sends a flushed copy of
// the save, never the live file; a download replaces a slot only when the
// answer had status 200 and the file, written beside the saves first, is a
// save of this game: it opens with the save key, passes the integrity check,
// holds only the save's own tables (no triggers, no views) and a player row.
// Anything else is refused with a message and the slot stays as it was. The
// stage lock of a request is always released, on an answer or an error.
//
// A restore the player confirmed survives the game's end: the download's
// size and digest are recorded beside it before its bytes are written, and
// its check only reads it, so the next start knows a whole download from a
// cut one, and a slot that is already the backup from one that is not; a
// whole one that opens as a save completes the restore then, anything else
// leaves the slot as it was, and the player is told which.
//
// A slot another game has open is never replaced: its restore is refused
// with the in-use text (asked for, or at its answer), and a start leaves
// what a cut restore of it left for a later start. The server
// records the download, not the restore: the six-hour rule does not count
// the server's time of a download this game started and never completed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class Event;
class URLLoader;
class FileUpload;
}  // namespace rt

namespace tw {

class DgStaticSide;

class BkDb {
public:
    static constexpr int32_t _SAVE_CD = 1800;
    static constexpr int32_t _LOAD_CD = 21600;
    // A backup of the slot on the server is not overwritten by a smaller
    // (new) local save.
    static constexpr double MIN_UPLOAD_BYTES = 21000;
    // A load answer this short that starts with "{" is an error message.
    static constexpr size_t ERROR_ANSWER_BYTES = 6000;

    using LoginFn = std::function<bool(const std::string& user, const std::string& password)>;
    // The screens' side, installed by the backup pop-ups: the list dialog
    // (rows of k, desc, save_time) and the login dialog (it calls the
    // function with what the player typed).
    static inline std::function<void(const rt::Value& list)> showList;
    static inline std::function<void(LoginFn login)> showLogin;

    // A restore whose rename failed over a slot without a save: the
    // download is kept for the next start.
    static constexpr const char* TEXT_RENAME_FAILED_KEPT = "存档写入失败,下载的备份已保留,下次启动游戏时放回";
    // What a start tells of a restore the game's end cut short ("#" + slot
    // follows the first part).
    static std::string textRestoreCompleted(int32_t slot);
    static std::string textRestoreNotDone(int32_t slot);

    static BkDb& getInst();

    void loadList();
    bool doSaveDb(int32_t slot);
    bool doloadDb(int32_t row);
    bool checkLogin(bool flag = false);
    bool loginZqv(const std::string& user, const std::string& password);
    bool checkNetCDOK();
    rt::Value getSerData(const std::string& field) const;
    // Forgets the stored account, the six per-slot stamps and the marks of
    // downloads that never became restores.
    void testClear();

    bool loggedIn() const { return _session.has_value(); }
    const rt::Value& listData() const { return _list_data; }
    int32_t lastOpIndex() const { return _last_op_index; }

    // At start, before the slot's files are read: a restore the game's end
    // cut short is settled. A download that holds its record's size and
    // digest and opens as a save takes the slot's place (with the stamps and
    // the name a restore gives); where the rename had already happened (the
    // slot's file holds them), what followed it is done. Anything else leaves the slot's save, and the download
    // goes (over a slot without a save, a sound download of an older build,
    // which kept no record, is put in place; one that cannot be read is set
    // aside). The player is told whether the restore completed.
    static void settleKilledRestore(int32_t slot, const std::string& target);

    // Announces "slots" when a login, backup or restore changed what the
    // save-slot screen shows.
    static DgStaticSide& statics();

    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    BkDb() = default;
    BkDb(const BkDb&) = delete;
    BkDb& operator=(const BkDb&) = delete;

private:
    void _loadList();
    void _saveDb();
    void _loadDb();
    void _loginZqvCb(rt::Event& e);
    void _loadListCb(rt::Event& e);
    void _saveComplete(rt::Event& e);
    void _loadDbComplete(rt::Event& e);
    void onIOFail(rt::Event& e);
    void onListFail(rt::Event& e);
    void onErrSave(rt::Event& e);
    void onErrLoad(rt::Event& e);
    void onLoadStatus(rt::Event& e);
    // The web API's clock, from the "Date" of its answers.
    void onServerClock(rt::Event& e);
    // The account only: a failed login keeps the slots' stamps.
    void clearAccount();
    void slotsChanged();
    std::string apiUrl(const std::string& pathAndQuery, bool withSession) const;
    std::string slotFile(int32_t slot, int32_t variant) const;

    int32_t _last_op_index = 0;
    double _net_time_stamp = 0;
    rt::Value _list_data = rt::Value(nullptr);
    std::optional<std::string> _session;
    std::string _pu;
    std::string _pp;
    std::string _name;
    int _load_status = 0;
    // How far the web API's clock is ahead of the device's (ms; below zero:
    // behind), from its last answer that named its time.
    std::optional<double> _server_clock_ahead_ms;
    std::string _upload_copy;
    std::shared_ptr<rt::URLLoader> _loader;
    std::shared_ptr<rt::FileUpload> _upload;
    static inline std::unique_ptr<BkDb> _inst;
};

}  // namespace tw
