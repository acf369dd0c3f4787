/*
 * Raises the totem one level at a time in exchange for a pet or a blueprint. levelUp checks the
 * cap and the age gate, asks, and opens a picker through _findPet or _findEgg; the answer goes to
 * offerPet or offerEgg, which take the piece and hand over to _lvCb. _lvl is the shared state: it
 * indexes STEPS, and its value at the time the picker opens travels with the callback, so a late
 * answer can be recognised.
 */
#include "mod/mapnpc/MapNpcBallTotem.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CSoul.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

constexpr int32_t kBallTotemPreciousMid = 122;
constexpr int32_t kBallTotemPreciousColor = 5;

int32_t ballTotemAge() { return Global::player ? Global::player->age() : 0; }

// Idle pets that are not stone pets.
rt::Value ballTotemPets() {
    rt::Value arr = rt::Value::array();
    for (const auto& p : PetsBag::pets.ref())
        if (p && static_cast<int32_t>(p->out) == 0 && p->type != 2 && p->type != 11) arr.push(rt::Value(p));
    return arr;
}

// Blueprints not set on a pet.
rt::Value ballTotemEggs() {
    rt::Value arr = rt::Value::array();
    for (const auto& e : PetsBag::show_egg_list.ref())
        if (e && e->pet_id == 0) arr.push(rt::Value(e));
    return arr;
}

// A picker answers with the piece or with a list of pieces.
template <class T>
std::shared_ptr<T> ballTotemPicked(const rt::Value& v) {
    // A list answer counts only by its first piece; an empty list becomes null, which the offer
    // methods ignore.
    if (v.isArray()) return v.length() ? v[0].native<T>() : nullptr;
    return v.native<T>();
}

void ballTotemOpen(int32_t id, const rt::Value& param) {
    GameUi::openPop(id, param);
}

}  // namespace

std::shared_ptr<MapNpcBallTotem> MapNpcBallTotem::getInst() {
    auto& inst = _inst.ref();
    if (!inst) inst = std::make_shared<MapNpcBallTotem>();
    return inst;
}

MapNpcBallTotem::MapNpcBallTotem() {
    if (!GameDb::ext_obj) return;
    // The key is also passed to the decoder, so this must match the encoding in save. The mask
    // keeps the low fifteen bits, so the loaded level is never negative. Without ext_obj the level
    // stays 0.
    const int32_t v =
        DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::AGE_BALL_TOTEM_LV), CDbExt::AGE_BALL_TOTEM_LV);
    _lvl.v(v & 0x7FFF);
}

int32_t MapNpcBallTotem::getLv() const { return std::min(_lvl.v(), MAX_LVL); }

// The gain per level steepens from 10 to 30 to 50: level 5 gives 50, level 6 gives 80, level 10
// gives 200, level 11 gives 250 and level 15 gives 450.
int32_t MapNpcBallTotem::getAddSoulItem() const {
    const int32_t l = getLv();
    if (l < 6) return 10 * l;
    if (l < 11) return 30 * l - 100;
    return 50 * l - 300;
}

// w is the current level, not the one to be reached: 0 needs 0, 4 needs 80, 5 needs 200, 9 needs
// 400, 10 needs 600 and 14, the last step, needs 1400.
int32_t MapNpcBallTotem::ageGate(int32_t w) {
    if (w < 5) return 20 * w;
    if (w < 10) return 200 + (w - 5) * 50;
    return 400 + (w - 9) * 200;
}

void MapNpcBallTotem::levelUp() {
    const int32_t w = _lvl.v();
    if (w >= MAX_LVL) {
        Pop::pop(TEXT_FULL);
        return;
    }
    const int32_t h = ageGate(w);
    if (ballTotemAge() < h) {
        Pop::pop(langFormat(TEXT_AGE, h));
        return;
    }
    if (w < 0) return;
    const Step row = STEPS[w];
    // The callbacks hold the totem weakly, so an alert or picker left open does not keep it alive,
    // and an answer after it is gone does nothing.
    std::weak_ptr<MapNpcBallTotem> self = getInst();
    if (row.kind == KIND_PET) {
        GameUi::showAlert("提交1只任意" + std::to_string(row.level) + "级宠物", [self, row] {
            if (auto s = self.lock()) s->_findPet(row.level);
        });
    } else if (row.kind == KIND_EGG) {
        GameUi::showAlert("提交1只任意" + std::to_string(row.level) + "级幻化石图纸", [self, row] {
            if (auto s = self.lock()) s->_findEgg(row.level);
        });
    }
}

