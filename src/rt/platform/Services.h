// The runtime's between-frames work: completions of sockets, HTTP requests
// and URL loads, and status events of native extensions. The frame loop
// calls pollServices() once per frame, before "enterFrame"; every callback
// and event it causes runs inside that call, on the main thread. It never
// blocks.
#pragma once

namespace rt {

void pollServices();

}  // namespace rt
