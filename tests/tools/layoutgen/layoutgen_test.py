#!/usr/bin/env python3
"""The layout generator on small layouts: what it writes for a good one, and
that each layout the builder could not build stops it with the file and line.

Usage: layoutgen_test.py PATH/TO/layoutgen.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = None

GOOD = """<ViewBase width="640" height="960">
  <Box var="outer">
    <Box>
      <Button var="deep" label="深处 &amp; 远方"/>
    </Box>
  </Box>
  <petTip var="tip1" runtime="ui.view.PetTipView" visible="false"/>
  <petTip var="tip2" runtime="ui.view.PetTipView"/>
  <List var="rows">
    <Box name="render"><Label var="cell" text="cell"/></Box>
  </List>
  <Label var="plain"/>
</ViewBase>
"""


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class LayoutgenTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def read(self, rel):
        with open(os.path.join(self.dir, "out", rel), encoding="utf-8") as f:
            return f.read()

    def test_a_good_layout_gives_its_class(self):
        xml = self.write("maps/mZ1UI.xml", GOOD)
        r = run("class", "--xml", xml, "--package", "game.ui.maps", "--out", os.path.join(self.dir, "out"))
        self.assertEqual(r.returncode, 0, r.stderr)
        h = self.read("game/ui/maps/mZ1UI.h")
        cpp = self.read("game/ui/maps/mZ1UI.cpp")
        # Fields in document order, depth first; none from the cell template.
        fields = [l.strip() for l in h.splitlines() if l.strip().startswith("std::shared_ptr<")]
        self.assertEqual(fields, ["std::shared_ptr<Box> outer;", "std::shared_ptr<Button> deep;",
                                  "std::shared_ptr<PetTipView> tip1;", "std::shared_ptr<PetTipView> tip2;",
                                  "std::shared_ptr<List> rows;", "std::shared_ptr<Label> plain;"])
        self.assertIn("class mZ1UI : public LayoutUI<ViewBase> {", h)
        self.assertIn('#include "ui/view/frame/ViewBase.h"', h)
        self.assertIn("class PetTipView;", h)
        self.assertNotIn("ui/view/pets/PetTipView.h", h)
        self.assertIn('#include "game/ui/maps/mZ1UI.h"', cpp)
        self.assertIn('#include "ui/view/pets/PetTipView.h"', cpp)
        # One registration per path, before the tree is built.
        self.assertEqual(cpp.count("registerViewClass"), 1)
        self.assertLess(cpp.index('View::registerViewClass<PetTipView>("ui.view.PetTipView");'),
                        cpp.index("LayoutUI::createChildren();"))
        self.assertIn('R"xml(' + GOOD[:-1] + ')xml"', cpp)
        self.assertNotIn('"cell"', cpp.split(')xml"')[1])
        # A second run with the same XML leaves the files alone.
        before = os.stat(os.path.join(self.dir, "out/game/ui/maps/mZ1UI.h")).st_mtime_ns
        os.utime(os.path.join(self.dir, "out/game/ui/maps/mZ1UI.h"), ns=(1, 1))
        r = run("class", "--xml", xml, "--package", "game.ui.maps", "--out", os.path.join(self.dir, "out"))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(os.stat(os.path.join(self.dir, "out/game/ui/maps/mZ1UI.h")).st_mtime_ns, 1)
        self.assertNotEqual(before, 1)

    def test_the_catalogue_lists_fields_with_their_texts(self):
        a = self.write("A1UI.xml", GOOD)
        b = self.write("vvip/B1UI.xml", '<Dialog>\n  <Label var="t" text="一&quot;二\\三"/>\n</Dialog>\n')
        r = run("catalogue", "--out", os.path.join(self.dir, "out/game/ui/someLayouts.h"),
                "game.ui=" + a, "game.ui.vvip=" + b)
        self.assertEqual(r.returncode, 0, r.stderr)
        cat = self.read("game/ui/someLayouts.h")
        self.assertIn("inline const std::vector<LayoutEntry>& someLayouts()", cat)
        self.assertIn('#include "game/ui/vvip/B1UI.h"', cat)
        self.assertIn('{"A1UI", "game.ui", "ViewBase",', cat)
        self.assertIn('{"B1UI", "game.ui.vvip", "Dialog",', cat)
        self.assertIn('{"deep", "Button", "深处 & 远方"},', cat)
        self.assertIn('{"tip1", "PetTipView", nullptr},', cat)
        self.assertIn('{"plain", "Label", nullptr},', cat)
        self.assertIn('{"t", "Label", "一\\"二\\\\三"},', cat)

    def test_layouts_the_builder_could_not_build_are_refused(self):
        cases = [
            ("bad root", '<Panel>\n  <Label var="a"/>\n</Panel>\n', ":1:", "root element"),
            ("unknown tag", '<View>\n  <Lable var="a"/>\n</View>\n', ":2:", "<Lable>"),
            ("unknown tag without var", '<View>\n  <Box>\n    <Imag/>\n  </Box>\n</View>\n', ":3:", "<Imag>"),
            ("repeated field", '<View>\n  <Label var="a"/>\n  <Button var="a"/>\n</View>\n', ":3:", "repeats"),
            ("text content", '<View>\n  <Label var="a">hi</Label>\n</View>\n', ":2:", "text content"),
            ("C++ keyword", '<View>\n  <Label var="delete"/>\n</View>\n', ":2:", "cannot name a field"),
            ("member of every layout", '<View>\n  <Label var="uiXML"/>\n</View>\n', ":2:", "cannot name a field"),
            ("not a name", '<View>\n  <Label var="a-b"/>\n</View>\n', ":2:", "cannot name a field"),
            ("runtime without a package", '<View>\n  <X var="a" runtime="FightRoleView"/>\n</View>\n', ":2:",
             "names no class"),
            ("raw-string end", "<View>\n  <Label text=')xml\"'/>\n</View>\n", "", "raw string"),
            ("not XML", '<View>\n  <Label>\n</View>\n', ":3", "not well-formed"),
        ]
        for what, text, line, message in cases:
            with self.subTest(what):
                shutil.rmtree(os.path.join(self.dir, "out"), ignore_errors=True)
                xml = self.write("Bad1UI.xml", text)
                r = run("class", "--xml", xml, "--package", "game.ui", "--out", os.path.join(self.dir, "out"))
                self.assertEqual(r.returncode, 1)
                self.assertIn(xml + line, r.stderr)
                self.assertIn(message, r.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.dir, "out/game/ui/Bad1UI.h")))

    def test_names_that_make_no_class_or_clash_are_refused(self):
        bad_name = self.write("my-layout.xml", "<View/>\n")
        r = run("class", "--xml", bad_name, "--package", "game.ui", "--out", os.path.join(self.dir, "out"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("class name", r.stderr)
        a = self.write("SameUI.xml", "<View/>\n")
        b = self.write("nv/SameUI.xml", "<View/>\n")
        r = run("catalogue", "--out", os.path.join(self.dir, "out/all.h"), "game.ui=" + a, "game.ui.nv=" + b)
        self.assertEqual(r.returncode, 1)
        self.assertIn("a second layout named SameUI", r.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print("usage: layoutgen_test.py PATH/TO/layoutgen.py", file=sys.stderr)
        sys.exit(2)
    TOOL = sys.argv.pop(1)
    unittest.main(verbosity=1)
