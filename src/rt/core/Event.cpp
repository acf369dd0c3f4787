/*
 * Delivers events to listeners, either along a path of parents or straight to each dispatcher
 * registered for a broadcast type. Listener lists are replaced rather than edited, so a running
 * dispatch goes on reading the list it took. A process-wide registry holds the broadcast receivers
 * by type and a serial for each living dispatcher; comparing serials shows whether a stored
 * pointer still means the same object. The same serials let a dying ListenerOwner skip dispatchers
 * that went before it. The registry has no lock, so dispatchers must be created, changed and
 * destroyed without concurrent access.
 */
#include "rt/core/Event.h"

#include "rt/core/Uncaught.h"

#include <algorithm>
#include <map>

namespace rt {

namespace {

struct BroadcastEntry {
    EventDispatcher* d;
    uint64_t serial;
};

// A dispatcher is in serials from its constructor to its destructor. Serials are not reused,
// unlike addresses. A list in byType may stay behind empty after its last receiver leaves.
struct BroadcastRegistry {
    std::map<std::string, std::vector<BroadcastEntry>> byType;
    std::unordered_map<const EventDispatcher*, uint64_t> serials;
    uint64_t nextSerial = 1;
};

BroadcastRegistry& registry() {
    // Never destroyed: dispatchers held in statics may go after it at exit.
    static BroadcastRegistry* r = new BroadcastRegistry;
    return *r;
}

// The pointer is used only as a lookup key and is not dereferenced, so a dangling one may be
// passed. A new dispatcher at the old address has another serial and gives false.
bool eventDispatcherAlive(const EventDispatcher* d, uint64_t serial) {
    auto& r = registry();
    auto it = r.serials.find(d);
    return it != r.serials.end() && it->second == serial;
}

bool registered(const std::string& type, EventDispatcher* d, uint64_t serial) {
    auto& r = registry();
    auto it = r.byType.find(type);
    if (it == r.byType.end()) return false;
    for (auto& e : it->second)
        if (e.d == d && e.serial == serial) return true;
    return false;
}

// A dispatcher appears once per type however many listeners it has, and keeps its first place in
// the order when more are added.
void registerBroadcast(const std::string& type, EventDispatcher* d) {
    auto& r = registry();
    auto& list = r.byType[type];
    for (auto& e : list)
        if (e.d == d) return;
    list.push_back({d, r.serials.at(d)});
}

void unregisterBroadcast(const std::string& type, EventDispatcher* d) {
    auto& r = registry();
    auto it = r.byType.find(type);
    if (it == r.byType.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [d](const BroadcastEntry& e) { return e.d == d; }),
               list.end());
}

}  // namespace

// Adding and removing listeners both rely on this test to keep the registry in step with
// listeners_, so a new broadcast type has to be named here to reach any receiver.
bool isBroadcastEvent(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::EXIT_FRAME || type == Event::RENDER ||
           type == Event::ACTIVATE || type == Event::DEACTIVATE || type == "frameConstructed";
}

void broadcastEvent(const std::string& type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    if (it == r.byType.end() || it->second.empty()) return;
    // Listeners may register or unregister dispatchers while this runs, which would invalidate
    // iteration over the live list.
    std::vector<BroadcastEntry> snapshot = it->second;
    for (auto& entry : snapshot) {
        // An earlier receiver may have destroyed this one or removed its listeners, so the entry
        // is looked up again before its pointer is used.
        if (!registered(type, entry.d, entry.serial)) continue;
        // With an event per receiver, stopImmediatePropagation in one does not silence the next.
        // An exception from a listener leaves this loop, and the later receivers get nothing.
        auto e = std::make_shared<Event>(type);
        entry.d->dispatchAtTarget(e);
    }
}

void broadcastEventReportingErrors(const std::string& type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    if (it == r.byType.end() || it->second.empty()) return;
    std::vector<BroadcastEntry> snapshot = it->second;
    for (auto& entry : snapshot) {
        if (!registered(type, entry.d, entry.serial)) continue;
        try {
            entry.d->dispatchAtTarget(std::make_shared<Event>(type));
        } catch (...) {
            reportUncaughtError(std::current_exception());
        }
    }
}

