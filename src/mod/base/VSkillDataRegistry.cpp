// The skill-id registry: every id bound to its skill class, in registration
// order (a later registration of an id replaces the earlier one). A class
// that is not built yet is registered by name with no maker; asking for one
// of its ids raises SkillClassNotBuilt instead of handing out a skill that
// would fight as a plain attack. Building a class means adding its maker
// here.
#include <algorithm>
#include <unordered_map>

#include "mod/base/PoolFresh.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/SAttackSkills.h"
#include "mod/skill/SAttrSkills.h"
#include "mod/skill/SAuraSkills.h"
#include "mod/skill/SBoostSkills.h"
#include "mod/skill/SBuffChaos.h"
#include "mod/skill/SBuffSleep.h"
#include "mod/skill/SBuffState.h"
#include "mod/skill/SBuffStone.h"
#include "mod/skill/SCureSkills.h"
#include "mod/skill/SDontFight.h"
#include "mod/skill/SNorAttrEftSkills.h"
#include "mod/skill/SPassiveSkills.h"
#include "mod/skill/SPoisonLandSkills.h"
#include "mod/skill/SPoisonSkills.h"
#include "mod/skill/SEqpShareSkills.h"
#include "mod/skill/SExpDropSkills.h"
#include "mod/skill/SPetAdvSkills.h"
#include "mod/skill/SRiderLayz.h"
#include "mod/skill/STeamHealSkills.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"
#include "mod/skill/posSki/SPosSkills.h"
#include "mod/skill/TSNor.h"
#include "mod/skill/sr/SREnemySideSkills.h"
#include "mod/skill/sr/SROwnSideSkills.h"
#include "mod/skill/sr/SRSelfSkills.h"

