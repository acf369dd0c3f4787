/*
 * Turns one talent's level into attribute effects on its owner and takes them back again. Two
 * things are kept apart: equiped() is the saved choice, and _actived says whether the effects are
 * in the AttrCenter right now. A paused talent can be equipped without being active. active(),
 * deactive() and setPause() keep each effect added once and removed once, provided the level does
 * not change while the talent is active.
 */
#include "mod/talent/VProTalent.h"

#include "db/GameDb.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CProTalent.h"

namespace tw {

int32_t VProTalent::getProType() const { return CProTalent::getConfig(talent_id()).pro; }

const std::vector<AttrEft>* VProTalent::getEft(bool flag) const {
    // An unlearned talent has no effects, unless the caller passes the flag to look at the
    // configuration anyway.
    if (lvl() == 0 && !flag) return nullptr;
    return CProTalent::getProtalentEft(talent_id(), lvl(), flag);
}

std::string VProTalent::getName() const { return CProTalent::getConfig(talent_id()).name; }

const ItemObject* VProTalent::getUpgradeItem() const { return CProTalent::getConfig(talent_id()).cost; }

void VProTalent::init(int32_t talentId) { talent_id(talentId); }

void VProTalent::sendEft(bool add) {
    auto role = owner.lock();
    const std::vector<AttrEft>* list = getEft(false);
    // Does nothing when the owner is gone or the level has no effects. Adding and removing both
    // use the list of the present level.
    if (role && list) AttrCenter::getInst()->addAttrArray(role.get(), *list, add);
}

void VProTalent::active() {
    // Without an owner not even the mark is set, so a talent must be registered before it is
    // activated.
    if (equiped() == 1 || owner.expired()) return;
    equiped(1);
    // While paused only the mark is set, and the effects follow when the pause ends.
    if (!_actived && !_paused) {
        _actived = true;
        sendEft(true);
    }
}

void VProTalent::deactive() {
    if (equiped() == 0 || owner.expired()) return;
    equiped(0);
    // Effects are withdrawn only if they were sent. A talent equipped during a pause just loses
    // its mark.
    if (_actived) {
        _actived = false;
        sendEft(false);
    }
}

void VProTalent::setPause(bool p) {
    if (_paused == p) return;
    _paused = p;
    if (p && _actived) {
        // The effects go, the talent stays equipped.
        const int32_t was = equiped();
        // deactive() returns at once when the mark is 0, so the mark is forced on for the call and
        // restored afterwards.
        equiped(1);
        deactive();
        equiped(was);
    } else if (!p && equiped() == 1) {
        // active() returns early for a talent already marked, so the mark is cleared first and
        // active() sets it again while sending the effects.
        equiped(0);
        active();
    }
}

void VProTalent::save() {
    // The talent must be owned by a shared_ptr, as shared_from_this() throws otherwise.
    if (GameDb::talent) GameDb::talent->updateObj(rt::Value(shared_from_this()));
}

void VProTalent::shutDown() {
    // The order matters: deactive() needs the owner to withdraw the effects and would do nothing
    // after the reset.
    deactive();
    owner.reset();
}

TalentSaveRow VProTalent::talentSaveRow() const {
    // Carries the equipped mark but neither the pause nor the active state, which are set up
    // afresh when the talents are loaded.
    TalentSaveRow r;
    r.id = id();
    r.talent_id = talent_id();
    r.role_id = role_id();
    r.lvl = lvl();
    r.equiped = equiped();
    return r;
}

const DgProperty* VProTalent::findProperty(std::string_view name) const {
    static const DgPropertyTable<VProTalent> table = [] {
        DgPropertyTable<VProTalent> t;
        t.addInt("id", &VProTalent::id, &VProTalent::id);
        t.addInt("lvl", &VProTalent::lvl, &VProTalent::lvl);
        t.addInt("role_id", &VProTalent::role_id, &VProTalent::role_id);
        t.addInt("talent_id", &VProTalent::talent_id, &VProTalent::talent_id);
        t.addInt("equiped", &VProTalent::equiped, &VProTalent::equiped);
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgVo::findProperty(name);
}

}  // namespace tw
