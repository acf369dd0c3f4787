/*
 * Resolves an attempt to catch a monster in a fight and rolls the colour of the pet it yields. The
 * fight calls through seam(), which forwards to the current instance; catchPet builds the pet, has
 * getRand choose its colour and passes it to the pets bag. _catch_count_ remembers the fight count
 * at the last big catch. It is stored in the database object, read back on construction, and
 * influences later colour rolls.
 */
#include "mod/pet/CatchPetPlug.h"

#include <span>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/base/BaseRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CMst.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/DropRand.h"

namespace tw {

namespace {

// The roll is truncated before the table lookup.
template <size_t N>
int32_t catchPetPlugPick(double roll, const int32_t (&table)[N]) {
    return DropRand::getRand(rt::toInt32(roll), std::span<const int32_t>(table));
}

class CatchPetPlugSeam final : public IFightCatcher {
public:
    // Looks the instance up on each call, so the seam stays valid after create() has replaced it.
    bool catchPet(BaseRole* mst, BaseRole* catcher) override { return CatchPetPlug::inst()->catchPet(mst, catcher); }
};

}  // namespace

CatchPetPlug::CatchPetPlug() {
    if (GameDb::ext_obj) _catch_count_ = GameDb::ext_obj->getTempExtVal(CDbExt::CATCH_BIG_PET_COUNT).toInt32();
}

CatchPetPlug* CatchPetPlug::inst() {
    if (!_inst.ref()) _inst = std::make_shared<CatchPetPlug>();
    return _inst.ref().get();
}

// Replaces any existing instance; the new one reads the stored catch count again.
void CatchPetPlug::create() { _inst = std::make_shared<CatchPetPlug>(); }

IFightCatcher& CatchPetPlug::seam() {
    static CatchPetPlugSeam s;
    return s;
}

bool CatchPetPlug::catchPet(BaseRole* mst, BaseRole* catcher) {
    if (!_map_obj || !mst || !catcher) return false;
    // In percent: with no luck it is 10, and the roll is a number from 0 up to 100.
    double chance = catcher->lucky() / static_cast<double>(CCV::INT_10) + 10;
    bool ok = chance > rt::random() * 100;
    Log::addLog(ok ? TEXT_CATCH_OK : TEXT_CATCH_FAIL, LOG_CHANNEL);
    if (!ok && rt::random() > 0.5) return false;
    mst->f_ground(false);
    // The catch counts as done, but a monster without a pet configuration yields no pet.
    if (!CMst::getPetCfg(mst->mid())) return true;
    auto pet = std::make_shared<Pet>(mst->mid(), 0);
    int32_t age = Global::player ? Global::player->age() : 0;
    int32_t zone = _map_obj->zone.v();
    int32_t index = _map_obj->index;
    pet->color(getRand(age, zone, index));
    // Worked out before _catch_count_ moves forward below; after that the difference would be 0.
    bool recentBig = static_cast<double>(Global::fight_count) - _catch_count_ < RECENT_BIG_FIGHTS;
    PetsBag::addCatchePet(pet, recentBig, index, zone);
    // True is returned either way. The catch count only moves for a pet that has an id of at least
    // 1 after addCatchePet and enough max_growth.
    if (pet->id() < 1) return true;
    if (pet->max_growth < CCV::INT_5) return true;
    _catch_count_ = Global::fight_count;
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::CATCH_BIG_PET_COUNT, rt::Value(_catch_count_));
    return true;
}

int32_t CatchPetPlug::getRand(int32_t age, int32_t zone, int32_t index) const {
    int32_t m = index % CCV::INT_100;
    bool rich = !(getGoldMapZone(age) < m);
    // The setting is a percentage: 30 sends three in ten rich rolls to the ordinary pick at the
    // end.
    if (rich && rt::random() * 100 < ExtGlobal::low_pet_color.ref().v()) rich = false;
    if (rich) {
        if (zone != 0 || m > 12) return catchPetPlugPick(rt::random() * 960, CDrop::DROP_PET_COLOR);
        double since = static_cast<double>(Global::fight_count) - _catch_count_;
        // Soon after a big catch the range is narrower: m of 10 gives 1010 instead of 1020. The
        // two lines would meet only at 15, and m is at most 12 here.
        double range = since < RICH_NARROW_FIGHTS ? m * -19.0 + 1200 : m * -21.0 + 1230;
        return catchPetPlugPick(range * rt::random(), CDrop::DROP_PET_COLOR_2);
    }
    // Same table as the richer pick above, but rolls stop short of 850 instead of 960, so the
    // results for the highest rolls cannot come up.
    return catchPetPlugPick(rt::random() * 850, CDrop::DROP_PET_COLOR);
}

}  // namespace tw
