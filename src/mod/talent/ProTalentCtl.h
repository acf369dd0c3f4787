// STAND-IN for the profession-talent controller: the singleton the load
// sequence makes, with the one operation the characters use. The talents
// themselves come with the professions.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/core/SaveState.h"

namespace tw {

class ProTalentCtl {
public:
    ProTalentCtl() = default;
    virtual ~ProTalentCtl() = default;

    // The open save's (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<ProTalentCtl>> inst;

    // Shuts down and drops every profession talent kept for the role id.
    virtual void clearTalents(int32_t roleId) { (void)roleId; }
};

}  // namespace tw
