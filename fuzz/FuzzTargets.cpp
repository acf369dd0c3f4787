#include "FuzzTargets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "App.h"
#include "GameHooks.h"
#include "GameRun.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPlayer.h"
#include "dragon/core/DgCache.h"
#include "dragon/net/socket/DgNet.h"
#include "kit/core/components/View.h"
#include "kit/core/managers/AssetPack.h"
#include "kit/core/utils/RawImage.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/advanture/pvp/PvpMst.h"
#include "mod/core/Global.h"
#include "mod/gift/GiftCode.h"
#include "mod/log/Pop.h"
#include "mod/rshop/RShopLogic.h"
#include "db/XGameDbTown.h"
#include "mod/core/ExtGlobal.h"
#include "mod/vip/VIPLogic.h"
#include "mod/items/Material.h"
#include "mod/role/Player.h"
#include "mod/role/Pet.h"
#include "mod/player/PetsBag.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/conf/CTown.h"
#include "mod/town/VTown.h"
#include "mod/town/Town.h"
#include "mod/ddata/ServerData.h"
#include "mod/core/GameNet.h"
#include "rt/net/Net.h"
#include "rt/net/URLLoader.h"
#include "rt/sql/SQLConnection.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/AlertYesNoView.h"
#include "rt/backend/InputScript.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Reading.h"
#include "rt/display/Stage.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"
#include "rt/io/Json.h"
#include "rt/io/SharedObject.h"
#include "rt/io/Xml.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace tw::fuzz {

