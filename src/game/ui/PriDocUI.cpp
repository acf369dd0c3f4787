/*
 * Builds the consent screen from a notice, a checkbox, two underlined document labels and a
 * confirm and a quit button, and registers the five that have a var.
 */
#include "game/ui/PriDocUI.h"

namespace tw {

// The opening angle brackets in the notice are escaped because XML forbids a raw one inside an
// attribute value; the closing ones may stand as they are. The two document labels touch, 290 +
// 124 = 414, so they read as one line after the checkbox caption; a longer first text needs the
// second label moved.
const char* const PriDocUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.bg5" sizeGrid="30,30,30,30" x="1" y="280" width="638" height="401"/>
  <Label text="Morvane个人信息保护指引" x="20" y="306" width="600" height="46" size="32" bold="true" color="0xffe066" align="center"/>
  <Label text="     为了保障您的隐私安全, 我们获取的所有您的个人信息只用于&lt;&lt;隐私声明>>中规定的用途, 请仔细阅读下方协议" multiline="true" wordWrap="true" x="44" y="364" width="552" height="110" size="24" leading="6" color="0xffffff"/>
  <CheckBox var="chk" label="我已阅读并同意:" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="44" y="488"/>
  <Label var="doc1" text="用户协议、" underline="true" x="290" y="494" width="124" height="34" size="24" color="0x85c1e9"/>
  <Label var="doc2" text="隐私政策" underline="true" x="414" y="494" width="110" height="34" size="24" color="0x85c1e9"/>
  <Button var="btnYes" name="yes" label="确定" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="100" y="580" width="190"/>
  <Button var="btnNo" name="no" label="退出" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="350" y="580" width="190"/>
</ViewBase>)xml";

const rt::PropertyTable& PriDocUI::classProperties() {
    // The buttons have a name attribute as well, yes and no, which differs from their var; the
    // table uses the var, btnYes and btnNo.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("chk", &PriDocUI::chk)
                                           .addField("doc1", &PriDocUI::doc1)
                                           .addField("doc2", &PriDocUI::doc2)
                                           .addField("btnYes", &PriDocUI::btnYes)
                                           .addField("btnNo", &PriDocUI::btnNo);
    return t;
}

}  // namespace tw
