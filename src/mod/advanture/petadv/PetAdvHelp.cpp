/*
 * Sends pets on timed expeditions, pays them on return and trains the skill an expedition needs.
 * The state lives in one saved record with a time and a pet id for each expedition: startPetAdv()
 * fills both, and endPetAdv() turns the elapsed time into paid units, charges loyalty for them and
 * passes them to getPrise(), which restarts the time and frees the slot. Expeditions also earn
 * skill experience, which trainPetAdvSkill() requires before it starts the training fight. Winning
 * that leads to skillLevelUp().
 */
#include "mod/advanture/petadv/PetAdvHelp.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPet.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/advanture/boss/BossMst.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPet.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/VPetSkillExp.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/skill/SPetAdvSkills.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/DropRand.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

// Expedition 3 keeps its time under "3" and its pet's id under "m3", both in the same record.
std::string petAdvKey(int32_t cid) { return std::to_string(cid); }
std::string petAdvPetKey(int32_t cid) { return "m" + std::to_string(cid); }

// The level of the first normal skill of that id (0 when none).
int32_t petAdvNorLvl(const Pet& pet, int32_t id) {
    for (const auto& s : pet.skills_nor)
        if (s && s->type == id) return s->lvl();
    return 0;
}

void petAdvChangeState(const std::shared_ptr<Pet>& pet, int32_t code) {
    if (pet && Global::player.ref()) Global::player->changePetState(pet, code);
}

}  // namespace

PetAdvHelp& PetAdvHelp::getInst() {
    static PetAdvHelp inst;
    return inst;
}

double PetAdvHelp::now() { return TimeHelp::now(); }

rt::Value PetAdvHelp::record() {
    // Without a save, or with a stored value that is no object, callers get an empty object and
    // can read and set keys without testing for it.
    rt::Value v = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(CDbExt::PET_ADV) : rt::Value();
    return v.isObject() ? v : rt::Value::object();
}

std::shared_ptr<Pet> PetAdvHelp::petAt(int32_t cid) {
    const rt::Value rec = record();
    const rt::Value& id = rec[petAdvPetKey(cid)];
    if (id.isNullish()) return nullptr;
    return PetsBag::getPetById(id.toInt32());
}

void PetAdvHelp::save(int32_t cid, int32_t petid, const rt::Value& time) {
    rt::Value rec = record();
    // A time that is no number, is NaN or lies before fight_time2() is refused silently: neither
    // the time nor the pet id is written.
    if (!time.isNumber() || std::isnan(time.toNumber()) || time.toNumber() < TimeHelp::fight_time2()) return;
    rec.set(petAdvKey(cid), time);
    rec.set(petAdvPetKey(cid), rt::Value(petid));
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::PET_ADV, rec);
}

void PetAdvHelp::clearCid(int32_t cid) {
    rt::Value rec = record();
    // The pet must be looked up before its id is overwritten with 0, or its state could not be
    // reset. The time entry is left as it was.
    petAdvChangeState(PetsBag::getPetById(rec[petAdvPetKey(cid)].toInt32()), 0);
    rec.set(petAdvPetKey(cid), rt::Value(0));
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::PET_ADV, rec);
}

