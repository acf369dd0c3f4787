/*
 * Works out how far a pet's growth values can go and how far they have come. The caps are built
 * from a species value plus the quality colour times the attribute's step from CMst::petColorGap.
 * checkFullGrowth and growthGrade compare a pet's actual growth with the same figures.
 */
#include "mod/pet/PetUtl.h"

#include <cmath>
#include <optional>

#include "mod/base/BaseAttr.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {

// The species' per-level value of a growth attribute; none for other names
// (the cap then reads 0, as a missing number would).
std::optional<double> petUtlSpecies(const CMstObj* species, const std::string& name) {
    if (name == "atk") return species->atk();
    if (name == "def") return species->def();
    if (name == "dex") return species->dex();
    if (name == "hp") return species->hp();
    return std::nullopt;
}

}  // namespace

int32_t PetUtl::getAttrMax(const Pet* pet, const std::string& name, int32_t color) {
    if (!pet) return 0;
    const CMstObj* species = CMst::getPetCfg(pet->mid());
    if (!species) return 0;
    auto base = petUtlSpecies(species, name);
    if (!base) return 0;
    return rt::toInt32(static_cast<double>(color) * CMst::petColorGap(name) + *base);
}

int32_t PetUtl::getAttrMaxByMid(int32_t mid, const std::string& name, int32_t color) {
    const CMstObj* species = CMst::getPetCfg(mid);
    int32_t gap = CMst::petColorGap(name);
    if (!species || gap == 0) return 0;
    double step = static_cast<double>(color) * gap;
    if (!species->ext) return rt::toInt32(step);
    double ext = std::nan("");
    for (const auto& [key, holder] : *species->ext)
        if (key == name && holder) ext = holder->v();
    // The species number is converted on its own before the step is added, so the NaN left by an
    // attribute without an entry does not spread into the sum.
    return rt::toInt32(static_cast<double>(rt::toInt32(ext)) + step);
}

bool PetUtl::checkFullGrowth(const Pet* pet) {
    if (!pet) return false;
    const CMstObj* species = CMst::getPetCfg(pet->mid());
    const BaseAttr* growth = pet->growth();
    if (!species || !growth) return false;
    for (const char* name : {"atk", "def", "dex", "hp"}) {
        // The species value is read without a test because petUtlSpecies knows these four names; a
        // name added to the list must be added there too. The comparison is exact, so growth above
        // the cap also gives false.
        double cap = static_cast<double>(CMst::petColorGap(name)) * pet->color() + *petUtlSpecies(species, name);
        if (growth->getProperty(name).toNumber() != cap) return false;
    }
    return true;
}

int32_t PetUtl::growthGrade(const Pet* pet) {
    if (!pet) return 0;
    const CMstObj* species = CMst::getPetCfg(pet->mid());
    const BaseAttr* growth = pet->growth();
    if (!species || !growth) return 0;
    int32_t grade = 0;
    for (const char* name : {"atk", "def", "dex", "hp"}) {
        int32_t gap = CMst::petColorGap(name);
        if (gap <= 0) continue;
        // With a species value of 10, a step of 3 and a growth of 20 this is 10 / 3, which counts
        // as 3 full steps. Steps of 0 were skipped above, which avoids a division by zero.
        double steps = (growth->getProperty(name).toNumber() - *petUtlSpecies(species, name)) / gap;
        int32_t g = rt::toInt32(steps);
        if (g > grade) grade = g;
    }
    return grade > 5 ? 5 : grade;
}

}  // namespace tw
