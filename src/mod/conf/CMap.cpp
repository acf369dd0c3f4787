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

const CMap::MapZone* CMap::getMapZoneObj(int32_t idx) {
    static const MapZone zones[] = {{0, "1.马瑞斯渔岛"}, {1, "2.英雄岛"}, {2, "3.北岛"},
                                    {3, "4.尼斯"},       {4, "5.尼斯2"},  {5, "乌鲁鲁山谷"}};
    return idx >= 0 && idx < 6 ? &zones[idx] : nullptr;
}

void CMap::classReset() {
    g_maps.reset();
}

}  // namespace tw