void PetAdvHelp::startPetAdv(const std::shared_ptr<Pet>& pet, int32_t cid) {
    const CPetAdv::ConfigObj* o = CPetAdv::getConfig(cid);
    if (!o || !pet) return;
    if (static_cast<int32_t>(pet->out) != 0) return;
    if (!BaseAdvanture::fight_time_check()) return;
    const rt::Value rec = record();
    // A stored time ahead of the present clock cannot be a real start, so the slot is emptied and
    // this call sends nobody; a new call is needed.
    if (now() < rec[petAdvKey(cid)].toNumber()) {
        clearCid(cid);
        return;
    }
    // The skill must be among the pet's dynamic skills.
    bool armed = false;
    for (const auto& s : pet->dynamic_skill_list())
        if (s && s->type == o->skill_id) armed = true;
    if (!armed) {
        Pop::pop(TEXT_NOT_ARMED + CSkill::getName(o->skill_id));
        return;
    }
    // A pet whose id still stands in the record, under whichever expedition, is not sent again.
    // clearCid() and a paid return both write 0 over the id, which lifts this bar.
    for (const std::string& k : rec.asObject()->keys())
        if (rec[k].isNumber() && rec[k].toNumber() == pet->id()) return;
    // The callback is handed on to alertItem(), so it holds the pet weakly and does nothing if the
    // pet is gone by the time it runs.
    std::weak_ptr<Pet> weak = pet;
    auto go = [weak, cid] {
        auto p = weak.lock();
        if (!p) return;
        Pop::pop(TEXT_SENT);
        petAdvChangeState(p, CPet::PET_ADV);
        getInst().save(cid, p->id(), rt::Value(now()));
    };
    // A ticket on the free list skips alertItem() altogether, and the pet leaves at once.
    const auto& free = ExtGlobal::ADV_TICKET_FREE.ref();
    if (o->ticket && std::find(free.begin(), free.end(), o->ticket->v()) != free.end()) {
        go();
        return;
    }
    Material::alertItem(o->ticket, o->ticket_cnt ? o->ticket_cnt->v() : 0, go, "");
}

bool PetAdvHelp::validRun(int32_t cid, const rt::Value& rec) {
    // A run counts when its time is present and not in the future, and its pet can still be found
    // in the expedition state. Both the check and the payout rely on this one test.
    if (now() < rec[petAdvKey(cid)].toNumber()) return false;
    const rt::Value& time = rec[petAdvKey(cid)];
    auto pet = PetsBag::getPetById(rec[petAdvPetKey(cid)].toInt32());
    if (time.isNullish() || !pet || static_cast<int32_t>(pet->out) != CPet::PET_ADV) return false;
    return true;
}

bool PetAdvHelp::checkEndPetAdv(int32_t cid) {
    if (!CPetAdv::getConfig(cid) || !GameDb::ext_obj || !BaseAdvanture::fight_time_check()) return false;
    // This is more than a query: a run that fails the test is cleared from the record here.
    if (!validRun(cid, record())) {
        clearCid(cid);
        return false;
    }
    return true;
}

std::optional<PetAdvHelp::Prize> PetAdvHelp::endPetAdv(int32_t cid, bool pAddition) {
    if (!CPetAdv::getConfig(cid) || !GameDb::ext_obj || !BaseAdvanture::fight_time_check()) return std::nullopt;
    const rt::Value rec = record();
    if (!validRun(cid, rec)) {
        clearCid(cid);
        return std::nullopt;
    }
    auto pet = PetsBag::getPetById(rec[petAdvPetKey(cid)].toInt32());
    petAdvChangeState(pet, 0);
    // Only whole units of adv_prise_minisec count; the rest of the elapsed time is dropped.
    const int32_t times = rt::toInt32((now() - rec[petAdvKey(cid)].toNumber()) / CPetAdv::adv_prise_minisec);
    int32_t n = checkTimeScale(pet, cid, times);
    if (n <= 0) {
        clearCid(cid);
        return std::nullopt;
    }
    // The bonus comes after loyalty was charged, so it costs the pet nothing more. 8 units become
    // 15, and 10 become 18 (18.75, cut).
    if (pAddition) n = rt::toInt32(n * 15.0 / 8);
    return getPrise(pet, cid, n);
}

double PetAdvHelp::getPetCostLoyalUnit(const Pet& pet, int32_t cid) const {
    const CPetAdv::ConfigObj* o = CPetAdv::getConfig(cid);
    // Each level of the skillext_id skill saves 3 percent of the loyalty cost, up to
    // LOYAL_SAVING_MAX. Level 5 saves 15, so a unit costs 0.85 of adv_loyal_cost, provided the cap
    // is no lower.
    int32_t L = o ? 3 * petAdvNorLvl(pet, o->skillext_id.v()) : 0;
    if (L > LOYAL_SAVING_MAX) L = LOYAL_SAVING_MAX;
    return CPetAdv::adv_loyal_cost * (100 - L) / 100.0;
}

