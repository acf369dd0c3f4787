/*
 * Handles a failed challenge step in a fixed order: the error is recorded before the toast and the
 * map switch are tried.
 */
#include "mod/advanture/boss/ModeGuard.h"

#include "mod/advanture/Advanture.h"
#include "mod/log/Pop.h"
#include "rt/core/Uncaught.h"

namespace tw {

void ModeGuard::refuse(const char* mode, std::exception_ptr error) {
    rt::recordHandledError(std::string("mode ") + (mode ? mode : "?"), error);
    Pop::pop(TEXT_FAILED);
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
}

}  // namespace tw
