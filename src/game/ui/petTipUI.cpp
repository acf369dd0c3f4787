/*
 * Supplies the two pieces of data behind the pet tooltip: the layout text and the table that maps
 * names to member pointers. The constructor hands the text to LayoutUI, while the table is built
 * on the first request and chained to that of View. The two are tied by spelling: each var in the
 * layout has an entry of the same name in the table and a field in the class, so a rename has to
 * be made in all three places.
 */
#include "game/ui/petTipUI.h"

namespace tw {

// A raw string, so quotes and line breaks stand as they are; only the closing delimiter with its
// xml tag ends it. The stat rows are 38 apart (y 92, 130, 168, 206), the skill rows 36 (282, 318,
// 354). In a stat row the value starts at x 122 and is 104 wide, so it ends at 226, exactly where
// the bonus column begins. Labels without a var, such as the captions, have no field and keep
// their text. In the tool tips the escaped &lt; becomes a plain < when the XML is parsed, which
// gives a line break tag.
const char* const petTipUI::uiText = R"xml(<View width="310" height="567">
  <Image url="png.comp.sgrid6"/>
  <Container var="tip2" width="310" height="567">
    <Label var="nickname" text="机暴机器机器" isHtml="true" bold="true" color="0x999900" stroke="0,0.8" x="0" y="14" width="310" height="34" size="26" align="center"/>
    <Label text="生命" x="16" y="92" width="56" height="30" size="22" bold="true" color="0xeeeeff" stroke="0,0.8"/>
    <Label text="攻击" x="16" y="130" width="56" height="30" size="22" bold="true" color="0xeeeeff" stroke="0,0.8"/>
    <Label text="防御" x="16" y="168" width="56" height="30" size="22" bold="true" color="0xeeeeff" stroke="0,0.8"/>
    <Label text="敏捷" x="16" y="206" width="56" height="30" size="22" bold="true" color="0xeeeeff" stroke="0,0.8"/>
    <Label var="hp1" text="A" x="76" y="92" width="50" height="30" size="22" bold="true" color="0x336666"/>
    <Label var="atk1" text="A" x="76" y="130" width="50" height="30" size="22" bold="true" color="0x336666"/>
    <Label var="eatt0" text="技能槽" x="16" y="282" width="180" height="30" size="22" bold="true" color="0xffffff"/>
    <Label var="eatt1" text="技能槽" x="16" y="318" width="180" height="30" size="22" bold="true" color="0xffffff"/>
    <Label var="hp" text="300000" x="122" y="92" width="104" height="30" size="22" bold="true" color="0xccffff" align="right"/>
    <Label var="eatt2" text="技能槽" x="16" y="354" width="180" height="30" size="22" color="0xffffff"/>
    <Label var="eval2" text="---" x="196" y="354" width="98" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="atk" text="300" x="122" y="130" width="104" height="30" size="22" bold="true" color="0xccffff" align="right"/>
    <Label var="eqped" text="已出战" stroke="0x99ff00,10,80,40" alpha="0.6" wordWrap="false" multiline="false" x="0" y="242" width="310" height="32" size="24" color="0xffffff" align="center" mouseEnabled="false"/>
    <Label var="def1" text="A" x="76" y="168" width="50" height="30" size="22" bold="true" color="0x336666"/>
    <Label var="def" text="300" x="122" y="168" width="104" height="30" size="22" bold="true" color="0xccffff" align="right"/>
    <Label var="dex1" text="A" x="76" y="206" width="50" height="30" size="22" bold="true" color="0x336666"/>
    <Label var="dex" text="300" x="122" y="206" width="104" height="30" size="22" bold="true" color="0xccffff" align="right"/>
    <Label var="lvl" text="Lv. 140 / 140" bold="true" x="0" y="52" width="310" height="30" size="22" color="0xffffff" align="center" mouseEnabled="false"/>
    <Label var="soul" text="--" isHtml="true" bold="true" toolTip="地水火风依次相克" x="160" y="522" width="134" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="hp2" text="+300%" x="226" y="93" width="70" height="30" size="19" bold="true" color="0xffffff" align="right"/>
    <Label var="atk2" text="+20%" x="226" y="131" width="70" height="30" size="19" bold="true" color="0xffffff" align="right"/>
    <Label var="def2" text="+1999%" x="226" y="169" width="70" height="30" size="19" bold="true" color="0xffffff" align="right"/>
    <Label var="dex2" text="+15%" x="226" y="207" width="70" height="30" size="19" bold="true" color="0xffffff" align="right"/>
    <Label var="eval1" text="---" x="196" y="318" width="98" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="eval0" text="---" x="196" y="282" width="98" height="30" size="22" color="0xffffff" align="right"/>
    <Label text="忠诚" isHtml="true" bold="true" toolTip="宠物升级或者喂食提高忠诚度&lt;br>战斗中阵亡会降低忠诚度&lt;br>忠诚度过低会导致宠物不愿意出战" x="16" y="522" width="56" height="30" size="22" color="0xffffff"/>
    <Label var="loyal" text="99" isHtml="true" bold="true" x="72" y="522" width="80" height="30" size="22" color="0xffff00"/>
    <Label var="talent" text="--" isHtml="true" bold="true" x="16" y="400" width="278" height="30" size="22" color="0xffffff"/>
    <Label var="talent2" text="--" isHtml="true" bold="true" x="16" y="436" width="278" height="30" size="22" color="0xffffff"/>
  </Container>
</View>)xml";

// Static, so a derived class can name this table as its parent, just as this one names that of
// View. The entries follow the order in which the vars appear in the layout, which makes the two
// lists easy to compare. The compiler checks the member pointers but not the quoted names: a
// misspelt string still builds and simply describes a property that no var matches.
const rt::PropertyTable& petTipUI::classProperties() {
    // A function-local static: built once, on the first call, and shared by all instances. It
    // holds member pointers rather than addresses of fields, so one table serves every tooltip,
    // and the object is supplied when a field is accessed. The parent is passed by address, so the
    // table of View must live as long as this one.
    static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties())
                                           .addField("tip2", &petTipUI::tip2)
                                           .addField("nickname", &petTipUI::nickname)
                                           .addField("hp1", &petTipUI::hp1)
                                           .addField("atk1", &petTipUI::atk1)
                                           .addField("eatt0", &petTipUI::eatt0)
                                           .addField("eatt1", &petTipUI::eatt1)
                                           .addField("hp", &petTipUI::hp)
                                           .addField("eatt2", &petTipUI::eatt2)
                                           .addField("eval2", &petTipUI::eval2)
                                           .addField("atk", &petTipUI::atk)
                                           .addField("eqped", &petTipUI::eqped)
                                           .addField("def1", &petTipUI::def1)
                                           .addField("def", &petTipUI::def)
                                           .addField("dex1", &petTipUI::dex1)
                                           .addField("dex", &petTipUI::dex)
                                           .addField("lvl", &petTipUI::lvl)
                                           .addField("soul", &petTipUI::soul)
                                           .addField("hp2", &petTipUI::hp2)
                                           .addField("atk2", &petTipUI::atk2)
                                           .addField("def2", &petTipUI::def2)
                                           .addField("dex2", &petTipUI::dex2)
                                           .addField("eval1", &petTipUI::eval1)
                                           .addField("eval0", &petTipUI::eval0)
                                           .addField("loyal", &petTipUI::loyal)
                                           .addField("talent", &petTipUI::talent)
                                           .addField("talent2", &petTipUI::talent2);
    // Returned by reference, so each call yields the same table and its address can serve as a
    // parent in turn.
    return t;
}

}  // namespace tw
