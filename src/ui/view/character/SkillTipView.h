// The small tip that explains a skill, a suit or a bonus: a title, a body
// and a one-line trigger description, in one shared dialog. A tap on the
// mask closes it.
#pragma once

#include <memory>
#include <string>

#include "game/ui/SkillTipUI.h"
#include "rt/core/Reset.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class VSkillData;

class SkillTipView : public SkillTipUI, public ScreenNode {
public:
    SkillTipView();
    std::string className() const override { return "SkillTipView"; }
    void close(const rt::Value& type = rt::Value(nullptr)) override;
    // Fills the labels from a skill; nothing for a null skill.
    void flush(const VSkillData* skill, int32_t maxRate);
    void flushSuit() {}

    // maxRate: the sum of trigger weights the skill's chance is reckoned
    // against (the owner's, or 100 for a skill shown on its own).
    static void tipHandle(const VSkillData* skill, int32_t maxRate);
    static void tipSuit(int32_t suitId);
    static void tipAttrCommon(int32_t type, int32_t subtype, int32_t value, const std::string& extra);
    // A profession talent: its name and level, and its effects (the
    // talent's getEft(true): an array whose [type, sub-type, value] entries
    // are described; other entries are skipped). Nothing without effects.
    static void tipAttrCommonGroup(const std::string& name, int32_t lvl, const rt::Value& eft);
    static std::string talentText(const rt::Value& eft);
    // The trigger line of a skill.
    static std::string trigerLine(const VSkillData& skill, int32_t maxRate);

    static std::shared_ptr<SkillTipView> inst() { return _inst; }
    static void resetAll() { _inst.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static SkillTipView& made();
    static void open();
    static inline std::shared_ptr<SkillTipView> _inst;
};

}  // namespace tw
