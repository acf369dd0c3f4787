// Slow healing between fights for the modes without free healing, and the
// full heal they owe after each start (force_heal).
#pragma once

#include <cstdint>
#include <vector>

namespace tw {

class BaseRole;
using RoleList = std::vector<BaseRole*>;

class HealRolePlug {
public:
    void reset() { _force_heal = true; }
    bool force_heal() const { return _force_heal; }
    void force_heal(bool v) { _force_heal = v; }
    // Heals every fighter by the map amounts (the fallen only with healDead);
    // the hit points restored in total. Nothing while a full heal is owed.
    int32_t checkHeal(const RoleList* team, bool healDead);

private:
    bool _force_heal = false;
};

// Low-quality eggs dropped on egg maps are absorbed: their experience pools
// by kind and joins the next egg of that kind that is kept. Not saved.
class AutoEatEggPlug {
public:
    static AutoEatEggPlug& getInst();
    // True when the egg was absorbed (the caller then makes no egg).
    bool pushEgg(int32_t kind, int32_t quality, int32_t exp);
    // Takes the pooled experience of a kind (plus 1 when there is any).
    int32_t getEggExp(int32_t kind);
    void reset();

private:
    struct Pool {
        int32_t exp = 0;
        bool flag = false;
    };
    std::vector<std::pair<int32_t, Pool>> _pools;
    Pool* find(int32_t kind);
};

}  // namespace tw
