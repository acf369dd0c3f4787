/*
 * Supplies the tower dialog's layout text and the table that ties its var names to the members of
 * AlertExtUI. The constructor passes the text to LayoutUI, while propertyTable() gives out the
 * table, so a control renamed in one must be renamed in the other and in the header.
 */
#include "game/ui/AlertExtUI.h"

namespace tw {

// btnYes, btn1, btn2 and btn3 all carry the name "yes", and only btnNo carries "no". The name
// therefore cannot tell a challenge from a sweep or a reset; the var can. The lower row is evenly
// spaced: 39 + 170 = 209, then a gap of 25 to 234, and the last button ends at 599, leaving 39 of
// the 638 on the right as on the left.
const char* const AlertExtUI::uiText = R"xml(<Dialog width="638" height="502">
  <Image url="png.comp.bg5" sizeGrid="30,30,30,30" width="638" height="502"/>
  <Label var="txt" text="label" isHtml="true" multiline="true" autoSize="none" x="34" y="28" width="570" height="96" size="28" bold="true" color="0xffffff" align="center"/>
  <Button var="btnYes" name="yes" label="挑战" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="90" y="132" width="190"/>
  <Button var="btnNo" name="no" label="取消" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="358" y="132" width="190"/>
  <Label var="des" text="楼层越高掉落幻境暴龙图纸(boss地图加成很高)品质越好" isHtml="true" x="29" y="214" width="580" height="30" size="20" color="0xffffff" align="center"/>
  <Image url="png.comp.bg" x="29" y="252" width="580" height="2"/>
  <Button var="btn1" name="yes" label="扫荡1" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="39" y="280" width="170"/>
  <Button var="btn2" name="yes" label="扫荡2" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="234" y="280" width="170"/>
  <Button var="btn3" name="yes" label="重置" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="429" y="280" width="170"/>
  <Label var="lbreset" text="03:05:19 重置冷却中" x="29" y="372" width="580" height="36" size="26" bold="true" color="0xffffff" align="center"/>
  <Label var="cd2" text="累积可扫荡次数+2" isHtml="true" x="29" y="446" width="580" height="28" size="18" color="0xffe066" align="center"/>
</Dialog>)xml";

const rt::PropertyTable& AlertExtUI::classProperties() {
    // Made once, on first use, with the Dialog table as parent to match the header's base class.
    // The strings are not checked against the layout by the compiler, so a misspelt one still
    // builds.
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("txt", &AlertExtUI::txt)
                                           .addField("btnYes", &AlertExtUI::btnYes)
                                           .addField("btnNo", &AlertExtUI::btnNo)
                                           .addField("des", &AlertExtUI::des)
                                           .addField("btn1", &AlertExtUI::btn1)
                                           .addField("btn2", &AlertExtUI::btn2)
                                           .addField("btn3", &AlertExtUI::btn3)
                                           .addField("lbreset", &AlertExtUI::lbreset)
                                           .addField("cd2", &AlertExtUI::cd2);
    return t;
}

}  // namespace tw
