/*
 * Rebuilds the player from a saved row, turns it back into one, and runs levelling, rebirth and
 * the places that hold pets. Three linked pieces of state must stay in step: the pet members, each
 * pet's place code and _fight_queue, so changePetState and unshiftPet change them together. A
 * ridden pet also feeds the player's combat through a bound setter, which has to be unbound when
 * the pet leaves or the player is destroyed. Experience is a countdown: exp() is what is still
 * missing for the next level.
 */
#include "mod/role/Player.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CRebirthGift.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetPosSkillEffect.h"
#include "mod/pet/RiderEffect.h"
#include "mod/pplug/PlayerBaseAttrPlug.h"
#include "mod/rebirth/PlayerExpDropItemsPlug.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Pet.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

int32_t decoded(const rt::Value& row, const char* key) {
    return DBValueHelp::decodeInt(row[key], CDbExt::DMASK_PLY);
}

// A column that does not decode to an array gives an empty vector, so callers can loop over the
// result without a check.
std::vector<double> decodedArray(const rt::Value& row, const char* key) {
    std::vector<double> out;
    rt::Value arr = DBValueHelp::decodeArray(row[key], CDbExt::DMASK_PLY);
    if (!arr.isArray()) return out;
    for (size_t i = 0; i < arr.length(); ++i) out.push_back(arr[i].toNumber());
    return out;
}

// The pet's ride share of the player's combat and attributes is bound by
// identity (player, method) so that it can be removed again.
rt::Handler riderCombatHandler(Player* p) { return rt::Handler(p, &Player::_riderCombatChange); }

}  // namespace

// The order matters: _base_min must exist before base(), which subtracts it, and _base must be
// filled before the attribute plug takes its pointer. The plug in turn supplies ext_lvl, the part
// of max_lvl() above the fixed 140.
Player::Player(const rt::Value& row) {
    _base_min = std::make_shared<BaseAttr>();
    rtype = 1;
    base(rt::Value::object({{"atk", decoded(row, "batk")},
                            {"def", decoded(row, "bdef")},
                            {"dex", decoded(row, "bdex")},
                            {"hp", decoded(row, "bhp")},
                            {"mp", 100},
                            {"crit_size", 80},
                            {"crit_rate", 50},
                            {"crit_def", 50},
                            {"lucky", 50}}));
    base_attr_plug = std::make_shared<PlayerBaseAttrPlug>(_base.get());
    growth(rt::Value::object({{"atk", decoded(row, "gatk")},
                              {"def", decoded(row, "gdef")},
                              {"dex", decoded(row, "gdex")},
                              {"hp", decoded(row, "ghp")},
                              {"crit_def", 3},
                              {"lucky", 1}}));
    const rt::Value& name = row["nnickname"];
    nickname = name.isString() ? name.toString() : std::string();
    // The name shown for anonymous fighters is kept apart from a real one.
    if (nickname == "匿名") nickname += "!";
    age(decoded(row, "age"));
    ext_lvl.v(base_attr_plug->getLvlMax());
    lvl(decoded(row, "lvl"));
    exp(decoded(row, "exp"));
    // Zero or less would mean a level is already due, so the countdown restarts at the full need
    // of the current level.
    if (exp() <= 0) exp(CExp::getLevelExp(lvl()));
    recalculateAll();
    // The player goes in first; changePetState inserts pets at index 1 and relies on an entry
    // being there.
    _fight_queue.push_back(this);
    std::vector<double> soulValues = decodedArray(row, "soul");
    if (!row["soul"].isNull() && !row["soul"].isUndefined()) SoulPlug::inst()->initSoul(this, &soulValues);
    // Kept so that playerSaveRow can write the values back for as long as no rebirth logic exists.
    for (double v : decodedArray(row, "age_add")) _age_add.push_back(rt::toInt32(v));
    rider_effect = std::make_shared<RiderEffect>();
    // Each rebirth adds 100 hit points straight onto the live stats.
    hp(rt::add32(hp(), CCV::INT_100 * std::min(age(), CCV::INT_1000 * CCV::INT_4)));
    exp_drop_item = std::make_shared<PlayerExpDropItemsPlug>();
}

// The binding holds a raw pointer to this player, while the pet is shared and may outlive it.
// Without the unbinding, a later change of the pet's combat would call into a destroyed player.
Player::~Player() {
    if (ride_pet) DgBindingUtils::unbindSetter(riderCombatHandler(this), ride_pet.get(), "combat");
}

// ---- charm, base and reductions --------------------------------------------

