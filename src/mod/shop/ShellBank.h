// STAND-IN for the shell-coin bank until progression lands: the balance and
// the spending test the stone-coin helpers use.
#pragma once

#include <cstdint>
#include <memory>

namespace tw {

class ShellBank {
public:
    virtual ~ShellBank() = default;
    static std::shared_ptr<ShellBank> getInst();

    int32_t _shell_gold = 0;
    virtual int32_t shell_gold() const { return _shell_gold; }
    // Spends n when held; otherwise the toast and false.
    virtual bool checkConsume(int32_t n);
    // Adds n shell coins.
    virtual void addGold(int32_t n) { _shell_gold += n; }
};

}  // namespace tw
