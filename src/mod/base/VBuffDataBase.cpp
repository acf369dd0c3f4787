/*
 * Supplies the default behaviour of a buff: add, update and remove raise an error until a kind
 * overrides them, while the damage hook works as it is.
 */
#include "mod/base/VBuffDataBase.h"

#include "mod/conf/CErr.h"
#include "rt/core/Error.h"
#include "rt/core/Number.h"

namespace tw {

void VBuffDataBase::init(int32_t btype, int32_t lvl) {
    this->lvl(lvl);
    this->btype(btype);
}

void VBuffDataBase::add(BaseRole*) { throw rt::Error("", CErr::NED_OVERRIDE); }
void VBuffDataBase::update(BaseRole*) { throw rt::Error("", CErr::NED_OVERRIDE); }
void VBuffDataBase::remove(BaseRole*) { throw rt::Error("", CErr::NED_OVERRIDE); }

int32_t VBuffDataBase::afterFight(BaseRole*, BaseRole*, const std::vector<BaseRole*>&, const std::vector<BaseRole*>&,
                                  int32_t hurt, int32_t) {
    return hurt;
}

// Both names are inserted as given, so a caller that needs them escaped for markup does so first,
// as VFightReport::sb does.
std::string VBuffDataBase::getLogModul(const std::string& from, const std::string& to, int32_t damage) {
    if (damage < 1) return from + "触发【" + name() + "】";
    return from + "触发【" + name() + "】,令【" + to + "】受到" + rt::numberToString(damage) + "伤害";
}

}  // namespace tw
