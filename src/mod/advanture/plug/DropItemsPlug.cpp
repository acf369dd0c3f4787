// STAND-IN: see DropItemsPlug.h.
#include "mod/advanture/plug/DropItemsPlug.h"

#include "rt/core/Int32.h"
#include "rt/core/SaveState.h"

namespace tw {

namespace {
// The open save's chances.
rt::PerSave<std::unique_ptr<DropItemsPlug>> dropItemsPlugInst;
}  // namespace

DropItemsPlug* DropItemsPlug::getInst() {
    auto& inst = dropItemsPlugInst.ref();
    if (!inst) inst = std::make_unique<DropItemsPlug>();
    return inst.get();
}

void DropItemsPlug::changeAllDrop(int32_t addRate, bool pDouble) {
    for (int32_t z = 0; z < ZONES; ++z) changeLandDrop(z, addRate, pDouble);
}

void DropItemsPlug::changeLandDrop(int32_t zoneId, int32_t addRate, bool pDouble) {
    if (zoneId < 0 || zoneId >= ZONES) return;
    FValueHelp& h = pDouble ? _double[zoneId] : _triple[zoneId];
    h.v(rt::add32(h.v(), addRate));
}

int32_t DropItemsPlug::doubleRate(int32_t zone) const { return zone >= 0 && zone < ZONES ? _double[zone].v() : 0; }
int32_t DropItemsPlug::tripleRate(int32_t zone) const { return zone >= 0 && zone < ZONES ? _triple[zone].v() : 0; }

void DropItemsPlug::reset() {
    for (int32_t z = 0; z < ZONES; ++z) {
        _double[z].v(0);
        _triple[z].v(0);
    }
}

}  // namespace tw
