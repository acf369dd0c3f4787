// Interface of the toolkit's containers.
#pragma once

#include "kit/editor/core/IComponent.h"

namespace tw {

class IBox : public virtual IComponent {};

}  // namespace tw
