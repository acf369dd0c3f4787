// STAND-IN for the pet-capture plug until the pet subsystem lands: only the
// map the running fight is on (null between fights), which the capture of
// level-1 enemies will read.
#pragma once

namespace tw {

class CatchPetPlug {
public:
    static CatchPetPlug* inst() {
        static CatchPetPlug plug;
        return &plug;
    }
    void setMapObj(const void* map) { _map_obj = map; }
    const void* mapObj() const { return _map_obj; }

private:
    const void* _map_obj = nullptr;
};

}  // namespace tw
