/*
 * A riding skill is turned into an attribute kind and an amount, which apply2 passes to the
 * player's rider effect. The kind comes from attr_type, which can also lower the skill's own
 * level, so it has to run before the level is read. A target that is not a player, or has no rider
 * effect, is left unchanged.
 */
#include "mod/skill/SRiderLayz.h"

#include "mod/attr/AttrCenter.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/pet/RiderEffect.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

SRiderLayz::SRiderLayz() {
    triger_rate = 100;
    triger_type = CSkill::TRIGER_TYPE_LAZY_RIDER;
}

int32_t SRiderLayz::attr_type() {
    if (type == 206) {
        if (lvl() > 7) lvl(7);
        return 27;
    }
    if (type == 205) return 22;
    return type;
}

int32_t SRiderLayz::attr_value() const {
    if (type >= 201 && type <= 204) return CCV::INT_20;
    if (type == 205) return CCV::INT_30;
    if (type == 206) return CCV::INT_2;
    return CCV::INT_1;
}

bool SRiderLayz::apply2(BaseRole*, BaseRole* target, const RoleList*, const RoleList*, const RoleList*) {
    auto* p = dynamic_cast<Player*>(target);
    if (p && p->rider_effect) {
        // The kind is fetched in its own statement because C++ does not fix the order of call
        // arguments. For 206 at level 9 it lowers the level to 7 first, so the amount is 2 * 7 =
        // 14.
        const int32_t t = attr_type();
        p->rider_effect->apply(t, rt::mul32(attr_value(), lvl()));
    }
    return true;
}

std::string SRiderLayz::des() const {
    // The cast is needed because attr_type is not const; describing a 206 skill can therefore
    // lower its stored level too.
    auto* self = const_cast<SRiderLayz*>(this);
    std::string t = "骑宠特技, ";
    auto centre = [](int32_t t2, double v) {
        return AttrCenter::getInst()->getDes(5, t2, rt::toInt32(v)).value_or("");
    };
    switch (type) {
        case 201: t += "额外提升玩家" + rt::numberToString(2.0 * lvl()) + "%攻击"; break;
        case 202:
        case 204: t += "额外提升玩家" + rt::numberToString(2.0 * lvl()) + "%防御"; break;
        case 203: t += "额外提升玩家" + rt::numberToString(2.0 * lvl()) + "%敏捷"; break;
        case 205: {
            const int32_t at = self->attr_type();
            t += centre(at, 30.0 * lvl());
            break;
        }
        case 206: {
            const int32_t at = self->attr_type();
            t += centre(at, 7.0 * lvl());
            break;
        }
        default: break;
    }
    return t + "\n升级或者装卸骑宠特技,需要重新骑乘后生效";
}

}  // namespace tw
