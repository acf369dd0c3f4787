/*
 * Answers the map screen's questions and carries out its taps without holding state of its own. A
 * tap runs through tap(), which hands it to the NPC center, the map logic or the map-choice popup
 * and reports which one took it. The quick menu is built by quickEntries() from plain numbers, and
 * a chosen entry comes back through quickEnter(), which charges for it before opening the NPC.
 */
#include "mod/advanture/map/MapScreenModel.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/conf/CMap.h"
#include "mod/core/GameUi.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/StringUtlMine.h"

namespace tw {

int32_t MapScreenModel::layoutZone(int32_t zone) { return zone >= 0 && zone < ZONE_COUNT ? zone : 0; }

std::optional<int32_t> MapScreenModel::zoneOfTag(const rt::Value& tag) {
    double t = tag.toNumber();
    // Written as a negated comparison so that a tag that converts to NaN is refused along with 0
    // and negatives. Tag 3 asks for zone 2.
    if (!(0 < t)) return std::nullopt;
    return rt::toInt32(t - 1);
}

std::optional<int32_t> MapScreenModel::spotMapId(const std::string& name) {
    if (name.empty() || name[0] != 'm') return std::nullopt;
    return rt::Value(name.substr(1)).toInt32();
}

bool MapScreenModel::markerShown(int32_t advType, int32_t zone, int32_t lastFightZone) {
    return advType == Advanture::ADV_TYPE_MAP && zone == lastFightZone;
}

int32_t MapScreenModel::scrollMax(double boxWidth) { return rt::sub32(rt::toInt32(boxWidth), VIEW_WIDTH); }

std::string MapScreenModel::fightSpeedText(const AdvCount* count, int32_t scale) {
    if (!count) return "";
    std::string exp = StringUtlMine::money(count->exp_speed());
    // The factor is only appended as text, so a scale of 2 adds " x2 " behind the figure and
    // leaves the figure itself as counted.
    if (scale > 1) exp += " x" + std::to_string(scale) + " ";
    return langFormat(TEXT_FIGHT, exp, count->win_rate());
}

std::string MapScreenModel::fightSpeedText() { return fightSpeedText(Advanture::count_plug(), AdvanturePlus::scale()); }

std::vector<MapScreenModel::QuickEntry> MapScreenModel::quickEntries(int32_t bossStep, int32_t age,
                                                                     int32_t eggLevel) {
    std::vector<QuickEntry> out;
    // Step 1 at age 25 gives three entries, the egg tower's among them; step 2 adds the town as a
    // fourth. Below age 20 the egg tower's entry is left out.
    if (bossStep <= 0) return out;
    out.push_back({"天赋boss", "PetTExp1"});
    out.push_back({"伐木", "petadv1"});
    if (age > EGG_QUICK_AGE - 1) out.push_back({"米娜幻境" + rt::numberToString(eggLevel), "petegg0"});
    if (bossStep > 1) out.push_back({"庄园", "town"});
    return out;
}

MapScreenModel::Tap MapScreenModel::tap(MapNpcCenter& npcs, const std::string& name, bool isButton,
                                         const rt::Value& tag, std::function<void()> zoneChanged) {
    if (npcs.checkNpc(name)) return Tap::Npc;
    if (isButton) {
        if (std::optional<int32_t> zone = zoneOfTag(tag)) {
            MapLogic::getInst().changeZone(*zone, std::move(zoneChanged));
            return Tap::Zone;
        }
    }
    // A button whose tag names no zone falls through to here, so it can still open a map if its
    // name is a spot's.
    std::optional<int32_t> id = spotMapId(name);
    if (!id) return Tap::Ignored;
    const CMap::MapObj* row = CMap::getMapObj(*id);
    if (!row) {
        Pop::pop(TEXT_MAP_ERR);
        return Tap::MapErr;
    }
    // The popup gets the row's own index, not the number read from the tapped name.
    GameUi::openPop(PopIds::MAP_SELECT, rt::Value(row->index));
    return Tap::MapChoice;
}

void MapScreenModel::quickEnter(MapNpcCenter& npcs, const std::string& dy) {
    // An entry whose NPC is not built yet says so and costs nothing.
    if (!MapNpcCenter::canStart(dy)) {
        Pop::pop(MapNpcCenter::TEXT_NOT_OPEN);
        return;
    }
    if (GlobalGold::consumableGold(QUICK_FEE)) npcs.checkNpc(dy);
}

int32_t MapScreenModel::bossStep() {
    return GameDb::ext_int ? GameDb::ext_int->getTempExtVal(CDbExt::ADV_BOSS_STEP) : 0;
}

int32_t MapScreenModel::eggTowerLevel() { return EggTowerAdvanture::cur_level(); }

}  // namespace tw
