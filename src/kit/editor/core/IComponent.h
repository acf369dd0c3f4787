// Interfaces of the toolkit's components, used by the layout builder.
#pragma once

#include <memory>

namespace rt {
class XmlElement;
}

namespace tw {

// Anything built from a layout element keeps that element.
class IComponent {
public:
    virtual ~IComponent() = default;
    virtual const std::shared_ptr<rt::XmlElement>& comXml() const = 0;
    virtual void setComXml(const std::shared_ptr<rt::XmlElement>& xml) = 0;
};

}  // namespace tw
