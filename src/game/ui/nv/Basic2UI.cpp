/*
 * Describes the main screen as layout text and maps its named parts to members. From top to bottom
 * it stacks a player header, a grid of six buttons, a log area and a navigation bar. The text
 * fixes geometry and initial wording, and the table makes each var reachable by name through
 * propertyTable(). No click handling or data update happens here, so the numbers in the text are
 * only what the labels hold at first.
 */
#include "game/ui/nv/Basic2UI.h"

namespace tw {

// Blocks are 10 units apart: the header ends at 180, the grid spans 190 to 570, the log 580 to 810
// and the bar 820 to 960. Icons, markers and captions lying over a clickable part have
// mouseEnabled="false", so that they do not take the click meant for it; keep this on new
// overlays. For example, tip1 at x 272, y 214 lies inside map2, which spans x 30 to 310. The two
// backgrounds basic_bg and basic_log_bg are siblings of what they lie behind, so moving or hiding
// them leaves the buttons and the log where they are.
const char* const Basic2UI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.sgrid8" sizeGrid="50,50,50,50" x="10" y="10" width="620" height="170"/>
  <Label var="nickname" text="我是大魔王我怕谁啊真的" isHtml="true" autoSize="none" x="32" y="24" width="390" height="40" size="30" bold="true" color="0xffffff"/>
  <Label text="等级" x="32" y="76" width="60" height="32" size="24" color="0xaed6f1"/>
  <Label var="lvl" text="999" x="92" y="76" width="90" height="32" size="24" color="0xffffff"/>
  <Label text="战力" x="190" y="76" width="60" height="32" size="24" color="0xaed6f1"/>
  <Label var="combat" text="1234567" x="250" y="76" width="170" height="32" size="24" color="0xffffff"/>
  <Label var="gold" text="1234, 5678,901 G" x="32" y="124" width="390" height="36" size="26" color="0xf4d03f"/>
  <Image var="help" url="png.comp.bg8" sizeGrid="20,20,20,20" x="436" y="36" width="86" height="86"/>
  <Label text="帮助" x="436" y="62" width="86" height="34" size="26" color="0xffffff" align="center" mouseEnabled="false"/>
  <Image var="setting" url="png.comp.bg8" sizeGrid="20,20,20,20" x="530" y="36" width="86" height="86"/>
  <Label text="设定" x="530" y="62" width="86" height="34" size="26" color="0xffffff" align="center" mouseEnabled="false"/>
  <Image var="basic_bg" url="png.comp.sgrid9" sizeGrid="15,15,15,20" x="10" y="190" width="620" height="380"/>
  <Button var="map2" label="野外冒险" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="30" y="206" width="280" height="106" labelSize="30" labelMargin="40"/>
  <Button var="pvp" label="狩猎场" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="330" y="206" width="280" height="106" labelSize="30" labelMargin="40"/>
  <Button var="tower" label="百人道场" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="30" y="326" width="280" height="106" labelSize="30" labelMargin="40"/>
  <Button var="mtask" label="无聊任务" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="330" y="326" width="280" height="106" labelSize="30" labelMargin="40"/>
  <Button var="shop" label="便利商店" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="30" y="446" width="280" height="106" labelSize="30" labelMargin="40"/>
  <Button var="ads" label="活力屋" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="330" y="446" width="280" height="106" labelSize="30" labelMargin="40"/>
  <Image url="png.comp.i1" x="48" y="232" mouseEnabled="false"/>
  <Image url="png.comp.i2" x="348" y="230" mouseEnabled="false"/>
  <Image url="png.comp.i4" x="46" y="352" mouseEnabled="false"/>
  <Image url="png.comp.i5" x="348" y="348" mouseEnabled="false"/>
  <Image url="png.comp.i6" x="48" y="470" mouseEnabled="false"/>
  <Image var="tip1" url="png.comp.i19" x="272" y="214" visible="false" mouseEnabled="false"/>
  <Image var="tip2" url="png.comp.i19" x="272" y="334" visible="false" mouseEnabled="false"/>
  <Image var="basic_log_bg" url="png.comp.bg8" sizeGrid="20,20,20,20" alpha="0.7" x="10" y="580" width="620" height="230"/>
  <TextArea var="info" isHtml="true" editable="false" scrollBarSkin="png.comp.vscroll" x="26" y="592" width="588" height="206" size="22" color="0xffffff"/>
  <Box var="bottombar" x="0" y="820" width="640" height="140">
    <Image url="png.comp.bg_bottom" sizeGrid="20,20,20,20" width="640" height="140"/>
    <Image var="fightBtn" url="png.comp.img01" x="8" y="4" width="116" height="116"/>
    <Image var="role" url="png.comp.img02" x="132" y="4" width="116" height="116"/>
    <Image var="pet" url="png.comp.img03" x="262" y="4" width="116" height="116"/>
    <Image var="bag" url="png.comp.img04" x="392" y="4" width="116" height="116"/>
    <Image var="other" url="png.comp.img05" x="516" y="4" width="116" height="116"/>
    <Label var="pets_num" text="199 / 999" skin="png.comp.blank" x="252" y="108" width="136" height="28" size="20" color="0xffffff" align="center" mouseEnabled="false"/>
    <Label var="bag_num" text="199 / 999" skin="png.comp.blank" x="382" y="108" width="136" height="28" size="20" color="0xffffff" align="center" mouseEnabled="false"/>
  </Box>
</ViewBase>)xml";

// Makes the named parts available without an instance. The bar differs from the backgrounds in
// that bottombar is a real parent: its children use coordinates relative to it, so fightBtn at y 4
// appears at 824 on the screen. They are nevertheless registered here one by one, as fields of the
// screen and not of the box.
const rt::PropertyTable& Basic2UI::classProperties() {
    // The initialiser runs once, when the table is first asked for, and extends the ViewBase
    // table. Many neighbours share a type, such as the images role, pet and bag, so the compiler
    // cannot notice if two keys are exchanged; compare key and member name on each entry when
    // editing.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("nickname", &Basic2UI::nickname)
                                           .addField("lvl", &Basic2UI::lvl)
                                           .addField("combat", &Basic2UI::combat)
                                           .addField("gold", &Basic2UI::gold)
                                           .addField("help", &Basic2UI::help)
                                           .addField("setting", &Basic2UI::setting)
                                           .addField("basic_bg", &Basic2UI::basic_bg)
                                           .addField("map2", &Basic2UI::map2)
                                           .addField("pvp", &Basic2UI::pvp)
                                           .addField("tower", &Basic2UI::tower)
                                           .addField("mtask", &Basic2UI::mtask)
                                           .addField("shop", &Basic2UI::shop)
                                           .addField("ads", &Basic2UI::ads)
                                           .addField("tip1", &Basic2UI::tip1)
                                           .addField("tip2", &Basic2UI::tip2)
                                           .addField("basic_log_bg", &Basic2UI::basic_log_bg)
                                           .addField("info", &Basic2UI::info)
                                           .addField("bottombar", &Basic2UI::bottombar)
                                           .addField("fightBtn", &Basic2UI::fightBtn)
                                           .addField("role", &Basic2UI::role)
                                           .addField("pet", &Basic2UI::pet)
                                           .addField("bag", &Basic2UI::bag)
                                           .addField("other", &Basic2UI::other)
                                           .addField("pets_num", &Basic2UI::pets_num)
                                           .addField("bag_num", &Basic2UI::bag_num);
    // Hands out the shared static table by reference; it is const, so callers can look names up
    // but can't add entries for a single screen.
    return t;
}

}  // namespace tw
