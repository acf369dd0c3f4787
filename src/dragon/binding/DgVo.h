// Base of the watchable data records. A record announces nothing by itself:
// each setter stores the value and then calls DgBindingUtils.propertyChanged
// with the record and the property's name.
#pragma once

#include "dragon/binding/DgPropertyHost.h"
#include "rt/core/Event.h"

namespace tw {

class DgVo : public rt::EventDispatcher, public DgPropertyHost {
public:
    // Subclasses that take a data object call their own convert at the end of
    // their constructor (a base constructor cannot reach the subclass's).
    DgVo() = default;
    explicit DgVo(const rt::Value& p_data);

    // Fills the record from a plain key/value object: each key that names a
    // property of the record is written by name (setters run and announce);
    // other keys are skipped.
    virtual void convert(const rt::Value& p_data);

    std::string className() const override { return "DgVo"; }
};

}  // namespace tw
