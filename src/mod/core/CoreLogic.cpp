/*
 * Runs registered callbacks in the order they were added. Changes collect in two waiting lists
 * that update() merges after its walk. A callback added during a tick therefore first runs in the
 * next one, and one removed before its turn still runs.
 */
#include "mod/core/CoreLogic.h"

#include <algorithm>

namespace tw {

namespace {
bool contains(const std::vector<rt::Handler>& list, const rt::Handler& f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}
}  // namespace

void CoreLogic::addUpdateCb(const rt::Handler& f) {
    if (contains(_cb_list, f) || contains(_cb_add_list, f) || contains(_cb_delete_list, f)) return;
    _cb_add_list.push_back(f);
}

void CoreLogic::removeUpdateCb(const rt::Handler& f) {
    if (!contains(_cb_list, f) || contains(_cb_delete_list, f)) return;
    _cb_delete_list.push_back(f);
}

void CoreLogic::update() {
    // _cb_list does not change during the walk: additions and removals only
    // touch the waiting lists.
    for (size_t i = 0; i < _cb_list.size(); ++i) {
        // Called through a copy, because a callback that runs resetAll() destroys the list's own
        // element.
        rt::Handler f = _cb_list[i];
        f();
    }
    for (const auto& f : _cb_add_list) {
        if (!contains(_cb_list, f)) _cb_list.push_back(f);
    }
    for (const auto& f : _cb_delete_list) {
        auto it = std::find(_cb_list.begin(), _cb_list.end(), f);
        if (it != _cb_list.end()) _cb_list.erase(it);
    }
    _cb_add_list.clear();
    _cb_delete_list.clear();
}

void CoreLogic::resetAll() {
    _cb_list.clear();
    _cb_add_list.clear();
    _cb_delete_list.clear();
}

}  // namespace tw
