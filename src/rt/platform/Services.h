// The runtime's between-frames work: completions of sockets, HTTP requests
// and URL loads, notifications of native libraries and status events of
// native extensions. The frame loop calls pollServices() once per frame,
// before "enterFrame"; every callback and event it causes runs inside that
// call, on the main thread. It never blocks.
#pragma once

#include <functional>
#include <string>

namespace rt {

void pollServices();

// A native library's own notification pump, run by pollServices before the
// extension events are delivered (so the events its notifications queue
// arrive one frame later). An empty function removes the pump of the name.
void setNativePump(const std::string& name, std::function<void()> pump);

}  // namespace rt
