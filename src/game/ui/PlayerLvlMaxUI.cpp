/*
 * Holds the markup of the level-cap panel, which compares the current state with the one after the
 * breakthrough, and the table for its six named widgets.
 */
#include "game/ui/PlayerLvlMaxUI.h"

namespace tw {

// The comparison rows step by 56 (100, 156, 212). Captions start at x 30 and values end at 140 +
// 470 = 610, so both sides keep a margin of 30. The captions are fixed and have no var; the
// right-aligned values next to them do, and their texts here are samples.
const char* const PlayerLvlMaxUI::uiText = R"xml(<View width="640" height="480">
  <Image url="png.comp.bg-b" alpha="0.98" width="640" height="480"/>
  <Image url="png.comp.bg2" sizeGrid="5,5,5,5" alpha="0.2" width="640" height="64"/>
  <Label var="lb0" text="突破等级上限" isHtml="true" x="0" y="14" width="640" height="40" size="30" bold="true" color="0xffffff" align="center"/>
  <Label text="当前: " x="30" y="100" width="110" height="36" size="24" color="0xaed6f1"/>
  <Label var="t0" text="388转Lv.140 平均转生等级139.99 / 140" x="140" y="100" width="470" height="36" size="24" color="0xffffff" align="right"/>
  <Label text="突破后:" x="30" y="156" width="110" height="36" size="24" color="0xaed6f1"/>
  <Label var="t1" text="285转Lv.140 平均转生等级141.99 / 142" x="140" y="156" width="470" height="36" size="24" color="0xffffff" align="right"/>
  <Label var="t2" text="give back 40000 ball" x="140" y="212" width="470" height="36" size="24" color="0xf4d03f" align="right"/>
  <Button var="btn1" label="提升上限" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="220" y="300" width="200"/>
  <Label var="t3" text="要求 : 百人塔 > 700 层, 2000贝壳币" x="0" y="418" width="640" height="30" size="20" color="0xaab7b8" align="center"/>
</View>)xml";

const rt::PropertyTable& PlayerLvlMaxUI::classProperties() {
    // The root is a plain View here, not a ViewBase. The root tag, the LayoutUI argument in the
    // class and the table passed in on this line all name the same base, so a change of base has
    // to reach all three.
    static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties())
                                           .addField("lb0", &PlayerLvlMaxUI::lb0)
                                           .addField("t0", &PlayerLvlMaxUI::t0)
                                           .addField("t1", &PlayerLvlMaxUI::t1)
                                           .addField("t2", &PlayerLvlMaxUI::t2)
                                           .addField("btn1", &PlayerLvlMaxUI::btn1)
                                           .addField("t3", &PlayerLvlMaxUI::t3);
    return t;
}

}  // namespace tw
