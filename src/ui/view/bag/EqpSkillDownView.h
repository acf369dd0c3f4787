// Pop-up 24: lowers a piece's spirit skill level for one shell coin a press
// (by 1, by 5, or by a random 5 to 10). The charge, the floor at level 1
// and the message are SkillLogic's; the pop-up shows the skill and the shell
// coins after every press.
#pragma once

#include <memory>

#include "game/ui/EqpSkillDownUI.h"

namespace tw {

class Equip;

class EqpSkillDownView : public EqpSkillDownUI {
public:
    EqpSkillDownView();
    std::string className() const override { return "EqpSkillDownView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush();
    void onClick(rt::Event& e);
    // The reduction of a button's tag (0: none).
    static int32_t deltaOf(int32_t tag);

    const std::shared_ptr<Equip>& data() const { return _data; }

private:
    std::shared_ptr<Equip> _data;
};

}  // namespace tw
