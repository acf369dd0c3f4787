/*
 * Leads from the NPC's entry to a talent boss fight through a chain of callbacks. A pending boss
 * goes to the challenge bubble and then to the pet picker; with none pending, the paid refresh
 * comes first and then joins the same path. The boss state stays behind the static service hooks,
 * and the object keeps just the last drawn item. The bubbles hold weak pointers from
 * weak_from_this, so the NPC must be owned by a shared_ptr or their callbacks do nothing.
 */
#include "mod/mapnpc/MapNpcPetTalent.h"

#include "db/CDbExt.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CSoul.h"
#include "mod/core/GameUi.h"
#include "mod/core/ViewIds.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

// Requires the five hooks that the flow calls unguarded. fightName and fightFailed are left out
// because _flushFightDetail has a fallback for each, an empty name and 0 failures.
bool petTalentOpen() {
    const auto& s = MapNpcPetTalent::service;
    return s.fightingLock && s.changeConfig && s.nextBossName && s.flushExpBoss && s.fight;
}

}  // namespace

void MapNpcPetTalent::start(const rt::Value& obj) {
    const std::string id = obj.isString() ? obj.toString() : std::string();
    if (id.find("PetTExp") == std::string::npos) return;
    if (!petTalentOpen()) {
        Pop::pop(MapNpcCenter::TEXT_NOT_OPEN);
        return;
    }
    if (Advanture::cur_type() == Advanture::ADV_TYPE_BOSS) {
        Pop::pop(TEXT_WAIT);
        return;
    }
    if (service.fightingLock()) {
        Pop::pop(TEXT_FIGHTING);
        return;
    }
    service.changeConfig();
    // An id that contains both markers only gets its configuration refreshed and shows no bubble.
    if (id.find("PetTEft") != std::string::npos) return;
    if (auto name = service.nextBossName()) {
        _flushFightDetail(name);
        return;
    }
    std::weak_ptr<MapNpcPetTalent> self = weak_from_this();
    MapNpcUi::showDynamic(ICON,
                          langFormat(TEXT_NO_BOSS, DailyLogic::checkTodayTimes(CDbExt::PET_TALENT_BOSS_TODAY),
                                     CPetTalent::DAILY_BOSS_COUNT_MAX),
                          [self] {
                              if (auto s = self.lock()) s->_readyFlushBoss();
                          });
}

void MapNpcPetTalent::_readyFlushBoss() {
    if (DailyLogic::checkTodayTimes(CDbExt::PET_TALENT_BOSS_TODAY) >= CPetTalent::DAILY_BOSS_COUNT_MAX) {
        Pop::pop(TEXT_USED_UP);
        return;
    }
    // Draws 1 to 4 with equal chance, as the fraction is cut off: 0.10 gives 1.4 and so 1, 0.99
    // gives 4.96 and so 4.
    const int32_t element = rt::toInt32(rt::random() * 4 + 1);
    _last_exp_boss_item = CSoul::getSoulItemIdByType(element);
    std::weak_ptr<MapNpcPetTalent> self = weak_from_this();
    Material::alertItem(_last_exp_boss_item, REFRESH_PRICE, [self] {
        if (auto s = self.lock()) s->_flushBoss();
    });
}

void MapNpcPetTalent::_flushBoss() {
    if (petTalentOpen() && service.flushExpBoss()) _flushFightDetail(service.nextBossName());
}

void MapNpcPetTalent::_flushFightDetail(const std::optional<std::string>& bossName) {
    if (!bossName) return;
    const std::string element = service.fightName ? service.fightName() : std::string();
    const int32_t failed = service.fightFailed ? service.fightFailed() : 0;
    MapNpcUi::showDynamic(ICON, "是否挑战: " + *bossName + element + " " + std::to_string(failed) + "/3",
                          [self = weak_from_this()] {
                              if (auto s = self.lock()) s->_enterFight();
                          });
}

void MapNpcPetTalent::_enterFight() {
    rt::Value arr = rt::Value::array();
    for (const auto& p : PetsBag::pets.ref()) arr.push(rt::Value(p));
    auto cb = rt::Handler::fn([](const rt::Value& v) {
        // The picker may answer with an array or a single pet; an empty array counts as no choice.
        // The fight hook is tested again because resetStatics can clear it while the picker is
        // open.
        auto pet = v.isArray() ? (v.length() ? v[0].native<Pet>() : nullptr) : v.native<Pet>();
        if (pet && MapNpcPetTalent::service.fight) MapNpcPetTalent::service.fight(pet);
    });
    GameUi::openPop(PopIds::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
}

}  // namespace tw
