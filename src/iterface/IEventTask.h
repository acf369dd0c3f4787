// Marker: task kinds that react to game events.
#pragma once

namespace tw {

class IEventTask {
public:
    virtual ~IEventTask() = default;
};

}  // namespace tw
