#include "db/BkDb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/SaveEnv.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgCache.h"
#include "dragon/core/DgSqlite.h"
#include "mod/core/GameSettings.h"
#include "mod/core/GameUi.h"
#include "mod/log/Toast.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/core/Uncaught.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"
#include "rt/io/Json.h"
#include "rt/io/Md5.h"
#include "rt/net/NetEvents.h"
#include "rt/net/URLLoader.h"
#include "rt/sql/SQLConnection.h"
#include "utl/TimeHelp.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

const char* const kBkDbBusy = "服务器通信中";

// The answer as JSON, or null when it is not JSON.
rt::Value bkDbParse(const std::string& text) {
    try {
        return rt::json::parse(text);
    } catch (const std::exception&) {
        return rt::Value(nullptr);
    }
}

bool bkDbCodeOk(const rt::Value& answer) { return answer.isObject() && answer["code"].looseEquals(rt::Value(0)); }

std::string bkDbText(const rt::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

// Whether a downloaded file is a save of this game: it opens with the save
// key, passes SQLite's integrity check, holds nothing but the save's own
// tables (with SQLite's own bookkeeping tables and automatic indexes; no
// triggers, no views), among them the two tables every save has, and a
// player row. An empty file opens as an empty database and a database of
// another program can hold no unknown table: neither has a player. The file
// is only read (no compaction), so it keeps the digest its record names.
bool bkDbSaveIsSound(const std::string& path, const std::string& key) {
    try {
        auto c = DgSqlite::inspect(path, key);
        if (!c || !c->connected()) return false;
        auto st = rt::SQLStatement::make();
        st->sqlConnection = c;
        auto rows = [&st](const std::string& sql) {
            st->text = sql;
            st->execute();
            auto r = st->getResult();
            return r && r->data.isArray() ? r->data : rt::Value::array();
        };
        rt::Value check = rows("PRAGMA integrity_check;");
        bool ok = check.length() == 1 && check[0]["integrity_check"].toString() == "ok";
        bool player = false, ext = false, sys = false;
        rt::Value master = ok ? rows("SELECT type, name FROM sqlite_master;") : rt::Value::array();
        for (size_t i = 0; i < master.length() && ok; ++i) {
            std::string type = master[i]["type"].toString();
            std::string name = master[i]["name"].toString();
            if (type == "table") {
                ok = GameDbInternal::isKnownTable(name) || name == "sqlite_sequence" || name == "sqlite_stat1" ||
                     name == "sqlite_stat4";
                ext = ext || name == "GDBExt";
                sys = sys || name == "GDBSys";
                // Table names come from the fixed list, never from the file.
                if (ok && (name == "XGameDbPlayer" || name == "GDBPlayer"))
                    player = player || rows("SELECT 1 AS p FROM " + name + " LIMIT 1;").length() == 1;
            } else if (type == "index") {
                ok = name.rfind("sqlite_autoindex_", 0) == 0;
            } else {
                ok = false;
            }
        }
        st.reset();
        c->close();
        return ok && ext && sys && player;
    } catch (const std::exception&) {
        return false;
    }
}

// The download and the journal files its check may have left.
void bkDbRemoveDownload(const std::string& tmp) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(tmp + suffix, ec);
}

// Where a restore writes the backup of a slot until it replaces the slot's
// file.
std::string bkDbDownloadOf(int32_t slot) {
    return SaveEnv::storageDir() + "/bk-download-" + std::to_string(slot) + ".tmp";
}

