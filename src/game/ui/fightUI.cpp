/*
 * Sets out the battle screen and links its named parts to members. Unlike a layout made only of
 * stock controls, it contains eight cards of a class named in the text by a string. That class has
 * to be registered before the children are built, so createChildren() is overridden to do this
 * first and then let the base continue.
 */
#include "game/ui/fightUI.h"

#include "ui/view/FightRoleView.h"

namespace tw {

// The two columns mirror each other around the divider at x 318 to 322: the left has 2 to 318 and
// the right 324 to 640, 316 units each. Cards follow at y = 200 + 160 * (n - 1), so i3 and ei3 are
// both at 520. The rest label starts hidden.
const char* const fightUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.bg7" sizeGrid="20,20,20,20" x="3" y="4" width="634" height="139"/>
  <Image url="png.comp.bg8" sizeGrid="20,20,20,20" x="14" y="14" width="436" height="54"/>
  <LinkButton var="pstate" name="pstate" label="当前地图：  玛丽娜斯渔村 " letterSpacing="1" labelSize="24" x="24" y="20" width="416" height="42"/>
  <Image url="png.comp.bg8" sizeGrid="20,20,20,20" x="14" y="78" width="436" height="54"/>
  <LinkButton var="lvl" name="pet" label="Lv.120" letterSpacing="1" labelSize="22" x="24" y="84" width="416" height="42"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="10"/>
  <Button var="escape" label="逃跑" skin="png.comp.btn_2" labelSize="22" x="462" y="76" width="64" height="59"/>
  <Button var="fightreport" label="战报" skin="png.comp.btn_2" labelSize="22" x="534" y="76" width="64" height="59"/>
  <Image url="png.comp.bg8" sizeGrid="10,10,10,10" alpha="0.8" x="190" y="148" width="260" height="40"/>
  <Label text="回合: " x="206" y="150" width="80" height="34" size="24" color="0xaed6f1"/>
  <Label var="round" text="999 / 999" bold="true" x="286" y="150" width="160" height="34" size="24" color="0xffffff"/>
  <Image url="png.comp.bg" alpha="0.4" x="318" y="190" width="4" height="672"/>
  <FightRole var="i1" runtime="ui.view.FightRoleView" scale="0.95" x="2" y="200"/>
  <FightRole var="i2" runtime="ui.view.FightRoleView" scale="0.95" x="2" y="360"/>
  <FightRole var="i3" runtime="ui.view.FightRoleView" scale="0.95" x="2" y="520"/>
  <FightRole var="i4" runtime="ui.view.FightRoleView" scale="0.95" x="2" y="680"/>
  <FightRole var="ei1" runtime="ui.view.FightRoleView" scale="0.95" x="324" y="200"/>
  <FightRole var="ei2" runtime="ui.view.FightRoleView" scale="0.95" x="324" y="360"/>
  <FightRole var="ei3" runtime="ui.view.FightRoleView" scale="0.95" x="324" y="520"/>
  <FightRole var="ei4" runtime="ui.view.FightRoleView" scale="0.95" x="324" y="680"/>
  <Label var="restlb" text="原地休息ing..." bold="true" size="27" align="center" multiline="true" wordWrap="true" isHtml="false" color="0xffffff" x="197" y="800" width="246" height="67" visible="false"/>
</ViewBase>)xml";

// While LayoutUI is being constructed, a virtual call would not reach the override below, so the
// registration depends on createChildren() running after that.
fightUI::fightUI() : LayoutUI(uiText) {}

void fightUI::createChildren() {
    // The cards are built from their runtime class.
    View::registerViewClass<FightRoleView>("ui.view.FightRoleView");
    // Must stay after the registration: the base call builds the children, and the runtime
    // attributes need the name to be known by then. The string has to equal the attribute of all
    // eight cards exactly.
    LayoutUI::createChildren();
}

const rt::PropertyTable& fightUI::classProperties() {
    // Keys are matched to members by the pairs themselves, not by position: btnClose comes last
    // here but early in the layout.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("pstate", &fightUI::pstate)
                                           .addField("lvl", &fightUI::lvl)
                                           .addField("escape", &fightUI::escape)
                                           .addField("fightreport", &fightUI::fightreport)
                                           .addField("round", &fightUI::round)
                                           .addField("i1", &fightUI::i1)
                                           .addField("i2", &fightUI::i2)
                                           .addField("i3", &fightUI::i3)
                                           .addField("i4", &fightUI::i4)
                                           .addField("ei1", &fightUI::ei1)
                                           .addField("ei2", &fightUI::ei2)
                                           .addField("ei3", &fightUI::ei3)
                                           .addField("ei4", &fightUI::ei4)
                                           .addField("restlb", &fightUI::restlb)
                                           .addField("btnClose", &fightUI::btnClose);
    return t;
}

}  // namespace tw
