/*
 * Supplies the advertising-energy screen with its layout text and with the table that ties names
 * to member pointers. The constructor in the header hands uiText to LayoutUI, and propertyTable()
 * returns the table built here. A control that carries a var in the text is registered under that
 * same name, so the text, the table and the header's members have to change together.
 */
#include "game/ui/AdsUI.h"

namespace tw {

// A raw string, so the attribute quotes need no escapes. The pointer is initialised from a literal
// at compile time and is ready before dynamic initialisers run. Positions are plain numbers that
// depend on each other: the left panels cover y 114 to 176 and 186 to 248, and the right one ends
// at 114 + 134 = 248 too, so changing one height means moving its neighbours.
const char* const AdsUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.banner" x="25" y="4"/>
  <Label text="广告活力" x="85" y="30" width="470" height="48" size="36" bold="true" color="0xffe066" align="center"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="10"/>
  <Image url="png.comp.sgrid5" sizeGrid="20,20,20,20" x="20" y="114" width="290" height="62"/>
  <Label text="石币：" x="38" y="127" width="80" height="36" size="26" color="0xffffff"/>
  <Label var="gold" text="1" x="118" y="127" width="180" height="36" size="26" color="0xf4d03f"/>
  <Image url="png.comp.sgrid5" sizeGrid="20,20,20,20" x="20" y="186" width="290" height="62"/>
  <Label text="广告活力：" x="38" y="199" width="130" height="36" size="26" color="0xffffff" toolTip="成功显示广告，或者VIP玩家自动获得活力"/>
  <Label var="adscount" text="0" x="168" y="199" width="130" height="36" size="26" color="0xf4d03f" toolTip="成功显示广告，或者VIP玩家自动获得活力"/>
  <Image url="png.comp.sgrid4" sizeGrid="30,40,30,40" x="320" y="114" width="300" height="134"/>
  <CheckBox var="chk_enable_ads" label="广告显示" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="344" y="132"/>
  <Label var="adlife_cd" text="0" x="344" y="192" width="250" height="36" size="26" color="0xffffff" toolTip="广告显示成功会自动产生活力"/>
  <Image url="png.comp.bg7" sizeGrid="20,20,20,20" x="20" y="268" width="600" height="300"/>
  <Label text="求财：" x="50" y="312" width="200" height="40" size="28" color="0xffffff"/>
  <Button var="rand1" label="label" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="330" y="298" width="260"/>
  <Label text="求人品：" x="50" y="402" width="200" height="40" size="28" color="0xffffff"/>
  <Button var="rand2" label="label" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="330" y="388" width="260"/>
  <CheckBox var="chk_mult" label="10倍使用活力" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="50" y="490"/>
  <Button var="addBall" label="活力石" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="90" y="800" width="200"/>
  <Button var="addBall2" label="测试广告" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="350" y="800" width="200"/>
</ViewBase>)xml";

const rt::PropertyTable& AdsUI::classProperties() {
    // Built on the first call and then shared by all instances; the language runs this
    // initialisation once even if threads race. The parent is the ViewBase table because the
    // header derives the class from LayoutUI over ViewBase.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("btnClose", &AdsUI::btnClose)
                                           .addField("gold", &AdsUI::gold)
                                           .addField("adscount", &AdsUI::adscount)
                                           .addField("chk_enable_ads", &AdsUI::chk_enable_ads)
                                           .addField("adlife_cd", &AdsUI::adlife_cd)
                                           .addField("rand1", &AdsUI::rand1)
                                           .addField("rand2", &AdsUI::rand2)
                                           .addField("chk_mult", &AdsUI::chk_mult)
                                           .addField("addBall", &AdsUI::addBall)
                                           .addField("addBall2", &AdsUI::addBall2);
    // The table has static storage, so the returned reference stays valid after the call.
    return t;
}

}  // namespace tw