// Writes the bytes (mode 0600) in place and syncs them, so the rename that
// puts the file in place can never show a file whose bytes were not yet
// written.
bool bkDbWriteSynced(const std::string& path, std::string_view bytes) {
    try {
        rt::writeDurably(path, bytes, rt::DurableWrite{{}, true});
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

bool bkDbWriteSynced(const std::string& path, const std::vector<uint8_t>& bytes) {
    return bkDbWriteSynced(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A rename in the folder made durable.
void bkDbSyncFolder(const std::string& dir) { rt::syncDirectory(dir); }

bool bkDbExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Before a slot's file is replaced, none of its journal files may stay:
// SQLite would apply them to the new file. A closed save's write-ahead
// journal holds the last commits of a run that was killed; they are folded
// into the file first (opening and closing it does that), so the old save
// stays whole should the replacement not happen. A journal that cannot be
// folded (a file that does not open with the key) is set aside beside it,
// never removed. False when one is still in place.
bool bkDbClearJournals(const std::string& path) {
    std::error_code ec;
    // The journals of a file that is gone belong to nothing (as
    // GameDb::deleteDb has it).
    if (!bkDbExists(path)) {
        for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
        return !bkDbExists(path + "-wal") && !bkDbExists(path + "-journal");
    }
    if (bkDbExists(path + "-wal") || bkDbExists(path + "-journal")) {
        try {
            rt::ByteArray key;
            key.writeUTFBytes(SaveEnv::currentKey);
            auto c = rt::SQLConnection::make();
            c->open(path, rt::SQLMode::Update, false, 1024, &key);
            c->exec("PRAGMA wal_checkpoint(TRUNCATE);", "fold");
            c->close();
        } catch (const std::exception&) {
        }
    }
    const std::string stamp = rt::numberToString(std::floor(rt::dateNow()));
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string j = path + suffix;
        if (!bkDbExists(j)) continue;
        // Emptied by the checkpoint: nothing of the save in it.
        if (fs::is_regular_file(j, ec) && fs::file_size(j, ec) == 0 && !ec) {
            fs::remove(j, ec);
            continue;
        }
        fs::rename(j, j + ".damaged-" + stamp, ec);
        if (ec) return false;
        rt::recordHandledNote("cloud restore", "a journal that could not be folded set aside: " + j);
    }
    // The shared index only indexes the journal that is gone.
    fs::remove(path + "-shm", ec);
    return !bkDbExists(path + "-wal") && !bkDbExists(path + "-journal");
}

// The record of a restore under way, beside its download: the download's
// size and MD5 digest (written before its bytes, so a start tells a whole
// download from a cut one, and the slot's file that is the backup from one
// that is not) and the backup's name.
std::string bkDbRecordOf(int32_t slot) {
    return SaveEnv::storageDir() + "/bk-download-" + std::to_string(slot) + ".json";
}

double bkDbSizeOf(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<double>(n);
}

struct BkDbRecord {
    double size = 0;
    std::string name;
    // None in a record of an older build, which kept the size alone.
    std::optional<std::string> md5;
    // When the answer came (device ms): the restore's time, which a start
    // that completes it stamps. None in a record of an older build.
    std::optional<double> time;
};

std::string bkDbDigestOf(const std::vector<uint8_t>& bytes) {
    return rt::md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The file's digest; empty when it cannot be read.
std::string bkDbDigestOf(const std::string& path) { return rt::fileMd5Hex(path); }

bool bkDbWriteRecord(int32_t slot, double size, const std::string& md5, const std::string& name, double time) {
    rt::Value r = rt::Value::object();
    r.set("size", rt::Value(size));
    r.set("md5", rt::Value(md5));
    r.set("name", rt::Value(name));
    r.set("time", rt::Value(time));
    return bkDbWriteSynced(bkDbRecordOf(slot), rt::json::stringify(r));
}

// The record, or none when there is none or it cannot be read (a record cut
// while written belongs to a download not yet begun).
std::optional<BkDbRecord> bkDbReadRecord(int32_t slot) {
    const std::string path = bkDbRecordOf(slot);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
    if (bkDbSizeOf(path) > 4096) return std::nullopt;
    std::string text;
    try {
        text = rt::readAll(path);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
    rt::Value r = bkDbParse(text);
    if (!r.isObject() || !r["size"].isNumber() || !r["name"].isString()) return std::nullopt;
    const double size = r["size"].toNumber();
    if (!(size >= 0) || size != std::floor(size)) return std::nullopt;
    BkDbRecord out{size, r["name"].toString(), std::nullopt, std::nullopt};
    if (r["time"].isNumber() && std::isfinite(r["time"].toNumber())) out.time = r["time"].toNumber();
    if (!r["md5"].isUndefined()) {
        // A digest that is not one names no file.
        if (!r["md5"].isString() || r["md5"].toString().size() != 32) return std::nullopt;
        out.md5 = r["md5"].toString();
    }
    return out;
}

// Whether the file holds the bytes the record names: its size and digest.
// A record of an older build is held to its size, all it can check (that
// build compacted a large download when it checked it, so such a download
// no longer matches and the restore is not completed: the slot keeps its
// save, and the restore can be asked again).
bool bkDbHoldsRecorded(const std::string& path, const BkDbRecord& r) {
    return bkDbSizeOf(path) == r.size && (!r.md5 || bkDbDigestOf(path) == *r.md5);
}

// A restore given up: its record first, so a record is never left beside
// a slot whose download went another way than by the rename.
void bkDbAbandon(int32_t slot) {
    std::error_code ec;
    fs::remove(bkDbRecordOf(slot), ec);
    bkDbRemoveDownload(bkDbDownloadOf(slot));
}

// A sound save with the current key: as it is, or re-keyed from the older
// key (as the start-up file check re-keys an older file).
bool bkDbSoundOrRekeyed(const std::string& path, bool older) {
    std::error_code ec;
    if (!older) return bkDbSaveIsSound(path, SaveEnv::currentKey);
    if (!bkDbSaveIsSound(path, SaveEnv::oldKey)) return false;
    bool keyed = false;
    try {
        auto c = DgSqlite::connect(path, SaveEnv::oldKey, false);
        if (c) {
            DgSqlite::changeKey(*c, SaveEnv::currentKey);
            c->close();
            keyed = bkDbSaveIsSound(path, SaveEnv::currentKey);
        }
    } catch (const std::exception&) {
    }
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return keyed;
}

const std::string kBkDbUnfinished = "netbkvoid";

// The server records a download as the backup's "load_time" when the
// request reaches it, on the server's clock; the mark of this device's own
// unfinished download is written just before the request leaves. A
// "load_time" within this many milliseconds of the mark's time on the
// server's clock is that download (the request's way there); any other is
// another download, a restore made on another device, and counts.
constexpr double kBkDbOwnDownloadMs = 300 * 1000.0;

// The mark: when the request left, on the device's clock ("at": the
// restore's time, and the six hours it may excuse) and on the server's
// ("server": the device's time moved by the difference of the two clocks
// that the web API's last answer showed; the device's own when no answer
// told it). A mark of an older build is the device's time alone.
struct BkDbMark {
    double at = 0;
    double server = 0;
};

std::optional<BkDbMark> bkDbReadMark(int32_t slot) {
    const rt::Value m = DgCache::cGetData(kBkDbUnfinished + std::to_string(slot));
    if (m.isNumber()) return BkDbMark{m.toNumber(), m.toNumber()};
    if (!m.isObject() || !m["at"].isNumber()) return std::nullopt;
    const double at = m["at"].toNumber();
    return BkDbMark{at, m["server"].isNumber() ? m["server"].toNumber() : at};
}

// What follows the rename of a restore: the stamps of the two cool-downs,
// at the restore's time (`when`, device ms), no mark of an unfinished
// download, and the backup's name for the slot (none: the name stays).
// Within a run the slot becomes the current one, as the slot screen's
// choice makes it; at a start the current slot stays.
void bkDbRestoreDone(int32_t slot, const std::optional<std::string>& name, bool atStart, double when) {
    DgCache::cSetData("netbkload" + std::to_string(slot), rt::Value(when));
    DgCache::cSetData("netbksave" + std::to_string(slot), rt::Value(when));
    DgCache::cSetData(kBkDbUnfinished + std::to_string(slot), rt::Value(nullptr));
    if (name) {
        const std::string shown = name->empty() ? std::to_string(slot) : *name;
        const int32_t current = DgCache::using_index;
        DgCache::killUid(slot);
        if (!atStart) {
            DgCache::setUid(shown, slot);
        } else {
            DgCache::changeCacheNickname(shown, slot);
            // killUid closed the slot settings it emptied.
            if (current > 0) DgCache::setUid(bkDbText(DgCache::getUid(current)), current);
        }
    }
    DgCache::flush();
}

// The time of a restore a start completes: when its answer came (the
// record's), else when its request left (the mark's), else now. The start
// is not the restore: stamped with the start's time, the six-hour and
// 30-minute waits counted from it.
double bkDbRestoreTime(int32_t slot, const std::optional<BkDbRecord>& record) {
    if (record && record->time) return *record->time;
    if (auto mark = bkDbReadMark(slot)) return mark->at;
    return rt::dateNow();
}

}  // namespace

std::string BkDb::textRestoreCompleted(int32_t slot) {
    return "上次从云端读取的备份存档已覆盖本地#" + std::to_string(slot) + "位置的记录";
}

std::string BkDb::textRestoreNotDone(int32_t slot) {
    return "上次从云端读取备份存档未完成,本地#" + std::to_string(slot) + "位置的记录未改动,可以重新读取";
}

BkDb& BkDb::getInst() {
    if (!_inst) _inst = std::make_unique<BkDb>();
    return *_inst;
}

void BkDb::resetAll() { _inst.reset(); }

DgStaticSide& BkDb::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("slots", [] { return rt::Value(0); });
        return s;
    }();
    return *side;
}

void BkDb::slotsChanged() { DgBindingUtils::propertyChanged(&statics(), "slots"); }

std::string BkDb::apiUrl(const std::string& pathAndQuery, bool withSession) const {
    std::string u = GameSettings::get("web_api_host") + pathAndQuery + GameSettings::get("app_key");
    if (withSession) u += "&session_key=" + _session.value_or("");
    return u;
}

std::string BkDb::slotFile(int32_t slot, int32_t variant) const {
    if (!FileDbHelp::inst) FileDbHelp::inst = std::make_shared<FileDbHelp>();
    return FileDbHelp::inst->pathOf(std::to_string(slot), variant);
}

bool BkDb::checkNetCDOK() {
    double now = static_cast<double>(rt::getTimer());
    if (now - _net_time_stamp > 1500) {
        _net_time_stamp = now;
        return true;
    }
    return false;
}

rt::Value BkDb::getSerData(const std::string& field) const {
    if (!_list_data.isArray()) return rt::Value(nullptr);
    for (size_t i = 0; i < _list_data.length(); ++i) {
        const rt::Value& e = _list_data[i];
        if (e.isObject() && e["k"].looseEquals(rt::Value(_last_op_index))) return e[field];
    }
    return rt::Value(nullptr);
}

void BkDb::testClear() {
    clearAccount();
    for (int i = 1; i <= 3; ++i) {
        DgCache::cSetData("netbksave" + std::to_string(i), rt::Value(nullptr));
        DgCache::cSetData("netbkload" + std::to_string(i), rt::Value(nullptr));
        DgCache::cSetData(kBkDbUnfinished + std::to_string(i), rt::Value(nullptr));
    }
}

void BkDb::clearAccount() {
    DgCache::cSetData("zqvuser", rt::Value(nullptr));
    DgCache::cSetData("zqvpass", rt::Value(nullptr));
}

// ---- login ----

void BkDb::loadList() {
    _last_op_index = 0;
    if (checkLogin(true)) _loadList();
}

bool BkDb::checkLogin(bool) {
    if (_session) return true;
    if (!checkNetCDOK()) return false;
    std::string user = bkDbText(DgCache::cGetData("zqvuser"));
    std::string pass = bkDbText(DgCache::cGetData("zqvpass"));
    if (!loginZqv(user, pass) && showLogin)
        showLogin([this](const std::string& u, const std::string& p) { return loginZqv(u, p); });
    return false;
}

bool BkDb::loginZqv(const std::string& user, const std::string& password) {
    if (user.empty() || password.empty()) return false;
    _pu = user;
    _pp = password;
    rt::URLRequest req(apiUrl("/?c=account&a=login&app_key=", false));
    req.method = "POST";
    req.variables = {{"user_name", user}, {"password", password}};
    GameUi::lock(kBkDbBusy);
    _loader = rt::URLLoader::make();
    _loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::Handler(this, &BkDb::onServerClock));
    _loader->addEventListener(rt::Event::COMPLETE, rt::Handler(this, &BkDb::_loginZqvCb));
    _loader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Handler(this, &BkDb::onIOFail));
    _loader->load(req);
    return true;
}

