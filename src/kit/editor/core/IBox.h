// Interface of the toolkit's containers.
#pragma once

#include "kit/editor/core/IComponent.h"

namespace tw {

// Plain (not virtual) inheritance: a virtual base gave every component class
// construction tables, 1.3 MB of the program's data that each start relocates.
// Box is the only class with both interfaces and answers for both.
class IBox : public IComponent {};

}  // namespace tw
