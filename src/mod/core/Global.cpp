#include "mod/core/Global.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "App.h"
#include "db/CDbExt.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/SaveEnv.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPlayer.h"
#include "db/XGameDbSysSolid.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgCache.h"
#include "dragon/core/DgObjectPool.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/sql/SQLConnection.h"
#include "dragon/core/DgSqlite.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/eggtower/EggTowerHelper.h"
#include "mod/advanture/pettower/PetTowerAdvanture.h"
#include "mod/advanture/pvp/PvpHillAward.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/attr/ExtAttrs.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CAttr.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMapIncident.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CPetTotem.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/facehouse/PlayerFace.h"
#include "mod/player/PlayerProfession.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CDialog.h"
#include "mod/conf/CPetAdv.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/conf/CPvphillAward.h"
#include "mod/conf/CRebirthGift.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CTask.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreGold.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/GameSettings.h"
#include "mod/core/SaveCheck.h"
#include "mod/core/SolidGlobal.h"
#include "mod/daily/DailyLogic.h"
#include "mod/mapnpc/MapNpcXLandJump.h"
#include "mod/town/Town.h"
#include "mod/town/TownTotem.h"
#include "mod/core/GameNet.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Log.h"
#include "mod/items/Material.h"
#include "mod/player/ArmsCtl.h"
#include "mod/player/Bag.h"
#include "mod/player/BasicSuit.h"
#include "mod/log/Pop.h"
#include "mod/mob/AdConfig.h"
#include "mod/mob/BaseAds.h"
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"
#include "db/XGameDbPetTotem.h"
#include "mod/pet/PetTotem.h"
#include "mod/pet/PetPosSkillEffect.h"
#include "mod/player/EquipTotem.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/mapTotem/MapTotem03.h"
#include "mod/pet/CatchPetPlug.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/player/NewGuide.h"
#include "mod/player/PetsBag.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "mod/talent/ProTalentCtl.h"
#include "mod/task/TaskLogic.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Check.h"
#include "rt/core/Clock.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/platform/NativeApplication.h"
#include "utl/DBValueHelp.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"
#include "x2mod/UsrDocHelp.h"

