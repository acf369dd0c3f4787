// STAND-IN: see PetsBag.h.
#include "mod/player/PetsBag.h"

#include <algorithm>

#include "db/GameDb.h"
#include "db/XGameDbPet.h"
#include "mod/role/Pet.h"

namespace tw {

void PetsBag::init(const rt::Value& rows) {
    pets.clear();
    if (!rows.isArray()) return;
    for (size_t i = 0; i < rows.length(); ++i) {
        const rt::Value& row = rows[i];
        auto pet = std::make_shared<Pet>(row["mid"].toInt32(), row["color"].toInt32());
        pets.push_back(pet);
        pet->sql_obj(row);
    }
}

bool PetsBag::removePet(const std::shared_ptr<Pet>& pet, bool deleteRow) {
    auto it = std::find(pets.begin(), pets.end(), pet);
    if (!pet || it == pets.end()) return false;
    pets.erase(it);
    if (deleteRow && GameDb::petDb) GameDb::petDb->deletePet(pet->id());
    pet->shutDown();
    return true;
}


}  // namespace tw
