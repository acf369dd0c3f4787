/*
 * Keeps a record of a screen's jobs and listeners and registers them with the timer and the
 * targets while the node runs. addJob() and addListener() record first and register at once if
 * _running is set; pauseNode() unregisters but keeps the records, and resumeNode() registers again
 * from them. Services and listener targets are held weakly and locked at use: cleanup skips what
 * is gone, while svc() throws.
 */
#include "ui/view/frame/ScreenNode.h"

#include <algorithm>

#include "App.h"
#include "kit/core/components/Component.h"
#include "kit/core/managers/RenderManager.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/core/Check.h"
#include "rt/core/Error.h"
#include "rt/display/Stage.h"

namespace tw {

ScreenNode::ScreenNode(Component* self)
    : _self(self), _svc{App::timer, App::render, App::dialog, App::tip, App::loader, App::lang, App::stage} {
    if (!RT_CHECK(App::timer && App::render && App::dialog && App::tip && App::loader && App::lang && App::stage,
                  "a screen is made once the stage and the UI services exist"))
        throw rt::Error("a screen was made before the stage and the UI services");
}

ScreenNode::~ScreenNode() {
    // Services already gone took their jobs and calls with them.
    if (auto timer = _svc.timer.lock())
        for (const Job& j : _jobs) timer->clearTimer(TimerKey(j.method));
    // The component's own destructor drops its deferred calls too, but on
    // the services of now, which may be others.
    if (auto render = _svc.render.lock()) render->cancelCallsOf(_self);
    // The handlers may be built on a plain pointer to the screen, so a target that outlives it
    // must not keep them.
    for (const Listener& l : _listeners)
        if (auto t = l.target.lock()) t->removeEventListener(l.type, l.handler, l.capture);
}

// The returned struct holds strong pointers, so the services live at least as long as the caller
// keeps it. One missing service is enough to throw, even if the caller wants another.
ScreenNode::Services ScreenNode::svc() const {
    Services s{_svc.timer.lock(),  _svc.render.lock(), _svc.dialog.lock(), _svc.tip.lock(),
               _svc.loader.lock(), _svc.lang.lock(),   _svc.stage.lock()};
    if (!RT_CHECK(s.timer && s.render && s.dialog && s.tip && s.loader && s.lang && s.stage,
                  "a screen is used while the services it was made with exist"))
        throw rt::Error("a screen was used after its UI services were disposed");
    return s;
}

void ScreenNode::startJob(const Job& j) { svc().timer->doFrameLoopOptimose(j.frames, j.method); }

void ScreenNode::addJob(const rt::Handler& method, int frames) {
    auto it = std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& j) { return j.method == method; });
    // A known method keeps its one record and takes the new interval; on a paused node that is
    // all, and resumeNode() starts the job later.
    if (it != _jobs.end())
        it->frames = frames;
    else
        it = _jobs.insert(_jobs.end(), Job{method, frames});
    if (_running) startJob(*it);
}

void ScreenNode::removeJob(const rt::Handler& method) {
    auto it = std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& j) { return j.method == method; });
    if (it == _jobs.end()) return;
    // Locked directly rather than through svc(), so a job can still be dropped after the services
    // are gone.
    if (auto timer = _svc.timer.lock()) timer->clearTimer(TimerKey(method));
    _jobs.erase(it);
}

void ScreenNode::addListener(const std::shared_ptr<rt::EventDispatcher>& target, const std::string& type,
                             const rt::Handler& h, bool capture, int priority) {
    if (!RT_CHECK(target && h, "a listener names its target and its method")) return;
    // Priority is not part of this test: a repeat with another priority leaves the first one in
    // force.
    for (const Listener& l : _listeners)
        if (l.key == target.get() && l.type == type && l.capture == capture && l.handler == h) return;
    _listeners.push_back(Listener{target, target.get(), type, h, capture, priority});
    if (_running) target->addEventListener(type, h, capture, priority);
}

void ScreenNode::removeListener(rt::EventDispatcher* target, const std::string& type, const rt::Handler& h,
                                bool capture) {
    auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const Listener& l) {
        return l.key == target && l.type == type && l.capture == capture && l.handler == h;
    });
    if (it == _listeners.end()) return;
    if (auto t = it->target.lock()) t->removeEventListener(type, h, capture);
    _listeners.erase(it);
}

void ScreenNode::pauseNode() {
    // Bindings are paused even on a node that is already stopped; the jobs and listeners below are
    // taken off just once.
    _w->pauseAll(true);
    if (!_running) return;
    _running = false;
    if (auto timer = _svc.timer.lock())
        for (const Job& j : _jobs) timer->clearTimer(TimerKey(j.method));
    for (const Listener& l : _listeners)
        if (auto t = l.target.lock()) t->removeEventListener(l.type, l.handler, l.capture);
}

void ScreenNode::resumeNode() {
    if (!_running) {
        _running = true;
        // Targets that are gone are forgotten.
        std::erase_if(_listeners, [](const Listener& l) { return l.target.expired(); });
        // Listeners go back in the order they were recorded, with the phase and priority they were
        // first given.
        for (const Listener& l : _listeners)
            if (auto t = l.target.lock()) t->addEventListener(l.type, l.handler, l.capture, l.priority);
        for (const Job& j : _jobs) startJob(j);
    }
    _w->pauseAll(false);
}

}  // namespace tw