void Player::handsome(int32_t v) {
    // Taken before _handsome is overwritten, because the log shows the difference: going from 10
    // to 7 logs -3 with the lowering text.
    int32_t d = rt::sub32(v, _handsome);
    Log::addLog("<font color='#431100'>" + std::string(d > 0 ? "提升魅力：" : "魅力降低：") + rt::numberToString(d) +
                    "</font>",
                32);
    _handsome = v;
    notify("handsome");
}

int32_t Player::lucky() const { return rt::add32(BaseAttr::lucky(), _handsome); }

// Charm belongs to the luck the player shows, not to the stored luck: while
// a bonus is summed in, the stored value is read without it.
void Player::add(const BaseAttr* other, double factor) {
    // With stored luck 50, charm 10 and a bonus of 5, the stored luck must become 55. Read with
    // the charm it would become 65, and lucky() would then add the 10 a second time.
    int32_t h = _handsome;
    _handsome = 0;
    BaseUserRole::add(other, factor);
    _handsome = h;
}

// The player keeps its own base_final: the base minus the reductions. It is
// announced before the reductions are taken off.
void Player::setBase(const std::function<void(BaseAttr&)>& fill) {
    refill(_base, fill);
    // The two must be separate objects, or taking the reductions off base_final would also lower
    // _base, which is what gets saved.
    if (_base_final == _base) _base_final.reset();
    refill(_base_final, fill);
    notify("base_final");
    // The refill wiped earlier reductions from base_final, so the accumulated total is applied
    // again: base attack 20 with reductions of 3 gives 17, while _base stays 20.
    _base_final->add(_base_min.get(), -1);
}

void Player::base(const rt::Value& source) {
    setBase([&](BaseAttr& b) { b.convert(source); });
}

void Player::base(const BaseAttr* source) {
    setBase([&](BaseAttr& b) { b.convert(source); });
}

// Records the reduction in both places: _base_final takes effect now, and _base_min lets a later
// setBase repeat it. _base itself is untouched.
void Player::reduceBase(const std::string& name, int32_t value) {
    addStat(*_base_min, name, value);
    addStat(*_base_final, name, rt::neg32(value));
    notify("base_final");
}

// ---- level, experience, rebirth ---------------------------------------------

int32_t Player::max_lvl() const { return rt::add32(CCV::INT_140, ext_lvl.v()); }

void Player::age(int32_t v) {
    BaseUserRole::age(v);
    // Up to and including CCV::INT_250 rebirths, aquireExp scales the need of each new level
    // through this callback; above that the plain need applies.
    _exp_create_cb = v <= CCV::INT_250 ? &CExp::_create_exp_200 : nullptr;
}

void Player::start(int32_t atk, int32_t def, int32_t dex) {
    _growth->atk(atk);
    _growth->def(def);
    _growth->dex(dex);
}

void Player::levelUp() {
    BaseUserRole::levelUp();
    // The event gets an empty value when no shared_ptr owns the player, since there is then
    // nothing to lock.
    auto self = std::dynamic_pointer_cast<Player>(weak_from_this().lock());
    GameEventCenter::inst().createSpecealEvent(23, self ? rt::Value(self) : rt::Value());
}

// Returns the experience taken off the player's countdown, or 0 when the player is dead or at the
// level cap. Pets are fed first, so neither case costs the living fighting pets their share.
int32_t Player::aquireExp(int32_t exp_, int32_t enemyLvl) {
    int32_t playerLvl = lvl();
    auto feed = [&](const std::shared_ptr<Pet>& pet, int32_t flag) {
        // The full exp_ goes into each pet's calculation with that pet's own level; nothing is
        // divided among the pets or taken from the player.
        int32_t gain = CExp::getExpfinal(exp_, pet->lvl(), enemyLvl, pet->getEnableFightExp(playerLvl));
        pet->aquireExp(gain, flag);
    };
    if (_fighting_pet && !_fighting_pet->f_die) feed(_fighting_pet, 1);
    if (_fighting_pet2 && !_fighting_pet2->f_die) feed(_fighting_pet2, 0);
    // f_die here is the player's own: a ridden pet earns only if its rider survived, and otherwise
    // gets fightFail below.
    if (ride_pet && !f_die) feed(ride_pet, 1);
    if (f_die) {
        if (ride_pet) ride_pet->fightFail();
        return 0;
    }
    int32_t e = exp_drop_item->aquireExp(exp_);
    // The bonus is a percentage on top: 200 experience with a bonus of 50 gives 300. A negative
    // result is replaced by 1, while zero stays zero.
    e = rt::toInt32(e * (ExtGlobal::ex_player_exp() / 100.0 + 1));
    if (e < 0) e = 1;
    // Comes before the cap check, so a player at the highest level still trains the profession.
    if (profession) profession->acquireExp(e);
    if (lvl() >= max_lvl()) return 0;
    int32_t gained = CExp::getExpfinal(e, lvl(), enemyLvl, false);
    // With 100 missing, a gain of 30 leaves 70, and a gain of 100 or more reaches the level-up
    // below.
    exp(rt::sub32(exp(), gained));
    if (exp() <= 0) {
        levelUp();
        if (lvl() % 5 == 0) {
            Pop::pop("勇士, 你的实力更上一层楼了\n玛丽娜丝渔村人民奖励你 5000G");
            Global::gold(static_cast<double>(Global::gold()) + CShop::LVLELUP_AWARD.v());
        }
        // One call gains at most one level: the rest is dropped.
        double need = CExp::getLevelExp(lvl());
        if (_exp_create_cb)
            need = rt::toInt32(need * _exp_create_cb(ExtGlobal::freshman_exp.v(), ExtGlobal::freshman_exp3.v(), age()));
        exp(rt::toInt32(need));
    }
    if (GameDb::playerDb) {
        auto self = std::dynamic_pointer_cast<Player>(weak_from_this().lock());
        if (self) GameDb::playerDb->updatePlayerFrequence(rt::Value(self));
    }
    Log::addPlayerExpLog(nickname, gained, exp());
    return gained;
}

