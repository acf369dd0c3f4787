#include "mod/mapnpc/TownNpcPoiEqp.h"

#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/advanture/boss/BossMst.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CItem.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "rt/core/Handler.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

int32_t poiEqpStoredLvl() {
    const auto& db = GameDb::ext_obj.ref();
    return db ? db->getXInt(CDbExt::NPC_POISON2_LVL, CDbExt::NPC_POISON2_LVL) : 0;
}

std::string poiEqpTopText() {
    return "目前最高等级Lv." + std::to_string(TownNpcPoiEqp::MAX_LVL) + " 不能继续升级!";
}

}  // namespace

TownNpcPoiEqp::Step TownNpcPoiEqp::upStep(int32_t lvl) {
    switch (lvl) {
        case 0: return Costs{{CItem::Poi_Npc_1, 1000}, {CItem::TOWN_GOLD4, 1000}};
        case 1: return 641;
        case 2: return Costs{{CItem::Poi_Npc_2, 1000}, {CItem::TOWN_GOLD4, 10000}};
        case 3: return 642;
        case 4: return Costs{{CItem::Poi_Npc_3, 1000}, {CItem::TOWN_GOLD4, 100000}};
        default: return 643;
    }
}

TownNpcPoiEqp::TownNpcPoiEqp() { _npc_lv.v(poiEqpStoredLvl()); }

void TownNpcPoiEqp::start(const rt::Value&) {
    const std::string lv = std::to_string(_npc_lv.v());
    const std::string name = Global::player.ref() ? Global::player.ref()->nickname : std::string();
    auto self = shared_from_this();
    MapNpcUi::showByID(DIALOGUE_HELLO, [self] { self->_alertMenu(); }, {name, lv, lv});
}

void TownNpcPoiEqp::_alertMenu() {
    auto self = shared_from_this();
    auto entry = [self](const char* lb, int32_t dy) {
        return rt::Value::object({{"lb", rt::Value(lb)},
                                  {"cb", rt::Handler::fn([self](const rt::Value& obj, const rt::Value& type) {
                                       self->_alertItem(obj, type.toInt32());
                                   })},
                                  {"dy", rt::Value(dy)}});
    };
    MapNpcUi::popBtn(rt::Value::array({entry("合成毒爪", 1), entry("升级NPC", 2)}));
}

std::string TownNpcPoiEqp::requirementText() const {
    const Step step = upStep(_npc_lv.v());
    if (std::holds_alternative<int32_t>(step)) return TEXT_BOSS_STEP;
    std::string text = "NPC 目前等级 Lv." + std::to_string(_npc_lv.v()) + "\n升级需要: ";
    for (const auto& [item, n] : std::get<Costs>(step)) text += "\n" + CItem::getName(item) + " x" + std::to_string(n);
    return text;
}

void TownNpcPoiEqp::_alertItem(const rt::Value&, int32_t type) {
    auto self = shared_from_this();
    if (type == 1) {
        MapNpcUi::showByID(DIALOGUE_ENCHANT, [self] { self->forgePoisonN(); });
    } else if (type == 2) {
        if (_npc_lv.v() >= MAX_LVL) {
            Pop::pop(poiEqpTopText());
            return;
        }
        MapNpcUi::showByID(DIALOGUE_UPGRADE, [self] { self->upgradeNpc(); },
                           {std::to_string(_npc_lv.v()), requirementText()});
    }
}

std::vector<std::shared_ptr<Equip>> TownNpcPoiEqp::weapons() {
    std::vector<std::shared_ptr<Equip>> out;
    for (const auto& e : Bag::data.ref())
        if (e && e->part() == PART_HAND && e->eqplock() == 0 && (e->skill() == SKILL_POISON || e->skill() == SKILL_MIST))
            out.push_back(e);
    return out;
}

void TownNpcPoiEqp::forgePoisonN() {
    rt::ValueArray arr;
    for (const auto& e : weapons()) arr.push_back(rt::Value(e));
    auto self = shared_from_this();
    auto cb = rt::Handler::fn([self](const rt::Value& chosen) {
        std::shared_ptr<Equip> weapon =
            chosen.isArray() ? (chosen.length() ? chosen[0].native<Equip>() : nullptr) : chosen.native<Equip>();
        if (weapon) self->forgePicked(weapon);
    });
    GameUi::openPop(PopIds::EQP_SELECT,
                         rt::Value::object({{"cb", cb}, {"arr", rt::Value::array(std::move(arr))}, {"cnt", rt::Value(1)}}));
}

