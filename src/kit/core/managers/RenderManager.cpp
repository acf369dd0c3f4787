/*
 * Keeps each pending call in _methods for lookup and in order_ for sequence, tied together by a
 * serial number. callLater() adds to both and arms the stage listeners; onValidate() disarms them
 * and lets renderAll() run the batch. exeCallLater() and cancelCallsOf() change just _methods, and
 * the flush skips the stale entries left in order_.
 */
#include "kit/core/managers/RenderManager.h"

#include "App.h"
#include "kit/core/events/UIEvent.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/display/Stage.h"

namespace tw {

RenderManager::RenderManager() { validateListener_ = rt::Handler(this, &RenderManager::onValidate); }

void RenderManager::callLater(const rt::Handler& method, rt::Args args) {
    if (!method || _methods.count(method)) return;
    uint64_t serial = ++nextSerial_;
    _methods.emplace(method, Pending{std::move(args), serial});
    order_.emplace_back(method, serial);
    invalidate();
}

void RenderManager::exeCallLater(const rt::Handler& method) {
    auto it = _methods.find(method);
    if (it == _methods.end()) return;
    rt::Args args = std::move(it->second.args);
    _methods.erase(it);
    // Unlike in the flush, an exception thrown here reaches the caller.
    method.call(args);
}

void RenderManager::invalidate() {
    if (!App::stage) throw rt::IllegalOperationError("A deferred call needs the stage: App.stage is not set.");
    App::stage->addEventListener(rt::Event::RENDER, validateListener_);
    App::stage->addEventListener(rt::Event::ENTER_FRAME, validateListener_);
    App::stage->invalidate();
}

// Disarms before the flush: a call queued during it arms the listeners again, and removing them
// afterwards would leave that call waiting.
void RenderManager::onValidate(rt::Event&) {
    auto stage = App::stage;
    if (stage) {
        stage->removeEventListener(rt::Event::RENDER, validateListener_);
        stage->removeEventListener(rt::Event::ENTER_FRAME, validateListener_);
    }
    renderAll();
    if (stage) stage->dispatchEvent(std::make_shared<rt::Event>(UIEvent::RENDER_COMPLETED));
}

void RenderManager::renderAll() {
    std::vector<std::pair<rt::Handler, uint64_t>> batch;
    batch.swap(order_);
    for (auto& [method, serial] : batch) {
        auto it = _methods.find(method);
        // A method queued as serial 1, run early and queued again as 2 has two entries; the first
        // is skipped and it runs at the place of the second.
        if (it == _methods.end() || it->second.serial != serial) continue;  // ran early or re-queued
        rt::Args args = std::move(it->second.args);
        // Erased before the call, so the method can queue itself again for the next flush.
        _methods.erase(it);
        try {
            method.call(args);
        } catch (...) {
            rt::reportUncaughtError(std::current_exception());
        }
    }
}

void RenderManager::cancelCallsOf(const void* owner) {
    if (!owner) return;
    for (auto it = _methods.begin(); it != _methods.end();) {
        if (it->first.owner() == owner) it = _methods.erase(it);
        else ++it;
    }
}

}  // namespace tw
