// The process-wide registry of property bindings. A binding ties a watched
// property of a source to a property of a target (the target mirrors it) or
// to a callback (it receives each new value). Sources announce changes with
// propertyChanged; delivery is synchronous and nests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Handler.h"
#include "rt/core/Value.h"

namespace rt {
class PropertyHost;
class NativeObject;
}  // namespace rt

namespace tw {

class DgPropertyHost;
class DgChangeWatcher;

class DgBindingUtils {
public:
    DgBindingUtils() = delete;

    // The target of a property binding: a record (or static side) of the
    // game, or a display object of the runtime (a view's label). A display
    // object owned by a shared pointer is watched weakly, so a destroyed view
    // is skipped and dropped.
    struct Target {
        DgPropertyHost* dg = nullptr;
        rt::PropertyHost* view = nullptr;
        std::weak_ptr<rt::NativeObject> viewLife;
        bool watchesLife = false;
        Target() = default;
        Target(std::nullptr_t) {}
        Target(DgPropertyHost* d) : dg(d) {}
        Target(rt::PropertyHost* v);
        bool isNull() const { return !dg && !view; }
        bool alive() const { return !watchesLife || !viewLife.expired(); }
        const void* id() const { return dg ? static_cast<const void*>(dg) : static_cast<const void*>(view); }
        bool operator==(const Target& o) const { return id() == o.id(); }
        void set(const std::string& prop, const rt::Value& v) const;
    };
    struct PropBinding {
        Target target_obj;
        std::string target_prop;
    };
    using PropList = std::vector<PropBinding>;
    using CbList = std::vector<rt::Handler>;

    // Registers the binding, then delivers the current value at once. Returns
    // a watcher only when one is asked for. A null source or target raises a
    // null-reference TypeError.
    static std::shared_ptr<DgChangeWatcher> bindProperty(Target p_target_obj, const std::string& p_target_prop,
                                                         DgPropertyHost* p_src_obj, const std::string& p_src_prop,
                                                         bool p_need_watcher = false);
    static std::shared_ptr<DgChangeWatcher> bindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj,
                                                       const std::string& p_src_prop, bool p_need_watcher = false);
    // Each removes the most recent matching registration, if any.
    static void unbindProperty(Target p_target_obj, const std::string& p_target_prop, DgPropertyHost* p_src_obj,
                               const std::string& p_src_prop);
    static void unbindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj, const std::string& p_src_prop);
    // Delivers the current value to every binding of the source property:
    // property bindings first, then callbacks.
    static void propertyChanged(DgPropertyHost* p_src_obj, const std::string& p_src_prop);
    // Whether anything is bound to a property of the host: hot paths skip
    // building the announcement of a change nobody listens to.
    static bool isWatched(const DgPropertyHost* p_src_obj) {
        // Fights change values thousands of times a second, mostly with
        // nothing bound at all: that case costs one load.
        return watchedHosts_ != 0 && isWatchedHost(p_src_obj);
    }
    static bool isWatchedHost(const DgPropertyHost* p_src_obj);
    // How many hosts have bindings (kept by the registry as it changes).
    static inline size_t watchedHosts_ = 0;

    static void callBindProperty(DgPropertyHost* p_src_obj, const std::string& p_src_prop,
                                 const std::shared_ptr<PropList>& p_list);
    static void callBindSetter(DgPropertyHost* p_src_obj, const std::string& p_src_prop,
                               const std::shared_ptr<CbList>& p_list);

    // Called by a property host's destructor: drops its source entry and the
    // bindings that target it.
    static void forgetHost(const DgPropertyHost* host) noexcept;
    // Number of registrations of a source property (tests, diagnostics).
    static size_t countBindings(const DgPropertyHost* src, const std::string& prop);
};

}  // namespace tw
