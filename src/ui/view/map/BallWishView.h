// Pop-up 42: the ball wish (大海贝(许愿)): today's wishes out of five, the
// three items the shell asks for and the forecast of the pearls' elements
// with the element favoured now. Opening it with a wish left offers the
// paid redraw.
#pragma once

#include <array>
#include <string>

#include "game/ui/BallWishUI.h"

namespace tw {

class BallWishView : public BallWishUI {
public:
    static constexpr const char* TEXT_ASK = "消费1贝壳币刷新清单?";
    static constexpr const char* TEXT_EMPTY = "消费1贝壳可以刷新看看大贝壳想要什么";

    BallWishView();
    std::string className() const override { return "BallWishView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush(const rt::Value& e);
    void onClick(rt::Event& e);
    // The forecast line of four element shares ("!!!" when none has one).
    static std::string forecast(const std::array<int32_t, 4>& rates, int32_t bonus);

private:
    static constexpr std::array<const char*, 4> _soul_des = {"地", "水", "火", "风"};
};

}  // namespace tw