namespace tw {

namespace {

using Maker = std::shared_ptr<VSkillData> (*)();

// Gives each skill class a plain function of the same signature, so an entry needs no more than a
// function pointer. The class must be fully declared here, which is why its header is included
// above.
template <class T>
std::shared_ptr<VSkillData> make() {
    return takeFresh<T>();
}

// A null maker marks a class that is not built; cls is still filled in, so the error can name it.
struct SkillMakerEntry {
    std::string cls;
    Maker maker = nullptr;
};

// The hash maps keep no order of their own, so the two vectors carry it. Each id in a map stands
// exactly once in the vector beside it, and code that adds an id must update both.
struct SkillMakerRegistry {
    std::unordered_map<int32_t, SkillMakerEntry> main;
    std::unordered_map<int32_t, SkillMakerEntry> boss;
    std::vector<int32_t> mainOrder;  // distinct ids in first-registration order
    std::vector<int32_t> bossOrder;
    bool built = false;
};

// Created on first use, so a lookup made during the start-up of other static objects still finds a
// constructed registry.
SkillMakerRegistry& skillMakers() {
    static SkillMakerRegistry r;
    return r;
}

void add(std::unordered_map<int32_t, SkillMakerEntry>& map, std::vector<int32_t>& order, const char* cls, Maker maker,
         std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
        // The test has to come before map[id], which would itself create the entry. An id met
        // again keeps its first place in the order and only its entry is replaced.
        if (map.find(id) == map.end()) order.push_back(id);
        map[id] = SkillMakerEntry{cls, maker};
    }
}

// Added to the ids of the two SPAE lists below: 6131 there is registered as XSKILL_TAG + 6131, and
// callers must pass that sum.
constexpr int32_t X = CSkill::XSKILL_TAG;

void build(SkillMakerRegistry& r) {
    // Maps and order vectors are cleared together. With only the maps emptied, every id would look
    // new to add and be listed a second time.
    r.main.clear();
    r.boss.clear();
    r.mainOrder.clear();
    r.bossOrder.clear();
    auto m = [&r](const char* cls, Maker maker, std::initializer_list<int32_t> ids) {
        add(r.main, r.mainOrder, cls, maker, ids);
    };
    // The string is just the label given by registeredClassName and by the error; the maker alone
    // decides which class is created, so the two must be kept in step by hand.
    m("SPoison", &make<SPoison>, {1});
    m("SBuffChaos", &make<SBuffChaos>, {2});
    m("SBuffSleep", &make<SBuffSleep>, {3});
    m("SBuffStone", &make<SBuffStone>, {5});
    m("SCure", &make<SCure>, {4});
    m("SAttrAtkDex", &make<SAttrAtkDex>, {21});
    m("SAttr", &make<SAttr>, {22});
    // Several ids may share one class. The maker takes no arguments, so the new objects differ
    // only by the id and level that makeFrom writes into them afterwards.
    m("SAttrSolid", &make<SAttrSolid>, {23, 24, 25, 27, 26});
    m("SAttr2", &make<SAttr2>, {41, 42});
    m("SBD_FightBack", &make<SBD_FightBack>, {34});
    m("SAttackMult", &make<SAttackMult>, {61});
    m("SBD_HPBack", &make<SBD_HPBack>, {101});
    m("SAttackCure", &make<SAttackCure>, {66});
    m("SAttackCure2", &make<SAttackCure2>, {69});
    m("SAttackMp", &make<SAttackMp>, {65});
    m("S_Passive_Hp_Team", &make<S_Passive_Hp_Team>, {102});
    m("SBD_Dog", &make<SBD_Dog>, {103});
    m("SBD_GROUND_DEF", &make<SBD_GROUND_DEF>, {104});
    m("SStun", &make<SStun>, {68});
    m("SBD_Atk3", &make<SBD_Atk3>, {105});
    m("SBD_HP2_ATK", &make<SBD_HP2_ATK>, {106});
    m("SBD_FIRE_ATK", &make<SBD_FIRE_ATK>, {131});
    m("SBD_FIRE_DAMAGE", &make<SBD_FIRE_DAMAGE>, {132});
    m("SBD_FIRE_SRROUND", &make<SBD_FIRE_SRROUND>, {133});
    m("SRiderLayz", &make<SRiderLayz>, {201, 202, 203, 204, 205, 206});
    m("SAtkJB", &make<SAtkJB>, {71});
    m("SSoulStr", &make<SSoulStr>, {81, 82, 83, 84});
    m("SR_Attr2", &make<SR_Attr2>, {51, 52, 54});
    m("SR_DexDamage", &make<SR_DexDamage>, {308});
    m("SBD_Black_Cure", &make<SBD_Black_Cure>, {6});
    m("SNorPlayerAttrCenter", &make<SNorPlayerAttrCenter>, {91});
    m("SR_Silence", &make<SR_Silence>, {40});
    m("SR_BanCure", &make<SR_BanCure>, {401, 402});
    m("SPetAdv", &make<SPetAdv>, {4001, 4011});
    m("SDontFight", &make<SDontFight>, {403});
    m("SBD_Poison_HpMax", &make<SBD_Poison_HpMax>, {311});
    m("SBD_Poison_Dex", &make<SBD_Poison_Dex>, {312});
    m("SR_Attr", &make<SR_Attr>, {313, 314, 317, 318});
    m("SBD_JumpFight", &make<SBD_JumpFight>, {315});
    m("SBD_ATKED_ATK", &make<SBD_ATKED_ATK>, {316});
    m("SFighterStun", &make<SFighterStun>, {92});
    m("SNorEqpPetAttr", &make<SNorEqpPetAttr>, {5001});
    m("SNorEqpPetAttr2", &make<SNorEqpPetAttr2>, {5006});
    m("SR_FrogPoison", &make<SR_FrogPoison>, {53});
    m("SCureFromAttacked", &make<SCureFromAttacked>, {508});
    m("SCure2", &make<SCure2>, {509});
    m("SNorNewManExp", &make<SNorNewManExp>, {5002});
    m("SNorNewManExp2", &make<SNorNewManExp2>, {5003});
    // 6107 stands twice in this list; the second pass writes the same entry again and leaves the
    // order alone.
    m("TSNor", &make<TSNor>,
      {10101, 10111, 11011, 10113, 10114, 10115, 10116, 2001, 6102, 6105, 6106, 6107, 6108, 6109, 6110, 6111, 6112,
       6107});
    m("SLand5Attr", &make<SLand5Attr>, {1011, 1012, 1013, 1014});
    m("SR_1Attr", &make<SR_1Attr>, {10102});
    m("SR_Attr3", &make<SR_Attr3>, {10112});
    m("SNorPetExp", &make<SNorPetExp>, {5004});
    m("SNorExpDropItem", &make<SNorExpDropItem>, {5005, 5007});
    m("SPoisonN1", &make<SPoisonN1>, {93});
    m("SPassiveHpTeamLand5", &make<SPassiveHpTeamLand5>, {1015});
    m("SBuffState", &make<SBuffState>, {5011});
    m("SNorRingTotem1", &make<SNorRingTotem1>, {603, 601, 621});
    m("SNorRingTotem2", &make<SNorRingTotem2>, {602});
    m("SNorRingTotem3", &make<SNorRingTotem3>, {623, 624});
    m("SBD_FFight_R3", &make<SBD_FFight_R3>, {510});
    m("SBD_FFight_R6", &make<SBD_FFight_R6>, {514});
    m("SR_Attr_Mst", &make<SR_Attr_Mst>, {31003});
    m("SBD_Passive_Sleep", &make<SBD_Passive_Sleep>, {511});
    m("SR_Attr_Sleep_Miss", &make<SR_Attr_Sleep_Miss>, {512});
    m("SR_Role_Hit", &make<SR_Role_Hit>, {319});
    m("SMapIncidentKey", &make<SMapIncidentKey>, {12104, 12105, 12106, 12107, 12108, 12109, 12110, 12111, 12112, 12113, 12114});
    m("SPAE_POI_EXTVAL", &make<SPAE_POI_EXTVAL>,
      {X + 6131, X + 6132, X + 6133, X + 6134, X + 6140, X + 6141, X + 6145, X + 6149, X + 6146, X + 6135, X + 6150,
       X + 6151, X + 6157, X + 6156, X + 6158, X + 6159});
    // X + 6135 is also in the list before this one, so the order of the two calls matters: this
    // class is the one that id ends up with.
    m("SPAE_TOWN_EXTVAL", &make<SPAE_TOWN_EXTVAL>,
      {X + 6137, X + 6138, X + 6139, X + 6142, X + 6143, X + 6144, X + 6147, X + 6148, X + 6136, X + 6135});
    m("SR_PoisonLand_Atk", &make<SR_PoisonLand_Atk>, {10501});
    m("SBDPoisonLand_PassiveCure", &make<SBDPoisonLand_PassiveCure>, {10502, 10511});
    m("SBD_POI_Poinson_DEF", &make<SBD_POI_Poinson_DEF>, {10503});
    m("SR_PoinsonX_FAIL", &make<SR_PoinsonX_FAIL>, {10504});
    m("SPS_MapKey", &make<SPS_MapKey>, {12101, 12102, 12103});
    m("SPS_PetTalentExp", &make<SPS_PetTalentExp>, {320});
    m("SNorEqpDefPet", &make<SNorEqpDefPet>, {10506, 10507});
    m("S_Passive_PetHp_Player", &make<S_Passive_PetHp_Player>, {10508});
    m("SR_Pvp", &make<SR_Pvp>, {711, 712});
    m("SPS_PetCatchLow", &make<SPS_PetCatchLow>, {207});
    m("SPS_PlayerAttr", &make<SPS_PlayerAttr>, {209, 210});
    m("SDropPetAdv", &make<SDropPetAdv>, {10509, 10510});
    m("SR_Poi_Dmg", &make<SR_Poi_Dmg>, {10521});
    m("SBD_Passive_POi", &make<SBD_Passive_POi>, {10522});

    auto b = [&r](const char* cls, Maker maker, std::initializer_list<int32_t> ids) {
        add(r.boss, r.bossOrder, cls, maker, ids);
    };
    // None of these four ids is registered in the main map above, so after a build getInst returns
    // null for them and checkSkillId false; getBossSkillInst and its two wrappers can create them.
    b("SR_All_Hit", &make<SR_All_Hit>, {31001});
    b("SR_Mst_Attr", &make<SR_Mst_Attr>, {31002});
    b("SAttackNor", &make<SAttackNor>, {67});
    b("SPoisonMst1", &make<SPoisonMst1>, {31006});
    // Set last: if building throws on the first run, the flag stays false and the next lookup
    // starts over from empty maps.
    r.built = true;
}

// Every lookup comes through here, so the registry also works when init() has not been called.
// Unlike init(), it leaves a finished registry as it is, including entries made by
// registerUnbuilt.
SkillMakerRegistry& built() {
    SkillMakerRegistry& r = skillMakers();
    if (!r.built) build(r);
    return r;
}

// The result points into the map. Adding other ids does not move it, but a rebuild through init()
// clears the map and leaves it dangling, so use it at once and do not store it.
const SkillMakerEntry* find(const std::unordered_map<int32_t, SkillMakerEntry>& map, int32_t id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

std::shared_ptr<VSkillData> makeFrom(const SkillMakerEntry& e, int32_t id, int32_t lvl) {
    // Checked before anything is created, so a failed request takes no object from a maker.
    if (!e.maker) throw SkillClassNotBuilt(id, e.cls);
    std::shared_ptr<VSkillData> s = e.maker();
    // The id is written before the virtual level setter runs, so an override of lvl can already
    // rely on type.
    s->type = id;
    s->lvl(lvl);
    s->_name = CSkill::getName(id);
    return s;
}

}  // namespace

void VSkillData::init() { build(skillMakers()); }

bool VSkillData::checkSkillId(int32_t id) { return find(built().main, id) != nullptr; }

std::shared_ptr<VSkillData> VSkillData::getInst(int32_t id, int32_t lvl) {
    // Tested ahead of the lookup, so an unbuilt id asked for at level 0 gives null and does not
    // throw.
    if (lvl <= 0) return nullptr;
    const SkillMakerEntry* e = find(built().main, id);
    if (!e) return nullptr;
    return makeFrom(*e, id, lvl);
}

std::shared_ptr<VSkillData> VSkillData::getBossSkillInst(int32_t id, int32_t lvl) {
    if (lvl < 1) return nullptr;
    SkillMakerRegistry& r = built();
    const SkillMakerEntry* e = find(r.boss, id);
    // The main map is tried only when the boss map has no entry at all. A boss entry without a
    // maker throws in makeFrom and does not fall back.
    if (!e) e = find(r.main, id);
    if (!e) return nullptr;
    return makeFrom(*e, id, lvl);
}

std::shared_ptr<VSkillData> VSkillData::getRoleSkill(int32_t id, int32_t lvl, int32_t cap) {
    // The xor is 0 exactly when the shifted id equals INT_8, which marks an age-effect id. With
    // lvl 60 and cap 40 such an id keeps 60, while any other is created at 40. A cap of 0 makes an
    // ordinary skill come back null, since getInst refuses that level.
    const bool notAge = (rt::sar32(id, CCV::INT_25) ^ CCV::INT_8) != 0;
    std::shared_ptr<VSkillData> s = getInst(id, notAge && cap < lvl ? cap : lvl);
    if (s) {
        // These limits work on the finished object, because its profession and trigger type are
        // known only then, and they bind age-effect ids too. With lvl 60 and cap 50, a skill
        // carrying the limit bit is created at 50 and lowered to 45. A profession skill never
        // reaches the second test.
        if (s->profession_type != 0) {
            if (s->lvl() > 13) s->lvl(13);
        } else if ((s->triger_type & CSkill::TRIGER2_LV_LIMIT) != 0) {
            if (s->lvl() > 45) s->lvl(45);
        }
    }
    return s;
}

std::shared_ptr<VSkillData> VSkillData::getMstSkill(int32_t id, int32_t lvl) {
    // Only the upper end is limited; a level below 1 passes through and yields null.
    return getBossSkillInst(id, lvl > CCV::INT_100 ? CCV::INT_100 : lvl);
}

std::shared_ptr<VSkillData> VSkillData::getBossMstSkill(int32_t id, int32_t lvl) {
    return getBossSkillInst(id, lvl > CCV::INT_500 ? CCV::INT_500 : lvl);
}

VSkillData::ClassState VSkillData::classState(int32_t id, bool boss) {
    // Looks in the one map asked for, with no fallback from boss to main, so a main-map id is
    // Unknown when boss is true. It never throws for an unbuilt class.
    SkillMakerRegistry& r = built();
    const SkillMakerEntry* e = find(boss ? r.boss : r.main, id);
    if (!e) return ClassState::Unknown;
    return e->maker ? ClassState::Built : ClassState::NotBuilt;
}

void VSkillData::registerUnbuilt(int32_t id, const std::string& cls) {
    // Building first matters: otherwise the first later lookup would run build and wipe the entry
    // added here.
    SkillMakerRegistry& r = built();
    if (r.main.find(id) == r.main.end()) r.mainOrder.push_back(id);
    r.main[id] = SkillMakerEntry{cls, nullptr};
}

std::string VSkillData::registeredClassName(int32_t id, bool boss) {
    SkillMakerRegistry& r = built();
    const SkillMakerEntry* e = find(boss ? r.boss : r.main, id);
    return e ? e->cls : "";
}

std::vector<int32_t> VSkillData::registeredIds(bool boss) {
    SkillMakerRegistry& r = built();
    // Returns a copy, so the caller may sort or change it freely.
    return boss ? r.bossOrder : r.mainOrder;
}

}  // namespace tw
