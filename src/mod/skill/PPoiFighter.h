// STAND-IN profession class; its skills come with the professions.
#pragma once

#include "mod/base/BaseProfession.h"

namespace tw {

class PPoiFighter : public BaseProfession {};

}  // namespace tw