int32_t PetAdvHelp::checkTimeScale(const std::shared_ptr<Pet>& pet, int32_t cid, int32_t times) {
    if (!pet) return 0;
    const double x = getPetCostLoyalUnit(*pet, cid);
    if (times <= 0) return 0;
    const int32_t w = pet->loyal();
    int32_t cost = rt::toInt32(times * x);
    // A pet short of loyalty is paid for the units it can afford. With 100 units at 0.5 each the
    // cost is 50; a loyalty of 30 cuts that to 60 units and leaves the pet at 0.
    if (w < cost) {
        times = rt::toInt32(w / x);
        cost = w;
    }
    pet->loyal(w - cost);
    pet->saveFrq();
    return times;
}

double PetAdvHelp::getSkillAddPrise(const Pet& pet, int32_t cid) const {
    const CPetAdv::ConfigObj* o = CPetAdv::getConfig(cid);
    // Each level of the skillext2_id skill adds a tenth to the number of drop rolls, and level 10
    // or more doubles it. Level 4 returns 0.4.
    int32_t g = o ? 10 * petAdvNorLvl(pet, o->skillext2_id.v()) : 0;
    if (g > 100) g = 100;
    return g / 100.0;
}

std::optional<PetAdvHelp::Prize> PetAdvHelp::getPrise(const std::shared_ptr<Pet>& pet, int32_t cid, int32_t times) {
    const CPetAdv::ConfigObj* o = CPetAdv::getConfig(cid);
    if (!o || !pet) return std::nullopt;
    int32_t lvl = PetSkillCenter::getMaxSkillLv(pet.get(), o->skill_id);
    if (lvl < 0) lvl = 0;
    // Experience is 0.8 to just under 1.2 per unit, so 50 units give 40 to 59. It uses the plain
    // unit count, without the drop bonus added below.
    const int32_t exp = rt::toInt32(times * (8 + rt::random() * 4) / 10);
    int32_t n = rt::toInt32(times * (1 + getSkillAddPrise(*pet, cid)));
    for (const auto& s : pet->dynamic_skill_list()) {
        auto drop = std::dynamic_pointer_cast<SDropPetAdv>(s);
        if (drop && std::find(o->dropSoulSkill.begin(), o->dropSoulSkill.end(), drop->type) != o->dropSoulSkill.end()) {
            // The soul skill works on the full count, and the ordinary drops then get half of it:
            // 70 rolls become 35. The break keeps a second matching skill from halving it again.
            drop->applyDrop(pet.get(), n);
            n >>= 1;
            break;
        }
    }
    // The second argument rises by 1000 for each skill level and is 13000 at level 3.
    Prize drops = DropRand::getRandMass50(o->randDrop, rt::toInt32(10000 + lvl * 1000), n);
    for (const auto& [item, count] : drops) Material::addMaterial(item, count, false);
    if (exp > 0) {
        // The experience holder is created on the first gain, so a pet that never earned any has
        // none; trainPetAdvSkill() tests for that.
        if (!pet->skill_exp) pet->skill_exp = std::make_shared<VPetSkillExp>();
        pet->skill_exp->addExp(o->skill_id, exp);
    }
    if (GameDb::petDb) GameDb::petDb->updatePetExt(rt::Value(pet));
    // Pet id 0 marks the slot as empty, and the present time replaces the old start so that the
    // same hours are not paid twice.
    save(cid, 0, rt::Value(now()));
    return drops;
}

// ---- the expedition skill --------------------------------------------------------