void Player::rebirth() {
    // Raised first, so the gift is looked up for the new count: the fifth rebirth asks for gift 5,
    // not 4.
    age(rt::add32(age(), 1));
    PlayerSet::bag_count_dirty = true;
    CRebirthGift::getGift(age(), &RebirthPlug::payGift);
    BaseUserRole::rebirth();
    // With the pearls it cost and the rest of the caller's changes.
    GameDb::commitAfterAction();
}

void Player::fightFail() {
    if (ride_pet) ride_pet->fightFail();
}

// Does nothing without an open player table or when no shared_ptr owns the player.
void Player::save() {
    if (!GameDb::playerDb) return;
    auto self = std::dynamic_pointer_cast<Player>(weak_from_this().lock());
    if (self) GameDb::playerDb->updatePlayerAll(rt::Value(self));
}

PlayerSaveRow Player::playerSaveRow() const {
    PlayerSaveRow r;
    // Base values come from _base, not _base_final, so reductions are never saved as a lower base.
    r.bhp = _base->hp();
    r.batk = _base->atk();
    r.bdef = _base->def();
    r.bdex = _base->dex();
    r.ghp = _growth->hp();
    r.gatk = _growth->atk();
    r.gdef = _growth->def();
    r.gdex = _growth->dex();
    r.age = age();
    r.lvl = lvl();
    r.exp = exp();
    r.pro = profession ? profession->type : 0;
    r.pro_exp = profession ? profession->exp() : 0;
    r.gold = Global::gold();
    r.fcount = Global::fight_count;
    r.soul = {soul_1(), soul_2(), soul_3(), soul_4()};
    // The banked rebirth bonus belongs to the rebirth logic once it is made.
    if (const auto& rebirth = RebirthPlug::inst.ref()) {
        if (auto arr = BaseAttr::getCacheArray(rebirth->old_att())) r.age_add = *arr;
    } else {
        r.age_add = _age_add;
    }
    return r;
}

// ---- pet places --------------------------------------------------------------

Pet* Player::fighting_pet() const { return _fighting_pet ? _fighting_pet.get() : _fighting_pet2.get(); }

// With only the second place filled, fighting_pet() already returns that pet, so this gives null
// and callers using both never meet the same pet twice.
Pet* Player::fighting_pet2() const { return _fighting_pet ? _fighting_pet2.get() : nullptr; }

// A role that is not queued is ignored; unshiftPet depends on this for a ridden pet, which never
// enters the queue here.
void Player::removeFromQueue(BaseRole* role) {
    auto it = std::find(_fight_queue.begin(), _fight_queue.end(), role);
    if (it != _fight_queue.end()) _fight_queue.erase(it);
}

