#!/usr/bin/env python3
"""What `make run` builds: only the target `game` (the executable, its
libraries and asset files), never a test or benchmark program, while `make
build` (and so `make test`) builds everything. The Makefile's recipes are
read with `make -n` (nothing runs), the target's closure from Ninja's own
list of the commands it would run for it in this build tree.

Usage: make_run_build_test.py SOURCE_DIR BUILD_DIR NINJA"""
import os
import re
import subprocess
import sys
import unittest

SOURCE, BUILD, NINJA = sys.argv[1:4]
del sys.argv[1:4]


def make_dry(target):
    out = subprocess.run(["make", "-n", "-C", SOURCE, target, "BUILD_DIR=" + BUILD, "JOBS=1"],
                         capture_output=True, text=True, timeout=60, check=True).stdout
    return [l.strip() for l in out.splitlines() if "cmake --build" in l]


def ninja_commands(target):
    return subprocess.run([NINJA, "-C", BUILD, "-t", "commands", target], capture_output=True, text=True,
                          timeout=60, check=True).stdout.splitlines()


class MakeRunBuildTest(unittest.TestCase):
    def test_make_run_builds_the_game_target_and_make_build_everything(self):
        run = make_dry("run")
        self.assertEqual(len(run), 1, run)
        self.assertRegex(run[0], r"--target game$")
        build = make_dry("build")
        self.assertEqual(len(build), 1, build)
        self.assertNotIn("--target", build[0])
        test = make_dry("test")
        self.assertEqual(build, test, "make test builds what make build does")

    def test_the_game_target_holds_the_game_and_its_assets_and_no_test_program(self):
        cmds = ninja_commands("game")
        self.assertTrue(any(re.search(r"-o app/tarnwick(\s|$)", c) for c in cmds), "the executable is linked")
        self.assertTrue(any(re.search(r"assetgen/assetgen \S+/app$", c) for c in cmds), "the asset files are drawn")
        # Every object of the test and benchmark folders, GoogleTest's
        # libraries, the fuzz targets' library.
        foreign = [c for c in cmds
                   if re.search(r"(^|[\s/])(tests|bench)/\S+\.(o|cpp|cxx)(\s|$)", c)
                   or re.search(r"-lgtest|libgtest|libgmock|tw_fuzz_targets", c)]
        self.assertEqual(foreign, [], "\n".join(foreign[:5]))
        # The check sees test programs where they are: the full build has them.
        everything = ninja_commands("all")
        self.assertTrue(any(re.search(r"(^|[\s/])tests/\S+\.(o|cpp|cxx)(\s|$)", c) for c in everything))


if __name__ == "__main__":
    unittest.main()
