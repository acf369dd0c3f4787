// What every table class of the save shares: the connection wrapper it was
// built on, the created-in-this-run flag, and its prepared statements. A table
// object whose save was stopped or closed is detached: its writes reach no
// file and its selects find nothing, so callers that still hold it do no harm.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rt/core/Value.h"

namespace rt {
class SQLStatement;
}

namespace tw {

class GameDbInternal;

class SaveTable {
public:
    virtual ~SaveTable();
    // Cuts the object off its connection (end of the slot).
    void detach() { _utl.reset(); }
    bool attached() const;

protected:
    explicit SaveTable(std::shared_ptr<GameDbInternal> utl) : _utl(std::move(utl)) {}

    // A statement on the connection, prepared once and reused; null when detached.
    std::shared_ptr<rt::SQLStatement> prepare(const std::string& text) const;
    // Binds params (an object of :name -> value) and runs it; returns the
    // last inserted row id. Does nothing on a detached table or null statement.
    double run(const std::shared_ptr<rt::SQLStatement>& stmt, const rt::Value& params) const;
    // GameDbInternal::selectTable, or null when detached.
    rt::Value select(const std::string& table, const std::string& where = "",
                     const rt::Value& params = rt::Value()) const;
    // Creates the table once per object.
    void ensureTable(const std::string& table, const std::string& columns);

    // ---- upgrade steps of older saves ----
    // Gives the parameters of one row's statement, or undefined to skip it.
    using RowParams = std::function<rt::Value(const rt::Value& row)>;
    // Whether the file holds a table of that name.
    bool tableExists(const std::string& table) const;
    // Moves the rows of an old table through insertText (one run per row,
    // parameters from rowParams) and then drops the old table. A missing or
    // empty old table is left as it is; returns whether rows were moved.
    bool copyOldTable(const std::string& oldTable, const std::string& insertText, const RowParams& rowParams);
    // Runs updateText once for every row of table that rowParams does not
    // skip; nothing when the table has no row.
    void rewriteRows(const std::string& table, const std::string& updateText, const RowParams& rowParams);

    std::shared_ptr<GameDbInternal> _utl;
    bool _ready = false;
};

[[noreturn]] void throwNotASource();

// The codec generations older saves were written with: the first
// (saltless, structure 8) and the second (structures 9 to 11).
enum class OldCodec { Gen1, Gen2 };
// The value of an old code; 0 for null and for text the codec cannot read.
int32_t decodeOld(OldCodec codec, const rt::Value& code, int32_t salt);
// An old code turned into the current code of the same value. Text the old
// codec cannot read is kept as it stands rather than turned into 0.
rt::Value recodeOld(OldCodec codec, const rt::Value& code, int32_t salt);
// A plain number of the oldest layout as the current code.
rt::Value encodePlain(const rt::Value& number, int32_t salt);

// The record behind a native Value, as the table's source interface; a
// Value that holds none raises TypeError.
template <class Source>
Source& sourceOf(const rt::Value& record) {
    auto* s = dynamic_cast<Source*>(record.isNative() ? record.asNative().get() : nullptr);
    if (!s) throwNotASource();
    return *s;
}

// The first row of a select, or null.
rt::Value firstRow(const rt::Value& rows);
// An array Value of ints.
template <class Seq>
rt::Value intArray(const Seq& seq) {
    rt::ValueArray out;
    for (auto x : seq) out.emplace_back(static_cast<double>(x));
    return rt::Value::array(std::move(out));
}

}  // namespace tw
