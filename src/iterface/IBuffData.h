// An in-fight buff. Fighters are passed by non-owning pointer; the fight
// owns them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class BaseRole;
class IBuffNor;

class IBuffData {
public:
    virtual ~IBuffData() = default;
    virtual std::string name() const = 0;
    virtual void left_round(int32_t val) = 0;
    virtual int32_t left_round() const = 0;
    virtual int32_t btriger_type() const = 0;
    virtual int32_t btype() const = 0;
    virtual int32_t lvl() const = 0;
    virtual void add(BaseRole* role) = 0;
    // May change the damage of a blow; returns the value to use.
    virtual int32_t afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                               const std::vector<BaseRole*>& bteam, int32_t hurt, int32_t pFightFlag) = 0;
    virtual std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) = 0;
    virtual void remove(BaseRole* role) = 0;
    // The per-round side of this buff, or null. Asked once per buff and
    // round; a virtual call is far cheaper than a cross cast through the
    // virtual base.
    virtual IBuffNor* asNor() { return nullptr; }
};

}  // namespace tw
