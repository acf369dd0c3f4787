#include "rt/platform/Services.h"

#include "rt/platform/Extension.h"

namespace rt {

void pollServices() { deliverExtensionEvents(); }

}  // namespace rt
