// Something the player can sell (equipment, pets).
#pragma once

namespace tw {

class ISellAble {
public:
    virtual ~ISellAble() = default;
    virtual void sell() = 0;
};

}  // namespace tw
