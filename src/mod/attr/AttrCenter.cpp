// STAND-IN: see AttrCenter.h.
#include "mod/attr/AttrCenter.h"

#include "mod/conf/CSkill.h"
#include "rt/core/Number.h"
#include "utl/CAttrHelp.h"

namespace tw {

AttrCenter* AttrCenter::getInst() {
    static AttrCenter* inst = new AttrCenter();
    return inst;
}

std::optional<std::string> AttrCenter::getDes(int32_t type, int32_t type2, int32_t value) const {
    std::string v = rt::numberToString(value);
    switch (type) {
        case 3: return "【" + CSkill::getName(type2) + "】 Lv." + v;
        case 9: return CAttrHelp::trans_attrname_from_int(type2) + " +" + v + "%";
        default: return std::nullopt;
    }
}

}  // namespace tw
