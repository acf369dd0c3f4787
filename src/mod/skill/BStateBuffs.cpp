// The state buffs: stun, chaos, sleep, stone, silence, enable-fight and the
// plain marker. They act on the owner's state counters, which the fight loop
// and the attack resolution read.
#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/skill/BChaos.h"
#include "mod/skill/BEnableFight.h"
#include "mod/skill/BSilence.h"
#include "mod/skill/BSleep.h"
#include "mod/skill/BStone.h"
#include "mod/skill/BStun.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {
// The report line of a state buff: its name over the owner and the short log
// text.
void reportLine(BaseRole* owner, IBuffData* buff) { VFightReport::sb(owner, owner, buff, 0, ""); }
}  // namespace

void BStun::add(BaseRole* role) { role->f_disabled += 1; }
void BStun::update(BaseRole* role) {
    role->f_round_disabled += 1;
    reportLine(role, this);
}
void BStun::remove(BaseRole* role) {
    role->f_disabled -= 1;
    toPool(this);
}
std::string BStun::getLogModul(const std::string& from, const std::string&, int32_t) {
    return from + "【" + name() + "】ing...";
}

void BChaos::add(BaseRole* role) { role->f_chaos += 1; }
void BChaos::update(BaseRole* role) { reportLine(role, this); }
void BChaos::remove(BaseRole* role) {
    role->f_chaos -= 1;
    toPool(this);
}

void BSleep::add(BaseRole* role) {
    role->f_disabled += 1;
    role->f_sleep += 1;
    role->f_silence += 1;
}
void BSleep::update(BaseRole* role) { reportLine(role, this); }
void BSleep::remove(BaseRole* role) {
    role->f_disabled -= 1;
    role->f_sleep -= 1;
    role->f_silence -= 1;
    toPool(this);
}

void BStone::add(BaseRole* role) {
    role->f_disabled += 1;
    role->f_silence += 1;
    _add_def = rt::toInt32(-static_cast<double>(role->f_def.v()) / CCV::INT_3);
    _min_dex = rt::toInt32(static_cast<double>(role->f_dex.v()) / CCV::INT_10);
    _min_crit_def = rt::toInt32(static_cast<double>(role->f_crit_def.v()) / CCV::INT_5);
    role->f_crit_def.change(rt::neg32(_min_crit_def), 0);
    role->f_def.change(rt::neg32(_add_def), 0);
    role->f_dex.change(rt::neg32(_min_dex), 0);
}
void BStone::update(BaseRole* role) { reportLine(role, this); }
void BStone::remove(BaseRole* role) {
    role->f_disabled -= 1;
    role->f_silence -= 1;
    role->f_def.change(_add_def, 0);
    role->f_dex.change(_min_dex, 0);
    role->f_crit_def.change(_min_crit_def, 0);
    toPool(this);
}

void BSilence::add(BaseRole* role) { role->f_silence += 1; }
void BSilence::update(BaseRole* role) { reportLine(role, this); }
void BSilence::remove(BaseRole* role) {
    role->f_silence -= 1;
    toPool(this);
}

void BEnableFight::add(BaseRole* role) { role->f_disabled -= 1; }
void BEnableFight::remove(BaseRole* role) { role->f_disabled += 1; }

}  // namespace tw
