/*
 * Keeps the totems that grow by being fed blueprints and turns their levels into attributes. The
 * constructor maps each blueprint kind to its totem, loads the stored experience and applies the
 * effects meant for all pets. Effects for a single pet come and go with its stone, through
 * activeEft and deactiveEft, which share walkEft. addExp raises and stores the experience but
 * leaves the loaded level as it is.
 */
#include "mod/pet/PetEggTotem.h"

#include "db/GameDb.h"
#include "db/XGameDbPetTotem.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEggTotem.h"
#include "mod/conf/CProTalent.h"
#include "mod/log/Pop.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {
constexpr int32_t kPetEggTotemAllPets = 31;
}  // namespace

PetEggTotem::PetEggTotem() {
    for (const auto& [id, totem] : CEggTotem::egg_totem_data()) {
        // If two totems listed the same kind, the later one would win.
        for (int32_t kind : totem.egg) _eggid_to_temid_dic[kind] = id;
        data_view_list.push_back(id);
    }
    // Without a database the kinds are still mapped, and every totem reads as level 0.
    if (!GameDb::petTotemDb) return;
    rt::Value rows = GameDb::petTotemDb->selectEggTotemArr();
    for (size_t i = 0; i < rows.length(); ++i) {
        const rt::Value& row = rows[i];
        int32_t id = row["id"].toInt32();
        const CEggTotem::Totem* totem = CEggTotem::getTotem(id);
        // Only feeding writes these rows, and it writes table ids only.
        if (!totem) continue;
        int32_t lvl = setTotemExp(id, XGameDbPetTotem::decodeLvl(row));
        _totem_lvls[id] = ValueHelp(lvl);
        // Level n unlocks the first n effects, as far as the table has them: level 3 of 5 applies
        // entries 0, 1 and 2.
        for (int32_t k = 0; k < lvl && k < static_cast<int32_t>(totem->eft.size()); ++k) {
            const AttrEft& e = totem->eft[static_cast<size_t>(k)];
            // Applied once here with no pet given; walkEft handles types 1 and 4, so no effect is
            // added twice.
            if (e.type == kPetEggTotemAllPets)
                AttrCenter::getInst()->addAttr(nullptr, e.type, e.type2, e.value ? e.value->v() : 0, true);
        }
    }
}

int32_t PetEggTotem::getTotemLvl(int32_t id) { return _totem_lvls[id].v(); }

int32_t PetEggTotem::getTotemExp(int32_t id) { return _totem_exps[id].v(); }

int32_t PetEggTotem::setTotemExp(int32_t id, int32_t exp) {
    _totem_exps[id].v(exp);
    return CEggTotem::getLvlByExp(exp);
}

int32_t PetEggTotem::getMaxTotemLv(int32_t id) const {
    const CEggTotem::Totem* totem = CEggTotem::getTotem(id);
    return totem ? static_cast<int32_t>(totem->eft.size()) : CCV::INT_0;
}

int32_t PetEggTotem::addExp(const std::shared_ptr<VPetEgg>& egg) {
    if (!egg) return -1;
    if (egg->getState() != CPetEgg::STATE_IDLE) {
        Pop::pop(TEXT_NOT_IDLE);
        return -1;
    }
    // Less than 100 experience would give a gain of 0, so it is refused before the coin is taken.
    if (egg->exp() < CCV::INT_100) {
        Pop::pop(TEXT_TOO_LITTLE);
        return -1;
    }
    if (!ShellBank::getInst()->checkConsume(CCV::INT_1)) return -1;
    // The screens offer only blueprints of a totem's kinds; any other is
    // refused after the coin, which stays spent.
    auto it = _eggid_to_temid_dic.find(egg->eggid());
    if (it == _eggid_to_temid_dic.end()) return -1;
    int32_t totem = it->second;
    // Whole hundreds count and the rest is lost with the blueprint: 250 gives 2. A success
    // therefore returns at least 1, apart from the -1 of a refusal.
    int32_t gain = egg->exp() / CCV::INT_100;
    int32_t now = rt::add32(getTotemExp(totem), gain);
    setTotemExp(totem, now);
    PetsBag::removeEgg(egg, true);
    // Stores the new total, not the gain.
    if (GameDb::petTotemDb) GameDb::petTotemDb->updateEggObj(totem, now);
    return gain;
}

void PetEggTotem::activeEft(Pet* pet) { walkEft(pet, true); }

void PetEggTotem::deactiveEft(Pet* pet) { walkEft(pet, false); }

void PetEggTotem::walkEft(Pet* pet, bool add) {
    // The stone must still be linked to the pet, both when effects are added and when they are
    // removed.
    if (!pet || !pet->equiped_egg) return;
    auto it = _eggid_to_temid_dic.find(pet->equiped_egg->eggid());
    if (it == _eggid_to_temid_dic.end()) return;
    // Since addExp does not change this level, feeding a totem while a pet wears its stone cannot
    // make deactiveEft remove more effects than activeEft added.
    int32_t lvl = getTotemLvl(it->second);
    if (lvl < 1) return;
    const CEggTotem::Totem* totem = CEggTotem::getTotem(it->second);
    if (!totem) return;
    for (int32_t k = 0; k < lvl && k < static_cast<int32_t>(totem->eft.size()); ++k) {
        const AttrEft& e = totem->eft[static_cast<size_t>(k)];
        if (e.type == 1 || e.type == 4)
            AttrCenter::getInst()->addAttr(pet, e.type, e.type2, e.value ? e.value->v() : 0, add);
    }
}

}  // namespace tw