void MapNpcBallTotem::_findPet(int32_t pLv) {
    std::weak_ptr<MapNpcBallTotem> self = getInst();
    // The level is captured when the picker opens; stepAccepts later compares it with the current
    // one.
    const int32_t step = _lvl.v();
    auto cb = rt::Handler::fn([self, step, pLv](const rt::Value& v) {
        if (auto s = self.lock()) s->offerPet(ballTotemPicked<Pet>(v), step, pLv);
    });
    ballTotemOpen(PopIds::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", ballTotemPets()}}));
}

void MapNpcBallTotem::_findEgg(int32_t pLv) {
    std::weak_ptr<MapNpcBallTotem> self = getInst();
    const int32_t step = _lvl.v();
    auto cb = rt::Handler::fn([self, step, pLv](const rt::Value& v) {
        if (auto s = self.lock()) s->offerEgg(ballTotemPicked<VPetEgg>(v), step, pLv);
    });
    // The array holds blueprints of every level; lv only tells the picker what is wanted, and
    // offerEgg makes the binding test.
    ballTotemOpen(PopIds::EGG_SELECT,
                  rt::Value::object({{"cb", cb}, {"arr", ballTotemEggs()}, {"lv", rt::Value(pLv)}, {"cnt", rt::Value(1)}}));
}

// The range test comes before STEPS is indexed, so a full totem accepts nothing. A higher piece
// than asked for is accepted, a piece of the other kind is not.
bool MapNpcBallTotem::stepAccepts(int32_t step, int32_t kind, int32_t lvl) const {
    const int32_t w = _lvl.v();
    return w == step && w >= 0 && w < MAX_LVL && STEPS[w].kind == kind && lvl >= STEPS[w].level;
}

void MapNpcBallTotem::offerPet(const std::shared_ptr<Pet>& pet, int32_t step, int32_t pLv) {
    if (!pet) return;
    // One species and colour pair is refused at every step. A pet with age above 0 is refused only
    // where the asked level is under 140, which in STEPS is just the first step, at 130.
    if ((pet->mid() == kBallTotemPreciousMid && pet->color() == kBallTotemPreciousColor) || (pLv < 140 && pet->age() > 0)) {
        Pop::pop(TEXT_PRECIOUS);
        return;
    }
    if (!pet->nnickname.empty()) {
        Pop::pop(TEXT_NAMED);
        return;
    }
    // The step is tested before the pet goes: a second accepted question of
    // a step already passed keeps its pet.
    const int32_t lvl = pet->lvl();
    if (lvl < pLv || !stepAccepts(step, KIND_PET, lvl)) {
        Pop::pop(TEXT_NOT_MET);
        return;
    }
    PetsBag::removePet(pet, true);
    _lvCb(KIND_PET, lvl);
}

void MapNpcBallTotem::offerEgg(const std::shared_ptr<VPetEgg>& egg, int32_t step, int32_t pLv) {
    // pet_id is tested again because the blueprint may have been set on a pet since the list was
    // built.
    if (!egg || egg->pet_id != 0) return;
    if (egg->nnickname && !egg->nnickname->empty()) {
        Pop::pop(TEXT_NAMED);
        return;
    }
    const int32_t lvl = egg->lvl();
    if (lvl < pLv || !stepAccepts(step, KIND_EGG, lvl)) {
        Pop::pop(TEXT_NOT_MET);
        return;
    }
    PetsBag::removeEgg(egg, true);
    _lvCb(KIND_EGG, lvl);
}

void MapNpcBallTotem::_lvCb(int32_t kind, int32_t lvl) {
    const int32_t w = _lvl.v();
    // Passing the current level as the step leaves only kind and level to be tested, which also
    // covers a direct call to this public method.
    if (!stepAccepts(w, kind, lvl)) {
        Pop::pop(TEXT_NOT_MET);
        return;
    }
    // The new level is stored before the gift is paid, and the view is told last, once both are
    // done.
    _lvl.v(w + 1);
    save();
    _getGift();
    Pop::pop(TEXT_LEVELLED);
    DgBindingUtils::propertyChanged(this, "ui");
}

void MapNpcBallTotem::_getGift() {
    // An age of 120 gives 1200 of each of the four pearls.
    const int32_t n = rt::toInt32(ballTotemAge() * 10.0);
    for (int32_t k = 1; k <= 4; ++k) Material::addMaterial(CSoul::getSoulItemIdByType(k), n, true);
}

void MapNpcBallTotem::save() {
    if (!GameDb::ext_obj) return;
    GameDb::ext_obj->updateObj(CDbExt::AGE_BALL_TOTEM_LV, DBValueHelp::encodeInt(_lvl.v(), CDbExt::AGE_BALL_TOTEM_LV));
}

void MapNpcBallTotem::wishView() {
    if (ballTotemAge() >= WISH_AGE)
        ballTotemOpen(PopIds::BALL_WISH, rt::Value(1));
    else
        Pop::pop(langFormat(TEXT_AGE, WISH_AGE));
}

const DgProperty* MapNpcBallTotem::findProperty(std::string_view name) const {
    // The value is constant; what refreshes the pop-up's bindings is the change notice for this
    // name sent by _lvCb. The property holds no state, so one static serves each instance.
    static const DgProperty uiProp{[](const DgPropertyHost&) { return rt::Value(false); }};
    if (name == "ui") return &uiProp;
    return DgPropertyHost::findProperty(name);
}

}  // namespace tw
