/*
 * Guards the table classes' access to the connection and holds the row-by-row loops their upgrades
 * share. Reads, writes and table checks first ask whether the save is still open and otherwise
 * return an empty result. The codec helpers below turn one old value at a time into the current
 * form and are meant to be called from the row callbacks.
 */
#include "db/SaveTable.h"

#include "db/GameDbInternal.h"
#include "rt/core/Error.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/X2DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace tw {

SaveTable::~SaveTable() = default;

bool SaveTable::attached() const { return _utl && _utl->isOpen(); }

std::shared_ptr<rt::SQLStatement> SaveTable::prepare(const std::string& text) const {
    return _utl ? _utl->statement(text) : nullptr;
}

// A return of 0 can mean a detached table, a null statement or a run without a result, so callers
// that need the row id must check attached() themselves.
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
    // A call on a detached table leaves the flag down.
    if (_ready || !attached()) return;
    _ready = true;
    _utl->checkTable(table, columns);
}

bool SaveTable::tableExists(const std::string& table) const {
    if (!attached()) return false;
    auto find = _utl->statement("SELECT name FROM sqlite_master WHERE type='table' AND name=:n;");
    find->parameters = rt::Value::object({{":n", table}});
    find->execute();
    auto r = find->getResult();
    return r && r->data.isArray() && r->data.length() > 0;
}

bool SaveTable::copyOldTable(const std::string& oldTable, const std::string& insertText, const RowParams& rowParams) {
    // An old table that is not there has nothing to give.
    if (!tableExists(oldTable)) return false;
    rt::Value rows = select(oldTable);
    if (!rows.isArray() || rows.length() == 0) return false;
    auto stmt = prepare(insertText);
    for (size_t i = 0; i < rows.length(); ++i) {
        rt::Value params = rowParams(rows[i]);
        // A row skipped here is gone for good, because the old table is dropped after the loop.
        if (params.isUndefined()) continue;
        run(stmt, params);
    }
    stmt->clearParameters();
    // SQL cannot bind a table name as a parameter, so it is joined into the text; oldTable must be
    // a plain table name.
    stmt->text = "DROP TABLE IF EXISTS " + oldTable + " ;";
    stmt->execute();
    return true;
}

// Run this once per upgrade: a second pass would hand codes that are already current to the old
// codec.
void SaveTable::rewriteRows(const std::string& table, const std::string& updateText, const RowParams& rowParams) {
    rt::Value rows = select(table);
    if (!rows.isArray() || rows.length() == 0) return;
    auto stmt = prepare(updateText);
    for (size_t i = 0; i < rows.length(); ++i) {
        rt::Value params = rowParams(rows[i]);
        if (params.isUndefined()) continue;
        run(stmt, params);
    }
    stmt->clearParameters();
}

int32_t decodeOld(OldCodec codec, const rt::Value& code, int32_t salt) {
    if (code.isNullish()) return 0;
    return codec == OldCodec::Gen1 ? XDBValueHelp::decodeInt(code) : X2DBValueHelp::decodeInt(code, salt);
}

rt::Value recodeOld(OldCodec codec, const rt::Value& code, int32_t salt) {
    if (code.isNullish()) return rt::Value(nullptr);
    // A result of 0 is ambiguous, as decodeOld gives it for a stored zero and for unreadable text
    // alike. A code that decodes to 25 is encoded again with salt, while a first-generation code
    // that decodes to 0 is returned unchanged.
    int32_t v = decodeOld(codec, code, salt);
    // Zero is null in the first generation; the second also has a text for it.
    bool readable = v != 0 || (codec == OldCodec::Gen2 && code.isString() &&
                               code.asString() == X2DBValueHelp::getEncodeString(0));
    if (!readable) return code;
    return DBValueHelp::encodeInt(v, salt);
}

// Has no null check, unlike recodeOld: a null column also goes through toInt32 and the encoder.
rt::Value encodePlain(const rt::Value& number, int32_t salt) { return DBValueHelp::encodeInt(number.toInt32(), salt); }

void throwNotASource() { throw rt::TypeError("the record does not implement the table's save interface"); }

rt::Value firstRow(const rt::Value& rows) {
    if (!rows.isArray() || rows.length() == 0) return rt::Value(nullptr);
    return rows[0];
}

}  // namespace tw
