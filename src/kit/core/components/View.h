// A container that builds its children from an XML layout element. Each
// element becomes a component (by tag, or by the class registered under
// its `runtime` path), its attributes become property assignments by name,
// and `var` attributes store the component in the view's field of that name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "kit/core/components/Container.h"

namespace rt {
class XmlElement;
}

namespace tw {

// A layout element carried as a dynamic value: a list's `itemRender` takes
// "a class or XML", so the builder hands the cell template over in one.
class XmlValue : public rt::NativeObject {
public:
    explicit XmlValue(std::shared_ptr<rt::XmlElement> x) : xml(std::move(x)) {}
    std::string className() const override { return "XML"; }
    // The element a value holds, or null.
    static std::shared_ptr<rt::XmlElement> of(const rt::Value& v);
    std::shared_ptr<rt::XmlElement> xml;
};

class View : public Container {
public:
    using XmlPtr = std::shared_ptr<rt::XmlElement>;
    // Makes a fully constructed component (Component::create<T>).
    using Factory = std::function<std::shared_ptr<Component>()>;

    std::string className() const override { return "View"; }

    // Layout path -> XML; replaced as a whole when a layout package arrives.
    static std::unordered_map<std::string, XmlPtr>& xmlMap();
    // Tag -> component class; holds the toolkit's tags from the start.
    static std::unordered_map<std::string, Factory>& uiClassMap();
    // Runtime class path (dotted) -> class; filled by layouts before they build.
    static std::unordered_map<std::string, Factory>& viewClassMap();

    // Builds this view from a layout: its children, attributes and fields.
    virtual void createView(const XmlPtr& xml);
    // Builds the layout registered under the path; nothing for an unknown path.
    virtual void loadUI(const std::string& path);
    // Rebuilds a component (this view when null) from the element it was
    // built from, keeping its data source.
    virtual void reCreate(Component* comp = nullptr);

    // Builds an element into `comp` (a new component when null) and binds
    // `var` attributes into `view`. An element that names no registered
    // class fails with a TypeError; the partly built tree is not to be used.
    static std::shared_ptr<Component> createComp(const XmlPtr& xml, std::shared_ptr<Component> comp = nullptr,
                                                 View* view = nullptr);
    // A new component for the element, or null when no class is registered.
    static std::shared_ptr<Component> getCompInstance(const rt::XmlElement& xml);
    static void registerComponent(const std::string& key, Factory compClass);
    template <class T>
    static void registerComponent(const std::string& key) {
        registerComponent(key, [] { return Component::create<T>(); });
    }
    // Registers a runtime class under its dotted path.
    template <class T>
    static void registerViewClass(const std::string& path) {
        viewClassMap()[path] = [] { return Component::create<T>(); };
    }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
