/*
 * Holds the speech panel's layout text and the table that names its picture and its message.
 */
#include "game/ui/DiaUI.h"

namespace tw {

// The picture and both labels have the mouse switched off, so only the background is left to take
// the click that the hint asks for. That background has a name but no var, hence no member or
// table entry.
const char* const DiaUI::uiText = R"xml(<Dialog width="640" height="300">
  <Image name="dbg" url="png.comp.bg" alpha="0.85" width="640" height="300"/>
  <Image var="icon" url="png.nmp.n3" x="24" y="40" width="100" height="120" mouseEnabled="false"/>
  <Label var="msg" text="label" isHtml="true" wordWrap="true" x="148" y="24" width="471" height="220" size="24" letterSpacing="1" leading="6" color="0xffffff" mouseEnabled="false"/>
  <Label text="点击继续..." x="24" y="256" width="200" height="30" size="20" color="0x999999" mouseEnabled="false"/>
</Dialog>)xml";

const rt::PropertyTable& DiaUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("icon", &DiaUI::icon)
                                           .addField("msg", &DiaUI::msg);
    return t;
}

}  // namespace tw
