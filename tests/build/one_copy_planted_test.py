#!/usr/bin/env python3
"""The one-copy check refuses a planted second copy of a library's code and
lets pass what the dynamic linker joins: each case builds a small shared
library and a program with the given compiler in a temporary folder and runs
check_one_copy.py on it.

Usage: one_copy_planted_test.py CXX
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "check_one_copy.py")

CLOCK_H = "#pragma once\nnamespace rt {\nlong& clockMs();\n}\n"
CLOCK_CPP = '#include "clock.h"\nnamespace rt {\nlong& clockMs() {\n    static long ms = 0;\n    return ms;\n}\n}\n'
HOOKS_H = ("#pragma once\n#include <vector>\nnamespace rt {\nstruct Hooks {\n"
           "    static inline std::vector<int> list;\n};\nvoid addHook(int v);\n}\n")
GAME_CPP = ('#include "clock.h"\n#include "hooks.h"\nnamespace tw {\nint kLimit = 3;\n'
            "long now() { return rt::clockMs(); }\n}\n"
            "namespace rt {\nvoid addHook(int v) { Hooks::list.push_back(v); }\n}\n")
MAIN_CPP = ('#include "clock.h"\n#include "hooks.h"\nnamespace tw {\nextern int kLimit;\nlong now();\n}\n'
            "int main() {\n    rt::clockMs() = 5;\n    rt::addHook(1);\n"
            "    return tw::now() + static_cast<long>(rt::Hooks::list.size()) + tw::kLimit > 0 ? 0 : 1;\n}\n")

# (what is built, the commands (file names in the folder), the check passes?)
CASES = [
    ("one copy: the clock in the library, a header static and a variable read by the program", [
        "{cxx} -fPIC -shared clock.cpp game.cpp -o libgame.so",
        "{cxx} main.cpp -L. -lgame -Wl,-rpath,. -o prog",
    ], True),
    ("the clock's static library in the shared library and again in the program", [
        "{cxx} -fPIC -c clock.cpp -o clock.o",
        "ar rcs libclock.a clock.o",
        "{cxx} -fPIC -shared game.cpp libclock.a -o libgame.so",
        "{cxx} main.cpp libclock.a -L. -lgame -Wl,-rpath,. -o prog",
    ], False),
    ("the clock's static library in two shared libraries", [
        "{cxx} -fPIC -c clock.cpp -o clock.o",
        "ar rcs libclock.a clock.o",
        "{cxx} -fPIC -shared game.cpp -Wl,--whole-archive libclock.a -Wl,--no-whole-archive -o libgame.so",
        "{cxx} -fPIC -shared -Wl,--whole-archive libclock.a -Wl,--no-whole-archive -o libkit.so",
        "{cxx} main.cpp -L. -lgame -lkit -Wl,-rpath,. -o prog",
    ], False),
]


def main(argv):
    cxx = argv[1]
    failures = 0
    for i, (what, commands, passes) in enumerate(CASES):
        with tempfile.TemporaryDirectory() as d:
            for name, text in (("clock.h", CLOCK_H), ("clock.cpp", CLOCK_CPP), ("hooks.h", HOOKS_H),
                               ("game.cpp", GAME_CPP), ("main.cpp", MAIN_CPP)):
                with open(os.path.join(d, name), "w", encoding="utf-8") as f:
                    f.write(text)
            built = True
            for c in commands:
                r = subprocess.run(["sh", "-c", c.format(cxx=f"'{cxx}' -std=c++17 -O1")], cwd=d,
                                   capture_output=True, text=True)
                if r.returncode != 0:
                    print(f"FAIL {what}: could not build ({c}):\n{r.stderr}")
                    built = False
                    break
            if not built:
                failures += 1
                continue
            r = subprocess.run([sys.executable, CHECKER, d], capture_output=True, text=True)
            ok = (r.returncode == 0) == passes
            # A refusal names the copied function.
            if ok and not passes and "rt::clockMs()" not in r.stdout:
                ok = False
            print(f"{'ok  ' if ok else 'FAIL'} {what}: exit {r.returncode}")
            if not ok:
                failures += 1
                print(r.stdout + r.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
