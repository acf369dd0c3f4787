// Several writes to the open save that stand or fall together: a savepoint
// inside the save's always-open transaction. done() keeps the writes; a
// unit that ends without it (an error went through) takes every write made
// since it began back. Nothing is done when no save is open. Units nest.
// No commit falls inside a unit: one asked for meanwhile is made at the end
// of the action (GameDb::commitAfterAction).
#pragma once

#include <memory>

namespace tw {

class GameDbInternal;

class SaveUnit {
public:
    SaveUnit();
    ~SaveUnit();
    SaveUnit(const SaveUnit&) = delete;
    SaveUnit& operator=(const SaveUnit&) = delete;
    void done();

private:
    void close();
    std::shared_ptr<GameDbInternal> _utl;
};

}  // namespace tw
