/*
 * Carries out a devour, from the question to the changed main pet, and computes what is shown
 * beforehand. sure checks the pair and asks for the payment; the accepted answer runs confirm,
 * which raises colour and growth, tries the level-cap raise in randLvlMax, hands over the
 * experience and removes the eaten pet last. The preview text and confirm both take the new growth
 * from getMaxGrowthAttr, so a change there reaches both.
 */
#include "mod/pet/PetForge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lang/LangFormat.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameUi.h"
#include "mod/core/GlobalGold.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetAttrRankHelp.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetUtl.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/FakeRandUtl.h"
#include "utl/StringUtlMine.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

// A name outside the four reads as 0 and petForgeSetGrowth ignores it, so a further growth
// attribute needs a branch in both.
int32_t petForgeGrowth(const BaseAttr& g, const std::string& name) {
    if (name == "atk") return g.atk();
    if (name == "def") return g.def();
    if (name == "dex") return g.dex();
    if (name == "hp") return g.hp();
    return 0;
}

void petForgeSetGrowth(BaseAttr& g, const std::string& name, int32_t v) {
    if (name == "atk") g.atk(v);
    else if (name == "def") g.def(v);
    else if (name == "dex") g.dex(v);
    else if (name == "hp") g.hp(v);
}

// Compares addresses: a pet counts as present only while this very object is in the bag.
bool petForgeInBag(const Pet* pet) {
    for (const auto& p : PetsBag::pets.ref())
        if (p.get() == pet) return true;
    return false;
}

}  // namespace

PetForge& PetForge::getInst() {
    static PetForge inst;
    return inst;
}

std::optional<std::vector<PetForge::PetPtr>> PetForge::getList(const Pet* main) const {
    if (!main) return std::nullopt;
    std::vector<PetPtr> out;
    // enable_forge is not asked here; sure asks it and tells the player when it refuses.
    for (const auto& p : PetsBag::pets.ref())
        if (p && p->type == 0 && p->mid() == main->mid() && p.get() != main && p->out == 0) out.push_back(p);
    return out;
}

int32_t PetForge::getExp(const Pet* pet) const {
    if (!pet) return 0;
    // Levels above 140 count as 140. A level 10 pet of colour 0 gives 10 + 10 * 1.5^2 * 1 = 32.5
    // before the conversion, one of colour 1 gives 68.5.
    const double f = std::min(pet->lvl(), 140);
    const double v = f + f * std::pow(1.5, f / 5) * std::pow(2.6, pet->color());
    // A red pet of a high level gives more than an int holds: it gives the
    // most an int holds rather than a wrapped, negative amount.
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return rt::toInt32(v);
}

int32_t PetForge::getGrowthAttr(const Pet* pet, const std::string& name) const {
    if (!pet || !pet->growth()) return 0;
    return petForgeGrowth(*pet->growth(), name);
}

int32_t PetForge::getMaxGrowthAttr(const Pet* main, const Pet* eaten, const std::string& name, int32_t color) const {
    if (!main) return 0;
    const int32_t gm = getGrowthAttr(main, name);
    const int32_t ge = getGrowthAttr(eaten, name);
    const int32_t cm = PetUtl::getAttrMax(main, name, color);
    const int32_t ce = PetUtl::getAttrMax(eaten, name, color);
    // A main value already over the cap is kept, not lowered. With main at 50 and its cap at 90,
    // an eaten 95 gives 90, an eaten 70 below its own cap of 80 gives 70, and an eaten 70 that has
    // reached its own cap of 70 gives the full 90.
    if (gm >= ge || gm >= cm) return gm;
    if (ge >= cm) return cm;
    if (ge < ce) return ge;
    return cm;
}

std::string PetForge::getTargetAttrString(const Pet* main, const Pet* eaten, const std::string& name) const {
    if (!main) return std::string();
    const int32_t u = getGrowthAttr(main, name);
    const int32_t w = getGrowthAttr(eaten, name);
    // confirm lifts main to the higher colour before it computes growth, so the preview uses the
    // caps of that colour too.
    const int32_t color = eaten ? std::max(main->color(), eaten->color()) : main->color();
    const int32_t c = getMaxGrowthAttr(main, eaten, name, color);
    const int32_t h = PetUtl::getAttrMax(main, name, color);
    auto grade = [&name](int32_t v) { return PetAttrRankHelp::getAttrRank(name, v); };
    if (u == 0 && w == 0) return std::string();
    if (u < c)
        return "<font color='#77ff00'>" + grade(u) + " --> " + grade(c) + " ( +" + std::to_string(c - u) +
               " )</font>";
    if (w != 0 && u < h) return grade(u) + " (+0)";
    return grade(u) + " (" + std::to_string(u) + "/" + std::to_string(h) + ")";
}

int32_t PetForge::price(const Pet* main, const Pet* eaten) {
    if (!main || !eaten) return 0;
    // Colours 2 and 3 cost six times the base price; a colour 0 on either side makes the price 0.
    return rt::toInt32(static_cast<double>(CShop::PET_FORGE_PRICE.v()) * main->color() * eaten->color());
}

