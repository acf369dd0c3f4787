// Build state of one content table. Tables are built by their init function
// in the start-up order (or once on first use for the lazy ones); reading a
// table before that is a fault of the start-up order, reported at once
// instead of answering from an empty table.
#pragma once

#include <string>

#include "rt/core/Error.h"

namespace tw {

class ConfTableState {
public:
    explicit constexpr ConfTableState(const char* name) : _name(name) {}

    bool built() const { return _built; }
    // Set by the init function once the table is complete. A start-up touch
    // of a built table builds nothing again (its instances stay the same).
    void markBuilt() { _built = true; }
    // Every reader goes through this.
    void require() const {
        if (!_built) throw rt::IllegalOperationError(std::string("content table ") + _name + " read before it is built");
    }
    void reset() { _built = false; }
    const char* name() const { return _name; }

private:
    const char* _name;
    bool _built = false;
};

}  // namespace tw