void Player::changePetState(std::shared_ptr<Pet> pet, int32_t code) {
    if (!pet) return;
    // The old place is emptied first, or a pet moving from 1 to 3 would fill both members and
    // stand in the queue twice. Code 0 needs no case of its own, as this step already returns the
    // pet to the bag.
    if (pet->out != 0) unshiftPet(pet);
    switch (code) {
        case 1:
            unshiftPet(_fighting_pet);
            _fighting_pet = pet;
            // Index 1 is right behind the player, so the pet placed last acts as the nearer one:
            // filling 1 and then 3 gives player, second pet, first pet.
            _fight_queue.insert(_fight_queue.begin() + 1, pet.get());
            break;
        case 3:
            unshiftPet(_fighting_pet2);
            _fighting_pet2 = pet;
            _fight_queue.insert(_fight_queue.begin() + 1, pet.get());
            break;
        case 2:
            unshiftPet(ride_pet);
            ride_pet = pet;
            rider_effect->reset();
            pet->trigerLazySkill(this, pet->skill_lazy, nullptr, nullptr, nullptr, 64);
            // The player's combat includes the pet's attributes, so it must be recomputed whenever
            // the pet's combat is set.
            DgBindingUtils::bindSetter(riderCombatHandler(this), pet.get(), "combat");
            break;
        case 7:
            pet->checkEquipSkillByID(403, 1, true, 3, 1);
            unshiftPet(_fighting_pet3);
            _fighting_pet3 = pet;
            // Unlike places 1 and 3, this one joins at the end of the queue.
            _fight_queue.push_back(pet.get());
            break;
        default:
            break;
    }
    // Set only after the switch, because unshiftPet reads the code to find which member to clear.
    // Assigning a different code also saves the pet.
    pet->out = code;
    pet->recalculateAll();
    if (Global::pet_pos_skill_eft) Global::pet_pos_skill_eft->changePetPos(pet.get());
    calculateCombat();
}

// Empties the place but does not recompute the player's combat afterwards; changePetState does
// that as its last step.
void Player::unshiftPet(std::shared_ptr<Pet> pet) {
    if (!pet) return;
    removeFromQueue(pet.get());
    // Read before the code is zeroed, since the switch below needs the former place.
    int32_t old = pet->out;
    if (Global::pet_pos_skill_eft) Global::pet_pos_skill_eft->clearPetPosEft(pet.get());
    pet->out = 0;
    pet->recalculateAll();
    switch (old) {
        case 1:
            _fighting_pet = nullptr;
            break;
        case 2:
            rider_effect->reset();
            DgBindingUtils::unbindSetter(riderCombatHandler(this), pet.get(), "combat");
            ride_pet = nullptr;
            break;
        case 3:
            _fighting_pet2 = nullptr;
            break;
        case 7:
            pet->dynamic_skill_list_clear(3);
            _fighting_pet3 = nullptr;
            break;
        default:
            break;
    }
}

// The pet in place 7 is not touched. Pet::loyal ignores negative values, so a loss of 50 leaves a
// loyalty of 30 unchanged.
void Player::runaway(int32_t n) {
    for (Pet* p : {ride_pet.get(), fighting_pet(), fighting_pet2()})
        if (p) p->loyal(rt::sub32(p->loyal(), n));
}

// The rider effect scales only the player's part; the pet adds half its attack, defence and
// dexterity. Attack 100 with factor 1.2 and a pet's 60 gives 150. Mana and the critical values
// stay the player's own.
Player::RiderAttr Player::attrWithRider() const {
    if (!ride_pet) return {hp(), atk(), def(), dex(), mp(), crit_size(), crit_rate(), crit_def()};
    const RiderEffect& f = *rider_effect;
    const Pet& r = *ride_pet;
    return {rt::toInt32(f.add_hp() * hp() + CCV::NUM_07 * r.hp()),
            rt::toInt32(f.add_atk() * atk() + r.atk() / static_cast<double>(CCV::INT_2)),
            rt::toInt32(f.add_def() * def() + r.def() / static_cast<double>(CCV::INT_2)),
            rt::toInt32(f.add_dex() * dex() + r.dex() / static_cast<double>(CCV::INT_2)),
            mp(),
            crit_size(),
            crit_rate(),
            crit_def()};
}

void Player::calculateCombat() {
    if (!ride_pet) {
        BaseUserRole::calculateCombat();
        return;
    }
    const RiderEffect& F = *rider_effect;
    const Pet& R = *ride_pet;
    int32_t a = rt::toInt32(hp() * F.add_hp() + R.hp() * CCV::NUM_07);
    // Attack counts double, so the pet's half share from attrWithRider appears here as its whole
    // attack.
    int32_t b = rt::toInt32(a + static_cast<double>(mp()) + 2.0 * atk() * F.add_atk() + R.atk());
    // Each step drops its fraction before the next, so merging them can change the total: 100 plus
    // 7.5 plus 7.5 gives 114 here, not 115.
    int32_t c = rt::toInt32(b + def() * F.add_def() + R.def() / 2.0);
    int32_t d = rt::toInt32(c + dex() * F.add_dex() + R.dex() / 2.0);
    combat(rt::add32(rt::add32(rt::add32(d, crit_rate()), crit_size()), crit_def()));
}

// The passed value is ignored, because the sum uses the pet's attributes and not its combat.
void Player::_riderCombatChange(const rt::Value&) { calculateCombat(); }

}  // namespace tw
