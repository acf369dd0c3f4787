/*
 * Pairs the markup of the rename panel with the table for its one input and two buttons.
 */
#include "game/ui/PetNameUI.h"

namespace tw {

// The buttons span x 100 to 290 and 350 to 540, so the pair centres on 320, half the screen width.
// A wider caption needs both moved to keep that.
const char* const PetNameUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.bg" alpha="0.85" x="1" y="330" width="638" height="299"/>
  <TextInput var="_nickname" text="TextInput" skin="png.comp.textinput" x="85" y="380" width="469" height="46" size="28" margin="12,2,12,0"/>
  <Button var="btn_clear" label="还原" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="100" y="500" width="190"/>
  <Button var="btn_sure" label="改名" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="350" y="500" width="190"/>
</ViewBase>)xml";

const rt::PropertyTable& PetNameUI::classProperties() {
    // The leading underscore of _nickname is part of the name in the markup, the string and the
    // member; dropping it from one breaks the match.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("_nickname", &PetNameUI::_nickname)
                                           .addField("btn_clear", &PetNameUI::btn_clear)
                                           .addField("btn_sure", &PetNameUI::btn_sure);
    return t;
}

}  // namespace tw
