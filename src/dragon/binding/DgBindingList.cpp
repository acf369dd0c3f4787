/*
 * Collects the watchers that DgBindingUtils returns for one owner, so that they can be paused,
 * resumed or dropped together.
 */
#include "dragon/binding/DgBindingList.h"

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgChangeWatcher.h"

namespace tw {

// A virtual call in a destructor runs this class's own unbindAll, not an override in a derived
// class.
DgBindingList::~DgBindingList() { unbindAll(); }

void DgBindingList::bindProperty(DgBindingUtils::Target p_target_obj, const std::string& p_target_prop,
                                 DgPropertyHost* p_src_obj, const std::string& p_src_prop) {
    if (!_list) _list = std::make_unique<std::vector<std::shared_ptr<DgChangeWatcher>>>();
    _list->push_back(DgBindingUtils::bindProperty(p_target_obj, p_target_prop, p_src_obj, p_src_prop, true));
}

void DgBindingList::bindSetter(const rt::Handler& p_cb, DgPropertyHost* p_src_obj, const std::string& p_src_prop) {
    if (!_list) _list = std::make_unique<std::vector<std::shared_ptr<DgChangeWatcher>>>();
    _list->push_back(DgBindingUtils::bindSetter(p_cb, p_src_obj, p_src_prop, true));
}

void DgBindingList::unbindAll() {
    if (!_list || _list->empty()) return;
    // The watchers are moved out first, so the member list is already empty while they are being
    // dropped.
    auto watchers = std::move(*_list);
    _list->clear();
    for (auto& w : watchers) w->unwatch();
    _paused = false;
}

void DgBindingList::pauseAll(bool p_val) {
    // Ignoring a repeated state matters because relive registers without looking for an existing
    // registration; a second resume would otherwise bind everything twice.
    if (!_list || _list->empty() || p_val == _paused) return;
    // Walk a copy: a refresh may bind more through this list.
    auto watchers = *_list;
    for (auto& w : watchers) {
        if (p_val) {
            w->pause();
        } else {
            w->relive();
        }
    }
    // Set after the walk, so code called by a refresh still sees the former state in paused().
    _paused = p_val;
}

}  // namespace tw
