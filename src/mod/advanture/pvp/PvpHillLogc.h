// STAND-IN for the networked hill until the challenge modes land: the one
// instance and its screen request (nothing to open yet).
#pragma once

#include <memory>

namespace tw {

class PvpHillLogc {
public:
    static inline std::shared_ptr<PvpHillLogc> inst;
    virtual ~PvpHillLogc() = default;
    // Requests the hill list and opens the hill screen.
    virtual void openView() { ++opened; }
    int opened = 0;
};

}  // namespace tw
