#include "rt/platform/Services.h"

#include "rt/net/Net.h"
#include "rt/platform/Extension.h"

namespace rt {

void pollServices() {
    net::pollAll();
    deliverExtensionEvents();
}

}  // namespace rt
