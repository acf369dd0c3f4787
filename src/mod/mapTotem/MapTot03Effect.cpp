#include "mod/mapTotem/MapTot03Effect.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "iterface/IPlayerAgeEft.h"
#include "mod/base/VSkillData.h"
#include "mod/core/Global.h"
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

constexpr int32_t kEftsKey = CDbExt::NPC_BUILD_WBALL_EFTs;

IPlayerAgeEft* mapTot03Age(const std::shared_ptr<VSkillData>& s) { return dynamic_cast<IPlayerAgeEft*>(s.get()); }

// The packed form the goblin gives a skill with: level, rate from bit 11,
// attribute from bit 23.
int32_t mapTot03Packed(const std::shared_ptr<VSkillData>& s) {
    if (auto* a = dynamic_cast<SPlayerAgeEftSkill*>(s.get())) return a->getDbV();
    return s ? s->lvl() : 0;
}

std::shared_ptr<VSkillData> mapTot03Make(int32_t id, int32_t packed) {
    try {
        auto s = VSkillData::getRoleSkill(id, packed, packed);
        return mapTot03Age(s) ? s : nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwick: contract effect %d: %s; left out\n", id, e.what());
        return nullptr;
    }
}

// A skill object no one else holds. Skills come from the object pool, and a
// role that leaves the game (the signed pet leaving the bag) returns its
// skills to the pool while its list still holds them: such an object is
// passed over, or the contract would share it with the pet's list.
std::shared_ptr<VSkillData> mapTot03Own(int32_t id, int32_t packed) {
    std::vector<std::shared_ptr<VSkillData>> held;
    for (int i = 0; i < 64; ++i) {
        auto s = mapTot03Make(id, packed);
        if (!s || s.use_count() == 1) return s;
        held.push_back(std::move(s));
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<VSkillData> MapTot03Effect::copyEffect(const std::shared_ptr<VSkillData>& skill) {
    if (!skill || !mapTot03Age(skill)) return nullptr;
    return mapTot03Own(skill->type, mapTot03Packed(skill));
}

void MapTot03Effect::globalInit() {
    adv_hit.ref().v(0);
    if (!GameDb::ext_obj) return;
    rt::Value saved = GameDb::ext_obj->getTempExtVal(kEftsKey);
    if (!saved.isArray()) return;
    rt::Value list = DBValueHelp::decodeArray(saved, kEftsKey);
    if (!list.isArray()) return;
    unequipAll();
    const size_t n = std::min(list.length(), MAX_SAVED);
    auto efts = std::make_shared<Effects>();
    for (size_t i = 0; i + 1 < n; i += 2) {
        if (!DBValueHelp::isCode(saved[i]) || !DBValueHelp::isCode(saved[i + 1])) continue;
        if (auto s = mapTot03Own(list[i].toInt32(), list[i + 1].toInt32())) efts->push_back(s);
    }
    _efts = efts;
    if (auto& plug = Global::player_age_attr_plug.ref())
        for (const auto& s : *efts) plug->equipEft(mapTot03Age(s));
}

void MapTot03Effect::unequipAll() {
    auto& cur = _efts.ref();
    if (!cur || cur->empty()) return;
    auto& plug = Global::player_age_attr_plug.ref();
    for (const auto& s : *cur) {
        if (plug) plug->unequipEft(mapTot03Age(s));
        s->shutdown(nullptr);
    }
    cur->clear();
}

MapTot03Effect::Effects MapTot03Effect::copies(const Effects& effects) {
    // Every id and stored value is read before the first copy is made: a
    // copy taken from the pool could otherwise be one of the effects still
    // to be read.
    std::vector<std::pair<int32_t, int32_t>> forms;
    for (const auto& e : effects)
        if (e && mapTot03Age(e)) forms.emplace_back(e->type, mapTot03Packed(e));
    Effects out;
    for (const auto& [id, packed] : forms)
        if (auto c = mapTot03Own(id, packed)) out.push_back(c);
    return out;
}

void MapTot03Effect::changeEfts(const Effects& effects) { changeToOwn(copies(effects)); }

void MapTot03Effect::changeToOwn(Effects own) {
    unequipAll();
    auto efts = std::make_shared<Effects>(std::move(own));
    _efts = efts;
    if (auto& plug = Global::player_age_attr_plug.ref())
        for (const auto& s : *efts) plug->equipEft(mapTot03Age(s));
    rt::ValueArray arr;
    for (const auto& s : *efts) {
        arr.push_back(rt::Value(s->type));
        arr.push_back(rt::Value(mapTot03Packed(s)));
    }
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateObj(kEftsKey, DBValueHelp::encodeArray(rt::Value::array(std::move(arr)), kEftsKey));
}

std::optional<std::map<int32_t, int32_t>> MapTot03Effect::getPreChangeEftsAttrs(const Effects& effects) {
    std::map<int32_t, int32_t> need;
    const auto& cur = _efts.ref();
    if (cur)
        for (const auto& s : *cur) {
            IPlayerAgeEft* a = mapTot03Age(s);
            if (a && a->getActived()) need[a->getReqType()] = -a->getReqValue();
        }
    for (const auto& s : effects) {
        IPlayerAgeEft* a = mapTot03Age(s);
        if (!a) continue;
        need[a->getReqType()] += a->getReqValue();
    }
    std::map<int32_t, int32_t> missing;
    const auto& plug = Global::player_age_attr_plug.ref();
    for (const auto& [k, v] : need)
        if (!plug || !plug->checkAttrVal(k, v)) missing[k] = v;
    if (missing.empty()) return std::nullopt;
    return missing;
}

const MapTot03Effect::Effects* MapTot03Effect::getEf() { return _efts.ref().get(); }

}  // namespace tw
