// Marker: the pop-up registry makes such a pop-up anew on every opening.
#pragma once

namespace tw {

class IUnCacheView {
public:
    virtual ~IUnCacheView() = default;
};

}  // namespace tw
