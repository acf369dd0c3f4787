// The process-wide registry of property bindings. A binding ties a watched
// property of a source to a property of a target (the target mirrors it) or
// to a callback (it receives each new value). Sources announce changes with
// propertyChanged; delivery is synchronous and nests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Handler.h"

namespace tw {

class DgPropertyHost;
class DgChangeWatcher;

class DgBindingUtils {
public:
    DgBindingUtils() = delete;

    struct PropBinding {
        DgPropertyHost* target_obj;
        std::string target_prop;
    };
    using PropList = std::vector<PropBinding>;
    using CbList = std::vector<rt::Handler>;

    // Registers the binding, then delivers the current value at once. Returns
    // a watcher only when one is asked for. A null source or target raises a
    // null-reference TypeError.
    static std::shared_ptr<DgChangeWatcher> bindProperty(DgPropertyHost* p_target_obj, const std::string& p_target_prop,
                                                         DgPropertyHost* p_src_obj, const std::string& p_src_prop,
                                                         bool p_need_watcher = false);
    static std::shared_ptr<DgChangeWatcher> bindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj,
                                                       const std::string& p_src_prop, bool p_need_watcher = false);
    // Each removes the most recent matching registration, if any.
    static void unbindProperty(DgPropertyHost* p_target_obj, const std::string& p_target_prop,
                               DgPropertyHost* p_src_obj, const std::string& p_src_prop);
    static void unbindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj, const std::string& p_src_prop);
    // Delivers the current value to every binding of the source property:
    // property bindings first, then callbacks.
    static void propertyChanged(DgPropertyHost* p_src_obj, const std::string& p_src_prop);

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
