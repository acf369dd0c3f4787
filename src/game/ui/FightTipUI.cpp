/*
 * Holds the markup of a 313 by 381 tooltip dialog and the table that ties its two named labels to
 * the fields of the class.
 */
#include "game/ui/FightTipUI.h"

namespace tw {

// The margins are even on both sides: 16 + 281 + 16 and 24 + 265 + 24 each make the full width of
// 313.
const char* const FightTipUI::uiText = R"xml(<Dialog width="313" height="381">
  <Image url="png.comp.bg4" sizeGrid="40,40,40,40" width="313" height="381"/>
  <Label var="nickname" text="label" bold="true" align="center" isHtml="true" x="16" y="18" width="281" height="34" size="24" color="0x6b3e1a"/>
  <Label var="msg" text="label" isHtml="true" multiline="true" wordWrap="true" x="24" y="60" width="265" height="300" size="20" color="0x333333"/>
</Dialog>)xml";

const rt::PropertyTable& FightTipUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("nickname", &FightTipUI::nickname)
                                           .addField("msg", &FightTipUI::msg);
    return t;
}

}  // namespace tw
