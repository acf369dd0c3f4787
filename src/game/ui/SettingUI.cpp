/*
 * Holds the 640 by 960 settings screen as layout text and ties its named parts to C++ members. The
 * constructor in the header passes the text to LayoutUI, and the property table supplies the other
 * half: a string key and a member pointer for each var in the text. A control's name is therefore
 * spelt as a var, as a table key and as a member, and the three spellings have to agree. Nothing
 * here reads, stores or acts on an option; this code only describes the controls.
 */
#include "game/ui/SettingUI.h"

namespace tw {

// The boxes geqp, gpet and gother cover the same rectangle (x 40 to 490, y 338 to 838), so
// visibility decides which group is seen; gother starts hidden. The sell_eqp2 list begins at grade
// 0, so index and grade coincide: selectedIndex 14 is "14阶". Putting an entry in front would shift
// that. The offX steps are uneven: index 6 is x2.5 but index 7 is x3, so a rate can't be computed
// from its index. Line breaks are written &lt;br> because XML forbids a bare < inside an
// attribute. The literal ends at the first )xml" sequence.
const char* const SettingUI::uiText = R"xml(<ViewBase width="640" height="960">
  <Image url="png.comp.banner" x="25" y="4"/>
  <Label text="设    定" x="85" y="30" width="470" height="48" size="36" bold="true" color="0xffe066" align="center"/>
  <Button var="btnClose" skin="png.comp.btn_close" x="540" y="10"/>
  <Image url="png.comp.sgrid8" sizeGrid="50,50,50,50" alpha="0.9" x="20" y="112" width="600" height="96"/>
  <TextInput var="giftcode" skin="png.comp.textinput" x="44" y="134" width="330" height="52" size="26" margin="12,4,12,0"/>
  <Button var="usecode" label="使用礼品码" skin="png.comp.btn_a1" sizeGrid="20,20,20,20" height="66" labelSize="28" labelColors="0xffffff,0xffffff,0xffe066,0xbbbbbb" x="392" y="127" width="204"/>
  <Image url="png.comp.sgrid8" sizeGrid="50,50,50,50" alpha="0.9" x="20" y="218" width="600" height="90"/>
  <Label text="自动补血   ：低于" x="44" y="245" width="250" height="36" size="26" color="0xffffff"/>
  <ComboBox var="auto_hp" labels="0%,20%,40%,60%,80%" skin="png.comp.combobox" height="50" labelSize="22" itemSize="22" x="300" y="238" width="160"/>
  <Image url="png.comp.bg7" sizeGrid="20,20,20,20" x="20" y="320" width="482" height="530"/>
  <Button var="beqp" label="装备" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="506" y="330" width="114" height="96" labelSize="28"/>
  <Button var="bpet" label="宠物" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="506" y="436" width="114" height="96" labelSize="28"/>
  <Button var="bother" label="其他" skin="png.comp.btn_3" sizeGrid="18,10,28,18" x="506" y="542" width="114" height="96" labelSize="28"/>
  <Box var="geqp" x="40" y="338" width="450" height="500">
    <Label text="自动卖装备：低于" x="0" y="10" width="196" height="36" size="24" color="0xffffff" toolTip="高品质装备主要在百人道场掉落, 玩家幸运越高, 越容易掉落高品质装备&lt;br>160层掉10阶&lt;br>240层掉12阶&lt;br>320层掉14阶(红)&lt;br>500层掉18阶&lt;br>600层掉19阶&lt;br>700层掉20阶&lt;br>"/>
    <ComboBox var="sell_eqp1" labels="绿色,蓝色" selectedIndex="0" skin="png.comp.combobox" height="50" labelSize="22" itemSize="22" x="196" y="0" width="110"/>
    <Label text="或" x="310" y="10" width="28" height="36" size="24" color="0xffffff"/>
    <ComboBox var="sell_eqp2" labels="0阶,1阶,2阶,3阶,4阶,5阶,6阶,7阶,8阶,9阶,10阶,11阶,12阶,13阶,14阶,15阶,16阶,17阶,18阶,19阶,20阶,21阶,22阶" selectedIndex="14" skin="png.comp.combobox" height="50" labelSize="22" itemSize="22" x="336" y="0" width="120"/>
    <CheckBox var="selleqp" label="装备出售确认" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="70" toolTip="出售装备品质不低于上方筛选条件时,&lt;br>需要二次确认"/>
    <CheckBox var="eqp_forge" label="装备强化失败防降级" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="134" toolTip="每次强化需要消耗对应材料"/>
    <CheckBox var="sell_eqp3" label="保留精灵装备不出售" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="198" toolTip="如果装备带有转生任务可能需要的滋润,毒,混乱.昏睡精灵&lt;br>则忽略上面的自动出售装备规则, 强制保留"/>
    <CheckBox var="sell_eqp6" label="保留高级滋润.光精灵装备" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="262"/>
    <CheckBox var="sell_eqp4" label="保留所有兽环" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="326" toolTip="勾选后, 保留所有带有兽环技能装备;&lt;br>取消勾选, 保留当前能打到的最高阶紫色以上兽环装备"/>
    <CheckBox var="sell_eqp5" label="保留特殊装备" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="390" toolTip="图腾符文装备, 乌鲁鲁套装"/>
  </Box>
  <Box var="gpet" x="40" y="338" width="450" height="500">
    <Label text="自动卖宠物：低于" x="0" y="10" width="200" height="36" size="24" color="0xffffff" toolTip="玩家等级高于地图等级才能抓获宠物"/>
    <ComboBox var="sell_pet" labels="label1,label2" skin="png.comp.combobox" height="50" labelSize="22" itemSize="22" x="240" y="0" width="160"/>
    <Label text="自动卖幻化图纸：低于" x="0" y="74" width="240" height="36" size="24" color="0xffffff" toolTip="玩家等级高于地图等级才能抓获宠物"/>
    <ComboBox var="sell_egg" labels="label1,label2" skin="png.comp.combobox" height="50" labelSize="22" itemSize="22" x="240" y="64" width="160"/>
    <CheckBox var="sellpet" label="出售二次确认" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="134" toolTip="出售宠物品质不低于上方筛选条件时,需要二次确认"/>
    <CheckBox var="sortPet" label="背包排序" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="198" toolTip="登录游戏时自动排序背包( 等级, 颜色, 名字 )"/>
    <CheckBox var="petegg" label="显示宠物幻化效果" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="262"/>
    <CheckBox var="rename4" label="橙满改名" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="326" toolTip="抓到的宠物如果单项成长达到橙色全满，自动改名"/>
    <CheckBox var="sell_pet_x4" label="出售未改名" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="390" toolTip="抓到的宠物如果不符合自动改名规则, 自动出售"/>
    <CheckBox var="rename5" label="金满改名" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="454" toolTip="抓到的宠物如果单项成长达到金色全满，自动改名"/>
  </Box>
  <Box var="gother" x="40" y="338" width="450" height="500" visible="false">
    <CheckBox var="pop_gold" label="冒泡石币" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="0"/>
    <CheckBox var="show_offline_log" label="离线隐藏战报" skin="png.comp.checkbox" labelSize="24" labelColors="0xffffff,0xffe066,0xffffff,0x999999" x="0" y="64"/>
    <Label text="离线加速: " x="0" y="138" width="130" height="36" size="24" color="0xffffff" toolTip="高倍率可能闪退, 请具体测试, 另外登录前尽量备份游戏"/>
    <ComboBox var="offX" labels="x1,x1.25,x1.5,x1.75,x2,x2.25,x2.5,x3,x4" skin="png.comp.combobox" height="50" labelSize="22" itemSize="22" x="130" y="128" width="140"/>
    <Label text="离线加速可以缩短登陆时等待收菜的时间&lt;br>加速倍率过高可能导致闪退,请根据设备情况量力而行&lt;br>登陆前做好备份" isHtml="true" multiline="true" wordWrap="true" x="0" y="196" width="440" height="150" size="22" color="0xaab7b8" toolTip="高倍率可能闪退, 请具体测试, 另外登录前尽量备份游戏"/>
  </Box>
  <Label var="ver" text="label" x="20" y="872" width="280" height="34" size="24" color="0xffffff"/>
  <Label var="qq" text="玩家群" x="300" y="872" width="320" height="34" size="24" color="0xffffff" underline="true" align="right"/>
</ViewBase>)xml";

