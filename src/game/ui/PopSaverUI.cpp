/*
 * Provides the markup of the account dialog, two inputs over a login and a register button, and
 * the table through which those four widgets are known by name.
 */
#include "game/ui/PopSaverUI.h"

namespace tw {

// Neither input sets a text, so unlike the other layouts' inputs they carry no sample value that a
// controller would have to clear. asPassword on the second one masks what is typed. Both inputs
// end at x 540, inside the panel's edge at 566, and the buttons (100 to 280 and 320 to 500) centre
// on 300, half the dialog's width.
const char* const PopSaverUI::uiText = R"xml(<Dialog width="600" height="420">
  <Image url="png.comp.sgrid9" sizeGrid="15,15,15,20" width="600" height="420"/>
  <Label text="登陆《Tarnwick》账号" x="0" y="26" width="600" height="44" size="30" bold="true" color="0x5b3a1a" align="center"/>
  <Image url="png.comp.sgrid4" sizeGrid="30,40,30,40" x="35" y="88" width="531" height="160"/>
  <Label text="账号" x="62" y="113" width="80" height="36" size="26" color="0xffffff"/>
  <TextInput var="zqvnick" skin="png.comp.textinput" x="140" y="105" width="400" height="52" size="26" margin="12,4,12,0"/>
  <Label text="密码" x="62" y="185" width="80" height="36" size="26" color="0xffffff"/>
  <TextInput var="zqvpass" skin="png.comp.textinput" asPassword="true" x="140" y="177" width="400" height="52" size="26" margin="12,4,12,0"/>
  <Button var="btnZqvl" label="登陆" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="100" y="300" width="180"/>
  <Button var="btnZqvr" label="注册" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="320" y="300" width="180"/>
</Dialog>)xml";

const rt::PropertyTable& PopSaverUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("zqvnick", &PopSaverUI::zqvnick)
                                           .addField("zqvpass", &PopSaverUI::zqvpass)
                                           .addField("btnZqvl", &PopSaverUI::btnZqvl)
                                           .addField("btnZqvr", &PopSaverUI::btnZqvr);
    return t;
}

}  // namespace tw