void PetAdvHelp::trainPetAdvSkill(int32_t cid) {
    const CPetAdv::ConfigObj* o = CPetAdv::getConfig(cid);
    if (!o) return;
    const std::string msg = TEXT_PICK + CSkill::getName(o->skill_id);
    // The handler keeps only cid and looks the row up again once a pet is chosen. The choice then
    // passes in order: an unknown skill is learned instead of trained, then the experience must be
    // full, then the level must be below the maximum. A row without max_skill_lvl counts as
    // maximum 0, so training stops there.
    auto pick = rt::Handler::fn([cid](const rt::Value& chosen) {
        const CPetAdv::ConfigObj* c = CPetAdv::getConfig(cid);
        auto pet = chosen.native<Pet>();
        if (!c || !pet) return;
        const int32_t skill_lvl = PetSkillCenter::getMaxSkillLv(pet.get(), c->skill_id);
        if (skill_lvl <= 0) {
            if (PetsSkill::inst().getPetSkillCount(pet.get()) < PetsSkill::getPetSkillMaxCount(pet.get()))
                getInst().learnSkill(pet, *c);
            else
                Pop::pop(TEXT_NO_SLOT);
            return;
        }
        if (!pet->skill_exp) {
            Pop::pop(TEXT_NO_EXP);
            return;
        }
        const int32_t e = pet->skill_exp->getSkillExp(c->skill_id);
        const int32_t need = CPetAdv::getSkillExpMax(skill_lvl);
        if (e < need) {
            Pop::pop(TEXT_EXP_LOW + std::to_string(e) + "/" + std::to_string(need));
            return;
        }
        if (skill_lvl >= (c->max_skill_lvl ? c->max_skill_lvl->v() : 0)) {
            Pop::pop(TEXT_TOP);
            return;
        }
        std::weak_ptr<Pet> weak = pet;
        auto end = [weak, cid, skill_lvl](bool win) {
            auto p = weak.lock();
            const CPetAdv::ConfigObj* cc = CPetAdv::getConfig(cid);
            if (!win || !p || !cc) return;
            // The level is compared with the one the fight began at, so calling this callback
            // again after a rise does not raise the skill twice.
            if (PetSkillCenter::getMaxSkillLv(p.get(), cc->skill_id) > skill_lvl) return;
            getInst().skillLevelUp(p, PetSkillCenter::getMaxSkillIndex(p.get(), cc->skill_id), cc->skill_id);
        };
        // The beach expedition asks for ten wins in a row, the others for a single fight.
        if (cid == BEACH)
            getInst().callFight05(pet, *c, end);
        else
            getInst().callFightWood(pet, *c, end);
        GameUi::showView(ViewIds::VIEW_FIGHT);
    });
    MapNpcUi::showDynamic(0, msg, [pick] {
        rt::ValueArray pets;
        // The list is gathered when this callback runs, so it shows the pets held at that moment.
        for (const auto& p : PetsBag::pets.ref())
            if (p) pets.push_back(rt::Value(p));
        PetScreens::call(PopIds::PET_SELECT,
                         rt::Value::object({{"arr", rt::Value::array(std::move(pets))}, {"cb", rt::Value(pick)}}));
    });
}

void PetAdvHelp::learnSkill(const std::shared_ptr<Pet>& pet, const CPetAdv::ConfigObj& o) {
    std::weak_ptr<Pet> weak = pet;
    // The skill id is copied out because the callback may run after the reference to the row has
    // gone out of scope.
    const int32_t skill = o.skill_id;
    Material::alertItem(CItem::ITEM_PET_TRAIN3, o.leanr_price ? o.leanr_price->v() : 0, [weak, skill] {
        if (auto p = weak.lock()) PetsSkill::inst().addNewSkill(p, skill, 1);
    }, "");
}