void BkDb::_loginZqvCb(rt::Event&) {
    auto loader = std::move(_loader);
    GameUi::unlock();
    rt::Value a = loader && loader->data.isString() ? bkDbParse(loader->data.toString()) : rt::Value(nullptr);
    const rt::Value& data = a.isObject() ? a["data"] : a;
    // A success without its session is no login.
    if (bkDbCodeOk(a) && data.isObject() && !data["session_key"].isNullish()) {
        DgCache::cSetData("zqvuser", rt::Value(_pu));
        DgCache::cSetData("zqvpass", rt::Value(_pp));
        DgCache::flush();
        _session = data["session_key"].toString();
        _pp.clear();
        toast::pop("登陆《Tarnwick》成功");
        slotsChanged();
        _loadList();
        return;
    }
    _pp.clear();
    std::string code = a.isObject() ? bkDbText(a["code"]) : std::string();
    std::string msg = a.isObject() ? bkDbText(a["msg"]) : std::string();
    toast::pop("登陆失败#" + code + "\n" + rt::escapeMarkup(msg));
    clearAccount();
}

void BkDb::onIOFail(rt::Event&) {
    _loader.reset();
    _pp.clear();
    toast::pop("请重试");
    GameUi::unlock();
}

// ---- list ----

void BkDb::_loadList() {
    if (!_list_data.isNullish()) {
        if (_last_op_index != 0)
            doSaveDb(_last_op_index);
        else if (showList)
            showList(_list_data);
        return;
    }
    _loader = rt::URLLoader::make();
    _loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::Handler(this, &BkDb::onServerClock));
    _loader->addEventListener(rt::Event::COMPLETE, rt::Handler(this, &BkDb::_loadListCb));
    _loader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Handler(this, &BkDb::onListFail));
    _loader->load(rt::URLRequest(apiUrl("/v1/?c=archive&a=list&app_key=", true)));
}

