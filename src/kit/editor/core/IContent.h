// Containers that show their children through an inner content box.
#pragma once

#include <memory>

namespace tw {

class Box;

class IContent {
public:
    virtual ~IContent() = default;
    virtual const std::shared_ptr<Box>& content() const = 0;
};

}  // namespace tw
