#!/usr/bin/env python3
"""Generates the layout classes and their catalogue from the layouts' XML.

  layoutgen.py class --xml FILE --package PKG --out DIR [--shown PATH]
      writes DIR/<package as folders>/<Name>.h and <Name>.cpp for the layout
      FILE (class <Name>, from the file's name).
  layoutgen.py catalogue --out FILE.h PKG=XML ...
      writes the catalogue header: one entry per layout (name, package, base,
      a factory, every `var` field with its component type and the text or
      label it shows first). The function is named after the header.
  layoutgen.py classes --out DIR --catalogue FILE.h --layout PKG XML SHOWN ...
      both at once, in one process: the class of every --layout, then the
      catalogue of them all (the build runs this; starting Python once per
      layout cost more than generating them).

A file is rewritten only when its text changes, so regenerating touches no
dependent that need not recompile. A layout the builder could not build
(an unknown tag, a bad root, text content, a repeated field) stops the build
with a message that names the file and line.
"""
import argparse
import os
import re
import sys
import xml.parsers.expat

# Root element -> (base class, its header).
BASES = {
    "ViewBase": ("ViewBase", "ui/view/frame/ViewBase.h"),
    "View": ("View", "kit/core/components/View.h"),
    "Dialog": ("Dialog", "kit/core/components/Dialog.h"),
}

# A runtime path ("ui.view.PetTipView") is the key the layouts register the
# class under; the screens' headers sit in area folders below ui/view, so the
# key is not the header's path.
RUNTIME_HEADERS = {
    "ui.view.FightRoleView": "ui/view/frame/FightRoleView.h",
    "ui.view.PetTipView": "ui/view/pets/PetTipView.h",
    "ui.view.EqpTipView": "ui/view/bag/EqpTipView.h",
}


def runtime_header(path):
    return RUNTIME_HEADERS.get(path, path.replace(".", "/") + ".h")


# The layout language's tags: each is its component class, in this header.
_C = "kit/core/components/"
TAGS = {
    "Box": _C + "Box.h",
    "Component": _C + "Component.h",
    "Container": _C + "Container.h",
    "View": _C + "View.h",
    "HBox": _C + "LayoutBox.h",
    "VBox": _C + "LayoutBox.h",
    "Button": _C + "Button.h",
    "CheckBox": _C + "Button.h",
    "LinkButton": _C + "Button.h",
    "RadioButton": _C + "Button.h",
    "Clip": _C + "Clip.h",
    "FrameClip": _C + "Clip.h",
    "Image": _C + "Image.h",
    "Label": _C + "Label.h",
    "TextInput": _C + "Label.h",
    "TextArea": _C + "TextArea.h",
    "RadioGroup": _C + "SelectGroup.h",
    "Tab": _C + "SelectGroup.h",
    "ComboBox": _C + "ComboBox.h",
    "List": _C + "List.h",
    "Panel": _C + "Panel.h",
    "ScrollBar": _C + "ScrollBar.h",
    "HScrollBar": _C + "ScrollBar.h",
    "VScrollBar": _C + "ScrollBar.h",
    "Slider": _C + "Slider.h",
    "HSlider": _C + "Slider.h",
    "VSlider": _C + "Slider.h",
    "ProgressBar": _C + "Slider.h",
    "ViewStack": _C + "ViewStack.h",
}

