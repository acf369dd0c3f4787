#include "mod/skill/PSealMan.h"

#include "mod/conf/CCV.h"
#include "mod/conf/CProfession.h"
#include "rt/core/Int32.h"

namespace tw {

PSealMan::a::a() {
    profession_type = CProfession::TYPE_SEAL_MAN;
    _name = "苦修之心";
}

int32_t PSealMan::a::attr_value() const {
    return rt::toInt32(-(static_cast<double>(CCV::INT_300) * CCV::INT_6) * lvl());
}

PSealMan::b::b() {
    profession_type = CProfession::TYPE_SEAL_MAN;
    _name = "苦修之心2";
}

int32_t PSealMan::b::attr_value() const { return rt::toInt32(-static_cast<double>(CCV::INT_500) * lvl()); }

}  // namespace tw
