#!/usr/bin/env python3
"""The unity-name check refuses planted file-local names that two sources of
one target share, and lets pass what cannot clash: each case writes two small
sources to a temporary folder and runs check_unity_names.py on them as one
target.

Usage: unity_planted_test.py
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "check_unity_names.py")

# (what is planted, first source, second source, the name the check must
# report, or None when the pair must pass)
CASES = [
    ("a struct in two anonymous namespaces",
     "namespace tw {\nnamespace {\nstruct Entry { int a; };\n}\n}\n",
     "namespace tw {\nnamespace {\nstruct Entry { const char* k; };\n}  // namespace\n}  // namespace tw\n",
     "tw::Entry"),
    ("a registry function in two anonymous namespaces",
     "namespace tw {\nnamespace {\nstruct R {};\nR& reg() { static R r; return r; }\n}\n}\n",
     "namespace tw {\nnamespace {\nstruct S {};\nS& reg() {\n    static S s;\n    return s;\n}\n}\n}\n",
     "tw::reg"),
    ("overloads of one helper", "namespace {\nstd::string num(double v) { return f(v); }\n}\n",
     "namespace {\nstd::string num(int v) { return g(v); }\n}\n", "num"),
    ("a static function", "static int twice(int v) { return 2 * v; }\n",
     "namespace {\nint twice(int v) { return v + v; }\n}\n", "twice"),
    ("a static variable in a named namespace", "namespace rt {\nstatic int counter = 0;\n}\n",
     "namespace rt {\nstatic std::vector<int> counter;\n}\n", "rt::counter"),
    ("a constant", "namespace tw {\nconstexpr int kRows = 3;\n}\n",
     "namespace tw {\nconst std::array<int, 2> kRows{1, 2};\n}\n", "tw::kRows"),
    ("a type defined in the file after a macro call", "namespace tw {\nTW_TEXTS(X)\nnamespace {\nstruct Row {};\n}\n}\n",
     "namespace tw {\nstruct Row final : Base {\n    int v = 0;\n};\n}\n", "tw::Row"),
    ("a template helper", "namespace {\ntemplate <class T>\nT pick(T a) { return a; }\n}\n",
     "namespace {\ntemplate <typename U, int N = 2>\nU pick(U b, int) { return b; }\n}\n", "pick"),
    ("an alias naming different types", "namespace {\nusing Maker = int (*)();\n}\n",
     "namespace {\nusing Maker = void (*)();\n}\n", "Maker"),
    ("names prefixed by their file", "namespace tw {\nnamespace {\nstruct LangEntry {};\nint langNum();\n}\n}\n",
     "namespace tw {\nnamespace {\nstruct SkillEntry {};\nint skillNum();\n}\n}\n", None),
    ("the same name in different namespaces", "namespace tw {\nnamespace {\nstruct Entry {};\n}\n}\n",
     "namespace tw::battle {\nnamespace {\nstruct Entry {};\n}\n}\n", None),
    ("an alias naming the same type", "namespace {\nusing V = rt::Value;\n}\n", "using V = rt::Value;\n", None),
    ("members, locals and out-of-class definitions",
     "namespace tw {\nstruct Entry;\nvoid Foo::reg() {\n    static int n = 0;\n    struct Row {};\n}\n"
     "Foo::Foo() : a_{1}, b_{2} {\n    int kRows = 1;\n}\nint Foo::kRows = 2;\n}\n",
     "namespace tw {\nclass Bar {\n    static int reg();\n    struct Row {};\n    static constexpr int kRows = 1;\n};\n"
     "extern const int kShared;\nvoid use() { static int n = 1; }\n}\n",
     None),
    ("test macros, comments and literals",
     "TEST(A, b) {\n    EXPECT_EQ(1, 1);\n}\n// namespace { struct Entry {}; }\nconst char* kText = \"namespace { int reg(); }\";\n",
     "TEST(A, c) {\n    EXPECT_EQ(2, 2);\n}\n/* static int reg(); */\nconst char* kOther = R\"(static int reg();)\";\n",
     None),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as base:
        for i, (what, first, second, name) in enumerate(CASES):
            paths = []
            for j, text in enumerate((first, second)):
                path = os.path.join(base, f"case{i}_{j}.cpp")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                paths.append(path)
            r = subprocess.run([sys.executable, CHECKER, "--files", *paths], capture_output=True, text=True)
            if name is None:
                ok = r.returncode == 0
            else:
                # The refusal names the shared name and both files.
                ok = r.returncode == 1 and f" {name} is file-local" in r.stdout and all(
                    os.path.basename(p) in r.stdout for p in paths)
            print(f"{'ok  ' if ok else 'FAIL'} {what}: exit {r.returncode}")
            if not ok:
                failures += 1
                print(r.stdout + r.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
