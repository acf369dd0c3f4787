/*
 * Describes a dialog with three save panels, a notice and a close button, and maps the named
 * widgets to fields. A panel shows a save name and a time beside a load button, and the digit in a
 * var name ties those three together. The fixed captions and the notice have no var, so they are
 * not reachable through fields.
 */
#include "game/ui/PopSaverSelectUI.h"

namespace tw {

// The panels repeat at a pitch of 176, 160 of height plus a gap of 16, with tops at 88, 264 and
// 440; names, times and buttons shift by the same step. The load button is centred in its panel:
// 88 + 47 = 135, and 47 + 66 + 47 = 160. The close button has y -46, so it begins above the
// dialog's top edge and would be cut if the dialog were clipped to its own box. Parentheses in the
// sample time are harmless, since the raw string ends only at a closing parenthesis followed by
// xml and a quote.
const char* const PopSaverSelectUI::uiText = R"xml(<Dialog width="620" height="686">
  <Image url="png.comp.sgrid9" sizeGrid="15,15,15,20" width="620" height="686"/>
  <Label text="读取网络存档" x="0" y="26" width="620" height="44" size="30" bold="true" color="0x5b3a1a" align="center"/>
  <Image url="png.comp.sgrid4" sizeGrid="30,40,30,40" x="30" y="88" width="560" height="160"/>
  <Label text="存档：" x="56" y="116" width="90" height="36" size="26" color="0xffffff"/>
  <Label var="n1" text="存档名" x="146" y="116" width="250" height="36" size="26" color="0xffe066"/>
  <Label text="时间：" x="56" y="178" width="90" height="36" size="26" color="0xffffff"/>
  <Label var="d1" text="2015-07-03 19:03 ( 7天 )" x="146" y="180" width="270" height="34" size="22" color="0xd6eaf8"/>
  <Button var="btn1" label="读取" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="426" y="135" width="140"/>
  <Image url="png.comp.sgrid4" sizeGrid="30,40,30,40" x="30" y="264" width="560" height="160"/>
  <Label text="存档：" x="56" y="292" width="90" height="36" size="26" color="0xffffff"/>
  <Label var="n2" text="存档名" x="146" y="292" width="250" height="36" size="26" color="0xffe066"/>
  <Label text="时间：" x="56" y="354" width="90" height="36" size="26" color="0xffffff"/>
  <Label var="d2" text="2015-07-07 19:55" x="146" y="356" width="270" height="34" size="22" color="0xd6eaf8"/>
  <Button var="btn2" label="读取" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="426" y="311" width="140"/>
  <Image url="png.comp.sgrid4" sizeGrid="30,40,30,40" x="30" y="440" width="560" height="160"/>
  <Label text="存档：" x="56" y="468" width="90" height="36" size="26" color="0xffffff"/>
  <Label var="n3" text="存档名" x="146" y="468" width="250" height="36" size="26" color="0xffe066"/>
  <Label text="时间：" x="56" y="530" width="90" height="36" size="26" color="0xffffff"/>
  <Label var="d3" text="2015-07-07 19:55" x="146" y="532" width="270" height="34" size="22" color="0xd6eaf8"/>
  <Button var="btn3" label="读取" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="426" y="487" width="140"/>
  <Label text="注意: 备份之后消费的钻石, 积分, 礼品码都不会恢复" x="20" y="622" width="580" height="32" size="20" color="0x7b7d7d" align="center"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="-46"/>
</Dialog>)xml";

const rt::PropertyTable& PopSaverSelectUI::classProperties() {
    // Dialog's table is passed in because Dialog is the base of this class. The static keeps the
    // finished table, so the chain of addField calls runs once, not for each dialog made.
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("n1", &PopSaverSelectUI::n1)
                                           .addField("d1", &PopSaverSelectUI::d1)
                                           .addField("btn1", &PopSaverSelectUI::btn1)
                                           .addField("n2", &PopSaverSelectUI::n2)
                                           .addField("d2", &PopSaverSelectUI::d2)
                                           .addField("btn2", &PopSaverSelectUI::btn2)
                                           .addField("n3", &PopSaverSelectUI::n3)
                                           .addField("d3", &PopSaverSelectUI::d3)
                                           .addField("btn3", &PopSaverSelectUI::btn3)
                                           .addField("btnClose", &PopSaverSelectUI::btnClose);
    return t;
}

}  // namespace tw
