/*
 * Holds the eleven stats and the combat power worked out from them. The stat setters store and
 * announce, but do not mark combat dirty; the constructors, add and setDirty do. The next read of
 * combat then recomputes it once and stores it through its own setter. Other code reaches the same
 * values by name through the property table, which the array form also uses.
 */
#include "mod/base/BaseAttr.h"

#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/CCV.h"
#include "rt/core/Int32.h"

namespace tw {

// The array form carries no names, so a position here is the only meaning a number has. Reordering
// or inserting a name would make createByArray put the values of an array made earlier into the
// wrong stats.
const std::array<const char*, 11> BaseAttr::_CREATE_ARRAY = {"hp",       "mp",        "atk",       "def",
                                                             "dex",      "lucky",     "crit_def",  "crit_rate",
                                                             "crit_size", "hpr",      "mpr"};

BaseAttr::BaseAttr() { _dirty = true; }

BaseAttr::BaseAttr(const rt::Value& source) {
    BaseAttr::convert(source);
    _dirty = true;
}

BaseAttr::BaseAttr(const BaseAttr* source) {
    BaseAttr::convert(source);
    _dirty = true;
}

// The macro turns its argument into the announced text, so that name must equal the one in
// findProperty. The value is stored before the announcement, so a listener that reads the stat
// gets the new number.
#define TW_STAT_SETTER(name)                                   \
    void BaseAttr::name(int32_t v) {                           \
        _##name.v(v);                                          \
        DgBindingUtils::propertyChanged(this, #name);          \
    }
TW_STAT_SETTER(crit_size)
TW_STAT_SETTER(crit_rate)
TW_STAT_SETTER(crit_def)
TW_STAT_SETTER(mp)
TW_STAT_SETTER(hp)
TW_STAT_SETTER(atk)
TW_STAT_SETTER(def)
TW_STAT_SETTER(dex)
TW_STAT_SETTER(lucky)
TW_STAT_SETTER(hpr)
TW_STAT_SETTER(mpr)
#undef TW_STAT_SETTER

int32_t BaseAttr::combat() {
    // The flag goes down before the work, because calculateCombat announces combat: a listener
    // that reads it then gets the stored number and does not start the calculation again.
    if (_dirty) {
        _dirty = false;
        calculateCombat();
    }
    return _combat.v();
}

void BaseAttr::combat(int32_t v) {
    _combat.v(v);
    DgBindingUtils::propertyChanged(this, "combat");
}

void BaseAttr::convert(const rt::Value& source) {
    // A value that wraps a BaseAttr takes the typed copy, which also brings combat up to date;
    // other values are left to the general conversion of DgVo.
    if (auto other = source.native<BaseAttr>()) {
        convert(other.get());
        return;
    }
    DgVo::convert(source);
}

void BaseAttr::convert(const BaseAttr* s) {
    if (!s) return;
    // Reading combat of a dirty source recomputes it (the source changes).
    auto* src = const_cast<BaseAttr*>(s);
    crit_size(src->crit_size());
    crit_rate(src->crit_rate());
    hp(src->hp());
    mp(src->mp());
    hpr(src->hpr());
    mpr(src->mpr());
    atk(src->atk());
    def(src->def());
    dex(src->dex());
    // This stores the source's combat but leaves this record's own dirty flag as it was. If that
    // is raised, the next read recomputes combat from the copied stats.
    combat(src->combat());
    lucky(src->lucky());
    crit_def(src->crit_def());
}

// Because of the truncation, a fractional factor is not always undone by its negative: 7 plus 5 x
// 0.5 gives 9, and 9 minus 5 x 0.5 gives 6. Whole factors give back the old value.
void BaseAttr::add(const BaseAttr* other, double factor) {
    if (!other) return;
    auto sum = [factor](int32_t a, int32_t b) -> int32_t {
        if (factor == CCV::INT_1) return rt::add32(a, b);
        return rt::toInt32(static_cast<double>(a) + static_cast<double>(b) * factor);
    };
    hp(sum(hp(), other->hp()));
    mp(sum(mp(), other->mp()));
    hpr(sum(hpr(), other->hpr()));
    mpr(sum(mpr(), other->mpr()));
    atk(sum(atk(), other->atk()));
    def(sum(def(), other->def()));
    dex(sum(dex(), other->dex()));
    crit_rate(sum(crit_rate(), other->crit_rate()));
    crit_size(sum(crit_size(), other->crit_size()));
    lucky(sum(lucky(), other->lucky()));
    crit_def(sum(crit_def(), other->crit_def()));
    _dirty = true;
}

void BaseAttr::calculateCombat() {
    _dirty = false;
    // Life, mana and double attack are summed as doubles and cut to an integer once; the rest are
    // added as integers. Luck, hpr and mpr do not count. With hp 100, mp 50, atk 20, def 10, dex 5
    // and crit values 1, 2 and 3 the result is 190 + 21 = 211.
    double head = static_cast<double>(hp()) + static_cast<double>(mp()) + 2.0 * static_cast<double>(atk());
    int32_t c = rt::toInt32(head);
    c = rt::add32(c, def());
    c = rt::add32(c, dex());
    c = rt::add32(c, crit_rate());
    c = rt::add32(c, crit_size());
    c = rt::add32(c, crit_def());
    combat(c);
}

// The dirty flag stays as it is; a recompute over stats that are all 0 gives 0 too.
void BaseAttr::reset() {
    crit_size(0);
    crit_rate(0);
    crit_def(0);
    hp(0);
    mp(0);
    hpr(0);
    mpr(0);
    atk(0);
    def(0);
    dex(0);
    lucky(0);
    combat(0);
}

std::shared_ptr<std::vector<int32_t>> BaseAttr::getCacheArray(const BaseAttr* attr) {
    if (!attr) return nullptr;
    auto out = std::make_shared<std::vector<int32_t>>();
    for (const char* name : _CREATE_ARRAY) out->push_back(attr->getProperty(name).toInt32());
    return out;
}

std::shared_ptr<BaseAttr> BaseAttr::createByArray(const std::vector<int32_t>* values) {
    if (!values) return nullptr;
    auto rec = std::make_shared<BaseAttr>();
    // A short list leaves the remaining stats at 0 and surplus values are ignored: three values
    // set hp, mp and atk. The new record is dirty, so its combat follows from these stats on first
    // read.
    size_t n = std::min(values->size(), _CREATE_ARRAY.size());
    for (size_t i = 0; i < n; ++i) rec->setProperty(_CREATE_ARRAY[i], rt::Value((*values)[i]));
    return rec;
}

// The table is built once and shared by all records. The casts pick the getter or the setter out
// of each overloaded pair. Reading combat needs the const_cast since it may recompute, and dirty
// can only be read.
const DgProperty* BaseAttr::findProperty(std::string_view name) const {
    static const DgPropertyTable<BaseAttr> table = [] {
        DgPropertyTable<BaseAttr> t;
        using G = int32_t (BaseAttr::*)() const;
        using S = void (BaseAttr::*)(int32_t);
        t.addInt("crit_size", static_cast<G>(&BaseAttr::crit_size), static_cast<S>(&BaseAttr::crit_size));
        t.addInt("crit_rate", static_cast<G>(&BaseAttr::crit_rate), static_cast<S>(&BaseAttr::crit_rate));
        t.addInt("crit_def", static_cast<G>(&BaseAttr::crit_def), static_cast<S>(&BaseAttr::crit_def));
        t.addInt("mp", static_cast<G>(&BaseAttr::mp), static_cast<S>(&BaseAttr::mp));
        t.addInt("hp", static_cast<G>(&BaseAttr::hp), static_cast<S>(&BaseAttr::hp));
        t.addInt("atk", static_cast<G>(&BaseAttr::atk), static_cast<S>(&BaseAttr::atk));
        t.addInt("def", static_cast<G>(&BaseAttr::def), static_cast<S>(&BaseAttr::def));
        t.addInt("dex", static_cast<G>(&BaseAttr::dex), static_cast<S>(&BaseAttr::dex));
        t.addInt("lucky", static_cast<G>(&BaseAttr::lucky), static_cast<S>(&BaseAttr::lucky));
        t.addInt("hpr", static_cast<G>(&BaseAttr::hpr), static_cast<S>(&BaseAttr::hpr));
        t.addInt("mpr", static_cast<G>(&BaseAttr::mpr), static_cast<S>(&BaseAttr::mpr));
        t.add(
            "combat", [](const BaseAttr& a) { return rt::Value(const_cast<BaseAttr&>(a).combat()); },
            [](BaseAttr& a, const rt::Value& v) { a.combat(v.toInt32()); });
        t.add("dirty", [](const BaseAttr& a) { return rt::Value(a.dirty()); });
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgVo::findProperty(name);
}

}  // namespace tw