# The attribute that holds what a component shows first, by tag.
SHOWN = {"Label": "text", "TextInput": "text", "TextArea": "text",
         "Button": "label", "CheckBox": "label", "LinkButton": "label", "RadioButton": "label"}

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
PACKAGE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$")
# Words a field or class cannot be named in C++ (the layouts' names are
# otherwise used as written, small initials included).
KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return
co_yield decltype default delete do double dynamic_cast else enum explicit export extern false float for
friend goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union unsigned
using virtual void volatile wchar_t while xor xor_eq""".split())
# Members every layout class has already.
RESERVED = {"uiText", "uiXML", "className", "classProperties", "propertyTable", "createChildren"}


class LayoutError(Exception):
    pass


class Element:
    def __init__(self, tag, attrs, line):
        self.tag = tag
        self.attrs = attrs  # name -> value, in written order
        self.line = line
        self.children = []
        self.text = ""


def parse(path):
    """The element tree of a layout, with line numbers."""
    with open(path, "rb") as f:
        data = f.read()
    parser = xml.parsers.expat.ParserCreate("UTF-8")
    parser.ordered_attributes = True
    stack, root = [], []

    def start(tag, attrs):
        e = Element(tag, dict(zip(attrs[::2], attrs[1::2])), parser.CurrentLineNumber)
        if stack:
            stack[-1].children.append(e)
        else:
            root.append(e)
        stack.append(e)

    def end(_tag):
        stack.pop()

    def chars(text):
        if stack:
            stack[-1].text += text

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = chars
    try:
        parser.Parse(data, True)
    except xml.parsers.expat.ExpatError as e:
        raise LayoutError(f"{path}:{e.lineno}: not well-formed XML ({xml.parsers.expat.ErrorString(e.code)})")
    return data.decode("utf-8"), root[0]


class Field:
    def __init__(self, name, ctype, tag, shown, runtime):
        self.name = name
        self.ctype = ctype  # the C++ class of the field
        self.tag = tag
        self.shown = shown  # the text or label it shows first, or None
        self.runtime = runtime  # the runtime path, or None


class Layout:
    def __init__(self, path, package):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.package = package
        if not IDENT.match(self.name) or self.name in KEYWORDS:
            raise LayoutError(f"{path}: the file name does not make a class name")
        if not PACKAGE.match(package):
            raise LayoutError(f"{path}: bad package \"{package}\"")
        self.text, root = parse(path)
        if root.tag not in BASES:
            raise LayoutError(f"{path}:{root.line}: the root element must be one of "
                              f"{', '.join(sorted(BASES))}, not <{root.tag}>")
        self.base = root.tag
        if ')xml"' in self.text:
            raise LayoutError(f"{path}: the text contains )xml\" and cannot be a raw string")
        self.fields = []
        self.runtimes = []  # (path, class), in order of first use
        self._walk(root, is_root=True, in_template=False)

    def fail(self, e, why):
        raise LayoutError(f"{self.path}:{e.line}: <{e.tag}> {why}")

    def _walk(self, e, is_root, in_template):
        if e.text.strip():
            self.fail(e, "has text content; layout elements carry attributes only")
        runtime = e.attrs.get("runtime") or None
        if not is_root:
            if runtime:
                parts = runtime.split(".")
                if not PACKAGE.match(runtime) or len(parts) < 2:
                    self.fail(e, f"has a runtime path \"{runtime}\" that names no class")
                if (runtime, parts[-1]) not in self.runtimes:
                    self.runtimes.append((runtime, parts[-1]))
            elif e.tag not in TAGS:
                self.fail(e, "is no component of the layout language (nor has it a runtime class)")
        var = e.attrs.get("var")
        # A cell template's elements are built per cell, never into the view.
        if var is not None and not is_root and not in_template:
            if not IDENT.match(var) or var in KEYWORDS or var in RESERVED:
                self.fail(e, f"has var \"{var}\", which cannot name a field")
            if any(f.name == var for f in self.fields):
                self.fail(e, f"repeats the field \"{var}\"")
            ctype = runtime.split(".")[-1] if runtime else e.tag
            shown = None if runtime else e.attrs.get(SHOWN.get(e.tag, ""))
            self.fields.append(Field(var, ctype, e.tag, shown, runtime))
        list_like = not runtime and e.tag == "List"
        for child in e.children:
            template = in_template or (list_like and child.attrs.get("name") == "render")
            self._walk(child, is_root=False, in_template=template)

    def include_dir(self):
        return self.package.replace(".", "/")


def cxx_string(s):
    """A C++ narrow string literal (UTF-8 passes through)."""
    out = ['"']
    for ch in s:
        if ch in '\\"':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20:
            out.append(f"\\x{ord(ch):02x}\"\"")
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def class_header(lay, shown_path):
    base, base_header = BASES[lay.base]
    includes = ["game/ui/LayoutUI.h", base_header]
    for f in lay.fields:
        if not f.runtime and TAGS[f.tag] not in includes:
            includes.append(TAGS[f.tag])
    # `std::shared_ptr` of a runtime class needs only its name here.
    forwards = sorted({cls for _, cls in lay.runtimes if any(f.ctype == cls for f in lay.fields)})
    lines = [f"// Generated from {shown_path} by tools/layoutgen; edit the XML, not this file.",
             "#pragma once", "", "#include <memory>", "#include <string>", ""]
    lines += [f'#include "{i}"' for i in includes]
    lines += ["", "namespace tw {", ""]
    if forwards:
        lines += [f"class {c};" for c in forwards] + [""]
    lines += [f"class {lay.name} : public LayoutUI<{base}> {{",
              "public:",
              "    static const char* const uiText;",
              "",
              f"    {lay.name}() : LayoutUI(uiText) {{}}",
              f"    std::string className() const override {{ return \"{lay.name}\"; }}",
              ""]
    lines += [f"    std::shared_ptr<{f.ctype}> {f.name};" for f in lay.fields]
    if lay.fields:
        lines.append("")
    lines += ["    static const rt::PropertyTable& classProperties();",
              "    const rt::PropertyTable& propertyTable() const override { return classProperties(); }"]
    if lay.runtimes:
        lines += ["", "protected:", "    void createChildren() override;"]
    lines += ["};", "", "}  // namespace tw", ""]
    return "\n".join(lines)


def class_source(lay, shown_path):
    base, _ = BASES[lay.base]
    text = lay.text[:-1] if lay.text.endswith("\n") else lay.text
    lines = [f"// Generated from {shown_path} by tools/layoutgen; edit the XML, not this file.",
             f'#include "{lay.include_dir()}/{lay.name}.h"', ""]
    for path, _ in lay.runtimes:
        lines.append(f'#include "{runtime_header(path)}"')
    if lay.runtimes:
        lines.append("")
    lines += ["namespace tw {", "",
              f'const char* const {lay.name}::uiText = R"xml({text})xml";', ""]
    if lay.runtimes:
        lines += [f"void {lay.name}::createChildren() {{",
                  "    // Runtime elements are built from the classes registered under their paths."]
        lines += [f'    View::registerViewClass<{cls}>("{path}");' for path, cls in lay.runtimes]
        lines += ["    LayoutUI::createChildren();", "}", ""]
    lines += [f"const rt::PropertyTable& {lay.name}::classProperties() {{",
              f"    static const rt::PropertyTable t = rt::PropertyTable(&{base}::classProperties())"]
    for f in lay.fields:
        lines.append(f'        .addField("{f.name}", &{lay.name}::{f.name})')
    lines[-1] += ";"
    lines += ["    return t;", "}", "", "}  // namespace tw", ""]
    return "\n".join(lines)


def catalogue(layouts, function):
    lines = ["// Generated by tools/layoutgen: what each layout declares, for the tests.",
             "#pragma once", "", "#include <vector>", "", '#include "game/ui/LayoutCatalogue.h"']
    lines += [f'#include "{lay.include_dir()}/{lay.name}.h"' for lay in layouts]
    lines += ["", "namespace tw {", "",
              f"inline const std::vector<LayoutEntry>& {function}() {{",
              "    static const std::vector<LayoutEntry> rows = {"]
    for lay in layouts:
        lines.append(f'        {{"{lay.name}", "{lay.package}", "{lay.base}", '
                     f"[] {{ return std::shared_ptr<Component>(Component::create<{lay.name}>()); }},")
        fields = []
        for f in lay.fields:
            shown = cxx_string(f.shown) if f.shown is not None else "nullptr"
            fields.append(f'            {{"{f.name}", "{f.ctype}", {shown}}},')
        lines.append("         {")
        lines += fields
        lines.append("         }},")
    lines += ["    };", "    return rows;", "}", "", "}  // namespace tw", ""]
    return "\n".join(lines)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def write_class(lay, out, shown):
    folder = os.path.join(out, lay.include_dir())
    write_if_changed(os.path.join(folder, lay.name + ".h"), class_header(lay, shown))
    write_if_changed(os.path.join(folder, lay.name + ".cpp"), class_source(lay, shown))


def write_catalogue(layouts, out):
    names = {}
    for lay in layouts:
        if lay.name in names:
            raise LayoutError(f"{lay.path}: a second layout named {lay.name} (first {names[lay.name]})")
        names[lay.name] = lay.path
    function = os.path.splitext(os.path.basename(out))[0]
    if not IDENT.match(function):
        raise LayoutError(f"{out}: the file name does not make a function name")
    write_if_changed(out, catalogue(layouts, function))


def main(argv):
    ap = argparse.ArgumentParser(prog="layoutgen.py")
    sub = ap.add_subparsers(dest="cmd", required=True)
    c = sub.add_parser("class")
    c.add_argument("--xml", required=True)
    c.add_argument("--package", required=True)
    c.add_argument("--out", required=True)
    c.add_argument("--shown", help="the XML's path as the generated comment names it")
    m = sub.add_parser("classes")
    m.add_argument("--out", required=True)
    m.add_argument("--catalogue", required=True)
    m.add_argument("--layout", nargs=3, action="append", default=[], metavar=("PACKAGE", "XML", "SHOWN"))
    k = sub.add_parser("catalogue")
    k.add_argument("--out", required=True)
    k.add_argument("layouts", nargs="*", metavar="PACKAGE=XML")
    args = ap.parse_args(argv[1:])
    try:
        if args.cmd == "class":
            write_class(Layout(args.xml, args.package), args.out, args.shown or args.xml)
        elif args.cmd == "classes":
            layouts = []
            for package, path, shown in args.layout:
                lay = Layout(path, package)
                write_class(lay, args.out, shown)
                layouts.append(lay)
            write_catalogue(layouts, args.catalogue)
        else:
            layouts = []
            for item in args.layouts:
                package, _, path = item.partition("=")
                layouts.append(Layout(path, package))
            write_catalogue(layouts, args.out)
    except (LayoutError, OSError) as e:
        print(f"layoutgen: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
