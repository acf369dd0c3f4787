// STAND-IN: see ShellBank.h.
#include "mod/shop/ShellBank.h"

#include "mod/log/Pop.h"
#include "rt/core/SaveState.h"

namespace tw {

namespace {
// The open save's bank.
rt::PerSave<std::shared_ptr<ShellBank>> g_inst;
}

std::shared_ptr<ShellBank> ShellBank::getInst() {
    if (!g_inst) g_inst = std::make_shared<ShellBank>();
    return g_inst;
}

bool ShellBank::checkConsume(int32_t n) {
    if (_shell_gold >= n) {
        _shell_gold -= n;
        return true;
    }
    Pop::pop("贝壳币不足\n请前往”贝壳银行“购买贝壳币");
    return false;
}

}  // namespace tw
