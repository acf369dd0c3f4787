// The interface of every adventure mode: the controller (Advanture) talks to
// the running mode only through these ten operations, each with a default,
// so a mode overrides only what it needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Value.h"

namespace tw {

class BaseRole;
class IValue;
using RoleList = std::vector<BaseRole*>;

// What a mode learns of a fight's end besides win or loss.
struct AdvFightInfo {
    const IValue* r = nullptr;  // the fight's round counter
    bool giveup = false;
};

class BaseAdvanture {
public:
    BaseAdvanture() = default;
    virtual ~BaseAdvanture() = default;
    BaseAdvanture(const BaseAdvanture&) = delete;
    BaseAdvanture& operator=(const BaseAdvanture&) = delete;

    // Level-1 enemies of this mode may be caught.
    bool enable_catch = false;
    // Key of the fight preparation routine (the map mode: its map's type).
    std::string sub_type;

    virtual int32_t max_round() const { return 100; }
    // The player's fighting party (the same fighters on every call).
    virtual const RoleList& getMyTeam();
    // Enemy i (0 to 3) of the next fight, or null.
    virtual std::shared_ptr<BaseRole> getEnermy(int32_t) { return nullptr; }
    virtual bool endFight(bool, const AdvFightInfo&) { return true; }
    virtual bool enable_fight() { return fight_time_check(); }
    virtual bool waiting() { return false; }
    virtual bool enable_auto_cure() { return true; }
    // obj: the start parameter of the switch request (null for none).
    virtual void start(const rt::Value&) {}
    virtual void ready(const RoleList&, const RoleList&) {}
    // The mode's title; empty for none.
    virtual std::string map_name() const { return std::string(); }

    // The game clock has not gone back before the last fight stamp.
    static bool fight_time_check();
};

}  // namespace tw
