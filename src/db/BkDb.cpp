#include "db/BkDb.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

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
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"
#include "rt/io/Json.h"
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
// another program can hold no unknown table: neither has a player.
bool bkDbSaveIsSound(const std::string& path, const std::string& key) {
    try {
        auto c = DgSqlite::connect(path, key, false);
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

}  // namespace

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
    if (!e["load_time"].isNullish() && nowMs * 0.001 - e["load_time"].toNumber() < _LOAD_CD) {
        toast::pop("该存档6小时内只能读取1次");
        return false;
    }
    rt::Value stamp = DgCache::cGetData("netbkload" + std::to_string(slot));
    if (stamp.isNumber() && nowMs - stamp.toNumber() < _LOAD_CD * 1000.0) {
        toast::pop("该存档6小时内只能读取1次");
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
}

void BkDb::onErrLoad(rt::Event&) {
    _loader.reset();
    GameUi::unlock();
    toast::pop("请重试");
}

void BkDb::_loadDbComplete(rt::Event&) {
    auto loader = std::move(_loader);
    GameUi::unlock();
    auto bytes = loader ? loader->data.native<rt::ByteArray>() : nullptr;
    if (!bytes || _load_status != 200) {
        toast::pop("请重试");
        return;
    }
    const std::vector<uint8_t>& b = bytes->bytes();
    if (!b.empty() && b[0] == '{' && b.size() < ERROR_ANSWER_BYTES) {
        rt::Value a = bkDbParse(std::string(b.begin(), b.end()));
        toast::pop(a.isObject() ? rt::escapeMarkup(bkDbText(a["msg"])) : std::string("请重试"));
        return;
    }
    int32_t slot = _last_op_index;
    // Older backups (variant 0) keep the older file name; the start-up file
    // check converts them.
    int32_t variant = getSerData("index").toInt32() == 1 ? 1 : 0;
    std::string target = slotFile(slot, variant);
    std::string tmp = SaveEnv::storageDir() + "/bk-download-" + std::to_string(slot) + ".tmp";
    std::error_code ec;
    fs::create_directories(SaveEnv::storageDir(), ec);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) {
            out.close();
            bkDbRemoveDownload(tmp);
            toast::pop("存档写入失败,本地存档未改动");
            return;
        }
    }
    fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, ec);
    // A file of the older name is a save of the older key (the start-up file
    // check re-keys it).
    if (!bkDbSaveIsSound(tmp, variant == 1 ? SaveEnv::currentKey : SaveEnv::oldKey)) {
        bkDbRemoveDownload(tmp);
        toast::pop("云端存档无法读取,本地存档未改动");
        return;
    }
    // The check only read: a journal file it left holds nothing of the save.
    fs::remove(tmp + "-wal", ec);
    fs::remove(tmp + "-shm", ec);
    // The slot being replaced is closed first (its writes go to its file,
    // which is replaced next).
    if (GameDb::isOpen() && DgCache::using_index == slot) GameDb::close();
    GameDb::deleteDb(slot);
    fs::rename(tmp, target, ec);
    if (ec) {
        bkDbRemoveDownload(tmp);
        toast::pop("存档写入失败");
        return;
    }
    double now = rt::dateNow();
    DgCache::cSetData("netbkload" + std::to_string(slot), rt::Value(now));
    DgCache::cSetData("netbksave" + std::to_string(slot), rt::Value(now));
    DgCache::killUid(slot);
    DgCache::setUid(_name.empty() ? std::to_string(slot) : _name, slot);
    DgCache::flush();
    toast::pop("存档读取覆盖成功");
    slotsChanged();
}

}  // namespace tw
