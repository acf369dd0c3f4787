/*
 * Lays out a 460 by 470 skill popup with three HTML labels and registers them by name.
 */
#include "game/ui/SkillTipUI.h"

namespace tw {

// The description has a fixed height: it spans y 76 to 416, and skill_type starts at 420.
// Enlarging it by more than 4 units makes the two overlap.
const char* const SkillTipUI::uiText = R"xml(<Dialog width="460" height="470">
  <Image url="png.comp.bg4" sizeGrid="40,40,40,40" width="460" height="470"/>
  <Label var="nickname" text="label" isHtml="true" x="0" y="24" width="460" height="42" size="30" bold="true" color="0x5b3a1a" align="center"/>
  <Label var="skill_des" text="提高我方全体攻击力" isHtml="true" wordWrap="true" x="18" y="76" width="424" height="340" size="25" leading="6" color="0x333333"/>
  <Label var="skill_type" text="30%触发 ( 50气 )" isHtml="true" x="18" y="420" width="410" height="32" size="22" color="0x333333" align="right"/>
</Dialog>)xml";

const rt::PropertyTable& SkillTipUI::classProperties() {
    // The chain starts from the Dialog table because the class derives from LayoutUI<Dialog>; the
    // two bases have to match.
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("nickname", &SkillTipUI::nickname)
                                           .addField("skill_des", &SkillTipUI::skill_des)
                                           .addField("skill_type", &SkillTipUI::skill_type);
    return t;
}

}  // namespace tw
