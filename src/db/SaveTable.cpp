#include "db/SaveTable.h"

#include "db/GameDbInternal.h"
#include "rt/core/Error.h"
#include "rt/sql/SQLConnection.h"

namespace tw {

SaveTable::~SaveTable() = default;

bool SaveTable::attached() const { return _utl && _utl->isOpen(); }

std::shared_ptr<rt::SQLStatement> SaveTable::prepare(const std::string& text) const {
    return _utl ? _utl->statement(text) : nullptr;
}

double SaveTable::run(const std::shared_ptr<rt::SQLStatement>& stmt, const rt::Value& params) const {
    if (!stmt || !attached()) return 0;
    stmt->parameters = params;
    stmt->execute();
    auto r = stmt->getResult();
    return r ? r->lastInsertRowID : 0;
}

rt::Value SaveTable::select(const std::string& table, const std::string& where, const rt::Value& params) const {
    if (!attached()) return rt::Value(nullptr);
    return _utl->selectTable(table, where, params);
}

void SaveTable::ensureTable(const std::string& table, const std::string& columns) {
    if (_ready || !attached()) return;
    _ready = true;
    _utl->checkTable(table, columns);
}

void throwNotASource() { throw rt::TypeError("the record does not implement the table's save interface"); }

rt::Value firstRow(const rt::Value& rows) {
    if (!rows.isArray() || rows.length() == 0) return rt::Value(nullptr);
    return rows[0];
}

}  // namespace tw
