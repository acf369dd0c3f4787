// Pop-up 17: one worn piece with its tip, the next strengthening step's
// rate and price, and the buttons take off, spirit blessing and strengthen.
#pragma once

#include <memory>

#include "game/ui/nv/RoleEquipDetailUI.h"

namespace tw {

class Equip;

class RoleEquipDetailView : public RoleEquipDetailUI {
public:
    RoleEquipDetailView();
    std::string className() const override { return "RoleEquipDetailView"; }
    void initialize() override;
    // The piece (an Equip); without one the pop-up closes itself.
    void show(const rt::Value& param) override;
    void flush();
    void onClick(rt::Event& e);
    void onClose2(rt::Event& e);

    const std::shared_ptr<Equip>& piece() const { return _eqp; }

private:
    void close();
    std::shared_ptr<Equip> _eqp;
};

}  // namespace tw