void TownNpcPoiEqp::forgePicked(const std::shared_ptr<Equip>& weapon) {
    const int32_t lv = _npc_lv.v();
    // The picked piece is tested again: it may have changed since the list.
    if (weapon->part() != PART_HAND || weapon->eqplock() != 0) return;
    if (weapon->skill() == SKILL_MIST && weapon->skill_lvl() < MIST_MIN_LVL) {
        Pop::pop(TEXT_MIST_LOW);
        return;
    }
    if (weapon->skill() == SKILL_POISON && weapon->skill_lvl() >= lv * LVL_STEP) {
        MapNpcUi::showByID(DIALOGUE_TOO_HIGH, nullptr,
                           {std::to_string(lv), std::to_string(lv * LVL_STEP), std::to_string(weapon->skill_lvl())});
        return;
    }
    if (weapon->skill() != SKILL_MIST && weapon->skill() != SKILL_POISON) return;
    if (!GlobalGold::consumableMaterial(CItem::ITAG_SHELL, SHELL_FEE)) return;
    if (weapon->skill() == SKILL_MIST) {
        weapon->skill(SKILL_POISON);
        weapon->skill_lvl(rt::toInt32(rt::random() * 5 + 1));
    } else {
        const int32_t L = weapon->skill_lvl();
        if (50.0 / L > rt::random() * 100) weapon->skill_lvl(L + 1);
    }
    weapon->save();
    Pop::pop(TEXT_DONE);
}

void TownNpcPoiEqp::upgradeNpc() {
    const int32_t lv = _npc_lv.v();
    if (lv >= MAX_LVL) {
        Pop::pop(poiEqpTopText());
        return;
    }
    const Step step = upStep(lv);
    if (const Costs* costs = std::get_if<Costs>(&step)) {
        for (const auto& [item, n] : *costs)
            if (!Material::preCheckComsumable(item, n)) return;
        for (const auto& [item, n] : *costs) Material::removeMaterial(item, n);
        _realUpgrade(lv + 1);
        return;
    }
    const int32_t bossId = std::get<int32_t>(step);
    auto des = std::make_shared<BossFightDes>();
    des->name = BOSS_NAME;
    // The NPC of this tap lives on in the callback: the fight outlasts it.
    auto keep = shared_from_this();
    des->win_cb = [keep, lv](bool win) { keep->onBossEnd(win, lv); };
    des->enemy = BossEntry::fromTeam(CBoss::getBoss(bossId));
    des->lvl = [] { return BOSS_LVL; };
    des->fix = std::pow(BOSS_STRENGTH, lv);
    des->fail = BOSS_TRIES;
    des->ready_cb = &TownNpcPoiEqp::poisonAura;
    des->max_round = [] { return BOSS_ROUNDS; };
    BossAdvanture::startFight(des);
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void TownNpcPoiEqp::onBossEnd(bool win, int32_t fightLock) {
    if (!win) return;
    // The stored level may have moved meanwhile (another enchanter object).
    _npc_lv.v(poiEqpStoredLvl());
    if (_npc_lv.v() != fightLock) return;
    GameUi::popView();
    _realUpgrade(fightLock + 1);
}

void TownNpcPoiEqp::poisonAura(const RoleList& team) {
    const BaseAttr& a = AttrCenter::getInst()->land_poi_attr();
    if (!team.empty() && team[0]) {
        BaseRole* r = team[0];
        r->f_atk.v(rt::add32(r->f_atk.v(), a.atk()));
        r->f_dex.v(rt::add32(r->f_dex.v(), a.dex()));
        r->f_crit_rate.v(rt::add32(r->f_crit_rate.v(), a.crit_rate()));
        r->f_base_hit.v(50);
        r->buff_state_count[3003] = 1;
    }
    Log::addProSkill("受到乌鲁鲁光环影响: 攻击 " + std::to_string(a.atk()) + "\n防御 " + std::to_string(a.def()) +
                     "\n敏捷 " + std::to_string(a.dex()) + "\n暴击率 " + std::to_string(a.crit_rate()) +
                     "\n基础命中为50%");
}

void TownNpcPoiEqp::_realUpgrade(int32_t) {
    _npc_lv.change(1);
    Pop::pop(TEXT_LEVELLED);
    if (const auto& db = GameDb::ext_obj.ref())
        db->updateXInt(CDbExt::NPC_POISON2_LVL, _npc_lv.v(), CDbExt::NPC_POISON2_LVL);
}

}  // namespace tw
