// Events and the event dispatcher of the app runtime: capture, target
// and bubble phases, priorities, stopPropagation and stopImmediatePropagation.
// The propagation path and each node's listener list are fixed when the node
// is reached (a snapshot), so listeners added or removed during a dispatch do
// not change who is called in that dispatch.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/core/Handler.h"
#include "rt/core/Value.h"

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event : public NativeObject {
public:
    // Common type names.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* RENDER = "render";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CONNECT = "connect";
    static constexpr const char* SELECT = "select";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* INIT = "init";
    static constexpr const char* UNLOAD = "unload";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventPhase eventPhase() const { return phase_; }
    // The object the event was dispatched to, and the one whose listeners
    // run now. Valid during dispatch.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() {
        stopped_ = true;
        stoppedImmediate_ = true;
    }
    bool isPropagationStopped() const { return stopped_; }
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

    // A fresh copy for re-dispatching an event that already has a target.
    virtual std::shared_ptr<Event> clone() const { return std::make_shared<Event>(type_, bubbles_, cancelable_); }
    std::string className() const override { return "Event"; }

    // Free-form payload for events that carry data (custom game events).
    Value data;

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventPhase phase_ = EventPhase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool defaultPrevented_ = false;
};

using EventPtr = std::shared_ptr<Event>;

// Every dispatcher is also a ListenerOwner: a display object listening on
// its parent, the stage or the application loses those listeners when it
// goes.
class EventDispatcher : public NativeObject, public ListenerOwner {
public:
    EventDispatcher();
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is called with the event as its one argument. Adding the
    // same (type, listener, useCapture) again changes nothing. A listener
    // taken from a ListenerOwner's method is removed when that object is
    // destroyed.
    void addEventListener(const std::string& type, const Handler& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const std::string& type, const Handler& listener, bool useCapture = false);
    // Removes every listener (used when an object is torn down).
    void removeAllEventListeners();
    // Removes every listener, of every type and phase, whose handler is a
    // method of the object (Handler::owner()). Unlike removeEventListener it
    // also stops them in a dispatch under way: the object may be gone.
    void removeListenersOf(const void* owner);
    bool hasEventListener(const std::string& type) const;
    // True when this object or an ancestor has a listener for the type.
    bool willTrigger(const std::string& type) const;

    // Dispatches through the propagation path; returns false when a
    // listener called preventDefault on a cancelable event.
    bool dispatchEvent(EventPtr e);
    bool dispatchEvent(const std::string& type, bool bubbles = false) {
        return dispatchEvent(std::make_shared<Event>(type, bubbles));
    }

    // The next object up the propagation path (display objects: the parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

    std::string className() const override { return "EventDispatcher"; }

    // Calls this object's own listeners for the type in the target phase only
    // (broadcast events such as enterFrame).
    void dispatchAtTarget(const EventPtr& e);

private:
    struct Listener {
        Handler fn;
        bool capture;
        int priority;
        uint64_t order;
        // Set by removeListenersOf for method listeners, so a dispatch whose
        // snapshot still holds one skips it.
        std::shared_ptr<bool> gone;
    };
    struct ListenerList {
        std::vector<Listener> items;
    };
    void invokeNode(EventDispatcher* node, const EventPtr& e, bool capturePhase);
    std::unordered_map<std::string, std::shared_ptr<ListenerList>> listeners_;
    uint64_t nextOrder_ = 0;
};

// Broadcast events (enterFrame, exitFrame, render, activate, deactivate) go
// to every dispatcher that listens for them, on the display list or not.
bool isBroadcastEvent(const std::string& type);
// Dispatches a broadcast event in the target phase to every listening
// dispatcher, in the order they started listening. A fresh event object is
// made per receiver. Receivers added during the broadcast wait for the next.
void broadcastEvent(const std::string& type);
// The same, but an error escaping one receiver's listeners is reported with
// rt::reportUncaughtError and the remaining receivers still get the event
// (the frame loop's enterFrame and render).
void broadcastEventReportingErrors(const std::string& type);
// Number of dispatchers listening for a broadcast type (for tests).
size_t broadcastListenerCount(const std::string& type);

}  // namespace rt
