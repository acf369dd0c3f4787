// STAND-IN: see CMap.h.
#include "mod/conf/CMap.h"

#include <map>
#include <memory>

namespace tw {

namespace {
std::unique_ptr<std::map<int32_t, CMap::MapObj>> g_maps;
}

void CMap::classInit() {
    if (g_maps) return;
    g_maps = std::make_unique<std::map<int32_t, MapObj>>();
    for (const MapObj& m : {MapObj{104, "Lv.40 福奇村"}, MapObj{107, "Lv.70 深黑洞穴口"}, MapObj{108, "Lv.80 深黑8楼"},
                            MapObj{111, "Lv.110 波拉波岛"}})
        (*g_maps)[m.index] = m;
}

const CMap::MapObj* CMap::getMapObj(int32_t id) {
    if (!g_maps) classInit();
    auto it = g_maps->find(id);
    return it == g_maps->end() ? nullptr : &it->second;
}

void CMap::classReset() {
    g_maps.reset();
}

}  // namespace tw
