#include "db/SaveUnit.h"

#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "rt/sql/SQLConnection.h"

namespace tw {

namespace {

// A slot closed meanwhile (a fatal error stopped the save) took the
// savepoint with its transaction; nothing is left to release or take back.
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
    utl->unitOpened();
    _utl = std::move(utl);
}

void SaveUnit::close() {
    _utl->unitClosed();
    const bool owed = _utl->openUnits() == 0 && _utl->takeCommitOwed();
    const bool current = _utl == GameDb::_utl.ref();
    _utl.reset();
    if (owed && current) GameDb::commitAfterAction();
}

void SaveUnit::done() {
    if (!_utl) return;
    saveUnitRun(_utl, "RELEASE save_unit;");
    close();
}

SaveUnit::~SaveUnit() {
    if (!_utl) return;
    saveUnitRun(_utl, "ROLLBACK TO save_unit;");
    saveUnitRun(_utl, "RELEASE save_unit;");
    close();
}

}  // namespace tw
