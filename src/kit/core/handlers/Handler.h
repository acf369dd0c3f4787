// A callback object: a method with arguments bound at creation. The method
// is an rt::Handler, so a method of an object keeps its identity (the same
// method of the same object taken again is equal).
#pragma once

#include "rt/core/Handler.h"

namespace tw {

class Handler : public rt::NativeObject {
public:
    Handler() = default;
    explicit Handler(rt::Handler method, rt::Args args = {}) : method(std::move(method)), args(std::move(args)) {}
    std::string className() const override { return "Handler"; }

    // Calls the method with the bound arguments; nothing without a method.
    void execute() const;
    // Calls the method with the bound arguments followed by `data`.
    void executeWith(const rt::Args& data) const;
    // The same, moving `data` in: a large result is not copied on its way.
    void executeWith(rt::Args&& data) const;

    rt::Handler method;
    rt::Args args;
};

}  // namespace tw
