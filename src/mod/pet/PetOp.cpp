#include "mod/pet/PetOp.h"

#include "dragon/binding/DgBindingUtils.h"
#include "mod/conf/PlayerSet.h"
#include "mod/role/Pet.h"

namespace tw {

PetOp& PetOp::inst() {
    static PetOp* op = new PetOp();
    return *op;
}

const DgProperty* PetOp::findProperty(std::string_view name) const {
    static const DgProperty petdataProp{
        [](const DgPropertyHost& h) { return static_cast<const PetOp&>(h).petdata; },
        [](DgPropertyHost& h, const rt::Value& v) { static_cast<PetOp&>(h).petdata = v; }};
    if (name == "petdata") return &petdataProp;
    return DgPropertyHost::findProperty(name);
}

bool PetOp::checkInBag(const Pet* pet) { return pet && static_cast<int32_t>(pet->out) < 100; }

void PetOp::petsbagUI(const rt::Value& data) {
    petdata = data;
    DgBindingUtils::propertyChanged(this, "petdata");
    petdata = rt::Value(nullptr);
}

void PetOp::autoRenamePetByGrowth(Pet* pet) {
    if (!pet || !pet->nnickname.empty()) return;
    const char* prefix = nullptr;
    if (PlayerSet::AUTO_RENAME_PET4 && pet->max_growth == 4)
        prefix = "橙满-";
    else if (PlayerSet::AUTO_RENAME_PET5 && pet->max_growth == 5)
        prefix = "金满S-";
    if (!prefix) return;
    pet->changeNickname(std::string(prefix) + pet->nickname);
}

}  // namespace tw
