/*
 * Builds the linked records of driven properties and gives reads and writes of a target member the
 * same lookup order: plain object first, then property host.
 */
#include "motion/core/TweenProp.h"

#include <limits>

#include "rt/display/Property.h"

namespace tw {

TweenProp::TweenProp(rt::Value target_, std::string property_, double start_, double change_, std::string name_,
                     TweenProp* next)
    : target(std::move(target_)),
      property(std::move(property_)),
      start(start_),
      change(change_),
      name(std::move(name_)),
      nextNode(next) {
    // New records go in front: the old head learns its predecessor, and a null `next` starts a
    // list.
    if (next) next->prevNode = this;
}

double readTweenMember(const rt::Value& target, const std::string& name) {
    if (target.isObject()) return target[name].toNumber();
    // Objects with named properties: display objects (alpha, y, ...), tweens
    // and timelines (duration, ratio, timeScale, ...).
    if (auto ph = target.native<rt::PropertyHost>()) return ph->getProperty(name).toNumber();
    // NaN rather than 0 keeps an unusable target apart from a member that holds zero.
    return std::numeric_limits<double>::quiet_NaN();
}

void writeTweenMember(const rt::Value& target, const std::string& name, double value) {
    if (target.isObject()) {
        target.set(name, value);
        return;
    }
    if (auto ph = target.native<rt::PropertyHost>()) ph->setProperty(name, value);
}

}  // namespace tw
