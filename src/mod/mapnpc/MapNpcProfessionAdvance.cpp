/*
 * Runs the dialogues of three profession NPCs: the talent advance, the move of a pet to position
 * C, and the warrior's quest and tower benefit. Each step is a callback that builds a fresh NPC
 * object, so nothing kept in an object survives from one step to the next. What must last lives
 * outside: in the player's profession, the talent controller, ExtGlobal and the database. Because
 * the player can change things between two steps, the later ones check their conditions again
 * before they take payment.
 */
#include "mod/mapnpc/MapNpcProfessionAdvance.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CProfession.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcBlack.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/talent/ProTalentCtl.h"
#include "mod/task/TaskLogic.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

// Null when there is no player or the player has no profession, so callers must test it before
// use. A non-null result also proves that Global::player is set.
BaseProfession* proNpcProfession() { return Global::player ? Global::player->profession.get() : nullptr; }

constexpr int32_t kProFightDialogue = 35;
constexpr int32_t kProFightMenuDialogue = 36;
constexpr int32_t kProFightBonusDialogue = 41;
constexpr int32_t kProFightTopDialogue = 42;
constexpr int32_t kProWuluru = 6;
constexpr int32_t kProWarrior = 2;

}  // namespace

// ---- "protalent" ------------------------------------------------------------

void MapNpcProfessionAdvance::start(const rt::Value&) {
    // Captures nothing, so the bubble may close after this NPC object is gone.
    MapNpcUi::showByID(DIALOGUE, [] { MapNpcProfessionAdvance()._checkProfession(); });
}

void MapNpcProfessionAdvance::_checkProfession() {
    BaseProfession* pro = proNpcProfession();
    if (!pro) {
        Pop::pop(TEXT_NO_PRO);
        return;
    }
    // A nonzero glvl means the advance is already done. What is left is a repair: the basic
    // talents are created again if the role's list is missing or empty, without payment.
    if (pro->glvl() != 0) {
        auto& ctl = ProTalentCtl::inst.ref();
        auto* list = ctl ? ctl->getRoleTalent(Global::player->id()) : nullptr;
        if (!list || list->empty())
            _createBasicTalent();
        else
            Pop::pop(TEXT_HINT);
        return;
    }
    // Level 25 is still refused; 26 is the first that passes.
    if (pro->lvl() <= 25) {
        Pop::pop(TEXT_LOW);
        return;
    }
    const CProTalent::UpgradeCfg* cfg = CProTalent::pro_upgrade_cfg(pro->type);
    if (!cfg) {
        Pop::pop(TEXT_RARE);
        return;
    }
    // Nothing is taken yet. The materials are checked and removed when this bubble calls
    // _createProfessionTalent.
    MapNpcUi::showDynamic(0,
                          langFormat(TEXT_SECRET, CProfession::getName(pro->type), CItem::getName(cfg->a),
                                     CItem::getName(cfg->b), CItem::getName(cfg->c), cfg->countC),
                          [] { MapNpcProfessionAdvance()._createProfessionTalent(); });
}

void MapNpcProfessionAdvance::_createProfessionTalent() {
    BaseProfession* pro = proNpcProfession();
    if (!pro) return;
    const CProTalent::UpgradeCfg* cfg = CProTalent::pro_upgrade_cfg(pro->type);
    // Checked again at the bubble's close: the advance is done once.
    if (!cfg || pro->glvl() != 0) return;
    // All three materials are checked before the first is removed, so a shortage of the last one
    // can't cost the player the other two.
    if (!Material::preCheckComsumable(cfg->a, AB_COUNT) || !Material::preCheckComsumable(cfg->b, AB_COUNT) ||
        !Material::preCheckComsumable(cfg->c, cfg->countC))
        return;
    Material::removeMaterial(cfg->a, AB_COUNT);
    Material::removeMaterial(cfg->b, AB_COUNT);
    Material::removeMaterial(cfg->c, cfg->countC);
    Pop::pop("开启试炼之路\n激活职业天赋功能, 新增技能\"" + CProfession::getName(pro->type) + "的试炼\"");
    // Set before _createBasicTalent, which saves the profession, so that save already sees the new
    // glvl. It also makes a second callback stop at the glvl test above instead of paying twice.
    pro->glvl(1);
    _createBasicTalent();
    pro->initProfessionChallenge();
}

