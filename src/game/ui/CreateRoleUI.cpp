/*
 * Supplies the profession screen's layout text and the table that ties the close button and the
 * five profession buttons to their members. The constructor hands the text to LayoutUI, and
 * propertyTable() returns the table.
 */
#include "game/ui/CreateRoleUI.h"

namespace tw {

// Here the name repeats the var, btn1 to btn5, so the number identifies the profession: 1 beast
// tamer, 2 warrior, 3 mage, 4 hunter, 5 ascetic. Swapping labels alone would change which number a
// profession has. The columns sit evenly about the middle: 170 + 118 = 288 and 352 are both 32
// from x 320, and btn5 at 261 is centred there.
const char* const CreateRoleUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.banner" x="25" y="4"/>
  <Label text="选择职业" x="85" y="30" width="470" height="48" size="36" bold="true" color="0xffe066" align="center"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="10"/>
  <Image url="png.comp.sgrid9" sizeGrid="15,15,15,20" x="30" y="140" width="580" height="437"/>
  <Label text="选择职业" x="30" y="166" width="580" height="44" size="32" bold="true" color="0x5b3a1a" align="center"/>
  <Button var="btn1" name="btn1" label="驯兽师" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" x="170" y="262" width="118" height="86" labelSize="28"/>
  <Button var="btn2" name="btn2" label="战士" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" x="352" y="262" width="118" height="86" labelSize="28"/>
  <Button var="btn3" name="btn3" label="法师" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" x="170" y="420" width="118" height="86" labelSize="28"/>
  <Button var="btn4" name="btn4" label="猎人" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" x="352" y="420" width="118" height="86" labelSize="28"/>
  <Button var="btn5" name="btn5" label="苦修者" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" x="261" y="610" width="118" height="86" labelSize="28"/>
  <Label text="不同职业技能点相互独立，永久保留" x="20" y="730" width="600" height="36" size="26" color="0x1b2631" align="center"/>
</ViewBase>)xml";

const rt::PropertyTable& CreateRoleUI::classProperties() {
    // The parent is the ViewBase table, not the Dialog one, as this is a full screen and its
    // header derives from ViewBase.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("btnClose", &CreateRoleUI::btnClose)
                                           .addField("btn1", &CreateRoleUI::btn1)
                                           .addField("btn2", &CreateRoleUI::btn2)
                                           .addField("btn3", &CreateRoleUI::btn3)
                                           .addField("btn4", &CreateRoleUI::btn4)
                                           .addField("btn5", &CreateRoleUI::btn5);
    return t;
}

}  // namespace tw
