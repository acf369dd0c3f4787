// Reset rules shared by the two towers, so screens serve both alike.
#pragma once

#include <cstdint>

namespace tw {

class ITowerHelp {
public:
    virtual ~ITowerHelp() = default;
    virtual void startAdv() = 0;
    virtual void diamondReset() = 0;
    virtual int32_t getLeftTimes() = 0;
    virtual int32_t getMaxTimes() = 0;
    virtual void reset(int32_t dy) = 0;
    virtual int32_t getLeftSec() = 0;
};

}  // namespace tw
