// Pet storage: idle pets and idle blueprints deposited out of the bag for
// stone coins and taken back for free. Stored entries are save rows only (no
// live records): they neither count towards the bag nor fight. One instance
// per open save, made (and loaded) on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class Pet;
class VPetEgg;

class StorePet {
public:
    static constexpr const char* TEXT_STORE_FULL = "仓库已经满了";
    static constexpr const char* TEXT_NOT_IDLE = "只有休息的宠物才能寄存";
    static constexpr const char* TEXT_KIND_REFUSED = "该类型宠物不能寄存";
    static constexpr const char* TEXT_EGG_NOT_IDLE = "只能寄存空闲的幻化石图纸";
    static constexpr const char* TEXT_BAG_FULL = "宠物背包已满";
    static constexpr const char* TEXT_TAKEN_OUT = "取出:  ";
    static constexpr int32_t POS_STORE = 101;

    static StorePet& Inst();

    std::vector<rt::Value> _data;     // stored pet rows
    std::vector<rt::Value> _dataEgg;  // stored blueprint rows
    std::vector<rt::Value> _show_data;

    // 3 places, 2 more per 5 rebirths, plus the bonus places.
    int32_t max_count() const;
    int32_t count() const { return static_cast<int32_t>(_show_data.size()); }
    bool avail() const { return count() < max_count(); }
    int32_t price() const;
    int32_t priceEgg() const;
    const std::vector<rt::Value>& source() const { return _show_data; }

    void open();
    void flushShowList();
    void push(const std::shared_ptr<Pet>& pet);
    void pushEgg(const std::shared_ptr<VPetEgg>& egg);
    void pop(const rt::Value& row);
    void popPet(const rt::Value& row);
    void popEgg(const rt::Value& row);

private:
    static inline rt::PerSave<std::shared_ptr<StorePet>> _inst;
};

}  // namespace tw
