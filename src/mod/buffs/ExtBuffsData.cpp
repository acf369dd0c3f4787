#include "mod/buffs/ExtBuffsData.h"

#include <algorithm>
#include <cmath>

#include "dragon/core/DgObjectPool.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CCV.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "utl/TimeHelp.h"

namespace tw {

bool ExtBuffsData::isActived() const { return !std::isnan(end_time); }

void ExtBuffsData::active(int32_t time) {
    double now = TimeHelp::schedulerMs();
    double add = static_cast<double>(time) * CCV::INT_1000;
    if (!isActived()) {
        end_time = now + add;
        AttrCenter::getInst()->addAttr(Global::player.get(), type(), type2(), value(), true);
        return;
    }
    // Extending: at most 80 hours left afterwards, and never shortened. (The
    // limit used to be on the scheduler's clock itself, which refused every
    // extension once the game had run 80 hours.)
    end_time = std::max(end_time, std::min(end_time + add, now + MAX_REMAINING_MS));
}

void ExtBuffsData::deactive() {
    if (isActived()) AttrCenter::getInst()->addAttr(Global::player.get(), type(), type2(), value(), false);
    end_time = std::numeric_limits<double>::quiet_NaN();
    if (obj_cls) {
        is_bad = false;
        suit_id = 0;
        type(0);
        type2(0);
        value(0);
        DgObjectPool::freeObject(*obj_cls, *this);
    }
}

}  // namespace tw
