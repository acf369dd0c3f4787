/*
 * Defines the card collection screen, a three by three grid with its own scroll bar and a close
 * button, and the table for the two widgets that have fields.
 */
#include "game/ui/PlayerFaceUI.h"

namespace tw {

// Three cells of 175 with gaps of 18 are 561 wide, so the scroll bar at x 572, measured inside the
// list, sits 11 to their right. Its height of 620 equals three rows of 200 plus two gaps of 10;
// changing the cell size or the spacing means changing the bar too. In a cell, the state label and
// its background share one rectangle ending at y 126, just above the button at 134.
const char* const PlayerFaceUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.banner" x="25" y="4"/>
  <Label text="角色卡" x="85" y="30" width="470" height="48" size="36" bold="true" color="0xffe066" align="center"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="10"/>
  <Image url="png.comp.bg" alpha="0.08" x="10" y="116" width="620" height="700"/>
  <List var="list" x="32" y="130" repeatX="3" repeatY="3" spaceX="18" spaceY="10" selectEnable="false" mouseEnabled="false">
    <Box name="render" width="175" height="200">
      <Clip url="png.comp.clip_selectBox" clipY="2" width="175" height="200"/>
      <Image name="img" scale="1.2" x="30" y="12"/>
      <Image name="lbstatebg" url="png.nmp.lbbg" alpha="0.6" x="0" y="76" width="175" height="50"/>
      <Label name="lbstate" text="未解锁" x="0" y="76" width="175" height="50" size="40" color="0xd5d8dc" align="center"/>
      <Button name="btn" label="详情" skin="png.comp.btn_2" sizeGrid="20,20,20,20" x="38" y="134" width="100" height="60" labelSize="24"/>
    </Box>
    <VScrollBar name="scrollBar" skin="png.comp.vscroll" alpha="0.8" x="572" height="620"/>
  </List>
</ViewBase>)xml";

const rt::PropertyTable& PlayerFaceUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("btnClose", &PlayerFaceUI::btnClose)
                                           .addField("list", &PlayerFaceUI::list);
    return t;
}

}  // namespace tw
