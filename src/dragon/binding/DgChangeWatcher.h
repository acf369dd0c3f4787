// The handle of one registered binding: lets its owner pause, resume and
// drop it. It holds plain references to source and target; a destroyed
// source or target makes pause and relive do nothing.
#pragma once

#include <memory>
#include <string>

#include "dragon/binding/DgBindingUtils.h"
#include "rt/core/Handler.h"

namespace tw {

class DgPropertyHost;

class DgChangeWatcher {
public:
    DgChangeWatcher(DgBindingUtils::Target p_target_obj, std::string p_target_prop, rt::Handler p_cb,
                    DgPropertyHost* p_src_obj, std::string p_src_prop);
    virtual ~DgChangeWatcher() = default;

    // Drops the binding and forgets source and target; pause and relive do
    // nothing afterwards.
    virtual void unwatch();
    // Unregisters the binding; the fields stay.
    virtual void pause();
    // Registers the binding again, which delivers the current value at once.
    virtual void relive();

    DgBindingUtils::Target tar_obj;
    std::string tar_prop;
    rt::Handler tar_setter;
    DgPropertyHost* src_obj = nullptr;
    std::string src_prop;

private:
    bool targetAlive() const;
    bool sourceAlive() const;
    std::weak_ptr<void> tarLife_;
    std::weak_ptr<void> srcLife_;
};

}  // namespace tw
