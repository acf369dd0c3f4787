#include "GameHooks.h"

#include "App.h"
#include "TapSDK/DeviceLog.h"
#include "dragon/core/DgFrameLoops.h"
#include "handleKeys.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/advanture/pettower/PetTowerAdvanture.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftSpecialCode.h"
#include "mod/items/EquipForge.h"
#include "mod/items/MaterialLogic.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcBallTotem.h"
#include "mod/mapnpc/MapNpcNMan.h"
#include "mod/mapnpc/MapNpcPetTalent.h"
#include "mod/mapnpc/MapNpcProfessionAdvance.h"
#include "mod/mapnpc/MapNpcSealWish.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/mapnpc/MapNpcUpgradeNpc.h"
#include "mod/mapnpc/TownNpcPoiEqp.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetTalentClt.h"
#include "mod/role/Pet.h"
#include "mod/pet/PetScreens.h"
#include "mod/player/EquipTotem.h"
#include "mod/player/NewGuide.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/ringtotem/RingTotem.h"
#include "mod/task/TaskNMan.h"
#include "mod/town/Town.h"
#include "mod/town/TownNpcCenter.h"
#include "mod/town/TownTotem.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/AlertYesNoView.h"
#include "ui/view/frame/BigMsgView.h"
#include "ui/view/frame/DiaView.h"
#include "ui/view/frame/PopBkListView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/challenges/TowerResetView.h"
#include "ui/view/frame/UsrDocView.h"
#include "ui/view/frame/ViewControl.h"

