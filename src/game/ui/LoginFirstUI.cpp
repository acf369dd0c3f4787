/*
 * Supplies the markup of the name-entry screen and the table from its two var names to fields; the
 * two heading labels have no var, so no field reaches them.
 */
#include "game/ui/LoginFirstUI.h"

namespace tw {

// The input and the button form one row: the input covers y 424 to 486 and the button 422 to 488,
// so both centre on 455. The button ends at 440 + 140 = 580, the same right edge as the headings
// (60 + 520).
const char* const LoginFirstUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Label text="开始冒险之前，" x="60" y="300" width="520" height="44" size="32" color="0x1b2631"/>
  <Label text="先给你的角色起一个名字：" x="60" y="352" width="520" height="44" size="32" color="0x1b2631"/>
  <TextInput var="nick1" name="nick1" text="角色名" skin="png.comp.textinput" x="60" y="424" width="360" height="62" size="32" margin="12,6,12,0"/>
  <Button var="btn" label="确定" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="440" y="422" width="140"/>
</ViewBase>)xml";

const rt::PropertyTable& LoginFirstUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("nick1", &LoginFirstUI::nick1)
                                           .addField("btn", &LoginFirstUI::btn);
    return t;
}

}  // namespace tw
