// Pop-up 32: the manor totem of a manor (its level and experience, the
// effects gained, the levels still locked) with feeding and the challenge.
// Opened from the manor screen with the manor's record; anything else, or a
// manor without a totem, closes it and leads home.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/TownTotemUI.h"

namespace tw {

class TownTotemDetailView : public TownTotemUI {
public:
    static constexpr int32_t PANEL_Y = 150;
    static constexpr const char* TEXT_GAINED_HEAD = "<font color='#ffffff'>当前获得永久被动效果:</font>\n";
    static constexpr const char* TEXT_LOCKED_HEAD = "<font color='#ffffff'>升级特效:</font>\n";
    static constexpr const char* TEXT_LOCKED_LINE = "??? 未知 ???\n";
    static constexpr const char* TEXT_HELP =
        "<font color='#ffffff'>\n\n喂食经验满可以挑战升级图腾\n图腾加成效果为永久被动效果(离开庄园也有效)</font>";

    TownTotemDetailView();
    std::string className() const override { return "TownTotemDetailView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);
    void flush();

    // The detail text of a manor's totem at level lv.
    static std::string detailText(int32_t townId, int32_t lv);
    int32_t townId() const { return _townid; }

private:
    int32_t _townid = 0;
};

}  // namespace tw
