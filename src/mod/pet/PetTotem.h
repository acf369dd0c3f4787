// STAND-IN for the species totems: none is built yet, so a pet gets no
// totem share. Replaced by the species totems of the pets.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/core/SaveState.h"

namespace tw {

class Pet;

class PetTotem {
public:
    virtual ~PetTotem() = default;
    // The open save's; null until the totems are loaded.
    static inline rt::PerSave<std::shared_ptr<PetTotem>> inst;
    static PetTotem* getInst() { return inst.get(); }
    // Adds the species-totem share to the pet's percent set.
    virtual void getTotemAttr(Pet*) {}
    // The skill ids the pet's species totem offers a new pet; null for none.
    virtual const std::vector<int32_t>* getTotemSkillTypes(const Pet*) const { return nullptr; }
    // The sum of the species-totem levels (what the totem-level task reads).
    virtual int32_t getSumLvl() const { return 0; }
};

}  // namespace tw
