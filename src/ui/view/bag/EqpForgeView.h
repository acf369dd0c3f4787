// Pop-up 15: the preview of forging one piece into a suit group (what
// changes, what it costs, where the materials are found); "合成" forges and
// closes. Its parameter is EquipForge::forgeViewParam's ten entries.
#pragma once

#include <memory>

#include "game/ui/EqpForgeUI.h"

namespace tw {

class Equip;

class EqpForgeView : public EqpForgeUI {
public:
    EqpForgeView();
    std::string className() const override { return "EqpForgeView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);

    const std::shared_ptr<Equip>& data() const { return _data; }
    int32_t _ftype = 0;
    int32_t _fgrade = 0;

private:
    void close();
    std::shared_ptr<Equip> _data;
};

}  // namespace tw
