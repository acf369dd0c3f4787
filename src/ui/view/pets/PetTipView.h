// The pet tooltip card: name, level against its cap, the placement stamp,
// the four attributes with their growth grades and rate bonuses, up to three
// skills, the talent's level effect, the element and the loyalty. Values are
// bound to the pet, so the card follows it while it shows; tapping a skill
// row or the talent line opens the skill tip.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/ui/petTipUI.h"
#include "iterface/IViewTouchHide.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class Pet;
class VSkillData;

// A node: its bindings to the shown pet (`_w`) pause with the screen.
class PetTipView : public petTipUI, public IViewTouchHide, public ScreenNode {
public:
    explicit PetTipView(bool p_touch_hide = false) : ScreenNode(this), _touch_hide(p_touch_hide) {}
    std::string className() const override { return "PetTipView"; }
    void initialize() override;
    bool touch_hide() const override { return _touch_hide; }
    bool ban_touch_hide() const override { return false; }

    // True while a pet is shown.
    bool ready() const { return data() != nullptr; }
    // The pet shown (null when none, or once it is gone).
    Pet* data() const;
    // Shows a pet (null hides the card and drops its bindings).
    void flush(const std::shared_ptr<Pet>& pet);
    // The three skill rows again from the shown pet.
    void flushSkill();
    // Pauses (true) or resumes the card's bindings.
    void pause(bool flag);
    // "+25%" for 25, "" for 0.
    static std::string addRateHelp(int32_t v);

    void onClickTip(rt::Event& e);
    void _flushLvl(int lvl);
    void _flushTalent();

private:
    void _flushSkillBar(const std::shared_ptr<VSkillData>& skill, int k);
    void _flushSkillNull(int k);
    void flushStamp(const Pet& pet);

    bool _touch_hide;
    std::weak_ptr<Pet> _data;
    // The skill of each row (empty for a free row) and whether the talent
    // line can be tapped.
    std::array<std::weak_ptr<VSkillData>, 3> _rows;
    bool _talent_tip = false;
};

}  // namespace tw