namespace tw {

namespace {

constexpr double kOfflineCreditMs = 15000;
constexpr int32_t kHillHintFights = 3000;
const std::string kLogRule(33, '=');

int32_t playerRowDecoded(const rt::Value& row, const char* key) {
    return DBValueHelp::decodeInt(row[key], CDbExt::DMASK_PLY);
}

// A 16-character save key from the settings; the built-in one otherwise.
std::string saveKeySetting(const char* name, const std::string& fallback) {
    std::string key = GameSettings::get(name);
    if (key.size() == DgSqlite::kKeyBytes) return key;
    if (!key.empty())
        std::fprintf(stderr,
                     "tarnwick: setting %s must be exactly %zu bytes of UTF-8 (it has %zu; a Chinese character takes 3); "
                     "the built-in key is used\n",
                     name, DgSqlite::kKeyBytes, key.size());
    return fallback;
}

}  // namespace

DgStaticSide& Global::statics() {
    static DgStaticSide* side = new DgStaticSide();
    return *side;
}

// ---- start ---------------------------------------------------------------------

void Global::preInitConfig() {
    // Tables of later subsystems join this order as they land.
    CDbExt::init();
    CAttr::init();
    CCV::init();
    CCVC::init();
    CItem::classInit();
    CMst::classInit();
    CEquip::classInit();
    CMap::classInit();
    CMapIncident::classInit();
    CDrop::classInit();
    CShop::classInit();
    solid_global = std::make_shared<SolidGlobal>();
    CTask::classInit();
    CProTalent::classInit();
    CPetTalent::classInit();
    CPlayerFace::classInit();
    CPetEgg::classInit();
    CEquipForge::classInit();
    CPetTotem::classInit();
    CAgeSkill::classInit();
    CRebirthGift::classInit();
    CPvphillAward::classInit();
    CPetAdv::classInit();
    CBoss::classInit();
    CDialog::classInit();
    start_time = rt::dateNow() - static_cast<double>(rt::getTimer());
}

void Global::wireSaveEnv() {
    SaveEnv::currentKey = saveKeySetting("save_key", SaveEnv::currentKey);
    SaveEnv::oldKey = saveKeySetting("save_key_old", SaveEnv::oldKey);
    SaveEnv::usingIndex = [] { return DgCache::using_index; };
    SaveEnv::slotName = [](int32_t index) -> std::optional<std::string> {
        rt::Value v = DgCache::getUid(index);
        if (v.isNullish()) return std::nullopt;
        return v.toString();
    };
    SaveEnv::setSlotName = [](const std::string& name, int32_t index) { DgCache::changeCacheNickname(name, index); };
    SaveEnv::newPlayerName = [] { return PlayerSet::nick; };
    SaveEnv::buildDateStamp = [] {
        double d = PlayerSet::N_DATE();
        return d - rt::toLocalTime(d).timezoneOffsetMin * 60000.0;
    };
    SaveEnv::onNewBuild = [] { PlayerSet::new_update = true; };
    SaveEnv::startTime = [] { return start_time; };
    SaveEnv::updateStampByDb = [](double t) { TimeHelp::updateStampByDb(t); };
    SaveEnv::saveFrequence = [] { TimeHelp::saveFrequence(); };
    SaveEnv::atExit = [] { PvpHillAward::endAtExit(); };
    SaveEnv::updateStampByDb2 = [] { TimeHelp::updateStampByDb2(); };
    SaveEnv::notice = [](const std::string& text) { Pop::pop(text); };
}

void Global::initGlobal() {
    preInitConfig();
    wireSaveEnv();
    GameUi::showBackground();
    if (!FileDbHelp::inst) FileDbHelp::create();
    rt::uncaughtErrorEvents().addEventListener(rt::UncaughtErrorEvent::UNCAUGHT_ERROR, rt::Handler(&Global::onError));
    // The settings opened empty: the player learns why the consent and
    // first-start screens are back (the saves themselves are untouched).
    if (DgCache::sharedStoreDamaged()) Pop::pop(TEXT_SETTINGS_DAMAGED);
    auto consent = std::make_shared<UsrDocHelp>(&Global::afterConsent);
    consent->check();
}

void Global::afterConsent() {
    bool first = DgCache::is_new;
    if (!first) {
        first = true;
        for (int32_t slot = 1; slot <= 3; ++slot)
            if (!DgCache::getUid(slot).isNullish()) first = false;
    }
    AdConfig::init();
    if (first) {
        if (RT_CHECK(App::timer, "the UI services are made")) App::timer->doOnce(6000, rt::Handler(&AdConfig::loadFromNet));
        GameUi::showView(GameUi::VIEW_LOGIN_2);
        return;
    }
    AdConfig::loadFromNet();
    GameUi::showView(GameUi::VIEW_LOGIN);
    if (!DgCache::is_new) {
        if (DgCache::cGetData("enable_ads").isNullish()) DgCache::cSetData("enable_ads", rt::Value(true));
        if (RT_CHECK(App::timer, "the UI services are made")) App::timer->doOnce(CCV::INT_500, rt::Handler(&BaseAds::auto_banner));
    }
}

// ---- the load sequence ---------------------------------------------------------

void Global::init() {
    try {
        loadSlot();
    } catch (const rt::SQLError&) {
        abandonLoad();
    } catch (const rt::IOError&) {
        abandonLoad();
    } catch (const rt::EOFError&) {
        abandonLoad();
    }
}

void Global::abandonLoad() {
    _inited = false;
    auto app = rt::NativeApplication::nativeApplication();
    app->removeEventListener(rt::Event::ACTIVATE, rt::Handler(&Global::onActiveEvent));
    app->removeEventListener(rt::Event::DEACTIVATE, rt::Handler(&Global::onSleepEvent));
    app->removeEventListener(rt::KeyboardEvent::KEY_DOWN, GameUi::keyHandler);
    if (App::timer) App::timer->clearTimer(TimerKey(rt::Handler(&Global::checkEnableFight)));
    player_age_attr_plug.reset();
    player.reset();
    rt::setCrashContext("save slot", "");
    GameDb::markDamaged();
}

void Global::loadSlot() {
    // 1-3: the slot's database; a damaged file was already reported, a save
    // of a version this build does not accept is refused with a toast.
    game_db = std::make_shared<GameDb>();
    if (GameDb::damaged || GameDb::unwritable || GameDb::inUse || GameDb::ban) return;
    if (SaveEnv::usingIndex) rt::setCrashContext("save slot", std::to_string(SaveEnv::usingIndex()));
    if (!GameDb::checkVerAccess()) {
        Pop::pop(GameDb::TEXT_VERSION_REFUSED);
        return;
    }
    if (GameDb::ban) return;
    // A record whose reading would hide or lose what the player has: the
    // save is closed as it was, and the player told which record. Records
    // read as none or as their default are named in the crash log.
    if (auto why = SaveCheck::unreadable()) {
        GameDb::markDamaged(*why);
        return;
    }
    bool newSave = game_db->new_create_db;

    server_data = ServerData::make();              // 4
    BaseAds::adfun_pause(false);                   // 5
    VIPLogic::init();                              // 6
    PlayerSet::init();                             // 7
    CSkill::init();                                // 8
    rt::Value row = GameDb::playerDb->selectData();  // 9
    ExtAttrs::inst = std::make_shared<ExtAttrs>();   // 10
    Material::init(GameDb::mtrDb ? GameDb::mtrDb->selectItemsArr() : rt::Value());  // 11
    ExtBuffsLogic::inst = std::make_shared<ExtBuffsLogic>();  // 12
    player = std::make_shared<Player>(row);                   // 13
    player_age_attr_plug = std::make_shared<PlayerAgeAttrEftCenter>();  // 14
    RebirthPlug::inst = std::make_shared<RebirthPlug>(&player.ref()->_age_add, player.ref()->age(),
                                                      player.ref()->ext_lvl.v());  // 15
    CatchPetPlug::create();                   // 16
    Fight::catcher = &CatchPetPlug::seam();
    PetTotem::create(GameDb::petTotemDb ? GameDb::petTotemDb->selectPetTotemArr() : rt::Value());  // 17
    fight_count = row["fcount"].toInt32();  // 18
    TimeHelp::init();                       // 19
    if (fight_count == 0 && GameDb::ext_int) fight_count = GameDb::ext_int->getTempExtVal(CDbExt::ADV_COUNT);  // 20
    PlayerSet::checkLvl();  // 21
    armsCtl = std::make_shared<ArmsCtl>();  // 22
    armsCtl->initSwitch(false);
    // 23 the player's profession with its remaining experience (kind 0 or
    // unknown: none).
    PlayerProfession::init(player.ref().get(), playerRowDecoded(row, "pro"), playerRowDecoded(row, "pro_exp"));
    equip_totem = std::make_shared<EquipTotem>();                 // 24 the rune slots
    equip_totem.ref()->init();
    pet_pos_skill_eft = std::make_shared<PetPosSkillEffect>();    // 25
    PetsBag::init(GameDb::petDb->selectPetsBag());                // 26
    Bag::init(GameDb::eqpDb ? GameDb::eqpDb->selectEquipsArr(CEquip::EQUIP_POS_BAG) : rt::Value());  // 27
    PetEggCtl::getInst().init();  // 28 the blueprints, the stones on their pets, the stone totems
    PetRiderTrain::getInst();     // the rider training kept in the save (a pet left training is settled or rested)
    ProTalentCtl::inst = std::make_shared<ProTalentCtl>();        // 29
    TownTotem::inst = std::make_shared<TownTotem>();  // 30 the manor totems and their effects
    loadGold(playerRowDecoded(row, "gold"));  // 31
    TowerAdvanture::load();      // 32-33
    EggTowerAdvanture::load();   // 34
    tower_reset_helper = std::make_shared<TowerHelper>();  // 35
    eggtower_reset_helper = std::make_shared<EggTowerHelper>();
    PetTowerHelp::inst = std::make_shared<PetTowerHelp>();
    ExtGlobal::init();                        // 36
    net = std::make_shared<GameNet>();         // 37
    core_gold = std::make_shared<CoreGold>();  // 38
    if (newSave) net->checkDbNet(0);           // 39
    MapTotem03::create();                      // 40 the goblin totem, then its contract effects
    MapTot03Effect::globalInit();
    if (!newSave && SaveEnv::setSlotName && player && !player->nickname.empty()) {
        // The label follows the save: after lost settings the first-start
        // screen asks for a name again, but the save keeps its own player.
        int32_t index = SaveEnv::usingIndex ? SaveEnv::usingIndex() : 1;
        const std::optional<std::string> label = SaveEnv::slotName ? SaveEnv::slotName(index) : std::nullopt;
        if (label != player->nickname) {
            SaveEnv::setSlotName(player->nickname, index);
            // A slot labelled with another player's name holds this save now:
            // said, since the slot screen showed the other name (the plain
            // label of an unnamed slot says nothing of a player).
            if (label && *label != "存档" + std::to_string(index))
                Pop::pop(rt::escapeMarkup(SaveCheck::slotPlayerText(index, player->nickname)));
        }
    }
    Advanture::login();                                     // 41
    AdvanturePlus::inst = AdvanturePlus::make();            // 42
    PvpHillLogc::inst = std::make_shared<PvpHillLogc>();     // 43
    PvpHillAward::settleLeftOpen();  // an exchange a killed run left open is paid back
    DailyLogic::init();                                     // 44
    task_logic = std::make_shared<TaskLogic>();            // 45
    // The shell bank's upgrade runs through the task system (family 107).
    ShellBank::hasTask = [](int32_t family, int32_t index) {
        return TaskLogic::inst() && TaskLogic::inst()->getTaskByType(family, index) != nullptr;
    };
    ShellBank::appendTask = [](int32_t family, int32_t index) {
        if (TaskLogic::inst()) TaskLogic::inst()->appendTask(family, index);
    };
    player_face = std::make_shared<PlayerFace>();  // 46
    MapNpcXLandJump::getInst();  // 47 the flight NPC hears its route tasks
    // A manor training stored with a start no clock reaches ends now, so
    // its pet comes back.
    Town::settleUnendingTraining();

    _inited = true;  // 48
    if (!PlayerSet::DEBUG) {  // 49
        auto app = rt::NativeApplication::nativeApplication();
        app->executeInBackground = false;
        app->addEventListener(rt::Event::ACTIVATE, rt::Handler(&Global::onActiveEvent));
        app->addEventListener(rt::Event::DEACTIVATE, rt::Handler(&Global::onSleepEvent));
        app->addEventListener(rt::KeyboardEvent::KEY_DOWN, GameUi::keyHandler);
    }
    if (checkEnableFight()) {  // 50
        double offline = OffLineFight::login();
        AdvanturePlus::inst->login(offline);
        if (RT_CHECK(App::timer, "the UI services are made"))
            App::timer->doFrameLoopOptimose(CCV::INT_100000 * CCV::INT_200, rt::Handler(&Global::checkEnableFight), {},
                                            true, false);
    } else {
        Log::addLog(kLogRule);
        Log::addLog(TEXT_OFFLINE_AFTER_HILL);
        Log::addLog(kLogRule);
    }
    ShellBank::create();  // 51
    int32_t escapes = DailyLogic::checkTodayTimes(CDbExt::ESCAPE_MST_TODAY);  // 52
    if (escapes > CCV::INT_20) ExtGlobal::ex_mst_lvl_1(rt::sub32(ExtGlobal::ex_mst_lvl_1(), escapes));
    onActive();  // 53
    if (newSave) NewGuide::inst = NewGuide::create();  // 54
}

// ---- suspend and resume ----------------------------------------------------------

void Global::onSleepEvent(rt::Event&) { onSleep(); }
void Global::onActiveEvent(rt::Event&) { onActive(); }

void Global::onSleep() {
    _last_sleep_time = rt::getTimer();
    if (AdvanturePlus::inst) AdvanturePlus::inst->setPause(true);
    Advanture::setPause(true);
    DgObjectPool::gc();
    _sleep = true;
    StageClickUtl::removeAll();
    BaseAds::adfun_pause(true);
    // What was played is committed before the app sleeps (it may never come
    // back).
    TimeHelp::saveFrequence();
    GameDb::flushUpdate();
}

void Global::freezeForClock() {
    if (App::stage) App::stage->removeChildren();
    // The screens go, the game's background stays under the notice (an
    // empty stage is a white screen).
    GameUi::showBackground();
    auto toast = std::make_shared<Pop>();
    toast->text_stady(TEXT_CLOCK_BACK);
    // The replay stops with the game (its owed ticks stay in the save).
    OffLineFight::stop();
    Advanture::switchAdvantureByType(0, rt::Value(nullptr));
    if (App::timer) App::timer->stop();
    GameDb::stop();
}

void Global::onActive() {
    int64_t t = rt::getTimer();
    double now = start_time + static_cast<double>(t);
    // The device clock set back: before the last fight, or the timer well
    // behind where it was at the suspend.
    if (now < TimeHelp::fight_time2() || t + CCV::SLEEP_TIME <= _last_sleep_time) {
        freezeForClock();
        return;
    }
    if (!checkEnableFight() && !PlayerSet::DEBUG_TEST) {
        GameUi::showAlertYesNo(TEXT_GO_ONLINE, &Global::onOnlineAnswer);
        return;
    }
    if (_sleep && _inited) {
        if (ExtBuffsLogic::inst) ExtBuffsLogic::inst->update(static_cast<double>(t));
        double away = static_cast<double>(t - _last_sleep_time);
        if (away > kOfflineCreditMs) {
            if (GameUi::shownView() == GameUi::VIEW_FIGHT) GameUi::showView(GameUi::VIEW_BASIC);
            OffLineFight::addOffFightFromSleep(rt::toInt32(away));
        }
        Advanture::setPause(false);
        if (AdvanturePlus::inst) {
            AdvanturePlus::inst->setPause(false);
            AdvanturePlus::inst->activeFromSleep(away);
        }
    }
    _sleep = false;
    BaseAds::adfun_pause(false);
    if (fight_count > kHillHintFights && GameDb::sys && GameDb::sys->getTempExtVal(CDbExt::SYS_NID).toInt32() == 0) {
        GameUi::showAlert(TEXT_HILL_HINT, [] {
            if (PvpHillLogc::inst) PvpHillLogc::inst->openView();
        });
    }
}

bool Global::checkEnableFight() {
    double offline = server_data ? server_data->server_time_offset_offline() : 0;
    int32_t days = VIPLogic::SUPER_VIP.v() < CCV::INT_1 ? CCV::INT_3 : CCV::INT_15;
    double limit = static_cast<double>(days) * CCV::INT_24 * CCV::HOUR;
    if (offline > limit || offline < -120.0 * CCV::HOUR) {
        PlayerSet::ENABLE_EXP = false;
        Advanture::switchAdvantureByType(0, rt::Value(nullptr));
        return false;
    }
    PlayerSet::ENABLE_EXP = true;
    return true;
}

void Global::onOnlineAnswer(bool yes) {
    if (App::stage) App::stage->setMouseChildren(false);
    if (!yes) {
        GameUi::lock(TEXT_RESTART);
        return;
    }
    if (server_data) server_data->reload(true);
    _loading_time = TimeHelp::now();
    if (RT_CHECK(App::timer, "the UI services are made")) App::timer->doOnce(600, rt::Handler(&Global::onCheckTime));
}

void Global::onCheckTime() {
    if (PlayerSet::NEED_UPDATE) {
        GameUi::lock("版本过低\n请更新版本" + GameSettings::get("update_contact"));
        return;
    }
    double s = std::min(60.0, std::trunc((TimeHelp::now() - _loading_time) / 1000));
    GameUi::lock("请稍后" + rt::numberToString(s) + "秒");
    if (!checkEnableFight()) {
        if (RT_CHECK(App::timer, "the UI services are made")) App::timer->doOnce(5000, rt::Handler(&Global::onCheckTime));
        return;
    }
    GameUi::unlock();
    // The rule holds again: the resume that it stopped goes on.
    onActive();
}

// ---- errors and clicks -------------------------------------------------------------

void Global::onError(rt::Event&) {
    try {
        if (App::timer) App::timer->stop();
        // Nothing half-applied reaches the save: the open transaction is
        // rolled back and saving ends for the run.
        GameDb::stop(true);
    } catch (...) {
        // The game stops either way; what failed on the way is kept.
        rt::recordHandledError("stopping the game after an error", std::current_exception());
    }
    if (!App::stage) return;
    App::stage->removeChildren();
    // The notice GameDb::stop just told went with the stage's children: the
    // player is told again on the empty stage, so the frozen game does not
    // leave a blank screen. A plain runtime text field, not a toast: it needs
    // nothing of the toolkit (which may be what failed), runs no tween and
    // never fades.
    try {
        App::stage->addChild(savingStoppedText(App::stage->stageWidth(), App::stage->stageHeight()));
    } catch (...) {
        rt::recordHandledError("showing that saving stopped", std::current_exception());
    }
}

std::shared_ptr<rt::TextField> Global::savingStoppedText(double stageW, double stageH) {
    constexpr double kMargin = 20;
    auto tf = std::make_shared<rt::TextField>();
    tf->setDefaultTextFormat(rt::TextFormat(std::nullopt, 26.0, 0x000000u, std::nullopt, std::nullopt, std::nullopt,
                                            std::string(rt::TextFormatAlign::CENTER)));
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setSelectable(false);
    tf->setMouseEnabled(false);
    tf->setWidth(std::max(stageW - 2 * kMargin, 1.0));
    tf->setX(kMargin);
    tf->setText(GameDb::TEXT_SAVING_STOPPED);
    double h = tf->textHeight() + 4;
    tf->setHeight(h);
    tf->setY(std::max((stageH - h) / 2, 0.0));
    return tf;
}

void Global::onClick(rt::Event&) {
    if (wechat)
        wechat();
    else
        defaultWeCaht();
}

void Global::defaultWeCaht(int32_t) { Pop::pop("暂时不支持该功能"); }

// ---- the player ----------------------------------------------------------------------

int32_t Global::playerAge() { return player ? player->age() : 0; }

DgPropertyHost* Global::playerHost() { return player ? static_cast<DgPropertyHost*>(player.get()) : nullptr; }

void Global::resetStatics() {
    auto app = rt::NativeApplication::nativeApplication();
    app->removeEventListener(rt::Event::ACTIVATE, rt::Handler(&Global::onActiveEvent));
    app->removeEventListener(rt::Event::DEACTIVATE, rt::Handler(&Global::onSleepEvent));
    app->removeEventListener(rt::KeyboardEvent::KEY_DOWN, GameUi::keyHandler);
    rt::uncaughtErrorEvents().removeEventListener(rt::UncaughtErrorEvent::UNCAUGHT_ERROR, rt::Handler(&Global::onError));
    wechat = nullptr;
    _sleep = false;
    _last_sleep_time = 0;
    _loading_time = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace tw
