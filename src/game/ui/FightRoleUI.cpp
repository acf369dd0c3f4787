/*
 * Supplies the fighter card's layout text and the table that ties its labels, icons and bars to
 * their members. The constructor hands the text to LayoutUI, and propertyTable() returns the table
 * that goes with it.
 */
#include "game/ui/FightRoleUI.h"

namespace tw {

// Each bar is two images on one rectangle: a faint one at alpha 0.2 without a var, and bhp or bmp
// over it. If bhp is narrowed from 180 to 90, the faint image still shows the full length. The
// pairs must keep equal positions and sizes. icon2 stands to the left of icon; at scale 1.05 a
// width of 60 becomes 63, which fits the step of 68 between x 4 and 72.
const char* const FightRoleUI::uiText = R"xml(<View width="330" height="100">
  <Label var="buff" x="140" y="0" width="186" height="24" size="20" color="0xffe066"/>
  <Label var="mname" text="超级可怕的人" x="140" y="22" width="186" height="28" size="22" color="0x000000"/>
  <Image var="icon" url="png.comp.bg" scale="1.05" x="72" y="20" width="60" height="60" mouseEnabled="false"/>
  <Image var="icon2" url="png.comp.bg" scale="1.05" x="4" y="20" width="60" height="60" mouseEnabled="false"/>
  <Image url="png.comp.hp2" alpha="0.2" x="140" y="58" width="180" height="14"/>
  <Image var="bhp" url="png.comp.hp1" x="140" y="58" width="180" height="14"/>
  <Image url="png.comp.mp2" sizeGrid="15,3,15,3" alpha="0.2" x="140" y="80" width="180" height="11"/>
  <Image var="bmp" url="png.comp.mp1" sizeGrid="15,3,15,3" x="140" y="80" width="180" height="11"/>
  <Label var="hp" text="00000" x="140" y="54" width="180" height="20" size="14" color="0xffffff" align="center" mouseEnabled="false"/>
  <Label var="mp" text="10000" x="140" y="75" width="180" height="20" size="14" color="0xffffff" align="center"/>
  <Label var="lvl" text="Lv.801" x="72" y="62" width="64" height="22" size="16" bold="true" color="0xffffff"/>
</View>)xml";

const rt::PropertyTable& FightRoleUI::classProperties() {
    // Here bmp is the front image of the lower bar, paired with the label mp as bhp is with hp.
    static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties())
                                           .addField("buff", &FightRoleUI::buff)
                                           .addField("mname", &FightRoleUI::mname)
                                           .addField("icon", &FightRoleUI::icon)
                                           .addField("icon2", &FightRoleUI::icon2)
                                           .addField("bhp", &FightRoleUI::bhp)
                                           .addField("bmp", &FightRoleUI::bmp)
                                           .addField("hp", &FightRoleUI::hp)
                                           .addField("mp", &FightRoleUI::mp)
                                           .addField("lvl", &FightRoleUI::lvl);
    return t;
}

}  // namespace tw