void PetAdvHelp::skillLevelUp(const std::shared_ptr<Pet>& pet, int32_t pSkillIdx, int32_t skill_id) {
    // pSkillIdx counts in a flat list of id, level, id, level, while skills holds pairs. Only an
    // even index points at an id: 4 means pair 2. The id found there must also match skill_id, or
    // nothing changes.
    if (!pet || pSkillIdx < 0 || pSkillIdx % 2 != 0) return;
    const size_t k = static_cast<size_t>(pSkillIdx / 2);
    if (k >= pet->skills.size() || pet->skills[k].first != skill_id) return;
    const int32_t e = pet->skill_exp ? pet->skill_exp->getSkillExp(skill_id) : 0;
    // The experience is tested again against the pair's present level, independently of the check
    // made before the fight.
    if (e < CPetAdv::getSkillExpMax(pet->skills[k].second)) return;
    pet->skill_exp->resetSkillExp(skill_id);
    pet->skills[k].second += 1;
    if (GameDb::petDb) GameDb::petDb->updatePetExt(rt::Value(pet));
    pet->save();
    // The equipped skills are refreshed last, after the raised level has been stored.
    PetSkillCenter::changeEquipedSkill(pet.get(), pet->equiped_skills);
    Pop::pop(TEXT_UP);
}

void PetAdvHelp::callFightWood(const std::shared_ptr<Pet>& pet, const CPetAdv::ConfigObj& o,
                               std::function<void(bool)> pWinCb) {
    const int32_t f = PetSkillCenter::getMaxSkillLv(pet.get(), o.skill_id);
    auto des = std::make_shared<BossFightDes>();
    des->name = "技能训练";
    des->win_cb = std::move(pWinCb);
    des->enemy = BossEntry::fromTeam(CBoss::getBoss(o.boss.v()));
    // At skill level 3 the boss has level 32 and fix is 10 * 1.13^3, about 14.4. The level is
    // captured by value, so it stays the same even if the skill changes.
    const int32_t lvl = 10 * f + 2;
    des->lvl = [lvl] { return lvl; };
    des->my_team = {pet};
    des->fix = 10 * std::pow(1.13, f);
    des->fail = 1;
    BossAdvanture::startFight(des);
}

void PetAdvHelp::callFight05(const std::shared_ptr<Pet>& pet, const CPetAdv::ConfigObj& o,
                             std::function<void(bool)> pSkillUpCb) {
    const int32_t skill_lvl = PetSkillCenter::getMaxSkillLv(pet.get(), o.skill_id);
    // The counter belongs to this one series and is shared by its fights; a new call starts again
    // from 0.
    auto win_cnt = std::make_shared<int32_t>(0);
    Pop::pop(TEXT_TEN_WINS);
    const int32_t boss = o.boss.v();
    std::weak_ptr<Pet> weak = pet;
    // One function both starts a fight and receives its result. It refers to itself weakly, since
    // a strong reference inside its own closure would keep it alive forever.
    auto step = std::make_shared<std::function<void(bool)>>();
    *step = [weak, win_cnt, skill_lvl, boss, pSkillUpCb, wstep = std::weak_ptr<std::function<void(bool)>>(step)](bool win) {
        if (!win) {
            GameUi::popView();
            return;
        }
        // Reached with 10 only when the tenth fight is won, because the counter goes up before
        // each fight starts. A loss at any point leaves above without calling pSkillUpCb.
        if (*win_cnt >= 10) {
            if (pSkillUpCb) pSkillUpCb(true);
            return;
        }
        auto p = weak.lock();
        auto self = wstep.lock();
        if (!p || !self) return;
        *win_cnt += 1;
        auto des = std::make_shared<BossFightDes>();
        des->name = "挑战尼斯水怪Lv." + std::to_string(skill_lvl) + "(" + std::to_string(*win_cnt) + "/10)";
        des->sub_type = "N05";
        // This strong reference keeps the function alive between fights, after callFight05()
        // itself has returned.
        des->win_cb = [self](bool w) { (*self)(w); };
        des->enemy = BossEntry::fromTeam(CBoss::getBoss(boss));
        // The first fight is at level 105 and the tenth at 150. The skill level does not enter
        // here; it raises fix below, to about 1.39 at level 2.
        const int32_t lvl = 100 + 5 * *win_cnt;
        des->lvl = [lvl] { return lvl; };
        des->my_team = {p};
        des->fix = std::pow(1.18, skill_lvl);
        des->fail = 1;
        LandBossAdvanture::startFight(des);
    };
    (*step)(true);
}

}  // namespace tw
