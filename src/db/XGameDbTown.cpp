/*
 * Stores two levels per town id, both encoded with the town salt, and creates the table on first
 * use.
 */
#include "db/XGameDbTown.h"

#include "db/CDbExt.h"
#include "utl/DBValueHelp.h"

namespace tw {

XGameDbTown::XGameDbTown(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update = prepare("REPLACE INTO XGameDbTown ( id, lvl, tlvl ) VALUES( :id, :lvl, :tlvl )");
}

rt::Value XGameDbTown::selectItemsArr(int32_t id) {
    checkTable();
    return select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}}));
}

// REPLACE rewrites the whole row, so both levels must be passed even when only one has changed.
// Anything that decodes them needs the same salt, CDbExt::DMASK_TOWN.
void XGameDbTown::updateTown(int32_t id, int32_t lvl, int32_t tlvl) {
    // The table may not exist yet in this save (made on first use).
    checkTable();
    run(_update, rt::Value::object({{":id", id},
                                    {":lvl", DBValueHelp::encodeInt(lvl, CDbExt::DMASK_TOWN)},
                                    {":tlvl", DBValueHelp::encodeInt(tlvl, CDbExt::DMASK_TOWN)}}));
}

}  // namespace tw
