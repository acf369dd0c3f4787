/*
 * Lays out the detail view of one card, a name over a read-only text area and two buttons, and
 * lists those four widgets in a table.
 */
#include "game/ui/PlayerFaceDetailUI.h"

namespace tw {

// The backdrop starts at x -1 and is 642 wide, so it passes the 640 screen by one unit on both
// sides. Downwards the pieces leave room for each other: the text area ends at 262 + 400 = 662,
// the buttons run from 690 to 756 and the backdrop ends at 780.
const char* const PlayerFaceDetailUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.bg" alpha="0.85" x="-1" y="180" width="642" height="600"/>
  <Label var="nickname" text="label" x="0" y="202" width="640" height="44" size="32" bold="true" color="0xffffff" align="center"/>
  <TextArea var="detail" text="TextArea" isHtml="true" editable="false" scrollBarSkin="png.comp.vscroll" x="40" y="262" width="560" height="400" size="24" leading="8" color="0xffffff"/>
  <Button var="btn" label="激活" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="110" y="690" width="190"/>
  <Button var="btnTask" label="升级任务" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="340" y="690" width="190"/>
</ViewBase>)xml";

const rt::PropertyTable& PlayerFaceDetailUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("nickname", &PlayerFaceDetailUI::nickname)
                                           .addField("detail", &PlayerFaceDetailUI::detail)
                                           .addField("btn", &PlayerFaceDetailUI::btn)
                                           .addField("btnTask", &PlayerFaceDetailUI::btnTask);
    return t;
}

}  // namespace tw
