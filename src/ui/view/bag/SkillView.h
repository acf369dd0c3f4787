// Screen 16: the spirit blessing of one piece. It shows the piece, its
// skill with level and description, the chance and price of the next plain
// blessing, the stone coins and the protection, asks first when the piece
// is at risk, and blesses through SkillLogic; "祝福X" opens the blessing desk
// (pop-up 26). A piece that cannot be blessed leaves the screen at once.
#pragma once

#include <memory>

#include "game/ui/SkillUI.h"

namespace tw {

class Equip;

class SkillView : public SkillUI {
public:
    static constexpr const char* TEXT_WARN = "注意: 如果祝福失败装备会消失";
    static constexpr const char* TEXT_RISK = "如果失败装备可能消失";

    std::string className() const override { return "SkillView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void flushSkill();
    void flushPrice();
    void onClick(rt::Event& e);
    void onClickView(rt::Event& e);
    void _skill();
    void gset(int32_t coins);
    void boom(int32_t level);

    const std::shared_ptr<Equip>& data() const { return _data; }
    // Whether the piece's skill may be blessed.
    static bool accepts(const Equip* piece);

private:
    std::shared_ptr<Equip> _data;
};

}  // namespace tw
