// Capture after a map fight: on the player's turn the fight offers a live
// level-1 enemy; a luck roll decides whether the turn goes to the capture,
// the caught pet's quality is drawn by map, rebirths and a throttle on
// top-grade pets, and the pet goes to the pet bag. One plug per open save;
// the fight reaches it through seam(), installed by the start of a save.
#pragma once

#include <cstdint>
#include <memory>

#include "mod/conf/CMap.h"
#include "mod/core/Fight.h"
#include "rt/core/SaveState.h"

namespace tw {

class BaseRole;

class CatchPetPlug {
public:
    static constexpr const char* TEXT_CATCH_OK = "捉宠成功";
    static constexpr const char* TEXT_CATCH_FAIL = "捉宠失败";
    static constexpr int32_t LOG_CHANNEL = 41;
    // Fights after a kept top-grade pet during which another is lowered.
    static constexpr double RECENT_BIG_FIGHTS = 70000;
    // Fights after a kept top-grade pet during which zone 0's rich roll is narrower.
    static constexpr double RICH_NARROW_FIGHTS = 150001;

    // Reads the fight count of the last kept top-grade pet from the save.
    CatchPetPlug();

    // The open save's plug (made on first use).
    static CatchPetPlug* inst();
    // A fresh plug for the save being opened.
    static void create();
    // The fight's capture service; forwards to the open save's plug.
    static IFightCatcher& seam();

    int32_t _catch_count_ = 0;
    const CMap::MapObj* _map_obj = nullptr;

    // One attempt: true when the turn went to the capture. Without a map
    // there is nothing to catch on: false, and the fighter acts as usual.
    bool catchPet(BaseRole* mst, BaseRole* catcher);
    void setMapObj(const CMap::MapObj* map) { _map_obj = map; }
    const CMap::MapObj* mapObj() const { return _map_obj; }
    // The quality of a caught pet.
    int32_t getRand(int32_t age, int32_t zone, int32_t index) const;
    static int32_t getGoldMapZone(int32_t age) { return age >> 1; }

private:
    static inline rt::PerSave<std::shared_ptr<CatchPetPlug>> _inst;
};

}  // namespace tw
