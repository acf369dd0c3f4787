// What makes a screen a node of the game: it takes the services it uses once,
// when it is made (one check that they exist, so no screen asks again; it
// holds them weakly, so a screen kept past the end of a run never keeps that
// run's scheduler and deferred calls going), and
// it owns its frame jobs, its bindings and its listeners, registered through
// it. While the screen is shown they run; `pauseNode` (a screen's hide)
// stops the jobs, pauses the bindings and takes the listeners off, and
// `resumeNode` (its show) starts them again; the node's destruction drops
// them all. A cached screen that is hidden therefore does no work, and
// nothing it registered outlives it.
//
// ViewBase is a node; screens built on other roots (a Dialog, a View) derive
// from ScreenNode beside their layout and pass themselves to its constructor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dragon/binding/DgBindingList.h"
#include "rt/core/Event.h"
#include "rt/core/Handler.h"

namespace rt {
class Stage;
}

namespace tw {

class Component;
class DialogManager;
class LangManager;
class LoaderManager;
class RenderManager;
class TimerManager;
class TipManager;

class ScreenNode {
public:
    ScreenNode(const ScreenNode&) = delete;
    ScreenNode& operator=(const ScreenNode&) = delete;

    // Whether the node runs its jobs and listeners (true from its making
    // until the first pause).
    bool nodeRunning() const { return _running; }
    // What the node registered (tests, the stage dump).
    size_t nodeJobCount() const { return _jobs.size(); }
    size_t nodeListenerCount() const { return _listeners.size(); }

    // The screen's bindings (ViewBase's `_w`): paused with the node.
    std::unique_ptr<DgBindingList> _w = std::make_unique<DgBindingList>();

protected:
    // `self` is the component that is the screen (the owner of the methods
    // it registers). The stage and the UI services must exist.
    explicit ScreenNode(Component* self);
    virtual ~ScreenNode();

    // The services the screen was made with (each set; using a screen after
    // they were disposed is a misuse, refused with an error).
    struct Services {
        std::shared_ptr<TimerManager> timer;
        std::shared_ptr<RenderManager> render;
        std::shared_ptr<DialogManager> dialog;
        std::shared_ptr<TipManager> tip;
        std::shared_ptr<LoaderManager> loader;
        std::shared_ptr<LangManager> lang;
        std::shared_ptr<rt::Stage> stage;
    };
    Services svc() const;

    // Runs m every `frames` frames (counted from when it starts, no
    // catch-up) while the node runs. The job is keyed by the method: naming
    // it again replaces it.
    template <class T>
    void every(int frames, void (T::*m)()) {
        addJob(rt::Handler(static_cast<T*>(_self), m), frames);
    }
    template <class T>
    void stopEvery(void (T::*m)()) {
        removeJob(rt::Handler(static_cast<T*>(_self), m));
    }

    // A binding of a property of a component to a model's property, and of
    // a method of this screen to one.
    void bindProperty(DgBindingUtils::Target target, const std::string& prop, DgPropertyHost* src,
                      const std::string& srcProp) {
        _w->bindProperty(target, prop, src, srcProp);
    }
    template <class T, class R, class... A>
    void bindSetter(R (T::*m)(A...), DgPropertyHost* src, const std::string& srcProp) {
        _w->bindSetter(rt::Handler(static_cast<T*>(_self), m), src, srcProp);
    }

    // m listens for `type` on target while the node runs. Registering the
    // same (target, type, method, phase) again changes nothing.
    template <class D, class T, class R, class... A>
    void on(const std::shared_ptr<D>& target, const std::string& type, R (T::*m)(A...), bool useCapture = false,
            int priority = 0) {
        addListener(target, type, rt::Handler(static_cast<T*>(_self), m), useCapture, priority);
    }
    template <class D>
    void on(const std::shared_ptr<D>& target, const std::string& type, const rt::Handler& h, bool useCapture = false,
            int priority = 0) {
        addListener(target, type, h, useCapture, priority);
    }
    // Takes one off for good.
    template <class D, class T, class R, class... A>
    void off(const std::shared_ptr<D>& target, const std::string& type, R (T::*m)(A...), bool useCapture = false) {
        removeListener(target.get(), type, rt::Handler(static_cast<T*>(_self), m), useCapture);
    }

    // Hidden: jobs stopped, bindings paused, listeners off.
    void pauseNode();
    // Shown again: listeners back, bindings resumed (with a refresh of
    // every bound value), jobs started anew.
    void resumeNode();

private:
    struct Job {
        rt::Handler method;
        int frames;
    };
    struct Listener {
        std::weak_ptr<rt::EventDispatcher> target;
        rt::EventDispatcher* key;
        std::string type;
        rt::Handler handler;
        bool capture;
        int priority;
    };
    void addJob(const rt::Handler& method, int frames);
    void removeJob(const rt::Handler& method);
    void startJob(const Job& j);
    void addListener(const std::shared_ptr<rt::EventDispatcher>& target, const std::string& type,
                     const rt::Handler& h, bool capture, int priority);
    void removeListener(rt::EventDispatcher* target, const std::string& type, const rt::Handler& h, bool capture);

    struct Taken {
        std::weak_ptr<TimerManager> timer;
        std::weak_ptr<RenderManager> render;
        std::weak_ptr<DialogManager> dialog;
        std::weak_ptr<TipManager> tip;
        std::weak_ptr<LoaderManager> loader;
        std::weak_ptr<LangManager> lang;
        std::weak_ptr<rt::Stage> stage;
    };
    Component* _self;
    Taken _svc;
    std::vector<Job> _jobs;
    std::vector<Listener> _listeners;
    bool _running = true;
};

}  // namespace tw
