// The hill's fight mode: a best-of-three series against the copy of the
// player holding the challenged seat, rebuilt from the server's snapshot.
// The hill logic starts it with a PvpFightDes; at the end of a won series
// it reports back once, and the controller returns to the map.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "mod/advanture/BaseAdvanture.h"
#include "rt/core/Value.h"

namespace tw {

// The switch parameter of the hill fight mode.
class PvpFightDes : public rt::NativeObject {
public:
    // [player, pet, petb, petc] snapshots as the server sent them.
    rt::Value records;
    // The challenge reply and the seat record.
    rt::Value res;
    rt::Value seat;
    // At the start of every fight: (team, res, seat).
    std::function<void(const RoleList&, const rt::Value&, const rt::Value&)> ready_cb;
    // Once after a won series, with res.
    std::function<void(const rt::Value&)> win_cb;
    std::string className() const override { return "PvpFightDes"; }
};

class PvpAdvanture : public BaseAdvanture {
public:
    static constexpr const char* TEXT_STANDING = "当前战况: {0}局{1}胜 \n3局2胜为胜利";
    static constexpr const char* TEXT_WIN = "恭喜,你挑战【{0}】,获胜";
    static constexpr const char* TEXT_LOSS = "很遗憾,挑战【{0}】失败";
    static constexpr const char* TEXT_LOSS_EXP = "很遗憾,挑战【{0}】失败\n你趴在地上狠狠的吃了一口泥巴, 领悟{1}经验";
    static constexpr const char* TEXT_ANON = "匿名";

    int32_t max_round() const override { return 200; }
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    void start(const rt::Value& obj) override;
    bool enable_fight() override;
    void ready(const RoleList& team, const RoleList& enemies) override;
    std::string map_name() const override { return "狩猎场"; }

    virtual void addFight(const rt::Value& arr, const rt::Value& res, const rt::Value& seat,
                          std::function<void(const RoleList&, const rt::Value&, const rt::Value&)> readyCb,
                          std::function<void(const rt::Value&)> winCb);

    int32_t wined() const { return _wined; }
    int32_t count() const { return _count; }
    const std::string& nick_name() const { return _nick_name; }
    const rt::Value& role_arr() const { return _role_arr; }

private:
    bool _leaving = false;
    int32_t _wined = 0;
    int32_t _count = 0;
    std::function<void(const RoleList&, const rt::Value&, const rt::Value&)> _fight_ready_cb;
    std::function<void(const rt::Value&)> _fight_win_cb;
    rt::Value _fight_info{nullptr};
    rt::Value _hill_info{nullptr};
    std::string _nick_name;
    rt::Value _role_arr = rt::Value::array();
};

}  // namespace tw
