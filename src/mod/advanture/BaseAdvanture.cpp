/*
 * Supplies the default party and clock check that modes inherit.
 */
#include "mod/advanture/BaseAdvanture.h"

#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "utl/TimeHelp.h"

namespace tw {

const RoleList& BaseAdvanture::getMyTeam() {
    // Static, so the reference returned without a player stays valid.
    static const RoleList kNoTeam;
    return Global::player ? Global::player->getFightQueue() : kNoTeam;
}

bool BaseAdvanture::fight_time_check() {
    // Equal times pass.
    return TimeHelp::now() - TimeHelp::fight_time2() >= 0;
}

}  // namespace tw
