/*
 * Describes a 310 by 567 equipment panel as layout text and maps its named labels to members. The
 * text sets positions, colours and initial wording, and the table lets base code reach each label
 * through its name. All named labels sit inside the container tip2, which is itself registered, so
 * the whole content can be handled as one unit or label by label.
 */
#include "game/ui/eqptipUI.h"

namespace tw {

// Names and values form two columns. The extra rows pair eattN with evalN at y = 178 + 36 * N, so
// row 4 is at 178 + 144 = 322. The elements are not listed in row order (eval0 comes after eval2),
// so go by the var and the y value when moving a row, and move both halves. Values are
// right-aligned and end at 150 + 144 = 294, which leaves 16 units at the edge, the same as at the
// left. The background image stands outside tip2, so hiding tip2 does not hide it.
const char* const eqptipUI::uiText = R"xml(<View width="310" height="567">
  <Image url="png.comp.sgrid6"/>
  <Container var="tip2" width="310" height="567">
    <Label var="nickname" text="粗糙的帽子" isHtml="true" x="0" y="14" width="310" height="34" size="26" bold="true" color="0xffffff" align="center"/>
    <Label var="att1" text="生命" x="16" y="62" width="140" height="30" size="22" bold="true" color="0xf4d03f"/>
    <Label var="att2" text="攻击力" x="16" y="98" width="140" height="30" size="22" bold="true" color="0xf4d03f"/>
    <Label var="eatt0" text="生命" x="16" y="178" width="140" height="30" size="22" color="0xd6eaf8"/>
    <Label var="eatt1" text="生命" x="16" y="214" width="140" height="30" size="22" color="0xd6eaf8"/>
    <Label var="eatt2" text="生命" x="16" y="250" width="140" height="30" size="22" color="0xd6eaf8"/>
    <Label var="eatt3" text="生命" x="16" y="286" width="140" height="30" size="22" color="0xd6eaf8"/>
    <Label var="val1" text="+300" x="150" y="62" width="144" height="30" size="22" bold="true" color="0xffffff" align="right"/>
    <Label var="eval1" text="+300" x="150" y="214" width="144" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="eatt4" text="生命" x="16" y="322" width="140" height="30" size="22" color="0xd6eaf8"/>
    <Label var="eval4" text="+300" x="150" y="322" width="144" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="val2" text="+300" x="150" y="98" width="144" height="30" size="22" bold="true" color="0xffffff" align="right"/>
    <Label var="eval2" text="+300" x="150" y="250" width="144" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="eval0" text="+30000" x="150" y="178" width="144" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="eval3" text="+300" x="150" y="286" width="144" height="30" size="22" color="0xffffff" align="right"/>
    <Label var="eqped" text="已装备" stroke="0x99ff00,10,80,40" x="0" y="138" width="310" height="32" size="24" color="0xffffff" align="center" mouseEnabled="false"/>
    <Label var="skill" text="滋润精灵Lv1" isHtml="true" x="0" y="410" width="310" height="30" size="22" color="0x85c1e9" align="center"/>
    <Label var="suit" text="新手庇护套装 [3]" x="0" y="448" width="310" height="30" size="22" color="0x7dcea0" align="center"/>
    <Label var="gold" text="50g" x="150" y="522" width="144" height="30" size="22" color="0xf4d03f" align="right"/>
    <Label var="eatt5" text="生命" x="16" y="358" width="140" height="30" size="22" color="0xd6eaf8"/>
    <Label var="eval5" text="+300" x="150" y="358" width="144" height="30" size="22" color="0xffffff" align="right"/>
  </Container>
</View>)xml";

const rt::PropertyTable& eqptipUI::classProperties() {
    // Built once, on the first call, on top of the View table, in line with LayoutUI<View> as the
    // base class. Apart from tip2 all members are Label pointers, so a string paired with the
    // wrong label, such as "eval1" with eval2, passes the compiler and shows up only as a value in
    // the wrong row.
    static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties())
                                           .addField("tip2", &eqptipUI::tip2)
                                           .addField("nickname", &eqptipUI::nickname)
                                           .addField("att1", &eqptipUI::att1)
                                           .addField("att2", &eqptipUI::att2)
                                           .addField("eatt0", &eqptipUI::eatt0)
                                           .addField("eatt1", &eqptipUI::eatt1)
                                           .addField("eatt2", &eqptipUI::eatt2)
                                           .addField("eatt3", &eqptipUI::eatt3)
                                           .addField("val1", &eqptipUI::val1)
                                           .addField("eval1", &eqptipUI::eval1)
                                           .addField("eatt4", &eqptipUI::eatt4)
                                           .addField("eval4", &eqptipUI::eval4)
                                           .addField("val2", &eqptipUI::val2)
                                           .addField("eval2", &eqptipUI::eval2)
                                           .addField("eval0", &eqptipUI::eval0)
                                           .addField("eval3", &eqptipUI::eval3)
                                           .addField("eqped", &eqptipUI::eqped)
                                           .addField("skill", &eqptipUI::skill)
                                           .addField("suit", &eqptipUI::suit)
                                           .addField("gold", &eqptipUI::gold)
                                           .addField("eatt5", &eqptipUI::eatt5)
                                           .addField("eval5", &eqptipUI::eval5);
    // The reference stays valid until the program ends, and every instance of the class shares
    // this table, so it must describe the class and never a single panel.
    return t;
}

}  // namespace tw
