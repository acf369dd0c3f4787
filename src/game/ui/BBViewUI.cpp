/*
 * Holds the strip's layout text and the table that names its background and its label.
 */
#include "game/ui/BBViewUI.h"

namespace tw {

// The label is centred in the strip both ways: 20 is left on each side of its 600 width, and 17
// above and below its 36 height.
const char* const BBViewUI::uiText = R"xml(<View width="640" height="70">
  <Image var="bg_img" url="png.comp.bgb" width="640" height="70"/>
  <Label var="lb" text="label" x="20" y="17" width="600" height="36" size="26" color="0xffffff" underline="true" align="center"/>
</View>)xml";

const rt::PropertyTable& BBViewUI::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties())
                                           .addField("bg_img", &BBViewUI::bg_img)
                                           .addField("lb", &BBViewUI::lb);
    return t;
}

}  // namespace tw
