/*
 * Gives the pick-from-list screen its markup, a title above a six-row list, and exposes just those
 * two widgets as fields.
 */
#include "game/ui/MsgListUI.h"

namespace tw {

// The parts of the render box carry name instead of var: the box is repeated for the rows, so a
// single field could not stand for all the copies. Six rows of 81 with 7 between them take 6 * 81
// + 5 * 7 = 521, from y 100 to 621, which leaves 8 spare at both ends of the backdrop (92 to 629).
const char* const MsgListUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Label var="title" text="label" x="35" y="30" width="570" height="46" size="32" bold="true" color="0x1b2631" align="center"/>
  <Image url="png.comp.bg7" sizeGrid="20,20,20,20" alpha="0.9" x="0" y="92" width="640" height="537"/>
  <List var="bag_list" x="0" y="100" repeatX="1" repeatY="6" spaceX="15" spaceY="7" buttonMode="true">
    <Box name="render" width="640" height="81">
      <Image name="ibg" url="png.comp.blank" alpha="0.25" width="640" height="81"/>
      <Label name="eqp" text="厚重的斧子xxxx" isHtml="true" x="24" y="22" width="470" height="40" size="26" color="0xd0d3d4" mouseEnabled="false"/>
      <Button name="btn" label="选" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" x="505" y="7" width="111" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb"/>
    </Box>
  </List>
</ViewBase>)xml";

const rt::PropertyTable& MsgListUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("title", &MsgListUI::title)
                                           .addField("bag_list", &MsgListUI::bag_list);
    return t;
}

}  // namespace tw
