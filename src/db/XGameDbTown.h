// The level and task level of each manor town, as codes.
#pragma once

#include <cstdint>
#include <memory>

#include "db/SaveTable.h"

namespace tw {

class XGameDbTown : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbTown";
    static constexpr const char* COLUMNS = "[id] int PRIMARY KEY NOT NULL,[lvl] String,[tlvl] String";

    explicit XGameDbTown(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The rows of town id, or null.
    rt::Value selectItemsArr(int32_t id);
    void updateTown(int32_t id, int32_t lvl, int32_t tlvl);

private:
    std::shared_ptr<rt::SQLStatement> _update;
};

}  // namespace tw