void BkDb::_loadListCb(rt::Event&) {
    auto loader = std::move(_loader);
    rt::Value a = loader && loader->data.isString() ? bkDbParse(loader->data.toString()) : rt::Value(nullptr);
    if (!a.isObject() || !a["data"].isArray()) {
        toast::pop("读取存档列表失败");
        return;
    }
    rt::ValueArray list;
    for (size_t i = 0; i < a["data"].length(); ++i)
        if (a["data"][i].isObject()) list.push_back(a["data"][i]);
    std::stable_sort(list.begin(), list.end(), [](const rt::Value& x, const rt::Value& y) {
        return x["k"].toString() < y["k"].toString();
    });
    _list_data = rt::Value::array(std::move(list));
    _loadList();
}

void BkDb::onListFail(rt::Event&) {
    _loader.reset();
    toast::pop("读取存档列表失败");
}

// ---- backup ----

bool BkDb::doSaveDb(int32_t slot) {
    _last_op_index = slot;
    if (!checkLogin(true)) return false;
    double nowMs = rt::dateNow();
    rt::Value stamp = DgCache::cGetData("netbksave" + std::to_string(slot));
    if (stamp.isNumber() && nowMs - stamp.toNumber() < _SAVE_CD * 1000.0) {
        toast::pop("该存档30分钟内只能备份1次");
        return false;
    }
    // The list tells whether the server holds a copy of this slot, which a
    // new save must not overwrite unasked: without a list, fetch it first
    // (the list step comes back here).
    if (_list_data.isNullish()) {
        _loadList();
        return false;
    }
    double now = nowMs * 0.001;
    if (now - getSerData("save_time").toNumber() < _SAVE_CD && !getSerData("save_time").isNullish()) {
        toast::pop("该存档30分钟内只能备份1次");
        return false;
    }
    rt::Value desc = getSerData("desc");
    if (desc.isNullish()) {
        _saveDb();
        return true;
    }
    std::error_code ec;
    std::string file = slotFile(slot, 1);
    auto size = fs::file_size(file, ec);
    if (ec || static_cast<double>(size) < MIN_UPLOAD_BYTES) {
        toast::pop("新存档需要3小时后才可以备份");
        return false;
    }
    double t = getSerData("save_time").toNumber() * 1000;
    std::string text = "操作本地存档:【" + rt::escapeMarkup(bkDbText(DgCache::getUid(slot))) + "】\n覆盖" +
                       "服务器存档:【" + rt::escapeMarkup(desc.toString()) + "】\n服务器备份时间" +
                       TimeString::formatDate(&t);
    GameUi::showAlert(text, [this] { _saveDb(); });
    return true;
}