size_t broadcastListenerCount(const std::string& type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? 0 : it->second.size();
}

EventDispatcher::EventDispatcher() {
    auto& r = registry();
    r.serials[this] = r.nextSerial++;
}

// Runs before the ListenerOwner base destructor. Once the serial is erased, links that other
// owners hold to this dispatcher count as dead and are skipped when those owners go.
EventDispatcher::~EventDispatcher() {
    auto& r = registry();
    for (auto& kv : listeners_)
        if (isBroadcastEvent(kv.first)) unregisterBroadcast(kv.first, this);
    r.serials.erase(this);
}

ListenerOwner::~ListenerOwner() {
    // Each removal works on a copy: a dispatcher removing listeners never
    // reaches back into this list, but stay safe if one ever does.
    std::vector<Link> links;
    links.swap(links_);
    for (const auto& l : links)
        if (eventDispatcherAlive(l.dispatcher, l.serial)) l.dispatcher->removeListenersOf(l.owner);
}

// One link is enough for any number of listeners, because removeListenersOf clears all of an
// owner's listeners on that dispatcher at once. The dead links are swept only at sizes 16, 32, 64
// and so on, the powers of two, so most additions do not pay for it.
void ListenerOwner::recordLink(EventDispatcher* d, uint64_t serial, const void* owner) {
    for (const auto& l : links_)
        if (l.dispatcher == d && l.serial == serial && l.owner == owner) return;
    // Forget dispatchers that are gone before the list grows.
    if (links_.size() >= 16 && (links_.size() & (links_.size() - 1)) == 0)
        links_.erase(std::remove_if(links_.begin(), links_.end(),
                                    [](const Link& l) { return !eventDispatcherAlive(l.dispatcher, l.serial); }),
                     links_.end());
    links_.push_back({d, serial, owner});
}

void EventDispatcher::addEventListener(const std::string& type, const Handler& listener, bool useCapture,
                                       int priority, bool /*useWeakReference*/) {
    if (!listener) return;
    // A listener of another object dies with that object; one of this
    // object's own methods goes with this dispatcher anyway.
    if (auto* lo = listener.lifetimeOwner(); lo && lo != static_cast<ListenerOwner*>(this))
        lo->recordLink(this, registry().serials.at(this), listener.owner());
    auto& slot = listeners_[type];
    if (!slot) slot = std::make_shared<ListenerList>();
    for (auto& l : slot->items)
        if (l.capture == useCapture && l.fn == listener) return;
    // Copy-on-write: a dispatch in progress keeps its snapshot.
    auto next = std::make_shared<ListenerList>(*slot);
    // Copies of a Listener share the gone flag, so setting it through the current list also
    // reaches the snapshots. Handlers without an owner cannot be named by removeListenersOf and
    // get none.
    Listener l{listener, useCapture, priority, nextOrder_++,
               listener.owner() ? std::make_shared<bool>(false) : nullptr};
    // Inserting before the first lower priority keeps the list in descending order, with equal
    // priorities in the order added: 3 added to 5, 0, 0 goes second, and another 0 goes last.
    auto pos = std::find_if(next->items.begin(), next->items.end(),
                            [&](const Listener& x) { return x.priority < priority; });
    next->items.insert(pos, l);
    slot = next;
    // Broadcasts run the target phase only, so a capture listener alone does not make this
    // dispatcher a receiver.
    if (isBroadcastEvent(type) && !useCapture) registerBroadcast(type, this);
}

void EventDispatcher::removeEventListener(const std::string& type, const Handler& listener, bool useCapture) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto next = std::make_shared<ListenerList>(*it->second);
    auto& items = next->items;
    auto before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const Listener& x) { return x.capture == useCapture && x.fn == listener; }),
                items.end());
    // Nothing matched: the copy is dropped and the current list stays.
    if (items.size() == before) return;
    if (items.empty()) {
        listeners_.erase(it);
        if (isBroadcastEvent(type)) unregisterBroadcast(type, this);
    } else {
        it->second = next;
        if (isBroadcastEvent(type)) {
            // When only capture listeners remain, a broadcast would find nothing to call here.
            bool anyTarget = std::any_of(items.begin(), items.end(), [](const Listener& x) { return !x.capture; });
            if (!anyTarget) unregisterBroadcast(type, this);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& kv : listeners_)
        if (isBroadcastEvent(kv.first)) unregisterBroadcast(kv.first, this);
    listeners_.clear();
}

