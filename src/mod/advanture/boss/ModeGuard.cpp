#include "mod/advanture/boss/ModeGuard.h"

#include "mod/advanture/Advanture.h"
#include "mod/log/Pop.h"

namespace tw {

void ModeGuard::refuse() {
    Pop::pop(TEXT_FAILED);
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
}

}  // namespace tw
