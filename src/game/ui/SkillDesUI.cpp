/*
 * Lays out a full-screen description page with a title, a close button and a scrollable, read-only
 * HTML text, and registers those three parts by name.
 */
#include "game/ui/SkillDesUI.h"

namespace tw {

// The detail area is inset 20 units from its frame on each side: the frame spans x 10 to 630 and
// the text 30 to 610, so both have to be resized together.
const char* const SkillDesUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.banner" x="25" y="4"/>
  <Label text="套装说明" var="titleLb" x="85" y="30" width="470" height="48" size="36" bold="true" color="0xffe066" align="center"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="10"/>
  <Image url="png.comp.sgrid9" sizeGrid="15,15,15,20" x="10" y="112" width="620" height="730"/>
  <TextArea var="detail" text="TextArea" isHtml="true" editable="false" scrollBarSkin="png.comp.vscroll" x="30" y="132" width="580" height="690" size="20" leading="8" color="0x000000"/>
</ViewBase>)xml";

const rt::PropertyTable& SkillDesUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("titleLb", &SkillDesUI::titleLb)
                                           .addField("btnClose", &SkillDesUI::btnClose)
                                           .addField("detail", &SkillDesUI::detail);
    return t;
}

}  // namespace tw
