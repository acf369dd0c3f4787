// The client side of the hill "狩猎场": seats held by the game server, taken
// by winning a best-of-three against the holder's snapshot. Opens the hill
// (command 201), challenges a seat with the player's own snapshot (202),
// runs the hill fight mode and reports a won series (203). Nothing of it is
// saved: everything is rebuilt from the server on the next openView.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dragon/binding/DgPropertyHost.h"
#include "mod/advanture/BaseAdvanture.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class BaseRole;
class Pet;
class Player;

// Request and fight callbacks hold it weakly: a save closed meanwhile takes
// it away and they do nothing.
class PvpHillLogc : public DgPropertyHost, public std::enable_shared_from_this<PvpHillLogc> {
public:
    static constexpr int32_t CMD_OPEN = 201;
    static constexpr int32_t CMD_CHALLENGE = 202;
    static constexpr int32_t CMD_REPORT = 203;

    static constexpr const char* TEXT_REST = "休息中";
    static constexpr const char* TEXT_FAST_CLOCK = "手表走的太快了,休息。。。";
    static constexpr const char* TEXT_BUSY = "请稍后再试";
    static constexpr const char* TEXT_VIP_ONLY = "该测试区域只有VIP玩家才可以进入";
    static constexpr const char* TEXT_TAKEN_FREE = "成功占领空位";
    static constexpr const char* TEXT_INVALID = "挑战无效";
    static constexpr const char* TEXT_ESCAPED = "正当你要庆祝战斗胜利时\n 对方狡猾的溜走了";
    static constexpr const char* TEXT_ESCAPED_GOLD = "正当你要庆祝战斗胜利时\n 对方狡猾的溜走并给你留了一袋石币";
    static constexpr const char* TEXT_NEED_CHECK = "抢坑失败, 需要验证扫荡成功后才可以抢坑";
    static constexpr const char* TEXT_TAKEN = "成功占领狩猎席位";
    static constexpr const char* TEXT_FREE = "【空闲】";
    static constexpr const char* TEXT_BEATEN = "你被{0}击败了";
    static constexpr const char* TEXT_BEATEN_EXP = "你被{0}击败了\n你意外获得{1}经验";
    static constexpr const char* TEXT_RANGE = "阵容最强者:{0}( 战斗力{1} )\n超出该区域限制{2}";

    // The open save's (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<PvpHillLogc>> inst;

    PvpHillLogc();
    ~PvpHillLogc() override = default;
    std::string className() const { return "PvpHillLogc"; }
    // "cur_pos" and "score" for the hill screen's bindings.
    const DgProperty* findProperty(std::string_view name) const override;

    int32_t last_request_time = 0;
    int32_t cur_pos = 0;
    int32_t _cur_pos_tar = 0;
    int32_t score = 0;
    // Scheduler milliseconds before which no challenge goes (64-bit: a run
    // past 24.8 days keeps its cool-down).
    int64_t _enter_time = 0;
    rt::Value hill_list = rt::Value::array();

    virtual std::string getCurHillName() const;
    virtual void openView();
    virtual void fightSwitch(const rt::Value& seat);
    virtual void fight(const rt::Value& seat);
    virtual rt::Value getPetData(const Pet* pet) const;
    virtual rt::Value getRoleData(const Player* p, const rt::Value& o) const;
    virtual rt::Value getExt() const;
    virtual void fightReadyCheck(const RoleList& team, const rt::Value& res, const rt::Value& seat);
    virtual void updateFightRes(const rt::Value& res);
    virtual void getPrise();
    virtual void addPrise(int32_t n);
    virtual bool checkMaxCombat(const rt::Value& seat, const rt::Value& attrs, bool show) const;

    // Combat power of an attribute holder or a plain object; 0 for null.
    static int32_t calCombat(const rt::Value& o);
    static int32_t calCombat(const BaseRole* r);
    // The player's attributes with the rider's share, as a plain object.
    static rt::Value playerAttrs();

    // The replies (public for the request callbacks).
    void onOpen(const rt::Value& res);
    void onChallenge(const rt::Value& res, int32_t idx, const rt::Value& seat);
    void onReport(const rt::Value& res, int32_t n);

private:
    int64_t now() const;
    void announce();
};

}  // namespace tw
