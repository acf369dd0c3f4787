// The rules every fight-start skill shares: the no-stack mark (a fighter
// changed by a skill id carries that id's mark for the fight; a second skill
// of the id stops at the first marked fighter) and the three-stack count (a
// fighter takes at most three skills of the id; the others pass it by).
#pragma once

#include "mod/base/BaseRole.h"
#include "mod/log/Log.h"
#include "rt/core/Int32.h"

namespace tw::sr {

// False (after the alert) when role already carries the mark of id; the
// caller then stops its whole loop. Otherwise role is marked now.
inline bool markOnce(BaseRole* role, int32_t id) {
    if (!role->checkAndSetBuffState(id)) return true;
    Log::addFightAlert("同种光环特效不叠加");
    return false;
}

// False (after the alert) when role already took three skills of id; the
// caller then skips this fighter. Otherwise the count goes up by one.
inline bool stackBelow3(BaseRole* role, int32_t id) {
    if (role->checkBuffType(id) >= 3) {
        Log::addFightAlert("光环特效叠加已满3次");
        return false;
    }
    role->changeBuffState(id, 1);
    return true;
}

// x += n and x -= n on a fight copy: plain 32-bit arithmetic, no floor.
template <class H>
void raise(H& h, int32_t n) {
    h.v(rt::add32(h.v(), n));
}
template <class H>
void lower(H& h, int32_t n) {
    h.v(rt::sub32(h.v(), n));
}

}  // namespace tw::sr
