// What every generated layout class shares: its parsed layout (`uiXML`,
// parsed when the object is made, before the component hooks run) and a
// `createChildren` that builds the layout on the instance itself. `Base` is
// the layout's root class (View, ViewBase or Dialog).
#pragma once

#include <memory>

#include "rt/io/Xml.h"

namespace tw {

template <class Base>
class LayoutUI : public Base {
protected:
    explicit LayoutUI(const char* text) : uiXML(rt::parseXml(text)) {}
    void createChildren() override {
        Base::createChildren();
        this->createView(uiXML);
    }
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
