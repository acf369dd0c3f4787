// Pop-up 30: the equipment picker. Opened with {arr: pieces, cb, cnt}; the
// player picks cnt pieces (1 when missing or 0; the oldest pick drops out
// past that) and "确定" hands them to cb, at most once per opening.
#pragma once

#include <memory>
#include <vector>

#include "game/ui/EquipSelectUI.h"

namespace tw {

class Equip;
class EqpTipView;

class EquipSelectView : public EquipSelectUI {
public:
    EquipSelectView();
    std::string className() const override { return "EquipSelectView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    void listRender(const rt::Value& cell, int index);
    std::shared_ptr<Equip> selected_eqp() const;
    void onChange(rt::Event& e);
    void onClick(rt::Event& e);

    int32_t _count = 1;
    std::shared_ptr<EqpTipView> _tip;
    rt::Value _cb = rt::Value(nullptr);
    std::vector<std::shared_ptr<Equip>> _selected_arr;

private:
    void close();
};

}  // namespace tw
