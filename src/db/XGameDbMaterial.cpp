#include "db/XGameDbMaterial.h"

#include "db/GameDbInternal.h"
#include "utl/DBValueHelp.h"

namespace tw {

XGameDbMaterial::XGameDbMaterial(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare("REPLACE INTO XGameDbMaterial ( id, count, cost )VALUES( :id, :count, :cost )");
}

rt::Value XGameDbMaterial::selectItemsArr() {
    checkTable();
    return select(TABLE_NAME);
}

void XGameDbMaterial::updateObjDelay(int32_t itemId) {
    if (_utl) _utl->delayUpdate(rt::Value(itemId), rt::Handler(this, &XGameDbMaterial::_updateObj));
}

void XGameDbMaterial::_updateObj(int32_t itemId) {
    Counts c = inventory ? inventory(itemId) : Counts{};
    run(_update_stmt, rt::Value::object({{":id", itemId},
                                         {":count", DBValueHelp::encodeInt(c.count, itemId)},
                                         {":cost", c.cost}}));
}

}  // namespace tw
