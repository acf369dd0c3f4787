// The wild monster of the map adventure: built from a species row, a level,
// a strength factor and elite marks, taken from and returned to the shared
// object pool (up to four are made for every fight of the idle loop).
#pragma once

#include <cstdint>
#include <memory>

#include "dragon/core/IObjectPool.h"
#include "mod/base/BaseMst.h"

namespace tw {

class CMstObj;

class MapMst : public BaseMst, public IObjectPool {
public:
    MapMst();
    std::string className() const override { return "MapMst"; }

    // A ready monster of species mid; null for a species without a row.
    static std::shared_ptr<MapMst> getNewInst(int32_t lvl, int32_t mid, int32_t special, double scale, int32_t add,
                                              bool soul);
    virtual void init(int32_t lvl, const CMstObj& cfg, int32_t special, double scale, int32_t add);
    // The monster's clean-up, then back to the pool.
    void shutDown() override;
};

}  // namespace tw