namespace {

std::string_view fuzzText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// What the game does with a value it has read: converts it to text, copies
// it, writes it out again. None of this may recurse without end.
void fuzzUseValue(const rt::Value& v) {
    (void)v.toString();
    (void)v.deepCopy();
    try {
        (void)rt::json::stringify(v);
    } catch (const rt::Error&) {
    }
    rt::ByteArray out;
    out.writeObject(v);
}

// A data directory of this process's own, removed at exit.
const std::string& fuzzDataDir() {
    struct Dir {
        std::string path;
        Dir() {
            std::string tmpl = (std::filesystem::temp_directory_path() / "tarnwick-fuzz-XXXXXX").string();
            if (::mkdtemp(tmpl.data())) path = tmpl;
        }
        ~Dir() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

}  // namespace

int json(const uint8_t* data, size_t size) {
    try {
        fuzzUseValue(rt::json::parse(fuzzText(data, size)));
    } catch (const rt::Error&) {
    }
    return 0;
}

int xml(const uint8_t* data, size_t size) {
    try {
        rt::XmlElementPtr root = rt::parseXml(fuzzText(data, size));
        (void)root->attribute("name");
    } catch (const rt::Error&) {
    }
    return 0;
}

// Layouts: the text is parsed and built into components, as the screens do.
int layout(const uint8_t* data, size_t size) {
    static bool ready = [] {
        rt::setClock(std::make_shared<rt::ManualClock>(1000));
        App::stage = std::make_shared<rt::Stage>(640, 960);
        App::initServices();
        std::atexit([] {
            App::disposeServices();
            App::stage.reset();
        });
        return true;
    }();
    (void)ready;
    rt::XmlElementPtr root;
    try {
        root = rt::parseXml(fuzzText(data, size));
    } catch (const rt::Error&) {
        return 0;
    }
    try {
        auto comp = View::createComp(root);
        if (comp) App::stage->addChild(comp);
        App::stage->runFrame();
        if (comp) App::stage->removeChild(comp.get());
    } catch (const rt::Error&) {
    }
    App::stage->removeChildren();
    return 0;
}

int amf(const uint8_t* data, size_t size) {
    rt::ByteArray in(std::vector<uint8_t>(data, data + size));
    try {
        fuzzUseValue(in.readObject());
    } catch (const rt::Error&) {
    }
    return 0;
}

// The settings store's file, read as the game reads it at start-up.
int settingsStore(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzDataDir();
    if (dir.empty()) return 0;
    rt::setDataDirectory(dir);
    rt::setStorageWarningSink([](const std::string&) {});
    std::error_code ec;
    std::filesystem::remove_all(dir + "/settings", ec);
    fuzzWriteFile(dir + "/settings/fz.so", data, size);
    rt::SharedObject::resetAll();
    try {
        fuzzUseValue(rt::SharedObject::getLocal("fz")->data);
    } catch (const rt::Error&) {
    }
    rt::SharedObject::resetAll();
    return 0;
}

// The password's credential file.
int credential(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzDataDir();
    if (dir.empty()) return 0;
    rt::setStorageWarningSink([](const std::string&) {});
    std::error_code ec;
    std::filesystem::remove_all(dir + "/cred", ec);
    fuzzWriteFile(dir + "/cred/" + DgCache::CREDENTIAL_KEY + ".cred", data, size);
    DgCache::setCredentialDir(dir + "/cred");
    (void)DgCache::cGetData(DgCache::CREDENTIAL_KEY).toString();
    DgCache::setCredentialDir(std::nullopt);
    return 0;
}

// The salted number codes of save columns: a salt, then either a serialised
// column value or the code text itself.
int saveCodec(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int32_t salt = static_cast<int32_t>(uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                                        uint32_t{data[3]} << 24);
    std::string_view text = fuzzText(data + 4, size - 4);
    (void)DBValueHelp::decodeInt(text, salt);
    (void)XDBValueHelp::decodeInt(text);
    rt::Value v;
    rt::ByteArray in(std::vector<uint8_t>(data + 4, data + size));
    try {
        v = in.readObject();
    } catch (const rt::Error&) {
        v = rt::Value(std::string(text));
    }
    try {
        (void)DBValueHelp::decodeInt(v, salt);
        fuzzUseValue(DBValueHelp::decodeArray(v, salt));
        fuzzUseValue(XDBValueHelp::decodeArray(v));
    } catch (const rt::Error&) {
    }
    return 0;
}

int rawImage(const uint8_t* data, size_t size) {
    rt::ByteArray file(std::vector<uint8_t>(data, data + size));
    std::string error;
    (void)RawImage::decode(file, &error);
    return 0;
}

int inflate(const uint8_t* data, size_t size) {
    for (const char* algorithm : {"zlib", "deflate"}) {
        rt::ByteArray b(std::vector<uint8_t>(data, data + size));
        try {
            b.uncompress(algorithm);
        } catch (const rt::Error&) {
        }
    }
    return 0;
}

int assetPack(const uint8_t* data, size_t size) {
    rt::ByteArray file(std::vector<uint8_t>(data, data + size));
    std::vector<AssetPackEntry> entries;
    std::string error;
    (void)AssetPack::read(file, entries, error);
    return 0;
}

// Headless input scripts (--input).
int inputScript(const uint8_t* data, size_t size) {
    rt::InputScript script;
    std::string error;
    if (rt::InputScript::parse(std::string(fuzzText(data, size)), script, &error)) (void)script.checkLastFrame(300);
    return 0;
}

// ---- the game server's stream ----------------------------------------------

namespace {

// The client with nothing behind it: failures are dropped, replies are used.
class FuzzNet : public DgNet {
public:
    FuzzNet() : DgNet("", "", "") {}
    void failed(const std::string&) override {}
};

// A listening socket on 127.0.0.1 for the process, or -1.
int fuzzListener(int& port) {
    static int listenPort = 0;
    static const int fd = [] {
        int l = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (l < 0) return -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(l, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(l, 4) != 0 ||
            ::getsockname(l, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
            ::close(l);
            return -1;
        }
        listenPort = ntohs(a.sin_port);
        return l;
    }();
    port = listenPort;
    return fd;
}

}  // namespace

int gameFrames(const uint8_t* data, size_t size) {
    int port = 0;
    int listener = fuzzListener(port);
    if (listener < 0) return 0;
    FuzzNet net;
    bool ready = false;
    net.connnect("127.0.0.1", port, "", rt::Handler::fn([&ready] { ready = true; }));
    int server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (server < 0) return 0;
    for (int i = 0; i < 200 && !ready && net._host == "127.0.0.1"; ++i) {
        rt::net::waitForActivity(5);
        rt::net::pollAll();
    }
    if (ready) {
        // Replies the client waits for, with an empty request digest: the
        // commands of the session, the gift code, the shop and the hill.
        for (int32_t cmd : {0, 1, 2, 4, 201, 202, 203, 204, 300, 301})
            for (int k = 0; k < 2; ++k)
                net.logCbFunc(cmd, "", rt::Handler::fn([](const rt::Value& body) { fuzzUseValue(body); }));
        for (size_t at = 0; at < size;) {
            ssize_t n = ::send(server, data + at, size - at, MSG_NOSIGNAL);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
            rt::net::pollAll();
        }
        ::shutdown(server, SHUT_WR);
        for (int i = 0; i < 200 && net.connected(); ++i) {
            rt::net::waitForActivity(5);
            rt::net::pollAll();
        }
    }
    net.closeSocket();
    ::close(server);
    return 0;
}

// ---- an old save upgraded -----------------------------------------------------

int oldSave(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzDataDir();
    if (dir.empty()) return 0;
    static bool ready = [] {
        rt::setClock(std::make_shared<rt::ManualClock>(1000, 1767225600000.0));
        App::initServices();
        GameHooks::install();
        // In their own order, before the statics they use are destroyed.
        std::atexit([] {
            GameDb::close();
            App::disposeServices();
        });
        // The key's derivation (64,000 rounds, each allocating under the
        // sanitizers) is the same for every save: one round for every
        // connection of this process keeps the fuzzer on the upgrade.
        try {
            auto c = rt::SQLConnection::make();
            c->open(fuzzDataDir() + "/kdf.db", rt::SQLMode::Create, false, 1024, nullptr);
            c->exec("PRAGMA cipher_default_kdf_iter = 1;", "fuzz");
            c->close();
        } catch (const rt::Error&) {
        }
        return true;
    }();
    (void)ready;
    const std::string slotDir = dir + "/old-save";
    std::error_code ec;
    std::filesystem::remove_all(slotDir, ec);
    std::filesystem::create_directories(slotDir, ec);
    const std::string plain = slotDir + "/plain.db", slot = slotDir + "/os1.m";
    fuzzWriteFile(plain, data, size);
    SaveEnv::reset();
    SaveEnv::dataDir = slotDir;
    SaveEnv::usingIndex = [] { return 1; };
    SaveEnv::buildDateStamp = [] { return 1765843200000.0; };
    SaveEnv::startTime = [] { return 1767225600000.0; };
    SaveEnv::notice = [](const std::string&) {};
    // The plain file becomes a save: encrypted with the save key, page for
    // page as the game writes them.
    try {
        auto c = rt::SQLConnection::make();
        c->open(plain, rt::SQLMode::Create, false, 1024, nullptr);
        c->exec("ATTACH DATABASE '" + slot + "' AS save KEY '" + SaveEnv::currentKey + "';", "fuzz");
        c->exec("PRAGMA save.cipher_page_size = 1024;", "fuzz");
        c->exec("PRAGMA save.synchronous = OFF;", "fuzz");
        c->exec("SELECT sqlcipher_export('save');", "fuzz");
        c->exec("DETACH DATABASE save;", "fuzz");
        c->close();
    } catch (const rt::Error&) {
        return 0;
    }
    GameDb::ban = false;
    try {
        GameDb db;
        if (GameDb::isOpen() && GameDb::checkVerAccess()) {
            fuzzUseValue(GameDb::playerDb->selectData());
            fuzzUseValue(GameDb::mtrDb->selectItemsArr());
            fuzzUseValue(GameDb::eqpDb->selectEquipsArr(1));
            fuzzUseValue(GameDb::petDb->selectPetsBag());
            GameDb::flushUpdate();
        }
    } catch (const rt::Error&) {
        // A read the game reports as a damaged save.
    }
    GameDb::close();
    return 0;
}

// ---- replies in a running game ------------------------------------------------

namespace {

// A new game of its own, made once for the process.
shell2::GameRun& fuzzGame() {
    struct Game {
        peers::TempDir dir;
        std::unique_ptr<shell2::GameRun> run;
        Game() {
            run = std::make_unique<shell2::GameRun>(dir.path());
            run->newGame();
        }
    };
    static Game game;
    return *game.run;
}

// What a reply left on the screen goes, so inputs do not pile up toasts and
// questions.
void fuzzGameSettle() {
    for (int i = 0; i < 100 && AlertView::cancel(); ++i) {
    }
    for (int i = 0; i < 100 && AlertYesNoView::answer(false); ++i) {
    }
    Pop::resetAll();
    Pop2NoBack::resetAll();
}

rt::Value fuzzReply(const uint8_t* data, size_t size) {
    try {
        return rt::json::parse(fuzzText(data, size));
    } catch (const rt::Error&) {
        return rt::Value();
    }
}

// The balance a purchase reply (402) leaves shown: the one before for a
// null reply (no reply at all); otherwise its "diamond" as the reply reads
// it (one that is no object has none, which reads 0), or the one before
// where that would wrap or lie below zero.
int32_t fuzzShownBalance(const rt::Value& res, int32_t before) {
    if (res.isNullish()) return before;
    const rt::IntReading diamond = rt::readInt(res["diamond"]);
    return diamond.harmful() ? before : diamond.value;
}

}  // namespace

int giftReply(const uint8_t* data, size_t size) {
    shell2::GameRun& game = fuzzGame();
    if (!Global::_inited) return 0;
    rt::Value res = fuzzReply(data, size);
    if (res.isUndefined()) return 0;
    const int32_t quick = ExtGlobal::ex_quick_fight();
    const int32_t vip = VIPLogic::vip_time();
    const int32_t time = AdvanturePlus::time();
    try {
        GiftCode::onGift(res);
        std::vector<std::string> texts;
        if (res.isArray())
            for (size_t i = 0; i < res.length(); ++i) GiftCode::onGift(res[i], false, &texts);
    } catch (const rt::Error&) {
    }
    // Rows only raise the quick-fight count and time and the VIP time:
    // however many add up, none wraps below where it was.
    if (ExtGlobal::ex_quick_fight() < quick || VIPLogic::vip_time() < vip || AdvanturePlus::time() < time)
        std::abort();
    game.frame();
    fuzzGameSettle();
    return 0;
}

int rshopReply(const uint8_t* data, size_t size) {
    shell2::GameRun& game = fuzzGame();
    if (!Global::_inited) return 0;
    rt::Value res = fuzzReply(data, size);
    if (res.isUndefined()) return 0;
    const int32_t gold = Global::server_data->rgold();
    try {
        RShopLogic::getInst().initRShopCb(res);
        RShopLogic::getInst()._buyRProductCb(res);
    } catch (const rt::Error&) {
    }
    // A good is shown at a price from 0 to below 1000000 only.
    if (const auto* shown = RShopLogic::getInst().view_list())
        for (const RShopLogic::Good& g : *shown)
            if (!(g.price >= 0 && g.price < 1000000)) std::abort();
    // The balance shown is the reply's integer, or the last good one where
    // that would wrap or lie below zero.
    if (Global::server_data->rgold() != fuzzShownBalance(res, gold)) std::abort();
    game.frame();
    fuzzGameSettle();
    return 0;
}

int hillReply(const uint8_t* data, size_t size) {
    shell2::GameRun& game = fuzzGame();
    if (!Global::_inited || !PvpHillLogc::inst.ref()) return 0;
    rt::Value res = fuzzReply(data, size);
    if (!res.isObject()) return 0;
    PvpHillLogc& hill = *PvpHillLogc::inst;
    try {
        hill.onOpen(res);
        const rt::Value td = res["target_data"];
        for (const char* k : {"role", "pet", "petb", "petc"}) {
            if (!td.isObject() || td[k].isNullish()) continue;
            auto m = PvpMst::getNewInst(td[k]);
            (void)PvpHillLogc::calCombat(m.get());
            (void)PvpHillLogc::calCombat(td[k]["b"]);
        }
        rt::Value seat = hill.hill_list.length() > 0 ? hill.hill_list[0] : rt::Value::object();
        hill.onChallenge(res, 0, seat);
    } catch (const rt::Error&) {
    }
    // The challenge's fight mode starts and its copies fight a few rounds.
    game.frames(40);
    try {
        hill.onReport(res, res["n"].toInt32());
    } catch (const rt::Error&) {
    }
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
    game.frames(2);
    fuzzGameSettle();
    return 0;
}

// ---- replies with a clock or a balance ---------------------------------------------

namespace {

// The request layer with its connection open and its session made, sending
// nothing: a request waits here for the reply the input gives it.
class FuzzGameNet : public GameNet {
public:
    FuzzGameNet() { open(); }
    void open() {
        _is_ready = true;
        _session = "fuzz";
    }
    bool send(int32_t p_cmd, rt::Handler p_cb, const std::string&, const rt::ValueArray&) override {
        pendingCmd = p_cmd;
        pending = std::move(p_cb);
        return true;
    }
    // Answers the waiting request with body (as a verified reply would be);
    // false when nothing waits.
    bool answer(int32_t cmd, const rt::Value& body) {
        if (pendingCmd != cmd || !pending) return false;
        rt::Handler cb = std::move(pending);
        pending = nullptr;
        pendingCmd = 0;
        _flushLockB(0);
        cb.call({body});
        return true;
    }
    int32_t pendingCmd = 0;
    rt::Handler pending;
};

// The running game with the in-process request layer and its server data
// ready (a session reply has come), made once.
FuzzGameNet& fuzzNet() {
    static bool ready = [] {
        fuzzGame();
        Global::net = std::make_shared<FuzzGameNet>();
        Global::server_data = std::make_shared<ServerData>();
        return true;
    }();
    (void)ready;
    auto& net = static_cast<FuzzGameNet&>(*Global::net);
    net.open();
    // Whatever an earlier input left waiting is dropped.
    net.pending = nullptr;
    net.pendingCmd = 0;
    ServerData& sd = *Global::server_data;
    sd._tmp_cb = nullptr;
    sd._inited_cb = nullptr;
    sd._last_upload_time = -1000000;
    sd._updateTimeDiamond(rt::Value::object(
        {{"timestamp", std::floor(ServerData::deviceNowSec())}, {"diamond", 1000000}, {"vip_time", 0}}));
    return net;
}

// Confirms the question the game asks before a paid or verified step.
void fuzzConfirm() {
    for (int i = 0; i < 10 && AlertView::confirm(); ++i) {
    }
}

}  // namespace

int manorClock(const uint8_t* data, size_t size) {
    shell2::GameRun& game = fuzzGame();
    if (!Global::_inited) return 0;
    FuzzGameNet& net = fuzzNet();
    rt::Value res = fuzzReply(data, size);
    if (res.isUndefined()) return 0;
    static std::shared_ptr<Pet> pet;
    static std::shared_ptr<VTownShopPet> good;
    if (!good) {
        Global::player.ref()->age(200);
        GameDb::town->updateTown(101, 3, 0);
        auto town = CTown::getTownData(101);
        Material::addMaterial(town->ticket, Town::TICKET_COUNT, false);
        Town::getInst().checkTown(101);
        fuzzConfirm();
        if (!Town::getInst().town()) return 0;
        good = Town::getInst().town()->pet_shop.front();
        pet = std::make_shared<Pet>(3, 2);
        pet->init();
        PetsBag::addPet(pet, true, true);
    }
    pet->skills = {{good->reqSkill1(), good->reqSkill1Lv()}, {good->reqSkill2(), good->reqSkill2Lv()}};
    Material::addMaterial(good->priceType(), good->price(), false);
    Town& town = Town::getInst();
    if (town.getTrainPetState().isNullish()) {
        pet->out = 0;
        town.trainPet(pet, good, nullptr);
    } else {
        // Just past the end by the game's clock, so the collection asks the
        // server: the same clock for every input, whatever ran before.
        const double end = town.town()->training_pet_time_sec.v() +
                           static_cast<double>(CTown::getTrainTimeSec(town.town()->training_id.v()));
        Global::start_time = 1000.0 * (end + Town::COLLECT_MARGIN_SEC + 1) - static_cast<double>(rt::getTimer());
        net.open();
        Global::server_data->_updateTimeDiamond(rt::Value::object(
            {{"timestamp", std::floor(ServerData::deviceNowSec())}, {"diamond", 1000000}, {"vip_time", 0}}));
        town.endTrainPet();
    }
    fuzzConfirm();
    // The verification's reply, then its upload's.
    if (net.answer(GameNet::CMD_SERVER_DATA, res)) net.answer(GameNet::CMD_UPLOAD, rt::json::parse(R"({"state":0})"));
    // A training that runs ends after its start: no clock may wrap it.
    if (auto end = town.trainEndSec(); end && *end <= town.town()->training_pet_time_sec.v()) std::abort();
    game.frame();
    fuzzGameSettle();
    return 0;
}

int riderFinish(const uint8_t* data, size_t size) {
    shell2::GameRun& game = fuzzGame();
    if (!Global::_inited) return 0;
    FuzzGameNet& net = fuzzNet();
    rt::Value res = fuzzReply(data, size);
    if (res.isUndefined()) return 0;
    PetRiderTrain& rider = PetRiderTrain::getInst();
    static std::shared_ptr<Pet> pet;
    if (!pet) {
        pet = std::make_shared<Pet>(3, 2);
        pet->init();
        PetsBag::addPet(pet, true, true);
    }
    if (!rider.trainingPet()) {
        pet->out = 0;
        pet->skills.clear();
        for (const auto& [id, row] : CPetRiderTrainer::data())
            if (row.type == CPetRiderTrainer::TYPE_NOR) {
                rider.startTrain(id, pet);
                break;
            }
    }
    const int32_t gold = Global::server_data->rgold();
    bool finished = false;
    rider.quickResult([&finished] { finished = true; });
    fuzzConfirm();
    const bool answered = net.answer(RShopLogic::CMD_BUY, res);
    // The balance shown is the reply's integer, or the one shown before
    // where that would wrap or lie below zero; a reply that charged nothing
    // (state 1 or 2, no content) finishes nothing.
    const rt::Value& state = res["state"];
    if (answered && (Global::server_data->rgold() != fuzzShownBalance(res, gold) ||
                     (finished && (rt::readIs(state, 1) || rt::readIs(state, 2) || !res["content"].isArray()))))
        std::abort();
    rider.checkResult();
    rider.restPet();
    game.frame();
    fuzzGameSettle();
    return 0;
}

int purchaseBalance(const uint8_t* data, size_t size) {
    shell2::GameRun& game = fuzzGame();
    if (!Global::_inited) return 0;
    FuzzGameNet& net = fuzzNet();
    rt::Value res = fuzzReply(data, size);
    if (res.isUndefined()) return 0;
    const int32_t gold = Global::server_data->rgold();
    const int32_t quick = ExtGlobal::ex_quick_fight();
    const int32_t time = AdvanturePlus::time();
    RShopLogic::getInst().buyRProduct(31);
    fuzzConfirm();
    const bool answered = net.answer(RShopLogic::CMD_BUY, res);
    // The goods are paid whatever the balance reads: the balance shown is
    // the reply's integer, or the one shown before where that would wrap
    // or lie below zero, and the rows raise the quick-fight count and time
    // without wrapping them, however many add up.
    if (answered && (Global::server_data->rgold() != fuzzShownBalance(res, gold) ||
                     ExtGlobal::ex_quick_fight() < quick || AdvanturePlus::time() < time))
        std::abort();
    game.frame();
    fuzzGameSettle();
    return 0;
}

int httpDate(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double ms = rt::httpDateMs(text);
    if (std::isnan(ms)) return 0;
    // A date read is a whole second from 1970 to the end of year 9999.
    if (!(ms >= 0 && ms <= 253402300800000.0) || std::fmod(ms, 1000) != 0) std::abort();
    return 0;
}

const std::vector<NamedTarget>& allTargets() {
    static const std::vector<NamedTarget> targets = {
        {"json", json},         {"xml", xml},
        {"layout", layout},     {"amf", amf},
        {"settings", settingsStore}, {"credential", credential},
        {"save_codec", saveCodec},   {"raw_image", rawImage},
        {"inflate", inflate},   {"asset_pack", assetPack},
        {"input_script", inputScript},
        // The save opens its own slot: before the running game below.
        {"old_save", oldSave},      {"game_frames", gameFrames},
        {"gift_reply", giftReply},  {"rshop_reply", rshopReply},
        {"hill_reply", hillReply},
        {"manor_clock", manorClock}, {"rider_finish", riderFinish},
        {"purchase_balance", purchaseBalance}, {"http_date", httpDate},
    };
    return targets;
}

}  // namespace tw::fuzz
