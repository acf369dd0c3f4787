#include "dragon/binding/DgVo.h"

namespace tw {

DgVo::DgVo(const rt::Value& p_data) {
    if (!p_data.isNullish()) DgVo::convert(p_data);
}

void DgVo::convert(const rt::Value& p_data) {
    if (!p_data.isObject()) return;
    // Copy the entries first: a setter may touch the object.
    auto entries = p_data.asObject()->entries();
    for (const auto& [key, value] : entries) {
        if (hasProperty(key)) setProperty(key, value);
    }
}

}  // namespace tw
