/*
 * Holds the fight log's layout text and the table that names its text area and close button.
 */
#include "game/ui/FightReportUI.h"

namespace tw {

// The text area is read-only and gets its scroll bar through its own skin attribute, so there is
// no separate bar to register, unlike in BigMsgUI.
const char* const FightReportUI::uiText = R"xml(<View width="640" height="960">
  <Image url="png.comp.bg" alpha="0.85" width="640" height="960"/>
  <TextArea var="info" text="343434" isHtml="true" editable="false" scrollBarSkin="png.comp.vscroll" x="50" y="110" width="540" height="698" size="26" color="0xffffff"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="10"/>
</View>)xml";

const rt::PropertyTable& FightReportUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties())
                                           .addField("info", &FightReportUI::info)
                                           .addField("btnClose", &FightReportUI::btnClose);
    return t;
}

}  // namespace tw
