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

    static BkDb& getInst();

    void loadList();
    bool doSaveDb(int32_t slot);
    bool doloadDb(int32_t row);
    bool checkLogin(bool flag = false);
    bool loginZqv(const std::string& user, const std::string& password);
    bool checkNetCDOK();
    rt::Value getSerData(const std::string& field) const;
    // Forgets the stored account and the six per-slot stamps.
    void testClear();

    bool loggedIn() const { return _session.has_value(); }
    const rt::Value& listData() const { return _list_data; }
    int32_t lastOpIndex() const { return _last_op_index; }

    // At start, before the slot's files are read: what a restore that was
    // killed before its rename left (its download) is settled. The slot's
    // save (its file `target`), when it has one, stays and the download
    // goes; a slot without a save takes a sound download; one that cannot
    // be read is set aside.
    static void settleKilledRestore(int32_t slot, const std::string& target);
    // Tests only: called at each step of a restore's replacement of the
    // slot's file ("downloaded", "checked", "journals", "rename",
    // "renamed"); false ends the restore there ("rename": the rename fails).
    static inline std::function<bool(const char* step)> restoreProbe;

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
    std::string _upload_copy;
    std::shared_ptr<rt::URLLoader> _loader;
    std::shared_ptr<rt::FileUpload> _upload;
    static inline std::unique_ptr<BkDb> _inst;
};

}  // namespace tw
