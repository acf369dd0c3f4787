// Deferred calls. A setter that changes a component's appearance queues its
// change method here; the queue is flushed once before the next frame is
// drawn (on the stage's "render" or "enterFrame", whichever comes first),
// so many changes in one frame cost one layout of each component.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rt/core/Handler.h"

namespace rt {
class Event;
}

namespace tw {

// Its listeners on the stage go with it.
class RenderManager : public rt::ListenerOwner {
public:
    RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    // Queues a method with its arguments, unless it is pending already (then
    // the first arguments stay). The method's identity is the key.
    void callLater(const rt::Handler& method, rt::Args args = {});
    // Runs a pending method now (and removes it from the queue).
    void exeCallLater(const rt::Handler& method);
    // Arms the flush on the stage's next "render" or "enterFrame".
    void invalidate();
    // The flush: disarms, runs every pending call, then announces
    // "renderCompleted" on the stage.
    void onValidate(rt::Event& e);
    // Runs every call pending at its start. A call that throws is reported
    // as an uncaught error and the others still run; calls queued during
    // the flush run in the next one.
    void renderAll();

    bool isPending(const rt::Handler& method) const { return _methods.count(method) != 0; }
    size_t pendingCount() const { return _methods.size(); }
    // Drops the pending calls of methods of one object (its destructor
    // calls this, so no call outlives its object).
    void cancelCallsOf(const void* owner);

private:
    struct Pending {
        rt::Args args;
        uint64_t serial;
    };
    std::unordered_map<rt::Handler, Pending, rt::HandlerHash> _methods;
    std::vector<std::pair<rt::Handler, uint64_t>> order_;  // queue order
    uint64_t nextSerial_ = 0;
    rt::Handler validateListener_;
};

}  // namespace tw
