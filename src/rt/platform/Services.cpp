/*
 * Runs the between-frames work in a fixed order: network completions, then the native pumps in the
 * order of their names, then the extension events.
 */
#include "rt/platform/Services.h"

#include <map>
#include <utility>
#include <vector>

#include "rt/net/Net.h"
#include "rt/platform/Extension.h"

namespace rt {

namespace {
std::map<std::string, std::function<void()>>& servicesPumps() {
    static std::map<std::string, std::function<void()>> pumps;
    return pumps;
}
}  // namespace

void setNativePump(const std::string& name, std::function<void()> pump) {
    if (pump) {
        servicesPumps()[name] = std::move(pump);
    } else {
        servicesPumps().erase(name);
    }
}

void pollServices() {
    net::pollAll();
    // A pump may add or remove pumps: run a snapshot.
    std::vector<std::function<void()>> pumps;
    for (auto& [name, pump] : servicesPumps()) pumps.push_back(pump);
    // A pump removed by an earlier one in this loop still runs this once; one added waits for the
    // next poll.
    for (auto& pump : pumps) pump();
    deliverExtensionEvents();
}

}  // namespace rt
