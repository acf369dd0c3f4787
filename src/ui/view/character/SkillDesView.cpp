/*
 * Builds one long markup text for a skill family and puts it in a read-only text area. The
 * parameter given to show picks a fixed list of skill ids and top levels; flush passes that list
 * to text, which does the formatting without touching the screen. Adding a skill to a family means
 * adding a pair to its list.
 */
#include "ui/view/character/SkillDesView.h"

#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/CSkillDes.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_SKILL_DES, SkillDesView)

namespace {

const char* const kSkillDesViewLine = "__________________________________";

const char* const kSkillDesViewRiderNote =
    "<font size='28'>注意:</font>\n所有宠物都可以骑, 骑宠不会发动技能, 只有在[ 骑宠训练 ]功能训练的骑宠技能才有效用";
const char* const kSkillDesViewTalentNote =
    "<font size='28'>注意:</font>\n宠物转生后激活天赋功能, 升级宠物天赋等级可以学习天赋特技";

}  // namespace

void SkillDesView::initialize() {
    SkillDesUI::initialize();
    titleLb->setText("技能说明");
    detail->setSelectable(false);
}

void SkillDesView::show(const rt::Value& param) {
    SkillDesUI::show(param);
    // Any value but 1, 2 or 3 takes the talent list, so a parameter of 4 needs no case of its own.
    switch (param.toInt32()) {
        case 1:
            flush(std::nullopt, {{1, 30}, {2, 30}, {3, 30}, {5, 30}, {4, 30}, {104, 2}, {81, 2}, {83, 2},
                                 {131, 2}, {132, 2}, {133, 2}});
            break;
        case 2:
            flush(std::nullopt, {{21, 12}, {22, 12}, {23, 12}, {24, 12}, {25, 12}, {26, 12}, {27, 12}, {34, 12},
                                 {41, 12}, {42, 12}, {61, 12}, {71, 3}, {101, 8}, {66, 8}, {102, 8}, {65, 8},
                                 {103, 8}});
            break;
        case 3:
            flush(kSkillDesViewRiderNote, {{201, 9}, {202, 9}, {203, 9}, {205, 9}, {206, 9}});
            break;
        default:
            flush(kSkillDesViewTalentNote, {{51, 20}, {308, 20}, {315, 20}, {316, 20}, {313, 20}, {311, 20}, {312, 20}});
    }
}

// Each entry gives a heading, two level lines and a rule. The pair {104, 2} gives the name of
// skill 104, then its text at "Lv.1", then its text at "Lv.2".
std::string SkillDesView::text(const std::optional<std::string>& note, const std::vector<Entry>& list) {
    std::string t;
    // With no note the text starts straight at the first heading, without a leading rule.
    if (note) t = *note + "\n" + kSkillDesViewLine + "\n";
    for (const auto& [id, top] : list) {
        t += "<textformat leftmargin='60' leading='1'><font size='25'><b> •     " + CSkill::getName(id) +
             "      •</b></font></textformat>\n\n";
        // A level without a description keeps its "Lv." label with nothing after it.
        t += "Lv.1 " + CSkillDes::getSkillDes(id, 1).value_or("") + "\nLv." + std::to_string(top) + " " +
             CSkillDes::getSkillDes(id, top).value_or("") + "\n";
        t += std::string("     ") + kSkillDesViewLine + "\n\n";
    }
    return t;
}

void SkillDesView::flush(const std::optional<std::string>& note, const std::vector<Entry>& list) {
    detail->setText(text(note, list));
}

}  // namespace tw
