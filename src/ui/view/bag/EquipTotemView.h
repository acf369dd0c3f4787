// Screen 40: the rune slots (勇者图腾). The overview shows the six slots (the
// ring's suit, the strengthening level, a "+" for an empty slot) and the
// summed effects; a slot's page shows its ring's attributes, its effect on
// the enemies and the buttons to strengthen it and to embed a ring. The
// rules are the open save's `EquipTotem`.
#pragma once

#include <memory>
#include <string>

#include "game/ui/EquipTotemUI.h"
#include "utl/ValueHelp.h"

namespace tw {

class Image;
class Label;

class EquipTotemView : public EquipTotemUI {
public:
    static constexpr const char* TEXT_EMPTY =
        "嵌入带有'图腾符纹'技能的装备, 出战宠物可以获得装备(除气力外)附加属性加成, 并根据不同图腾位置对全体敌方削弱相应属性";
    static constexpr const char* TEXT_NO_CONFIG = "目前没开放该配置";
    static constexpr const char* TEXT_PICK = "选择一个符纹戒指嵌入图腾, 获得对应附加属性加成";
    static constexpr const char* TEXT_REPLACE = "嵌入新的符纹戒指, 覆盖获得附加属性加成\n(原先嵌入的符文戒指销毁)";

    EquipTotemView();
    std::string className() const override { return "EquipTotemView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onChange(rt::Event& e);
    void flush();
    void _flushBar(int32_t slot, Label& name, Image& plus, Label& lvl);
    void _callStage2(int32_t slot);
    void onClick(rt::Event& e);

    // The overview's effect text (markup) for the open save.
    static std::string effectText();
    // The slot page's attribute text of a ring in a slot.
    static std::string attrText(int32_t slot);
    int32_t selected() const { return _selected_.v(); }

private:
    // The slot of a name label (0 for anything else).
    int32_t slotOf(const rt::DisplayObject* o) const;
    void embed(int32_t slot);
    ValueHelp _selected_{0};
};

}  // namespace tw
