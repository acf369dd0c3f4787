// Screen 26: the two equipment stores with their fill level. A tap on a row
// shows the stored piece's tip; a row's "取" takes the piece back into the
// bag. Deposits happen in the equipment bag's menu.
#pragma once

#include <memory>

#include "game/ui/StoreEquipUI.h"

namespace tw {

class Equip;
class EqpTipView;

class StoreEquipView : public StoreEquipUI {
public:
    std::string className() const override { return "StoreEquipView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void flushList();
    void listRender(const rt::Value& cell, int index);
    void onClick(rt::Event& e);
    // The list's mouse handler: a click on a row shows its tip.
    void onChange(const rt::Value& e, int index);
    void onPopPet(rt::Event& e);
    // The text of a stored row.
    static std::string rowText(const rt::Value& row);

    int32_t _store_id = 101;
    std::shared_ptr<EqpTipView> _tip;
    std::shared_ptr<Equip> _temp_eqp;
};

}  // namespace tw