void BkDb::_saveDb() {
    int32_t slot = _last_op_index;
    std::string file = slotFile(slot, 1);
    if (!fs::exists(file)) {
        toast::pop("不存在");
        return;
    }
    // The open slot's pending writes go into the file first, and a copy is
    // sent: the game may write the live file while the upload reads it.
    // Commits wait in the write-ahead journal until a checkpoint copies them
    // into the file: the copy is taken after one.
    try {
        if (GameDb::isOpen() && DgCache::using_index == slot && GameDbInternal::inst) {
            GameDb::flushUpdate();
            GameDbInternal::inst->connection->exec("PRAGMA wal_checkpoint(TRUNCATE);", "checkpoint");
        } else if (fs::exists(file + "-wal")) {
            // A journal left by an earlier run: opening and closing the save
            // folds it in.
            if (auto c = DgSqlite::connect(file, SaveEnv::currentKey, false)) c->close();
        }
    } catch (const std::exception&) {
        toast::pop("请重试");
        return;
    }
    _upload_copy = SaveEnv::storageDir() + "/bk-upload-" + std::to_string(slot) + ".tmp";
    std::error_code ec;
    fs::copy_file(file, _upload_copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        toast::pop("请重试");
        return;
    }
    rt::URLRequest req(apiUrl("/v1/?c=archive&a=save&app_key=", true));
    req.method = "POST";
    req.variables = {{"index", "1"}, {"k", std::to_string(slot)}, {"desc", bkDbText(DgCache::getUid(slot))}};
    GameUi::lock(kBkDbBusy);
    _upload = rt::FileUpload::make();
    _upload->addEventListener(rt::DataEvent::UPLOAD_COMPLETE_DATA, rt::Handler(this, &BkDb::_saveComplete));
    _upload->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Handler(this, &BkDb::onErrSave));
    try {
        _upload->upload(rt::File(_upload_copy), req, "v");
    } catch (const std::exception&) {
        _upload.reset();
        fs::remove(_upload_copy, ec);
        GameUi::unlock();
        toast::pop("请重试");
    }
}

