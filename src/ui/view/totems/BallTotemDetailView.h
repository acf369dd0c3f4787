// Pop-up 35: the ball totem (大海贝): its level and effect, the level-up
// and wish buttons. Follows the totem's "ui" while shown.
#pragma once

#include <string>

#include "game/ui/BallTotemUI.h"

namespace tw {

class MapNpcBallTotem;

class BallTotemDetailView : public BallTotemUI {
public:
    static constexpr const char* TEXT_NONE = "升级大海贝, 人物转生可以额外获得珠子返还";

    BallTotemDetailView();
    std::string className() const override { return "BallTotemDetailView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush(const rt::Value& e);
    void onClick(rt::Event& e);

private:
    const MapNpcBallTotem* _bound = nullptr;
};

}  // namespace tw
