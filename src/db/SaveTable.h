// What every table class of the save shares: the connection wrapper it was
// built on, the created-in-this-run flag, and its prepared statements. A table
// object whose save was stopped or closed is detached: its writes reach no
// file and its selects find nothing, so callers that still hold it do no harm.
#pragma once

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

    std::shared_ptr<GameDbInternal> _utl;
    bool _ready = false;
};

[[noreturn]] void throwNotASource();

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