void BkDb::_saveComplete(rt::Event& e) {
    auto upload = std::move(_upload);
    std::error_code ec;
    fs::remove(_upload_copy, ec);
    GameUi::unlock();
    auto* d = dynamic_cast<rt::DataEvent*>(&e);
    if (!d) return;
    rt::Value a = bkDbParse(d->data);
    if (!a.isObject()) return;
    if (bkDbCodeOk(a)) {
        _list_data = rt::Value(nullptr);
        toast::pop("存档备份成功");
        DgCache::cSetData("netbksave" + std::to_string(_last_op_index), rt::Value(rt::dateNow()));
        slotsChanged();
        _last_op_index = 0;
    } else {
        toast::pop(rt::escapeMarkup(bkDbText(a["msg"])));
    }
}

void BkDb::onErrSave(rt::Event&) {
    _upload.reset();
    std::error_code ec;
    fs::remove(_upload_copy, ec);
    GameUi::unlock();
    toast::pop("请重试");
}

// ---- restore ----

bool BkDb::doloadDb(int32_t row) {
    if (!_list_data.isArray() || row < 0 || static_cast<size_t>(row) >= _list_data.length()) return false;
    if (!checkNetCDOK()) return false;
    const rt::Value e = _list_data[row];
    int32_t slot = e["k"].toInt32();
    if (slot < 1 || slot > 3 || e["k"].toNumber() != slot) return false;
    double nowMs = rt::dateNow();
    // The server's time is that of its last download: one this game started
    // within the span and never completed is no restore. The mark excuses
    // that download alone: a later one (another device's restore) counts,
    // and a mark past the span excuses nothing.
    // Like is compared with like: the mark's age on the device's clock, the
    // server's time of the download with the mark's time on the server's
    // clock, so two clocks any distance apart excuse the same download.
    const std::optional<BkDbMark> mark = bkDbReadMark(slot);
    const bool ownUnfinished = mark && std::abs(nowMs - mark->at) < _LOAD_CD * 1000.0 &&
                               std::abs(e["load_time"].toNumber() * 1000.0 - mark->server) <= kBkDbOwnDownloadMs;
    if (!ownUnfinished && !e["load_time"].isNullish() && nowMs * 0.001 - e["load_time"].toNumber() < _LOAD_CD) {
        toast::pop("该存档6小时内只能读取1次");
        return false;
    }
    rt::Value stamp = DgCache::cGetData("netbkload" + std::to_string(slot));
    if (stamp.isNumber() && nowMs - stamp.toNumber() < _LOAD_CD * 1000.0) {
        toast::pop("该存档6小时内只能读取1次");
        return false;
    }
    // A save another game plays on is not replaced under it.
    if (GameDb::inUseElsewhere(slot)) {
        toast::pop(GameDb::TEXT_IN_USE);
        return false;
    }
    _name = bkDbText(e["desc"]);
    _last_op_index = slot;
    GameUi::showAlert("从云端下载备份存档覆盖本地#" + std::to_string(slot) +
                          "位置的记录\n上次备份之后使用的钻石,积分,礼品码不会恢复",
                      [this] { _loadDb(); });
    return true;
}

void BkDb::_loadDb() {
    // The restore is under way from here: the empty download tells a start
    // that the game ended before it was done, and the mark keeps the
    // server's record of this download from counting as a restore.
    const int32_t slot = _last_op_index;
    std::error_code ec;
    fs::create_directories(SaveEnv::storageDir(), ec);
    bkDbAbandon(slot);
    if (!bkDbWriteSynced(bkDbDownloadOf(slot), std::string_view())) {
        bkDbAbandon(slot);
        toast::pop("存档写入失败,本地存档未改动");
        return;
    }
    bkDbSyncFolder(SaveEnv::storageDir());
    const double now = rt::dateNow();
    rt::Value mark = rt::Value::object();
    mark.set("at", rt::Value(now));
    mark.set("server", rt::Value(now + _server_clock_ahead_ms.value_or(0)));
    DgCache::cSetData(kBkDbUnfinished + std::to_string(slot), mark);
    rt::URLRequest req(apiUrl("/v1/?c=archive&a=load&app_key=", true));
    req.method = "POST";
    req.variables = {{"k", std::to_string(_last_op_index)}};
    _load_status = 0;
    _loader = rt::URLLoader::make();
    _loader->dataFormat = "binary";
    _loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::Handler(this, &BkDb::onLoadStatus));
    _loader->addEventListener(rt::Event::COMPLETE, rt::Handler(this, &BkDb::_loadDbComplete));
    _loader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Handler(this, &BkDb::onErrLoad));
    GameUi::lock(kBkDbBusy);
    _loader->load(req);
}

