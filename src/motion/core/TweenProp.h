// One property driven by a tween: a node of the tween's list of records.
// On each render the tween writes start + ratio * change into the member
// `property` of `target`.
#pragma once

#include <string>

#include "rt/core/Value.h"

namespace tw {

class TweenProp {
public:
    TweenProp(rt::Value target, std::string property, double start, double change, std::string name,
              TweenProp* nextNode = nullptr);

    rt::Value target;
    std::string property;
    double start;
    double change;
    std::string name;
    TweenProp* nextNode = nullptr;
    TweenProp* prevNode = nullptr;
};

// Reads a member of a tween target as a number (NaN when it has none).
double readTweenMember(const rt::Value& target, const std::string& name);
// Writes a number into a member of a tween target.
void writeTweenMember(const rt::Value& target, const std::string& name, double value);

}  // namespace tw
