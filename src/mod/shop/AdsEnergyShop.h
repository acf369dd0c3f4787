// The rewards the energy screen sells for energy: a stone-coin roll (coins,
// a doubled coin stream or a coin rain) and a bonus roll (timed bonuses,
// one record per kind renewed rather than stacked). While the screen is
// shown a small stream of stone coins trickles in. Nothing is saved.
//
// One shop per open save: the bonus records it keeps belong to that save's
// bonus list.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/core/Handler.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class ExtBuffsData;

class AdsEnergyShop : public rt::ListenerOwner {
public:
    AdsEnergyShop() = default;
    ~AdsEnergyShop();
    AdsEnergyShop(const AdsEnergyShop&) = delete;
    AdsEnergyShop& operator=(const AdsEnergyShop&) = delete;

    static std::shared_ptr<AdsEnergyShop> getInst();

    int32_t gold_double() const { return _gold_double.v(); }
    void gold_double(int32_t v) { _gold_double.v(v); }
    void saveEnergy() {}
    std::shared_ptr<ExtBuffsData> addBuff(std::shared_ptr<ExtBuffsData> record, int32_t type, int32_t type2,
                                          int32_t value, int32_t seconds);
    void randBuff();
    void randGold();
    void pauseGoldBuff(bool paused);
    void addGoldTick();
    void quickGoldRain();

    // The two rolls with their draw given (the screen's rolls draw it).
    void randGoldWith(int32_t a);
    void randBuffWith(int32_t k);

    ValueHelp _gold_double{0};
    std::shared_ptr<ExtBuffsData> _fight_mst_gold;
    std::shared_ptr<ExtBuffsData> _fight_mst_exp;
    std::shared_ptr<ExtBuffsData> _fight_player_hp;
    std::shared_ptr<ExtBuffsData> _fight_player_atk;
    std::shared_ptr<ExtBuffsData> _fight_white_tiger;
    ValueHelp _quick_tick{0};

    static constexpr int32_t STREAM_FRAMES = 50;
    static constexpr int32_t RAIN_FRAMES = 2;
    // The luck roll adds quick-fight time only below half an hour of it.
    static constexpr int32_t QUICK_FIGHT_CAP_SEC = 30 * 60;
    // The luck roll shortens the dojo tower's reset wait by 100 s (its toast
    // says two minutes) while more than ten minutes are left.
    static constexpr int32_t DOJO_WAIT_MIN_SEC = 600;
    static constexpr int32_t DOJO_COOL_DOWN_SEC = 100;
    static constexpr const char* TEXT_DOJO_COOL_DOWN = "百人道场冷却时间减少2分钟";

private:
    static inline rt::PerSave<std::shared_ptr<AdsEnergyShop>> inst_;
    static void addGold(int32_t n);
};

}  // namespace tw
