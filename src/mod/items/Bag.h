// STAND-IN for the equipment bag until items and equipment land: there is no
// bag yet, so it never has room and equipment drops are not generated.
#pragma once

namespace tw {

class Bag {
public:
    Bag() = delete;
    // True while the bag holds fewer pieces than its capacity.
    static bool avail() { return false; }
};

}  // namespace tw