// Pairs names with members, without needing an instance, because the method is static; the virtual
// propertyTable() forwards here, so code holding only a base reference reaches the same table. A
// new control needs a var in the text, a member in the header and an entry here. The digits in the
// names are not the order on screen: sell_eqp6 sits at y 262, between sell_eqp3 at 198 and
// sell_eqp4 at 326, and the entries follow the order of the layout.
const rt::PropertyTable& SettingUI::classProperties() {
    // The table is built on the first call only; C++ makes other threads that arrive meanwhile
    // wait until it is complete. The ampersand applies to the result of the call, so the address
    // of the ViewBase table is passed, not a function pointer. The compiler checks that each
    // member exists but not that its string fits: exchanging the keys "sell_eqp3" and "sell_eqp4"
    // would still compile, since both members are CheckBox pointers, and would cross the two
    // options.
    static const rt::PropertyTable t = rt::PropertyTable(&ViewBase::classProperties())
                                           .addField("btnClose", &SettingUI::btnClose)
                                           .addField("giftcode", &SettingUI::giftcode)
                                           .addField("usecode", &SettingUI::usecode)
                                           .addField("auto_hp", &SettingUI::auto_hp)
                                           .addField("beqp", &SettingUI::beqp)
                                           .addField("bpet", &SettingUI::bpet)
                                           .addField("bother", &SettingUI::bother)
                                           .addField("geqp", &SettingUI::geqp)
                                           .addField("sell_eqp1", &SettingUI::sell_eqp1)
                                           .addField("sell_eqp2", &SettingUI::sell_eqp2)
                                           .addField("selleqp", &SettingUI::selleqp)
                                           .addField("eqp_forge", &SettingUI::eqp_forge)
                                           .addField("sell_eqp3", &SettingUI::sell_eqp3)
                                           .addField("sell_eqp6", &SettingUI::sell_eqp6)
                                           .addField("sell_eqp4", &SettingUI::sell_eqp4)
                                           .addField("sell_eqp5", &SettingUI::sell_eqp5)
                                           .addField("gpet", &SettingUI::gpet)
                                           .addField("sell_pet", &SettingUI::sell_pet)
                                           .addField("sell_egg", &SettingUI::sell_egg)
                                           .addField("sellpet", &SettingUI::sellpet)
                                           .addField("sortPet", &SettingUI::sortPet)
                                           .addField("petegg", &SettingUI::petegg)
                                           .addField("rename4", &SettingUI::rename4)
                                           .addField("sell_pet_x4", &SettingUI::sell_pet_x4)
                                           .addField("rename5", &SettingUI::rename5)
                                           .addField("gother", &SettingUI::gother)
                                           .addField("pop_gold", &SettingUI::pop_gold)
                                           .addField("show_offline_log", &SettingUI::show_offline_log)
                                           .addField("offX", &SettingUI::offX)
                                           .addField("ver", &SettingUI::ver)
                                           .addField("qq", &SettingUI::qq);
    // Returns a reference to the one static table, so no caller pays for a copy and the address
    // stays the same for the rest of the run. A subclass with fields of its own can therefore pass
    // this address on, as is done above with the ViewBase table.
    return t;
}

}  // namespace tw
