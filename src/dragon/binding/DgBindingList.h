// One owner's bag of bindings: a screen binds through it, pauses everything
// while hidden and resumes (with a refresh of every value) when shown.
// Destroying the list drops its bindings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dragon/binding/DgBindingUtils.h"
#include "rt/core/Handler.h"

namespace tw {

class DgPropertyHost;
class DgChangeWatcher;

class DgBindingList {
public:
    DgBindingList() = default;
    DgBindingList(const DgBindingList&) = delete;
    DgBindingList& operator=(const DgBindingList&) = delete;
    virtual ~DgBindingList();

    virtual void bindProperty(DgBindingUtils::Target p_target_obj, const std::string& p_target_prop,
                              DgPropertyHost* p_src_obj, const std::string& p_src_prop);
    virtual void bindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj, const std::string& p_src_prop);
    virtual void unbindAll();
    // true pauses every binding, false re-registers and refreshes them; only
    // when the paused state changes and the list is not empty.
    virtual void pauseAll(bool p_val);

    bool paused() const { return _paused; }
    size_t size() const { return _list ? _list->size() : 0; }

private:
    bool _paused = false;
    std::unique_ptr<std::vector<std::shared_ptr<DgChangeWatcher>>> _list;
};

}  // namespace tw
