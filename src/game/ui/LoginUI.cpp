/*
 * Describes a screen of three matching slot panels above a shared bottom row, as markup plus a
 * table of its named widgets. Constructing a LoginUI parses the markup; createChildren later runs
 * the base's own step and then hands the parsed tree to createView. The table pairs a var name
 * with the member of the same name, and propertyTable returns it for the instance's actual class.
 * A named widget therefore appears in three places that must agree: the markup, the declared field
 * and the addField entry.
 */
#include "game/ui/LoginUI.h"

namespace tw {

// The slots repeat at a pitch of 238: a panel is 220 high with a gap of 18, giving tops of 126,
// 364 and 602. Widgets keep their offset within the slot, so the login button at 148 returns at
// 386 and 624; a move in one slot has to be made in the other two as well. The login button and
// the backup label share a right edge at x 596 (446 + 150, 320 + 276). The third panel ends at
// 822, which keeps it clear of the bottom row at 850.
const char* const LoginUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.banner" x="25" y="4"/>
  <Label text="选择角色" x="85" y="30" width="470" height="48" size="36" bold="true" color="0xffe066" align="center"/>
  <Image url="png.comp.sgrid8" sizeGrid="50,50,50,50" x="20" y="126" width="600" height="220"/>
  <Image var="q1" url="png.comp.i1" scale="0.7" x="46" y="160"/>
  <TextInput var="nick1" name="nick1" text="角色名" skin="png.comp.textinput" x="86" y="154" width="340" height="54" size="30" margin="12,4,12,0"/>
  <Button var="btn1" label="登陆" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="446" y="148" width="150"/>
  <Button var="del1" label="删除" skin="png.comp.button" x="46" y="258" width="120" height="62" labelSize="26"/>
  <Button var="bk1" label="备份" skin="png.comp.button" x="186" y="258" width="120" height="62" labelSize="26"/>
  <Label var="binfo1" text="2015-07-06 19:49备份" x="320" y="274" width="276" height="30" size="20" color="0xaab7b8" align="right"/>
  <Image url="png.comp.sgrid8" sizeGrid="50,50,50,50" x="20" y="364" width="600" height="220"/>
  <Image var="q2" url="png.comp.i1" scale="0.7" x="46" y="398"/>
  <TextInput var="nick2" text="角色名" skin="png.comp.textinput" x="86" y="392" width="340" height="54" size="30" margin="12,4,12,0"/>
  <Button var="btn2" label="登陆" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="446" y="386" width="150"/>
  <Button var="del2" label="删除" skin="png.comp.button" x="46" y="496" width="120" height="62" labelSize="26"/>
  <Button var="bk2" label="备份" skin="png.comp.button" x="186" y="496" width="120" height="62" labelSize="26"/>
  <Label var="binfo2" text="2015-07-06 19:49备份" x="320" y="512" width="276" height="30" size="20" color="0xaab7b8" align="right"/>
  <Image url="png.comp.sgrid8" sizeGrid="50,50,50,50" x="20" y="602" width="600" height="220"/>
  <Image var="q3" url="png.comp.i1" scale="0.7" x="46" y="636"/>
  <TextInput var="nick3" text="角色名" skin="png.comp.textinput" x="86" y="630" width="340" height="54" size="30" margin="12,4,12,0"/>
  <Button var="btn3" label="登陆" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="446" y="624" width="150"/>
  <Button var="del3" label="删除" skin="png.comp.button" x="46" y="734" width="120" height="62" labelSize="26"/>
  <Button var="bk3" label="备份" skin="png.comp.button" x="186" y="734" width="120" height="62" labelSize="26"/>
  <Label var="binfo3" text="2015-07-06 19:49备份" x="320" y="750" width="276" height="30" size="20" color="0xaab7b8" align="right"/>
  <Button var="btnBk" label="网络同步" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="20" y="850" width="220"/>
  <Label var="qq" text="玩家群" x="300" y="866" width="320" height="36" size="24" color="0xffffff" underline="true" align="right"/>
</ViewBase>)xml";

// The function-local static is built on the first call and shared by later ones, so instances use
// one table and the returned reference stays valid while the program runs.
const rt::PropertyTable& LoginUI::classProperties() {
    // Entries follow the order of the vars in the markup, slot by slot. The string and the member
    // pointer are separate arguments: a missing member stops the build, but a mistyped string
    // compiles and simply no longer matches its var.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("q1", &LoginUI::q1)
                                           .addField("nick1", &LoginUI::nick1)
                                           .addField("btn1", &LoginUI::btn1)
                                           .addField("del1", &LoginUI::del1)
                                           .addField("bk1", &LoginUI::bk1)
                                           .addField("binfo1", &LoginUI::binfo1)
                                           .addField("q2", &LoginUI::q2)
                                           .addField("nick2", &LoginUI::nick2)
                                           .addField("btn2", &LoginUI::btn2)
                                           .addField("del2", &LoginUI::del2)
                                           .addField("bk2", &LoginUI::bk2)
                                           .addField("binfo2", &LoginUI::binfo2)
                                           .addField("q3", &LoginUI::q3)
                                           .addField("nick3", &LoginUI::nick3)
                                           .addField("btn3", &LoginUI::btn3)
                                           .addField("del3", &LoginUI::del3)
                                           .addField("bk3", &LoginUI::bk3)
                                           .addField("binfo3", &LoginUI::binfo3)
                                           .addField("btnBk", &LoginUI::btnBk)
                                           .addField("qq", &LoginUI::qq);
    return t;
}

}  // namespace tw
