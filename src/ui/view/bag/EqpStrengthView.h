// Pop-up 11: strengthening one piece. It shows the next attempt's chance and
// price and the player's stone coins, makes one attempt per press and, with
// a target level chosen, goes on by itself every 10 frames until the target
// is reached or an attempt is refused. The rules of an attempt are Forge's.
#pragma once

#include <array>
#include <memory>

#include "game/ui/EqpStrengthUI.h"

namespace tw {

class Equip;

class EqpStrengthView : public EqpStrengthUI {
public:
    static constexpr const char* TEXT_AUTO = "强化到指定等级或无法强化时停止。\n点击黑色背景也可以取消";

    EqpStrengthView();
    std::string className() const override { return "EqpStrengthView"; }
    void initialize() override;
    // A truthy param is the piece (anything else leaves none).
    void show(const rt::Value& param) override;
    // The target back to "手动" and the loop stopped.
    void hide() override;

    void onClick(rt::Event& e);
    void autoStrength();
    void autoStrengthTick__();
    // Forge's "forgeevent": the figures follow every attempt.
    void onForgeEvent(const rt::Value& v);
    void refresh();

    const std::shared_ptr<Equip>& data() const { return _data; }
    // The target level of each entry of `autostr` (-1: manual).
    std::array<int32_t, 7> _auto_arr{};

private:
    void stopAuto();
    std::shared_ptr<Equip> _data;
};

}  // namespace tw
