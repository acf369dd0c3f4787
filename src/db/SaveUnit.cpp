#include "db/SaveUnit.h"

#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "rt/sql/SQLConnection.h"

namespace tw {

namespace {

// A commit made meanwhile (a module that flushes the save itself) ends the
// savepoint with it; what was written is then kept, and nothing is left to
// release or take back.
void saveUnitRun(const std::shared_ptr<GameDbInternal>& utl, const char* text) {
    try {
        utl->statement(text)->execute();
    } catch (const rt::SQLError&) {
    }
}

}  // namespace

SaveUnit::SaveUnit() {
    auto utl = GameDb::_utl.ref();
    if (!utl || !utl->isOpen()) return;
    utl->statement("SAVEPOINT save_unit;")->execute();
    _utl = std::move(utl);
}

void SaveUnit::done() {
    if (!_utl) return;
    saveUnitRun(_utl, "RELEASE save_unit;");
    _utl.reset();
}

SaveUnit::~SaveUnit() {
    if (!_utl) return;
    saveUnitRun(_utl, "ROLLBACK TO save_unit;");
    saveUnitRun(_utl, "RELEASE save_unit;");
}

}  // namespace tw
