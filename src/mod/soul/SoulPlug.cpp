/*
 * Packs four soul elements into one int32, changes them under a total limit of 10 and turns two
 * fighters' souls into a damage factor. The init methods and addSoul work on the role's soul0,
 * while calDamageAdd reads the fight copy f_soul. All field access goes through the get and set
 * helpers, which fix the layout of 5 bits per element.
 */
#include "mod/soul/SoulPlug.h"

#include <cmath>

#include "dragon/binding/DgBindingUtils.h"
#include "mod/base/BaseRole.h"
#include "mod/core/ExtGlobal.h"
#include "rt/core/Int32.h"

namespace tw {

SoulPlug::SoulPlug() : _add_soul_help{2, 3, 0, 1} {}

// Created on first use and never deleted, so the pointer stays valid even during process shutdown.
SoulPlug* SoulPlug::inst() {
    static SoulPlug* instance = new SoulPlug();
    return instance;
}

// Takes an element index: in packed 98, which is 2 + 3 * 32, index 1 gives 3. The mask also drops
// the sign bits brought in by the arithmetic shift.
int32_t SoulPlug::getSoulValue(int32_t index, int32_t packed) const {
    return rt::sar32(packed, rt::mul32(5, index)) & 31;
}

// Takes a bit offset, not an index, so offset 5 reads the same field as index 1 above.
int32_t SoulPlug::getSoulValue2(int32_t shift, int32_t packed) const { return rt::sar32(packed, shift) & 31; }

// The value is not masked, so it must lie in 0 .. 31; anything larger or negative would spill into
// neighbouring fields.
int32_t SoulPlug::setSoulValue(int32_t packed, int32_t index, int32_t value) const {
    int32_t shift = rt::mul32(5, index);
    return (packed & ~rt::shl32(31, shift)) | rt::shl32(value, shift);
}

int32_t SoulPlug::setSoulValue2(int32_t earth, int32_t water, int32_t fire, int32_t wind) const {
    return (earth & 31) | ((water & 31) << 5) | ((fire & 31) << 10) | ((wind & 31) << 15);
}

// A null list leaves the soul alone, but an empty one sets it to 0. The values 4, 5, 3, 1 keep 4
// and 5; the 3 would make 12, which ends the loop, so the 1 is lost although it would fit.
void SoulPlug::initSoul(BaseRole* role, const std::vector<double>* values) {
    if (!values) return;
    int32_t packed = 0;
    int32_t total = 0;
    for (size_t i = 0; i < 4 && i < values->size(); ++i) {
        double v = (*values)[i];
        if (!(v > 0)) continue;
        int32_t next = rt::toInt32(total + v);
        if (next > 10) break;
        packed = setSoulValue(packed, static_cast<int32_t>(i), rt::toInt32(v));
        total = next;
    }
    role->soul0(packed);
}

void SoulPlug::initMstSoul(BaseRole* role, const std::vector<double>* values) {
    if (!values) return;
    // Missing entries count as 0, so a short list is fine.
    auto at = [&](size_t i) { return i < values->size() ? rt::toInt32((*values)[i]) : 0; };
    role->soul0(setSoulValue2(at(0), at(1), at(2), at(3)));
}

// Only checks the total: packed itself is not stored here, and the role is written to only when
// the limit is passed.
void SoulPlug::initSoulByInt(BaseRole* role, int32_t packed) {
    if (packed == 0) return;
    int32_t sum = 0;
    for (int32_t i = 0; i < 4; ++i) {
        int32_t v = getSoulValue(i, packed);
        if (v <= 0) continue;
        sum += v;
        if (sum > 10) {
            role->soul0(0);
            return;
        }
    }
}

bool SoulPlug::addSoul(BaseRole* role, int32_t type) {
    int32_t i = type - 1;
    if (i < 0 || i > 3) return false;
    int32_t packed = role->soul0();
    int32_t sum = 0;
    for (int32_t k = 0; k < 4; ++k) sum += getSoulValue(k, packed);
    int32_t o = _add_soul_help[static_cast<size_t>(i)];
    int32_t target, change;
    // With earth at 2, a step towards fire lowers earth to 1, and fire starts to rise only once
    // earth is 0.
    if (getSoulValue(o, packed) > 0) {
        target = o;
        change = -1;
    } else {
        target = i;
        change = 1;
    }
    // At a total of 10 a step up is refused, but wearing down the opposite still works.
    if (sum + change > 10) return false;
    role->soul0(setSoulValue(packed, target, getSoulValue(target, packed) + change));
    // The same name whichever element changed.
    DgBindingUtils::propertyChanged(role, "soul_1");
    return true;
}

double SoulPlug::calDamageAdd(const BaseRole* attacker, const BaseRole* target) const {
    if (!attacker || !target) return 0;
    int32_t a = attacker->f_soul.v();
    // With both totals within 10, s stays between -100 and 100. Ten earth against ten water gives
    // 100, and the reverse gives -100.
    int32_t t = target->f_soul.v();
    double A0 = getSoulValue2(0, a), A5 = getSoulValue2(5, a), A10 = getSoulValue2(10, a), A15 = getSoulValue2(15, a);
    double T0 = getSoulValue2(0, t), T5 = getSoulValue2(5, t), T10 = getSoulValue2(10, t), T15 = getSoulValue2(15, t);
    // Earth beats water, water fire, fire wind, wind earth.
    int32_t s = rt::toInt32(A0 * (T5 - T15) + A5 * (T10 - T0) + A10 * (T15 - T5) + A15 * (T0 - T10));
    // No advantage either way (no souls at all, most fights): the scale,
    // a whole number, cannot change the result.
    if (s == 0) return 1;
    // The product is formed in double, so the division keeps its fraction: s = 100 with a scale of
    // 50 gives 1.5, and s = -100 gives 0.5.
    return static_cast<double>(s) * ExtGlobal::ex_soul_scale() / 10000 + 1;
}

// The smaller of the two when both are at least 1, otherwise 0: 3 and 7 give 3.
int32_t SoulPlug::getDamageAdd_(int32_t a, int32_t b) const {
    if (a < 1 || b < 1) return 0;
    return a < b ? a : b;
}

}  // namespace tw