// Shared by the paid advance and the free repair. A profession without initial talents, or a
// missing controller, skips the creation but still saves and shows the bubble.
void MapNpcProfessionAdvance::_createBasicTalent() {
    BaseProfession* pro = proNpcProfession();
    if (!pro) return;
    if (auto& ctl = ProTalentCtl::inst.ref())
        if (auto ids = CProTalent::getProInit(pro->type)) ctl->createNewTalentByArray(*ids);
    pro->save();
    MapNpcUi::showDynamic(0, TEXT_NEW_SKILLS, [] { MapNpcProfessionAdvance()._changeView(); });
}

void MapNpcProfessionAdvance::_changeView() {
    GameUi::showView(ViewIds::VIEW_PRO_SKILL);
    // showView gives no result here, so success is read from the view that is shown afterwards;
    // any other view means the skill screen did not open.
    if (GameUi::shownView() != ViewIds::VIEW_PRO_SKILL) Pop::pop(MapNpcCenter::TEXT_NOT_OPEN);
}

// ---- "petc" -----------------------------------------------------------------

void MapNpcProSealMan::start(const rt::Value&) {
    MapNpcUi::showByID(DIALOGUE, [] { MapNpcProSealMan().changePetC(); });
}

void MapNpcProSealMan::changePetC() {
    if (!MapNpcBlack::asceticAdvanced()) {
        Pop::pop(TEXT_ASCETIC);
        return;
    }
    // Tested before the picker opens, so the player doesn't choose a pet for an operation that
    // isn't installed.
    if (!petFightC) {
        Pop::pop(MapNpcCenter::TEXT_NOT_OPEN);
        return;
    }
    rt::Value arr = rt::Value::array();
    // Only pets whose out is 0 are offered; null entries are skipped.
    for (const auto& p : PetsBag::pets.ref())
        if (p && static_cast<int32_t>(p->out) == 0) arr.push(rt::Value(p));
    auto cb = rt::Handler::fn([](const rt::Value& v) {
        auto pet = v.isArray() ? (v.length() ? v[0].native<Pet>() : nullptr) : v.native<Pet>();
        if (pet) MapNpcProSealMan()._changePetC(pet);
    });
    GameUi::openPop(PopIds::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
}

void MapNpcProSealMan::_changePetC(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    if (pet->loyal() < LOYAL_MIN) {
        Pop::pop("忠诚度不足50");
        return;
    }
    // Tested again because resetStatics can clear the hook while the picker is open, and calling
    // an empty std::function throws.
    if (!petFightC) {
        Pop::pop(MapNpcCenter::TEXT_NOT_OPEN);
        return;
    }
    // The item is asked for last, after the loyalty and hook checks, so a refused pet doesn't
    // reach the payment.
    if (Material::checkComsumable(CItem::ITEM_WBALL2, 1)) petFightC(pet);
}

// ---- "jobf21" ---------------------------------------------------------------

MapNpcProFight2::MapNpcProFight2() {
    // Rebuilds the benefit level from the stored tower level, in steps of 50 above 400: 450 gives
    // 450 / 50 - 8 = 1 and 650 gives 5. Anything below 400 counts as level 0. This is how the
    // level reaches each new object.
    const int32_t f = ExtGlobal::tower_def_reduce_lvl.ref().v();
    _npc_lv.v(f < 400 ? 0 : static_cast<int32_t>(f / 50.0 - 8));
}

// The inverse of the constructor's formula, and the two must change together: level 1 gives 450,
// level 5 gives 650. Level 0 gives 0 rather than 400, which the constructor reads back as 0.
int32_t MapNpcProFight2::_npcLv2TowerLv() const { return _npc_lv.v() > 0 ? _npc_lv.v() * 50 + 400 : 0; }

void MapNpcProFight2::start(const rt::Value&) {
    MapNpcUi::showByID(kProFightDialogue, [] { MapNpcProFight2()._checkProfession(); });
}

void MapNpcProFight2::_checkProfession() {
    BaseProfession* pro = proNpcProfession();
    if (!pro || pro->type != kProWarrior || pro->lvl() < 1) {
        MapNpcUi::showDynamic(0, TEXT_NOT_WARRIOR);
        return;
    }
    MapNpcUi::showByID(kProFightMenuDialogue, [] { MapNpcProFight2().menu(); }, {CItem::getName(CItem::Poi_Town_1)});
}

void MapNpcProFight2::menu() {
    if (!Material::preCheckComsumable(CItem::Poi_Town_1, 1)) return;
    // Each entry builds its own NPC object, so the benefit level is read afresh when the button is
    // pressed.
    rt::Value entries = rt::Value::array(
        {rt::Value::object({{"lb", rt::Value("转职任务")},
                            {"cb", rt::Handler::fn([](const rt::Value&, const rt::Value&) { MapNpcProFight2()._cbJobItem(); })},
                            {"dy", rt::Value(1)}}),
         rt::Value::object({{"lb", rt::Value("职业福利")},
                            {"cb", rt::Handler::fn([](const rt::Value&, const rt::Value&) { MapNpcProFight2()._cbTower(); })},
                            {"dy", rt::Value(2)}})});
    MapNpcUi::popBtn(entries);
}

void MapNpcProFight2::_cbJobItem() {
    TaskLogic* logic = TaskLogic::inst();
    // A job task that is already in the list is left alone, so pressing the button again doesn't
    // add a duplicate.
    if (!logic || logic->getTaskByType(TASK_FAMILY, TASK_JOB)) return;
    logic->appendTask(TASK_FAMILY, TASK_JOB);
    Pop::pop(TEXT_TASK_ADDED);
}

void MapNpcProFight2::_cbTower() {
    const int32_t f = _npcLv2TowerLv();
    BaseProfession* pro = proNpcProfession();
    if (pro && pro->type == kProWuluru) {
        if (_npc_lv.v() < LV_MAX)
            MapNpcUi::showByID(kProFightBonusDialogue, [] { MapNpcProFight2()._updateTowerBonus(); },
                               {std::to_string(f), std::to_string(f + 50)});
        else
            MapNpcUi::showByID(kProFightTopDialogue, nullptr, {std::to_string(f)});
        return;
    }
    GameUi::showAlert("抱歉, 福利信息我只能和" + CProfession::getName(kProWuluru) + "聊\n激活成功后可以永久全局生效", nullptr);
}

void MapNpcProFight2::_updateTowerBonus() {
    const int32_t f = _npcLv2TowerLv();
    if (TowerAdvanture::cur_level() < f + 50) {
        Pop::pop(TEXT_FLOOR + std::to_string(f + 50));
        return;
    }
    const int32_t lv = _npc_lv.v();
    if (lv >= LV_MAX || lv < 0) {
        Pop::pop(TEXT_TOP);
        return;
    }
    // Payment comes after the floor and level checks, so a refusal there costs nothing. From here
    // on the upgrade goes through.
    if (!Material::checkComsumable(CItem::ITEM_WOOD2, 100)) return;
    // The level must rise first, since both writes below derive their value from it. Going from 1
    // to 2, they store 500, which the constructor turns back into 2.
    _npc_lv.v(lv + 1);
    ExtGlobal::tower_def_reduce_lvl.ref().v(_npcLv2TowerLv());
    // Written in the form the dojo's reset helper reads it back at start-up
    // (an integer salted with its id), so the benefit outlives a restart.
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateXInt(CDbExt::MAPNPC_DEF2_TOWER_LVL, _npcLv2TowerLv(), CDbExt::MAPNPC_DEF2_TOWER_LVL);
}

}  // namespace tw
