/*
 * Turns a parsed layout element into a tree of live components. createComp does the building: it
 * takes the caller's component or asks getCompInstance for a new one, builds the children depth
 * first, applies the attributes, and then lets item holders collect their pages. createView,
 * loadUI and reCreate all end there and pass this view as the target of `var` bindings. loadUI
 * finds its element in xmlMap, and getCompInstance finds its factory in uiClassMap or
 * viewClassMap, so layouts and runtime classes must be registered before a build that uses them.
 */
#include "kit/core/components/View.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Clip.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/LayoutBox.h"
#include "kit/core/components/List.h"
#include "kit/core/components/Panel.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/SelectGroup.h"
#include "kit/core/components/Slider.h"
#include "kit/core/components/TextArea.h"
#include "kit/core/components/ViewStack.h"
#include "kit/editor/core/IItem.h"
#include "rt/core/Error.h"
#include "rt/io/Xml.h"

namespace tw {

std::shared_ptr<rt::XmlElement> XmlValue::of(const rt::Value& v) {
    auto x = v.native<XmlValue>();
    return x ? x->xml : nullptr;
}

// The map is created on the first call, so code that runs during static initialisation can fill it
// whatever the order of the source files. Callers get the map itself, and changes to it affect
// later loadUI calls.
std::unordered_map<std::string, View::XmlPtr>& View::xmlMap() {
    static std::unordered_map<std::string, XmlPtr> m;
    return m;
}

std::unordered_map<std::string, View::Factory>& View::uiClassMap() {
    // The layout language's 29 tags.
    static std::unordered_map<std::string, Factory> m = [] {
        std::unordered_map<std::string, Factory> t;
        t["Box"] = [] { return Component::create<Box>(); };
        t["Component"] = [] { return Component::create<Component>(); };
        t["Container"] = [] { return Component::create<Container>(); };
        t["View"] = [] { return Component::create<View>(); };
        t["HBox"] = [] { return Component::create<HBox>(); };
        t["VBox"] = [] { return Component::create<VBox>(); };
        t["Button"] = [] { return Component::create<Button>(); };
        t["CheckBox"] = [] { return Component::create<CheckBox>(); };
        t["Clip"] = [] { return Component::create<Clip>(); };
        t["FrameClip"] = [] { return Component::create<FrameClip>(); };
        t["Image"] = [] { return Component::create<Image>(); };
        t["Label"] = [] { return Component::create<Label>(); };
        t["LinkButton"] = [] { return Component::create<LinkButton>(); };
        t["RadioButton"] = [] { return Component::create<RadioButton>(); };
        t["RadioGroup"] = [] { return Component::create<RadioGroup>(); };
        t["Tab"] = [] { return Component::create<Tab>(); };
        t["TextInput"] = [] { return Component::create<TextInput>(); };
        t["TextArea"] = [] { return Component::create<TextArea>(); };
        t["ComboBox"] = [] { return Component::create<ComboBox>(); };
        t["List"] = [] { return Component::create<List>(); };
        t["Panel"] = [] { return Component::create<Panel>(); };
        t["ScrollBar"] = [] { return Component::create<ScrollBar>(); };
        t["HScrollBar"] = [] { return Component::create<HScrollBar>(); };
        t["VScrollBar"] = [] { return Component::create<VScrollBar>(); };
        t["Slider"] = [] { return Component::create<Slider>(); };
        t["HSlider"] = [] { return Component::create<HSlider>(); };
        t["VSlider"] = [] { return Component::create<VSlider>(); };
        t["ProgressBar"] = [] { return Component::create<ProgressBar>(); };
        t["ViewStack"] = [] { return Component::create<ViewStack>(); };
        return t;
    }();
    return m;
}

std::unordered_map<std::string, View::Factory>& View::viewClassMap() {
    static std::unordered_map<std::string, Factory> m;
    return m;
}

// Calling uiClassMap() first fills in the built-in tags, so a class registered under an existing
// tag replaces the built-in one and is not overwritten later. Components already built keep their
// class.
void View::registerComponent(const std::string& key, Factory compClass) { uiClassMap()[key] = std::move(compClass); }

// A non-empty `runtime` decides both the map and the key, and there is no fallback to the tag:
// <View runtime="a.B"> gives null when a.B is not registered, although View is a known tag. An
// empty `runtime` counts as absent.
std::shared_ptr<Component> View::getCompInstance(const rt::XmlElement& xml) {
    const std::string* runtime = xml.attribute("runtime");
    const auto& map = runtime && !runtime->empty() ? viewClassMap() : uiClassMap();
    auto it = map.find(runtime && !runtime->empty() ? *runtime : xml.name);
    // An empty factory is treated like a missing one, since calling an empty std::function would
    // throw std::bad_function_call.
    if (it == map.end() || !it->second) return nullptr;
    return it->second();
}

namespace {

[[noreturn]] void failAt(const rt::XmlElement& xml, const char* why) {
    throw rt::TypeError(std::string("Error #1009: Cannot access a property or method of a null object reference (") +
                        why + " <" + xml.name + ">).");
}

// The element as written, for build errors: its tag with its name and runtime.
std::string viewElementText(const rt::XmlElement& xml) {
    std::string t = "<" + xml.name;
    for (const char* a : {"name", "runtime"})
        if (const std::string* v = xml.attribute(a)) t += std::string(" ") + a + "=\"" + *v + "\"";
    return t + ">";
}

}  // namespace

// The same `view` is handed down through the whole recursion, so a `var` on a deeply nested
// element still binds into the view that started the build. A given `comp` is filled as it is, and
// the element's tag and `runtime` are then not used to choose a class.
std::shared_ptr<Component> View::createComp(const XmlPtr& xml, std::shared_ptr<Component> comp, View* view) {
    if (!xml) throw rt::TypeError("Error #1009: Cannot access a property or method of a null object reference.");
    if (!comp) comp = getCompInstance(*xml);
    if (!comp) failAt(*xml, "no component class for");
    // Remembers the source element, which reCreate later reads back to build the component again.
    comp->setComXml(xml);

    // Layout elements carry attributes only; text has no tag to build.
    if (!xml->text.empty()) failAt(*xml, "text content in");
    bool isList = dynamic_cast<IList*>(comp.get()) != nullptr;
    for (const auto& child : xml->children) {
        if (isList) {
            const std::string* name = child->attribute("name");
            // In a list, a child named "render" is the template for its cells: it is handed over
            // unbuilt as itemRender and does not become a child. Other children of a list are
            // built in the usual way.
            if (name && *name == "render") {
                comp->setProperty("itemRender", rt::Value(std::make_shared<XmlValue>(child)));
                continue;
            }
        }
        // The child is complete, with its own children, attributes and items, before it is added
        // here.
        comp->addChild(createComp(child, nullptr, view));
    }

    // Attributes come after the children, so a setter that acts on children finds them in place. A
    // name that is neither a property of the component nor a usable `var` is passed over without
    // an error.
    for (const auto& [p, s] : xml->attributes) {
        if (comp->hasProperty(p)) {
            rt::Value v;
            // Just the exact texts "true" and "false" become booleans; "True" or "12" is passed on
            // as text.
            if (s == "true") v = true;
            else if (s == "false") v = false;
            else v = s;
            comp->setProperty(p, v);
        } else if (p == "var" && view && view->hasProperty(s)) {
            view->setProperty(s, rt::Value(comp));
            // A field typed with another component class cannot hold it; a
            // mistyped layout must not leave the screen with a null field.
            rt::Value held = view->getProperty(s);
            if (!held.isNative() || held.asNative() != comp)
                throw rt::TypeError("Error #1034: Type Coercion failed: the element " + viewElementText(*xml) +
                                    " cannot be bound to the field \"" + s +
                                    "\" of the view, which holds another component type.");
        }
    }

    // Has to come last, because items are gathered from the finished children. For a ViewStack
    // with selectedIndex="1", the attribute merely stores 1 while no pages are collected yet; this
    // call then collects them and shows item1.
    if (auto items = dynamic_cast<IItem*>(comp.get())) items->initItems();
    return comp;
}

// The view is both the component being filled and the target of the bindings, so attributes of the
// root element are set on the view itself.
void View::createView(const XmlPtr& xml) {
    createComp(xml, std::static_pointer_cast<Component>(self()), this);
}

void View::loadUI(const std::string& path) {
    // find leaves the map as it is, where operator[] would add an empty entry for an unknown path.
    auto it = xmlMap().find(path);
    if (it != xmlMap().end() && it->second) createView(it->second);
}

// Rebuilds into the same object, so pointers to `comp` stay good while its children are replaced
// by new ones. `var` fields are bound again in this view, which should therefore be the one that
// holds them. The component must have a stored element, since createComp throws on null.
void View::reCreate(Component* comp) {
    if (!comp) comp = this;
    rt::Value ds = comp->dataSource();
    // createComp adds children without clearing, so the old ones have to go first or they would
    // appear twice.
    if (auto box = dynamic_cast<Box*>(comp)) box->removeAllChild();
    createComp(comp->comXml(), std::static_pointer_cast<Component>(comp->self()), this);
    // Set again after the build so that the data is applied with the new children in place; it was
    // read before the old ones were removed.
    comp->setDataSource(ds);
}

const rt::PropertyTable& View::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Container::classProperties());
        for (const char* m : {"createView", "loadUI", "reCreate"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