bool PetForge::stillOffered(const PetPtr& main, const PetPtr& eaten) {
    return main && eaten && main->growth() && eaten->growth() && eaten->type == 0 && eaten->enable_forge() &&
           petForgeInBag(eaten.get()) && main != eaten;
}

void PetForge::sure(const PetPtr& main, const PetPtr& eaten, std::function<void(const PetPtr&)> done) {
    if (!main || !main->growth() || !eaten || !eaten->growth() || eaten->type != 0 || main == eaten) return;
    if (!eaten->enable_forge()) {
        Pop::pop(TEXT_NOT_FORGE);
        return;
    }
    if (!PlayerSet::PET_FORGE_DEBUG && !TimeHelp::checkLogicTime(60, true)) return;
    // The question holds the pets weakly and looks at them again when it is
    // answered: a second question for a pet already eaten (two taps, two
    // questions) spends nothing and devours nothing.
    std::weak_ptr<Pet> wm = main, we = eaten;
    auto valid = [wm, we] { return stillOffered(wm.lock(), we.lock()); };
    // run repeats the check itself, which also covers the coin question, as that one gets no
    // valid. The locked pointers keep both pets alive through confirm, even after the eaten one
    // has left the bag.
    auto run = [this, wm, we, done = std::move(done)] {
        PetPtr m = wm.lock(), e = we.lock();
        if (stillOffered(m, e)) confirm(m, e, done);
    };
    const int32_t color = eaten->color();
    if (color > 3) {
        Material::alertItemIf(color == 5 ? CItem::ITEM_PET_FORGE_2 : CItem::ITEM_PET_FORGE_1, 1, valid, run);
        return;
    }
    GameUi::showAlert(langFormat(TEXT_COST, {StringUtlMine::money(price(main.get(), eaten.get()))}), run);
}

void PetForge::confirm(const PetPtr& main, const PetPtr& eaten, const std::function<void(const PetPtr&)>& done) {
    const int32_t eatenColor = eaten->color();
    // Paid before anything changes, so a refused payment leaves both pets as they were. The price
    // has to be taken before the colour rises: main of colour 1 and eaten of colour 3 cost 3 times
    // the base, not 9.
    if (eatenColor < 4 && !GlobalGold::consumableGold(price(main.get(), eaten.get()))) return;
    if (main->color() < eatenColor) main->color(eatenColor);
    BaseAttr* growth = main->growth();
    for (const char* name : GROWTH_NAMES)
        petForgeSetGrowth(*growth, name, getMaxGrowthAttr(main.get(), eaten.get(), name, main->color()));
    randLvlMax(main, eaten.get(), eatenColor, rt::toInt32(eaten->lvl() / 10.0));
    main->forge(getExp(eaten.get()));
    PetsBag::removePet(eaten, true);
    if (done) done(main);
}

void PetForge::randLvlMax(const PetPtr& main, const Pet* eaten, int32_t c, int32_t b) {
    if (!main || !eaten) return;
    const int32_t e = main->ext_lvl.v();
    const int32_t age = main->age();
    const double r0 = rt::random();
    // h is what a failed step adds to the blessing, before the age factor. Its fixed part is 4 for
    // band 4, 5 for band 5, 45 for band 9, 60 for band 10 and 160 for band 12; the random part
    // shrinks as ext_lvl grows.
    int32_t h = 0;
    if (b < 5)
        h = rt::toInt32(b + r0 * (13 - e));
    else if (b < 10)
        h = rt::toInt32(r0 * (13 - e) + static_cast<double>(b) * (b - 4));
    else
        h = rt::toInt32(r0 * (13 - e) + 2.0 * b * (b - 7) + 5.0 * (b - 10) * (b - 8));
    // Age thins the gain: at age 15 half of h is added. Every call adds and stores again.
    auto bonusStep = [&main, h, age] {
        const int32_t next = rt::toInt32(main->extLvFailBonus.v() + h * 15.0 / (15 + age));
        main->extLvFailBonus.v(next);
        return next;
    };
    auto raise = [&main] { PetOp::inst().petUpdateLvlMax(main); };

    const int32_t lvl = eaten->lvl();
    // These pets raise the cap without a roll and leave the blessing as it stands.
    if (c == 5 || (c == 4 && lvl >= 115) || (c == 3 && lvl >= 140)) {
        raise();
        return;
    }
    // The blessing is written with the pet by its next save (the raise's,
    // or the devour's experience right after).
    if (!FakeRandUtl::getRandShared() && bonusStep() < BONUS_FULL) return;
    // With c = 2, e = 3 and b = 8 the threshold is 60 - 12 + 15 - 40 = 23, so about 77 of 100
    // rolls succeed. If the shared draw failed but the blessing was full, a lost roll still raises
    // through the check below.
    if (rt::random() * 100 > 60 - 6.0 * c + 5.0 * e - 5.0 * b) {
        main->extLvFailBonus.v(0);
        raise();
        return;
    }
    if (bonusStep() >= BONUS_FULL) {
        main->extLvFailBonus.v(0);
        raise();
    }
}

}  // namespace tw