void BkDb::onLoadStatus(rt::Event& e) {
    if (auto* s = dynamic_cast<rt::HTTPStatusEvent*>(&e)) _load_status = s->status;
    onServerClock(e);
}

void BkDb::onServerClock(rt::Event& e) {
    auto* s = dynamic_cast<rt::HTTPStatusEvent*>(&e);
    if (!s) return;
    const double server = rt::httpDateMs(s->header("Date"));
    // Whole seconds, and the answer's way back: well within the span that
    // tells this device's download from another.
    if (std::isfinite(server)) _server_clock_ahead_ms = server - rt::dateNow();
}

void BkDb::onErrLoad(rt::Event&) {
    _loader.reset();
    bkDbAbandon(_last_op_index);
    GameUi::unlock();
    toast::pop("请重试");
}

void BkDb::_loadDbComplete(rt::Event&) {
    auto loader = std::move(_loader);
    GameUi::unlock();
    int32_t slot = _last_op_index;
    auto bytes = loader ? loader->data.native<rt::ByteArray>() : nullptr;
    if (!bytes || _load_status != 200) {
        bkDbAbandon(slot);
        toast::pop("请重试");
        return;
    }
    const std::vector<uint8_t>& b = bytes->bytes();
    if (!b.empty() && b[0] == '{' && b.size() < ERROR_ANSWER_BYTES) {
        bkDbAbandon(slot);
        rt::Value a = bkDbParse(std::string(b.begin(), b.end()));
        toast::pop(a.isObject() ? rt::escapeMarkup(bkDbText(a["msg"])) : std::string("请重试"));
        return;
    }
    // Older backups (variant 0) are saves of the older key: they are
    // re-keyed as the start-up file check re-keys an older file, so every
    // restore replaces the slot's current file.
    const bool older = getSerData("index").toInt32() != 1;
    const std::string target = slotFile(slot, 1);
    const std::string tmp = bkDbDownloadOf(slot);
    std::error_code ec;
    fs::create_directories(SaveEnv::storageDir(), ec);
    // The size and digest first: a download the game's end cut is shorter
    // than it, and after the rename the slot's file is the backup by them.
    const double answered = rt::dateNow();
    if (!bkDbWriteRecord(slot, static_cast<double>(b.size()), bkDbDigestOf(b), _name, answered) ||
        !bkDbWriteSynced(tmp, b)) {
        bkDbAbandon(slot);
        toast::pop("存档写入失败,本地存档未改动");
        return;
    }
    if (!bkDbSaveIsSound(tmp, older ? SaveEnv::oldKey : SaveEnv::currentKey)) {
        bkDbAbandon(slot);
        toast::pop("云端存档无法读取,本地存档未改动");
        return;
    }
    // The check only read: a journal file it left holds nothing of the save.
    fs::remove(tmp + "-wal", ec);
    fs::remove(tmp + "-shm", ec);
    if (older &&
        !(bkDbSoundOrRekeyed(tmp, true) && bkDbWriteRecord(slot, bkDbSizeOf(tmp), bkDbDigestOf(tmp), _name, answered))) {
        bkDbAbandon(slot);
        toast::pop("存档写入失败,本地存档未改动");
        return;
    }
    // The slot being replaced is closed first (its writes go to its file),
    // and no journal of the old file stays to be applied to the new one.
    if (GameDb::isOpen() && DgCache::using_index == slot) GameDb::close();
    // Held until the backup is in place: another game that opened the slot
    // since the question keeps it (the restore can be asked again once that
    // game has ended), and no game opens it meanwhile.
    SlotLock hold;
    if (!hold.take(target)) {
        bkDbAbandon(slot);
        toast::pop(GameDb::TEXT_IN_USE);
        return;
    }
    if (!bkDbClearJournals(target)) {
        bkDbAbandon(slot);
        toast::pop("存档写入失败,本地存档未改动");
        return;
    }
    // One rename replaces the old file (POSIX renames over it atomically):
    // the slot holds the old save or the backup, never neither. A failed
    // rename leaves the old save; where the slot had none, the download and
    // its record are kept and the next start puts it in place.
    const bool hadSave = fs::is_regular_file(target, ec);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        if (hadSave) {
            bkDbAbandon(slot);
            toast::pop("存档写入失败,本地存档未改动");
        } else {
            toast::pop(TEXT_RENAME_FAILED_KEPT);
        }
        return;
    }
    bkDbSyncFolder(SaveEnv::storageDir());
    bkDbRestoreDone(slot, _name, false, rt::dateNow());
    fs::remove(bkDbRecordOf(slot), ec);
    toast::pop("存档读取覆盖成功");
    slotsChanged();
}

