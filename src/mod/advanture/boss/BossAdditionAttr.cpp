#include "mod/advanture/boss/BossAdditionAttr.h"

#include "mod/base/BaseAttr.h"
#include "rt/core/SaveState.h"

namespace tw {

namespace {
// The open save's bonus record: its effects belong to that save.
rt::PerSave<std::shared_ptr<BaseAttr>> bossAdditionAttrInst;
}  // namespace

const std::shared_ptr<BaseAttr>& BossAdditionAttr::getInst() {
    auto& inst = bossAdditionAttrInst.ref();
    if (!inst) inst = std::make_shared<BaseAttr>();
    return inst;
}

}  // namespace tw
