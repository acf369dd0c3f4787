// The equipment tip. STAND-IN: built on its layout, without behaviour until
// the equipment screens land.
#pragma once

#include "game/ui/eqptipUI.h"

namespace tw {

class EqpTipView : public eqptipUI {
public:
    std::string className() const override { return "EqpTipView"; }

    // The piece of equipment shown.
    rt::Value _data;
};

}  // namespace tw
