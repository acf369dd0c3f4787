// The equipment bag (the bag screen's first sub-view): the bag's pieces, the
// selected one and the worn piece of its part in two tips, and the buttons
// equip, sell, bulk sell, sort, strengthen, next and the operation menu.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ui/BagEquipUI.h"

namespace tw {

class Equip;

class BagEquipView : public BagEquipUI {
public:
    std::string className() const override { return "BagEquipView"; }
    void initialize() override;
    // Hidden: no selection, the list shown again, the binding paused.
    void setVisible(bool v) override;

    void listRender(const rt::Value& cell, int index);
    void _flushList(const rt::Value& array);
    void onChange(rt::Event* e);
    void onListSelect(rt::Event& e) { onChange(&e); }
    void onTipClick(rt::Event& e);
    void onClick(rt::Event& e);
    // The operation menu's entries for the selected piece (codes in "dy").
    rt::Value operationMenu() const;
    void eqpOp(const rt::Value& piece, int code);
    void _changeNameSure(const rt::Value& piece, const rt::Value& name);

    const std::shared_ptr<Equip>& selected() const { return _eqp; }

private:
    void refreshList();
    std::shared_ptr<Equip> _eqp;
};

}  // namespace tw
