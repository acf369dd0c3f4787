// A component that holds other components and passes a data object down to
// its children by name.
#pragma once

#include <memory>
#include <vector>

#include "kit/core/components/Component.h"
#include "kit/editor/core/IBox.h"

namespace tw {

class Box : public Component, public IBox {
public:
    std::string className() const override { return "Box"; }
    // One layout element for the component and the box.
    const std::shared_ptr<rt::XmlElement>& comXml() const override { return Component::comXml(); }
    void setComXml(const std::shared_ptr<rt::XmlElement>& xml) override { Component::setComXml(xml); }
    void constructed() override;

    // Sets x, then y, then adds the element on top.
    virtual void addElement(const std::shared_ptr<rt::DisplayObject>& element, double x, double y);
    virtual void addElementAt(const std::shared_ptr<rt::DisplayObject>& element, int index, double x, double y);
    virtual void addElements(const std::vector<std::shared_ptr<rt::DisplayObject>>& elements);
    // Removes the element when it is a child of this box.
    virtual void removeElement(const std::shared_ptr<rt::DisplayObject>& element);
    // Removes every child except one, from the highest index down.
    virtual void removeAllChild(const std::shared_ptr<rt::DisplayObject>& except = nullptr);
    // Puts the element directly above / below `compare`.
    virtual void insertAbove(const std::shared_ptr<rt::DisplayObject>& element,
                             const std::shared_ptr<rt::DisplayObject>& compare);
    virtual void insertBelow(const std::shared_ptr<rt::DisplayObject>& element,
                             const std::shared_ptr<rt::DisplayObject>& compare);
    // Hands each key's value to the child component of that name; a box
    // never assigns its own properties from a data object.
    void setDataSource(const rt::Value& v) override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
