/*
 * Keeps the registry of bindings and delivers property values through it. A source host maps to an
 * entry with two sets of lists, one for target properties and one for callbacks, both keyed by
 * source property name. Binding adds to a list and delivers the current value; propertyChanged
 * later walks the lists for that property. Delivery runs foreign code that may bind, unbind or
 * destroy hosts, so lists and entries are held by shared pointers and a dead flag marks a
 * destroyed source. The registry has no locking, so its users must share one thread.
 */
#include "dragon/binding/DgBindingUtils.h"

#include <algorithm>
#include <unordered_map>

#include "dragon/binding/DgChangeWatcher.h"
#include "dragon/binding/DgPropertyHost.h"
#include "rt/core/Error.h"
#include "rt/display/Property.h"

namespace tw {

namespace {

struct SourceEntry {
    // Lists are shared so a delivery in progress keeps its list alive even
    // when an unbind removes it from the map.
    std::unordered_map<std::string, std::shared_ptr<DgBindingUtils::PropList>> pro_watcher;
    std::unordered_map<std::string, std::shared_ptr<DgBindingUtils::CbList>> cb_watcher;
    // Set by forgetHost. A delivery still running holds the entry and learns from this flag that
    // the source may no longer be read.
    bool dead = false;
};

struct BindingRegistry {
    std::unordered_map<const DgPropertyHost*, std::shared_ptr<SourceEntry>> list;
    // How many property bindings name each host as their target, so a dying
    // host is looked for only when it is one.
    std::unordered_map<const void*, size_t> targets;
};

// Never destroyed: hosts may die during static destruction.
BindingRegistry& bindingRegistry() {
    static BindingRegistry* r = new BindingRegistry();
    return *r;
}

[[noreturn]] void nullReference() {
    throw rt::TypeError("Error #1009: Cannot access a property or method of a null object reference.", 1009);
}

// Creates the entry on first use. It stays until forgetHost removes it, even when its lists have
// emptied. The count is refreshed here because the lookup itself may have added a slot.
SourceEntry& entryFor(DgPropertyHost* src) {
    auto& slot = bindingRegistry().list[src];
    DgBindingUtils::watchedHosts_ = bindingRegistry().list.size();
    if (!slot) slot = std::make_shared<SourceEntry>();
    return *slot;
}

std::shared_ptr<SourceEntry> findEntry(const DgPropertyHost* src) {
    auto it = bindingRegistry().list.find(src);
    return it == bindingRegistry().list.end() ? nullptr : it->second;
}

// Counts bindings, not distinct sources: a label bound to two properties counts 2 and leaves the
// map after the second dropTarget.
void addTarget(const void* t) { ++bindingRegistry().targets[t]; }
void dropTarget(const void* t) {
    auto it = bindingRegistry().targets.find(t);
    if (it != bindingRegistry().targets.end() && --it->second == 0) bindingRegistry().targets.erase(it);
}

}  // namespace

DgBindingUtils::Target::Target(rt::PropertyHost* v) : view(v) {
    // Display objects are native objects; one owned by a shared pointer is
    // watched through it.
    if (auto* n = dynamic_cast<rt::NativeObject*>(v)) {
        viewLife = n->weak_from_this();
        // A view not owned by a shared pointer yields an expired weak pointer. It is then not
        // watched and alive() stays true, so its owner must unbind it before it goes.
        watchesLife = !viewLife.expired();
    }
}

// A dg target needs no life check here, because its destructor removes the bindings that name it
// through forgetHost. A view that has died is skipped silently.
void DgBindingUtils::Target::set(const std::string& prop, const rt::Value& v) const {
    if (dg) {
        dg->setProperty(prop, v);
    } else if (view && alive()) {
        view->setProperty(prop, v);
    }
}

std::shared_ptr<DgChangeWatcher> DgBindingUtils::bindProperty(Target p_target_obj,
                                                              const std::string& p_target_prop,
                                                              DgPropertyHost* p_src_obj, const std::string& p_src_prop,
                                                              bool p_need_watcher) {
    if (!p_src_obj || p_target_obj.isNull()) nullReference();
    auto& slot = entryFor(p_src_obj).pro_watcher[p_src_prop];
    if (!slot) slot = std::make_shared<PropList>();
    // Registration comes before the first delivery, so a change of the source caused by that
    // delivery already reaches this binding. Binding the same pair twice makes two registrations,
    // which need two unbinds.
    slot->push_back({p_target_obj, p_target_prop});
    addTarget(p_target_obj.id());
    p_target_obj.set(p_target_prop, p_src_obj->getProperty(p_src_prop));
    if (!p_need_watcher) return nullptr;
    return std::make_shared<DgChangeWatcher>(p_target_obj, p_target_prop, rt::Handler(), p_src_obj, p_src_prop);
}

std::shared_ptr<DgChangeWatcher> DgBindingUtils::bindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj,
                                                            const std::string& p_src_prop, bool p_need_watcher) {
    if (!p_src_obj) nullReference();
    auto& slot = entryFor(p_src_obj).cb_watcher[p_src_prop];
    if (!slot) slot = std::make_shared<CbList>();
    slot->push_back(p_cb);
    // An empty handler is accepted and stored, but it is not called here or in later deliveries.
    if (p_cb) p_cb(p_src_obj->getProperty(p_src_prop));
    if (!p_need_watcher) return nullptr;
    return std::make_shared<DgChangeWatcher>(nullptr, std::string(), p_cb, p_src_obj, p_src_prop);
}

