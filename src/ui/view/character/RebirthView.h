// The rebirth screen (screen 17): the bonus kept from earlier rebirths and
// the one this rebirth adds, with a paid re-roll of how the new bonus is
// spread over attack, defence and dexterity, the soul-pearl cost and the
// confirmation. The rebirth model moves on to the profession choice.
#pragma once

#include <string>

#include "game/ui/RebirthUI.h"

namespace tw {

class RebirthView : public RebirthUI {
public:
    static constexpr const char* TEXT_SURE = "确定 {0} 转";
    static constexpr const char* TEXT_COST = "消耗: 地、水、火、风灵珠各 {0} 颗";

    RebirthView();
    std::string className() const override { return "RebirthView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush();
    void _flushAgeRange();
    void onClick(rt::Event& e);

    // "( 1转 ~ 5转 )" for the band of five rebirths that `age` is in.
    static std::string ageRange(int32_t age);
    // Opened without a loaded player, or below the rebirth level (with the
    // rebirth's own refusal), the screen closes at its first frame.
    static bool refuse();

private:
};

}  // namespace tw
