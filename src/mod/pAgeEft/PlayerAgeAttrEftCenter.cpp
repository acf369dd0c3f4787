/*
 * Shares out the player's spare base points among equipped effects. _efts holds all of them in
 * equip order and _actived_efts those now holding points; both keep plain pointers, so an effect
 * must be unequipped before it is destroyed. Taking or returning points alters the very base this
 * class listens to, so _paused_listen is raised around its own changes to keep onBaseChange from
 * re-entering.
 */
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"

#include <algorithm>

#include "dragon/binding/DgBindingUtils.h"
#include "iterface/IPlayerAgeEft.h"
#include "mod/base/BaseAttr.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

bool ageEftListHas(const std::vector<IPlayerAgeEft*>& list, IPlayerAgeEft* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

void ageEftListErase(std::vector<IPlayerAgeEft*>& list, IPlayerAgeEft* e) {
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PlayerAgeAttrEftCenter::PlayerAgeAttrEftCenter() {
    DgBindingUtils::bindSetter(rt::Handler(this, &PlayerAgeAttrEftCenter::onBaseChange), Global::player.get(),
                               "base_final");
}

PlayerAgeAttrEftCenter::~PlayerAgeAttrEftCenter() {
    // The player may already be gone, and then there is nothing left to unbind from.
    if (Global::player)
        DgBindingUtils::unbindSetter(rt::Handler(this, &PlayerAgeAttrEftCenter::onBaseChange), Global::player.get(),
                                     "base_final");
}

// Working effects have already taken their points out of the base, so this is what is still free:
// 340 hp leaves 40. Below the floor the result is negative, and even a requirement of 0 fails.
int32_t PlayerAgeAttrEftCenter::getBaseVal(int32_t type) const {
    Player* p = Global::player.get();
    if (!p) return 0;
    const BaseAttr& b = *p->base_final();
    switch (type) {
        case 1: return rt::sub32(b.hp(), 300);
        case 3: return rt::sub32(b.atk(), 130);
        case 4: return rt::sub32(b.def(), 150);
        case 5: return rt::sub32(b.dex(), 65);
        default: return 0;
    }
}

bool PlayerAgeAttrEftCenter::checkAttrVal(int32_t type, int32_t value) const { return getBaseVal(type) >= value; }

bool PlayerAgeAttrEftCenter::checkDemand(IPlayerAgeEft* eft) const {
    return eft && checkAttrVal(eft->getReqType(), eft->getReqValue());
}

// Leaves _paused_listen false on return, so callers must raise it again before recalculateGrowth.
// A type without an attribute name moves no points, but the effect is still switched.
void PlayerAgeAttrEftCenter::activeEft(IPlayerAgeEft* eft, bool on) {
    _paused_listen = true;
    std::string name = CAttrHelp::trans_attr_from_int(eft->getReqType()).value_or("");
    if (Player* p = Global::player.get(); p && !name.empty())
        p->reduceBase(name, on ? eft->getReqValue() : rt::neg32(eft->getReqValue()));
    eft->applyAgeEft(on);
    _paused_listen = false;
}

void PlayerAgeAttrEftCenter::equipEft(IPlayerAgeEft* eft) {
    if (!eft || ageEftListHas(_efts, eft)) return;
    // Kept even when the demand is not met, so that onBaseChange can try it again later.
    _efts.push_back(eft);
    _paused_listen = true;
    if (checkDemand(eft)) {
        activeEft(eft, true);
        _actived_efts.push_back(eft);
    }
    _paused_listen = true;
    if (Global::player) Global::player->recalculateGrowth();
    _paused_listen = false;
}

void PlayerAgeAttrEftCenter::unequipEft(IPlayerAgeEft* eft) {
    if (!ageEftListHas(_efts, eft)) return;
    ageEftListErase(_efts, eft);
    // A waiting effect held no points, so its removal frees nothing for the others.
    if (!ageEftListHas(_actived_efts, eft)) return;
    activeEft(eft, false);
    _paused_listen = true;
    if (Global::player) Global::player->recalculateGrowth();
    _paused_listen = false;
    // Must precede onBaseChange, which would otherwise return this effect's points a second time.
    ageEftListErase(_actived_efts, eft);
    // The freed points may let waiting effects work.
    onBaseChange();
}

void PlayerAgeAttrEftCenter::onBaseChange(const rt::Value&) {
    if (_paused_listen) return;
    _paused_listen = true;
    // Everything is given back first, so the demands below are measured against the full base.
    // With 50 spare hp and effects asking 30, 30 and 20, the first leaves 20, the second fails and
    // the third takes the rest.
    for (IPlayerAgeEft* e : _actived_efts) activeEft(e, false);
    _actived_efts.clear();
    for (IPlayerAgeEft* e : _efts) {
        if (!checkDemand(e)) continue;
        _actived_efts.push_back(e);
        activeEft(e, true);
    }
    _paused_listen = true;
    if (Global::player) Global::player->recalculateGrowth();
    _paused_listen = false;
}

}  // namespace tw