void DgBindingUtils::unbindProperty(Target p_target_obj, const std::string& p_target_prop, DgPropertyHost* p_src_obj,
                                    const std::string& p_src_prop) {
    auto entry = findEntry(p_src_obj);
    if (!entry) return;
    auto it = entry->pro_watcher.find(p_src_prop);
    if (it == entry->pro_watcher.end()) return;
    auto& list = *it->second;
    // Walks from the end so that the newest match goes first. With size 3 the body sees i = 2, 1,
    // 0, and an empty list is not entered at all.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].target_obj == p_target_obj && list[i].target_prop == p_target_prop) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            dropTarget(p_target_obj.id());
            break;
        }
    }
    // Only the map's reference goes; a delivery walking this list keeps its own, sees it empty and
    // stops.
    if (list.empty()) entry->pro_watcher.erase(it);
}

void DgBindingUtils::unbindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj, const std::string& p_src_prop) {
    auto entry = findEntry(p_src_obj);
    if (!entry) return;
    auto it = entry->cb_watcher.find(p_src_prop);
    if (it == entry->cb_watcher.end()) return;
    auto& list = *it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == p_cb) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (list.empty()) entry->cb_watcher.erase(it);
}

bool DgBindingUtils::isWatchedHost(const DgPropertyHost* p_src_obj) {
    return bindingRegistry().list.count(p_src_obj) != 0;
}

void DgBindingUtils::propertyChanged(DgPropertyHost* p_src_obj, const std::string& p_src_prop) {
    if (!p_src_obj) nullReference();
    auto entry = findEntry(p_src_obj);
    if (!entry) return;
    auto pit = entry->pro_watcher.find(p_src_prop);
    if (pit != entry->pro_watcher.end()) callBindProperty(p_src_obj, p_src_prop, pit->second);
    // A property delivery may have destroyed the source, so the callbacks must not read it any
    // more.
    if (entry->dead) return;
    // Looked up only now, so callbacks bound or unbound during the property deliveries are taken
    // into account.
    auto cit = entry->cb_watcher.find(p_src_prop);
    if (cit != entry->cb_watcher.end()) callBindSetter(p_src_obj, p_src_prop, cit->second);
}

namespace {

// Walks the list by index, reading the source anew for each entry; when the
// list changed length during the walk, walks it again from the start.
template <class List, class Deliver>
void deliverAll(const std::shared_ptr<List>& list, const DgPropertyHost* src, Deliver deliver) {
    auto keep = list;
    auto entry = findEntry(src);
    size_t noted;
    do {
        // Suppose two entries are present and the first binds a third. The loop rereads the size
        // and delivers all three, then finds 3 instead of 2 and delivers all three again. One
        // removal plus one addition leaves the length equal and causes no second walk. A delivery
        // that changes the length on every walk would never end.
        noted = keep->size();
        for (size_t i = 0; i < keep->size(); ++i) {
            if (entry && entry->dead) return;
            // Copied because the delivery may grow or shrink the vector, which would invalidate a
            // reference into it.
            auto item = (*keep)[i];
            deliver(item);
        }
    } while (keep->size() != noted);
}

}  // namespace

void DgBindingUtils::callBindProperty(DgPropertyHost* p_src_obj, const std::string& p_src_prop,
                                      const std::shared_ptr<PropList>& p_list) {
    deliverAll(p_list, p_src_obj, [&](const PropBinding& b) {
        b.target_obj.set(b.target_prop, p_src_obj->getProperty(p_src_prop));
    });
}

void DgBindingUtils::callBindSetter(DgPropertyHost* p_src_obj, const std::string& p_src_prop,
                                    const std::shared_ptr<CbList>& p_list) {
    deliverAll(p_list, p_src_obj, [&](const rt::Handler& cb) {
        if (cb) cb(p_src_obj->getProperty(p_src_prop));
    });
}

void DgBindingUtils::forgetHost(const DgPropertyHost* host) noexcept {
    BindingRegistry& r = bindingRegistry();
    auto it = r.list.find(host);
    if (it != r.list.end()) {
        // Marked before the entry leaves the map, since a running delivery can still hold it and
        // checks the flag before its next item.
        it->second->dead = true;
        // These bindings vanish with their source, so their targets' counts must fall too. If the
        // host was bound only to itself, its count reaches zero here and the search below is
        // skipped.
        for (auto& [name, list] : it->second->pro_watcher) {
            for (auto& b : *list) dropTarget(b.target_obj.id());
        }
        r.list.erase(it);
        DgBindingUtils::watchedHosts_ = r.list.size();
    }
    if (r.targets.count(static_cast<const void*>(host)) == 0) return;
    // The host is still the target of bindings: drop them so no delivery
    // writes into a destroyed object.
    for (auto& [src, entry] : r.list) {
        for (auto pit = entry->pro_watcher.begin(); pit != entry->pro_watcher.end();) {
            auto& list = *pit->second;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [host](const PropBinding& b) { return b.target_obj.id() == host; }),
                       list.end());
            pit = list.empty() ? entry->pro_watcher.erase(pit) : std::next(pit);
        }
    }
    r.targets.erase(static_cast<const void*>(host));
}

size_t DgBindingUtils::countBindings(const DgPropertyHost* src, const std::string& prop) {
    auto entry = findEntry(src);
    if (!entry) return 0;
    size_t n = 0;
    if (auto it = entry->pro_watcher.find(prop); it != entry->pro_watcher.end()) n += it->second->size();
    if (auto it = entry->cb_watcher.find(prop); it != entry->cb_watcher.end()) n += it->second->size();
    return n;
}

}  // namespace tw