// A restore the game's end cut short left its download (or its record
// alone) beside the saves. The record names the download's size and digest:
// a download that holds them and opens as a save (either key; an older one
// is re-keyed) is the save the player asked for, and the restore completes.
// A record without its download is a restore killed after its rename: when
// the slot's file holds what the record names, what followed the rename is
// done. Anything else is no restore: the slot's save stays,
// the download goes (the backup is still on the server). A download without
// a record over a slot without a save was kept by an older build for this
// start: a sound one is put in place. One that cannot be read and has bytes
// is set aside, never removed. The player is told; the crash log names what
// was done.
void BkDb::settleKilledRestore(int32_t slot, const std::string& target) {
    const std::string tmp = bkDbDownloadOf(slot);
    const std::string rec = bkDbRecordOf(slot);
    std::error_code ec;
    const bool download = fs::is_regular_file(fs::symlink_status(tmp, ec));
    const bool recorded = bkDbExists(rec);
    if (!download && !recorded) return;
    const std::string where = "save slot " + std::to_string(slot);
    // Another game plays on the slot: what the restore left waits for a
    // start that finds the slot free.
    SlotLock hold;
    if (!hold.take(target)) {
        rt::recordHandledNote(where, "a cut cloud restore left for a later start: another game has the slot open");
        return;
    }
    const std::optional<BkDbRecord> record = bkDbReadRecord(slot);
    if (!download) {
        // Only the rename takes the download away while its record stays.
        const bool renamed =
            record && bkDbHoldsRecorded(target, *record) && bkDbSaveIsSound(target, SaveEnv::currentKey);
        if (renamed) bkDbRestoreDone(slot, record->name, true, bkDbRestoreTime(slot, record));
        fs::remove(rec, ec);
        if (renamed) {
            rt::recordHandledNote(where, "a cloud restore ended after its backup was put in place: the restore finished");
            toast::pop_aside(textRestoreCompleted(slot));
        } else {
            rt::recordHandledNote(where, "a cloud restore's record without its download removed");
        }
        return;
    }
    // A journal beside the download is its check's, holding nothing of it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(tmp + suffix, ec);
    const double size = bkDbSizeOf(target);
    const bool hasSave = size >= static_cast<double>(FileDbHelp::MIN_DB_FILE);
    const double got = bkDbSizeOf(tmp);
    // An empty download is a restore whose answer never came.
    const bool whole = got > 0 && (record ? bkDbHoldsRecorded(tmp, *record) : !recorded && !hasSave);
    bool sound = whole && bkDbSaveIsSound(tmp, SaveEnv::currentKey);
    if (whole && !sound) sound = bkDbSoundOrRekeyed(tmp, true);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(tmp + suffix, ec);
    // Journals of the old file are folded into it first, and none may be
    // applied to the backup.
    if (sound && bkDbClearJournals(target) && ::rename(tmp.c_str(), target.c_str()) == 0) {
        bkDbSyncFolder(SaveEnv::storageDir());
        bkDbRestoreDone(slot, record ? std::optional<std::string>(record->name) : std::nullopt, true,
                        bkDbRestoreTime(slot, record));
        fs::remove(rec, ec);
        rt::recordHandledNote(where, "a cloud restore ended before its backup was in place: the backup put in place");
        toast::pop_aside(textRestoreCompleted(slot));
        return;
    }
    fs::remove(rec, ec);
    if (hasSave || got <= 0) {
        bkDbRemoveDownload(tmp);
        rt::recordHandledNote(where, "a cloud restore did not happen: the slot kept as it was, its download removed");
    } else {
        const std::string aside = tmp + ".damaged-" + rt::numberToString(std::floor(rt::dateNow()));
        fs::rename(tmp, aside, ec);
        rt::recordHandledNote(where, "a cloud restore's download that cannot be put in place set aside: " + aside);
    }
    toast::pop_aside(textRestoreNotDone(slot));
}

}  // namespace tw
