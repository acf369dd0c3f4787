/*
 * Holds the layout text of the scrolling message dialog and the table that names its box, text and
 * scroll bar.
 */
#include "game/ui/BigMsgUI.h"

namespace tw {

// The box is fixed at 501 high while the label inside has no height of its own. The leading
// underscores are part of the names and must match the table.
const char* const BigMsgUI::uiText = R"xml(<Dialog width="638" height="601">
  <Image url="png.comp.bg4" sizeGrid="40,40,40,40" width="638" height="601"/>
  <Box var="_msg_box" x="36" y="50" width="547" height="501">
    <Label var="_msg" text="label" isHtml="true" multiline="true" wordWrap="true" width="557" size="24" leading="6"/>
  </Box>
  <VScrollBar var="_bar" skin="png.comp.vscroll" x="602" y="20" width="7" height="562"/>
</Dialog>)xml";

const rt::PropertyTable& BigMsgUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&Dialog::classProperties())
                                           .addField("_msg_box", &BigMsgUI::_msg_box)
                                           .addField("_msg", &BigMsgUI::_msg)
                                           .addField("_bar", &BigMsgUI::_bar);
    return t;
}

}  // namespace tw
