/*
 * Holds the layout text of the two-button message dialog and the table that exposes its text and
 * buttons by name. LayoutUI receives the text through the constructor; propertyTable() returns the
 * table.
 */
#include "game/ui/AlertUI.h"

namespace tw {

// The text box is fixed at 150 high and ends at y 34 + 150 = 184, which is 20 above the buttons at
// 204. A taller box needs the buttons and the dialog height moved as well.
const char* const AlertUI::uiText = R"xml(<Dialog width="638" height="301">
  <Image url="png.comp.bg5" sizeGrid="30,30,30,30" width="638" height="301"/>
  <Label var="txt" text="label" isHtml="true" multiline="true" wordWrap="true" autoSize="none" x="34" y="34" width="570" height="150" size="28" leading="6" bold="true" color="0xffffff" align="center"/>
  <Button var="btnYes" name="yes" label="确定" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="90" y="204" width="190"/>
  <Button var="btnNo" name="no" label="取消" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="358" y="204" width="190"/>
</Dialog>)xml";

const rt::PropertyTable& AlertUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("txt", &AlertUI::txt)
                                           .addField("btnYes", &AlertUI::btnYes)
                                           .addField("btnNo", &AlertUI::btnNo);
    return t;
}

}  // namespace tw
