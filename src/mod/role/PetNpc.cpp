#include "mod/role/PetNpc.h"

#include "mod/base/BaseAttr.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPet.h"
#include "rt/core/Str.h"

namespace tw {

PetNpc::PetNpc(int32_t mid_, int32_t color_) : Pet(mid_, color_) {
    type = CPet::TYPE_NPC;
    _name_fix = CPet::getPetNameFix(type);
}

void PetNpc::init() {
    if (mid() == -1) return;
    base(rt::Value::object({{"hp", 100},
                            {"atk", 5},
                            {"def", 6},
                            {"dex", 5},
                            {"mp", 200},
                            {"crit_size", 160},
                            {"crit_rate", 200}}));
    BaseUserRole::growth(CMst::getMstCfg(mid()));
    double k = -0.08 * color() - 0.5;
    _growth->add(_growth.get(), k);
    _growth->crit_def(10);
    flushName();
    recalculateAll();
}

void PetNpc::flushName() {
    if (nickname.empty()) nickname = _name_fix + CMst::getName(mid());
    // A name set by a battle mode may come from a server or another player:
    // escaped before it is coloured, like the pet's.
    nickname_html = CColor::getColorText(rt::escapeMarkup(nickname), color());
    notify("nickname_html");
}

void PetNpc::aquireExp(int32_t exp, double rate) {
    if (out == CPet::PET_OUT_RIDER) return;
    Pet::aquireExp(exp, rate);
}

}  // namespace tw
