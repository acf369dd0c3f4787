/*
 * Remembers all the arguments of one binding so that it can be removed from DgBindingUtils and
 * registered again later. Raw pointers are used only after a life token shows that the object
 * still exists.
 */
#include "dragon/binding/DgChangeWatcher.h"

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgPropertyHost.h"

namespace tw {

DgChangeWatcher::DgChangeWatcher(DgBindingUtils::Target p_target_obj, std::string p_target_prop, rt::Handler p_cb,
                                 DgPropertyHost* p_src_obj, std::string p_src_prop)
    : tar_obj(p_target_obj),
      tar_prop(std::move(p_target_prop)),
      tar_setter(std::move(p_cb)),
      src_obj(p_src_obj),
      src_prop(std::move(p_src_prop)) {
    if (tar_obj.dg) tarLife_ = tar_obj.dg->lifeToken();
    if (src_obj) srcLife_ = src_obj->lifeToken();
}

// False for a callback binding, whose target is null, so pause and relive then touch only the
// setter. A dg target is checked by its token, a view by the weak pointer in Target.
bool DgChangeWatcher::targetAlive() const {
    if (tar_obj.dg) return !tarLife_.expired();
    return tar_obj.view && tar_obj.alive();
}
bool DgChangeWatcher::sourceAlive() const { return src_obj && !srcLife_.expired(); }

void DgChangeWatcher::pause() {
    // A destroyed source took its bindings with it: nothing to unregister.
    if (!sourceAlive()) return;
    if (targetAlive()) DgBindingUtils::unbindProperty(tar_obj, tar_prop, src_obj, src_prop);
    if (tar_setter) DgBindingUtils::unbindSetter(tar_setter, src_obj, src_prop);
}

// Adds a registration without checking for one, so it must follow a pause; otherwise values are
// delivered twice.
void DgChangeWatcher::relive() {
    if (!sourceAlive()) return;
    if (targetAlive()) DgBindingUtils::bindProperty(tar_obj, tar_prop, src_obj, src_prop, false);
    if (tar_setter) DgBindingUtils::bindSetter(tar_setter, src_obj, src_prop, false);
}

void DgChangeWatcher::unwatch() {
    // Must come first, as unregistering needs the fields cleared below. The null source then makes
    // sourceAlive false for good.
    pause();
    tar_obj = DgBindingUtils::Target();
    tar_prop.clear();
    tar_setter = rt::Handler();
    src_obj = nullptr;
    src_prop.clear();
}

}  // namespace tw