namespace tw {

void GameHooks::install() {
    // App::timer is read at each call: services are made and dropped again
    // (a new start, tests), and without them nothing is scheduled.
    DgFrameLoops::start = [](int frames, const rt::Handler& job) {
        if (!App::timer) return false;
        App::timer->doFrameLoopOptimose(frames, job);
        return true;
    };
    DgFrameLoops::stop = [](const rt::Handler& job) {
        if (App::timer) App::timer->clearTimer(TimerKey(job));
    };
    DgFrameLoops::once = [](int frames, const rt::Handler& job) {
        if (!App::timer) return false;
        App::timer->doFrameOnce(frames, job);
        return true;
    };

    GameUi::alert = [](const std::string& text, std::function<void()> onOk) { AlertView::show(text, std::move(onOk)); };
    GameUi::alertYesNo = [](const std::string& text, std::function<void(bool)> onAnswer) {
        AlertYesNoView::show(text, std::move(onAnswer));
    };
    GameUi::addBackground = [] { SUIHelp::addBg(); };
    GameUi::lockStage = [](const std::string& text) { SUIHelp::lockStage(text); };
    GameUi::unlockStage = [] { SUIHelp::unlockStage(); };
    GameUi::switchView = [](int id, const rt::Value& param) { ViewControl::switchView(id, param); };
    GameUi::stageLock = [](int delta) { SUIHelp::stageLockAdd(delta); };
    GameUi::backView = [] { ViewControl::pop(); };
    GameUi::currentView = [] { return ViewControl::cur_view(); };
    GameUi::callPop = [](int id, const rt::Value& param) {
        PopViewControll::call(id, param);
        return !PopViewControll::registeredClass(id).empty();
    };
    GameUi::popBuilt = [](int id) { return !PopViewControll::registeredClass(id).empty(); };
    GameUi::viewBuilt = [](int id) { return !ViewControl::registeredClass(id).empty(); };
    GameUi::consentScreen = [](std::function<void()> onAccept) -> std::shared_ptr<rt::DisplayObject> {
        return Component::create<UsrDocView>(std::move(onAccept));
    };
    GameUi::keyHandler = rt::Handler(&handleKeys);
    BkDbScreens::install();
    // The story's speech bubble for the zone boss and the rebirth steps.
    MapLogic::showDialogue = [](int32_t id, std::function<void()> next) {
        DiaView::showByID(id, std::move(next));
    };
    // The pet trial cave's choice: the three-choice map tip.
    PetTowerHelp::showTip = [](std::function<void(int32_t)> cb, const std::string& title, const std::string& text) {
        rt::Value onChoice(rt::Handler::fn([cb](int32_t choice) {
            if (cb) cb(choice);
        }));
        PopViewControll::call(PopIds::MAP_TIP2, rt::Value::array({onChoice, rt::Value(title), rt::Value(text)}));
    };
    RebirthPlug::dialogue = [](int32_t id) { DiaView::showByID(id); };
    // The new-player guide's bubbles; the opening one pays for taps beside it.
    NewGuide::dialogue = [](int32_t id, std::function<void()> onClose, std::function<void()> onStageTap) {
        DiaView::showByID(id, std::move(onClose), std::move(onStageTap));
    };
    MapNpcNMan::dialogue = [](int32_t id, std::function<void()> onClose) { DiaView::showByID(id, std::move(onClose)); };
    // The guide NPC's task tree pop-up (PopViewControll::NMAN_TASK).
    MapNpcNMan::openTasks = [](std::shared_ptr<TaskNMan> tree) { PopViewControll::call(PopIds::NMAN_TASK, rt::Value(std::move(tree))); };
    MapNpcCenter::services.dialogue = [](int32_t id, std::function<void()> onClose) {
        DiaView::showByID(id, std::move(onClose));
    };
    MapNpcUpgradeNpc::dialogue = [](int32_t id, std::function<void()> onClose) {
        DiaView::showByID(id, std::move(onClose));
    };
    // The manors' join offers and the joined manor's screen; the item that
    // gives manor reputation.
    MapNpcCenter::services.checkTown = [](int32_t tid) { Town::getInst().checkTown(tid); };
    MapNpcCenter::services.currentTown = [] { Town::getInst().getCurrentTown(); };
    MaterialLogic::townId = [] { return Town::getInst().getTownId(); };
    MaterialLogic::addTownExpByItem = [](int32_t tid) { Town::getInst().addExpByItem(tid); };
    // The manor totem's challenge is for the joined manor; manor 104's NPC is
    // the enchanter.
    TownTotem::currentTown = [] { return Town::getInst().town(); };
    TownNpcCenter::maker = [](int32_t) -> std::shared_ptr<IMapNpc> { return std::make_shared<TownNpcPoiEqp>(); };
    // The map NPCs' bubbles, button menus and message box; the ball totem's
    // refund at every rebirth.
    MapNpcUi::dialogue = [](int32_t id, std::vector<std::string> texts, std::function<void()> onClose) {
        DiaView::showByID(id, std::move(onClose), nullptr,
                          texts.empty() ? std::nullopt : std::optional<std::vector<std::string>>(std::move(texts)));
    };
    MapNpcUi::speak = [](int32_t icon, const std::string& text, std::function<void()> onClose) {
        DiaView::showDynamic(icon, text, std::move(onClose));
    };
    MapNpcUi::buttons = [](const rt::Value& entries) { SUIHelp::popBtn(entries, true, rt::Value(1), true); };
    MapNpcUi::keptButtons = [](const rt::Value& entries) { SUIHelp::popBtn(entries, true, rt::Value(1), false); };
    MapNpcUi::message = [](const std::string& text) { BigMsgView::showMsg(text); };
    RebirthPlug::ballTotemLevel = [] { return MapNpcBallTotem::getInst()->getLv(); };
    // The seal wish opens by the rune slots' level sum; the ring totem closes
    // its pop-up when its boss fight starts.
    MapNpcSealWish::totemSumLv = [] {
        const auto& totem = Global::equip_totem.ref();
        return totem ? totem->getSumLv() : 0;
    };
    RingTotem::closePop = [] { PopViewControll::pop(PopIds::RING_TOTEM); };
    // The pet NPCs' services: position C and the talent boss.
    MapNpcProSealMan::petFightC = [](const std::shared_ptr<Pet>& pet) { PetOp::inst().petFightC(rt::Value(pet)); };
    MapNpcPetTalent::service = {
        [] { return PetTalentClt::fighting_lock(); },
        [] { PetTalentClt::changeConfig(&CPetTalent::talent_up_npc_c); },
        []() -> std::optional<std::string> {
            auto team = PetTalentClt::getNextBossData();
            if (!team || team->empty() || !(*team)[0].attr) return std::nullopt;
            return (*team)[0].attr->nickname;
        },
        [] { return PetTalentClt::flushExpBoss(); },
        [] { return PetTalentClt::fight_name(); },
        [] { return PetTalentClt::fight_failed(); },
        [](const std::shared_ptr<Pet>& pet) { PetTalentClt::fight(pet); },
    };
    // The item menu's pick lists (pets, equipment) and its button menu.
    MaterialLogic::openPop = [](int id, const rt::Value& param) { PopViewControll::call(id, param); };
    MaterialLogic::openButtons = [](const rt::Value& entries, const rt::Value& data) {
        SUIHelp::popBtn(entries, true, data, true);
    };
    // The suit forge's choices (the button menu) and its preview pop-up.
    EquipForge::openButtons = [](const rt::Value& entries, const rt::Value& data) {
        SUIHelp::popBtn(entries, true, data, true);
    };
    EquipForge::openForgeView = [](const rt::Value& param) { PopViewControll::call(PopIds::EQP_FORGE, param); };
    GiftSpecialCode::openNameChange = [] { PopViewControll::call(PopIds::PLAYER_NAME, rt::Value::object({})); };
    // A blueprint's training asks the open save's server data for one network
    // verification; its screens go back to the previous screen.
    PetEggCtl::verifyOnline = [](std::function<void()> cb, const std::string& title) {
        if (auto& data = Global::server_data.ref())
            data->checkLoginTime(std::move(cb), title);
        else if (cb)
            cb();
    };
    PetEggCtl::viewPop = [] { ViewControl::pop(); };
    // The pet menus' screens, pick lists and button menus.
    PetScreens::switchView = [](int id, const rt::Value& param, bool history, bool force) {
        ViewControl::switchView(id, param, history, force);
    };
    PetScreens::popCall = [](int id, const rt::Value& param) { PopViewControll::call(id, param); };
    PetScreens::popBtn = [](const rt::Value& rows, bool passDy, const rt::Value& data, bool autoRemove) {
        SUIHelp::popBtn(rows, passDy, data, autoRemove);
    };
    // The item menu's pet entries: the level-cap can, the skill-bag place,
    // the talent reset.
    MaterialLogic::petUpdateLvlMax = [](Pet& pet) {
        return PetOp::inst().petUpdateLvlMax(std::dynamic_pointer_cast<Pet>(pet.shared_from_this()));
    };
    MaterialLogic::petSkillBagPick = [] {
        PetOp::getIdlePetList(rt::Value(rt::Handler::fn([](const rt::Value& chosen) {
                                  PetOp::inst().unlockPetSkillBagX1(chosen.native<Pet>());
                              })),
                              std::nullopt, std::nullopt);
    };
    MaterialLogic::resetTalentLv = [](Pet& pet) {
        PetTalentClt::resetTalentLv(std::dynamic_pointer_cast<Pet>(pet.shared_from_this()));
    };
    // The towers' start and reset dialog.
    TowerHelper::showTower = [](const std::string& kind, int32_t a, int32_t b, int32_t level) {
        TowerResetView::showTower(kind, a, b, level);
    };
    // The platform stand-ins' tracing is for developers: the game's log
    // (debug level), never standard output or error.
    deviceLogSink() = [](const std::string& line) {
        if (App::log) App::log->debug(line);
    };
}

}  // namespace tw
