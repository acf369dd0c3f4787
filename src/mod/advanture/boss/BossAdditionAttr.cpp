// STAND-IN: see BossAdditionAttr.h.
#include "mod/advanture/boss/BossAdditionAttr.h"

#include "mod/base/BaseAttr.h"

namespace tw {

const std::shared_ptr<BaseAttr>& BossAdditionAttr::getInst() {
    static std::shared_ptr<BaseAttr> inst = std::make_shared<BaseAttr>();
    return inst;
}

}  // namespace tw
