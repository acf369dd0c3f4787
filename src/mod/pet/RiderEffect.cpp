/*
 * Collects the riding effects of one pet, as share factors or as entries in the attribute centre,
 * and takes them back on reset.
 */
#include "mod/pet/RiderEffect.h"

#include "mod/attr/AttrCenter.h"
#include "mod/conf/CCV.h"

namespace tw {

void RiderEffect::reset() {
    for (const Entry& e : _arrt_list) AttrCenter::getInst()->addAttr(nullptr, e.kind, e.type, e.value->v(), false);
    _arrt_list.clear();
    const int32_t base = CCV::INT_100 * CCV::INT_7;
    _atk.v(base);
    _def.v(base);
    _dex.v(base);
    _hp.v(base);
}

void RiderEffect::apply(int32_t type, int32_t value) {
    switch (type) {
        case 201: _atk.change(value); break;
        case 202: _def.change(value); break;
        case 203: _dex.change(value); break;
        case 204: _hp.change(value); break;
        default: {
            constexpr int32_t kExtGlobal = 5;
            // The value is stored with the entry because reset must pass the same kind, type and
            // value to switch the effect off.
            _arrt_list.push_back(Entry{kExtGlobal, type, std::make_unique<FValueHelp>(value)});
            AttrCenter::getInst()->addAttr(nullptr, kExtGlobal, type, value, true);
            break;
        }
    }
}

}  // namespace tw
