// A date value of the app runtime, where untyped data holds one (the
// settings store, serialised objects, SQL Object columns). Only the instant
// is kept: milliseconds since 1970-01-01 UTC, as Date.time.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Value.h"

namespace rt {

class Date : public NativeObject {
public:
    explicit Date(double timeMs = 0) : time(timeMs) {}
    static std::shared_ptr<Date> make(double timeMs) { return std::make_shared<Date>(timeMs); }
    std::string className() const override { return "Date"; }

    double time;
};

using DatePtr = std::shared_ptr<Date>;

}  // namespace rt
