// A pet that fights for a non-player team (battle modes, map characters).
// Its attributes come from the monster row instead of a growth roll, its
// name carries the NPC prefix, it sells for 1 coin, is never forged or saved,
// and gains nothing while ridden.
#pragma once

#include <string>

#include "mod/role/Pet.h"

namespace tw {

class PetNpc : public Pet {
public:
    PetNpc(int32_t mid, int32_t color);
    std::string className() const override { return "PetNpc"; }

    std::string _name_fix;

    void init() override;
    void flushName() override;
    int32_t gold() const override { return 1; }
    bool enable_forge() const override { return false; }
    void aquireExp(int32_t exp, double rate) override;
};

}  // namespace tw