void EventDispatcher::removeListenersOf(const void* owner) {
    if (!owner) return;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        const auto& items = it->second->items;
        if (std::none_of(items.begin(), items.end(), [owner](const Listener& x) { return x.fn.owner() == owner; })) {
            ++it;
            continue;
        }
        // Copy-on-write, as removeEventListener: a dispatch in progress keeps
        // its snapshot.
        auto next = std::make_shared<ListenerList>();
        for (const auto& x : items) {
            if (x.fn.owner() != owner)
                next->items.push_back(x);
            else if (x.gone)
                *x.gone = true;
        }
        // Copied because erasing the entry below destroys its key, while the name is still needed
        // to unregister.
        const std::string type = it->first;
        bool anyTarget = std::any_of(next->items.begin(), next->items.end(), [](const Listener& x) { return !x.capture; });
        if (next->items.empty()) {
            it = listeners_.erase(it);
        } else {
            it->second = next;
            ++it;
        }
        if (isBroadcastEvent(type) && !anyTarget) unregisterBroadcast(type, this);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second->items.empty();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* n = this; n; n = n->eventParent())
        if (n->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::invokeNode(EventDispatcher* node, const EventPtr& e, bool capturePhase) {
    auto it = node->listeners_.find(e->type());
    if (it == node->listeners_.end()) return;
    // A listener may remove the last listener of this type, which erases the map entry; after this
    // line the map is not consulted again.
    std::shared_ptr<ListenerList> snap = it->second;  // keeps the list alive
    // Keep the node alive while its listeners run, if it is shared.
    auto keep = node->weak_from_this().lock();
    e->currentTarget_ = node;
    for (const auto& l : snap->items) {
        // The flag is read just before each call, since an earlier listener in this same loop may
        // have destroyed the object behind a later one.
        if (l.capture != capturePhase || (l.gone && *l.gone)) continue;
        l.fn.call(Args{Value(std::static_pointer_cast<NativeObject>(e))});
        if (e->stoppedImmediate_) break;
    }
}

void EventDispatcher::dispatchAtTarget(const EventPtr& e) {
    e->target_ = this;
    e->phase_ = EventPhase::AtTarget;
    invokeNode(this, e, false);
    e->currentTarget_ = nullptr;
}

bool EventDispatcher::dispatchEvent(EventPtr e) {
    if (!e) return false;
    // An event that already has a target is left as it is, and its clone carries this dispatch
    // with fresh stop and prevent flags.
    if (e->target_) e = e->clone();
    e->target_ = this;
    // The propagation path is fixed before any listener runs; its nodes are
    // kept alive for the whole dispatch.
    std::vector<EventDispatcher*> path;
    std::vector<std::shared_ptr<NativeObject>> keep;
    for (EventDispatcher* n = eventParent(); n; n = n->eventParent()) {
        // The nearest parent comes first. For a button in a panel on a stage the path is panel,
        // stage: capture walks it backwards (stage, panel), then the button is the target, then
        // bubbling walks it forwards (panel, stage).
        path.push_back(n);
        keep.push_back(n->weak_from_this().lock());
    }
    auto self = weak_from_this().lock();

    e->phase_ = EventPhase::Capturing;
    for (auto it = path.rbegin(); it != path.rend() && !e->stopped_; ++it) invokeNode(*it, e, true);
    if (!e->stopped_) {
        e->phase_ = EventPhase::AtTarget;
        invokeNode(this, e, false);
    }
    // Bubbling reaches the ancestors' non-capture listeners; events that do not bubble still had
    // their capture phase above.
    if (e->bubbles_) {
        e->phase_ = EventPhase::Bubbling;
        for (auto* n : path) {
            if (e->stopped_) break;
            invokeNode(n, e, false);
        }
    }
    e->currentTarget_ = nullptr;
    e->phase_ = EventPhase::None;
    return !e->defaultPrevented_;
}

}  // namespace rt
