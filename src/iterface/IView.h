// A pop-up or screen that is shown with the caller's parameter and hidden.
#pragma once

#include "rt/core/Value.h"

namespace tw {

class IView {
public:
    virtual ~IView() = default;
    virtual void show(const rt::Value& dtl) = 0;
    virtual void hide() = 0;
};

}  // namespace tw
