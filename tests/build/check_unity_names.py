#!/usr/bin/env python3
"""Finds file-local names that two sources of one target could share once the
unity build puts them into the same batch (docs/decisions/build.md, "Unity
builds").

A unity batch compiles up to sixteen .cpp files as one translation unit, so
two files of a target that each define `namespace { struct Entry }` compile
only while they land in different batches; adding a file elsewhere moves the
batches and breaks the build far from the cause. The rule is therefore
stricter than any one batching: within a target, no two sources may define
the same file-local name at namespace scope. File-local names are
- everything declared in an anonymous namespace,
- `static` functions and variables,
- `const`/`constexpr` variables (internal linkage unless `extern`/`inline`),
- types and aliases defined in the .cpp itself.
Names are compared inside their named namespace (`tw::Entry` and
`tw::battle::Entry` are different). Function bodies and class members are not
looked at.

Usage: check_unity_names.py BUILD_DIR
The targets and their sources are read from the unity sources CMake writes
(BUILD_DIR/**/CMakeFiles/<target>.dir/Unity/unity_*.cxx). Prints one line per
shared name and exits 1; exits 0 when every file-local name is unique within
its target.

check_unity_names.py --files A.cpp B.cpp ... checks the given files as one
target (used by the self-test).
"""
import glob
import os
import re
import sys
from collections import defaultdict

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|->|\.\.\.|\S")
UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)

# Words before a parenthesis that do not name what is declared.
PAREN_WORDS = {"decltype", "alignas", "__attribute__", "noexcept", "sizeof", "alignof", "__declspec",
               "requires", "static_assert", "throw"}
TYPE_KEYS = {"struct", "class", "union", "enum"}


# Comments, literals and preprocessor lines, in the order they must be tried
# (a number first, so a digit separator is no character literal).
LEXEME = re.compile(r"""
    (?P<num>\b\d[\w.']*)
  | (?P<line>//[^\n]*)
  | (?P<block>/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<chr>'(?:\\.|[^'\\\n])*')
  | (?P<pp>^[ \t]*\#(?:[^\n\\]|\\.|\\\n)*)
""", re.X | re.S | re.M)


def strip(text):
    """The text without comments, literals and preprocessor lines; a literal
    becomes one placeholder word. Line breaks are kept, so lines still count."""
    def repl(m):
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        if kind == "num":
            return m.group(0)
        breaks = "\n" * m.group(0).count("\n")
        if kind in ("raw", "str", "chr"):
            return " __literal__ " + breaks
        return " " + breaks
    return LEXEME.sub(repl, text)


def tokens(text):
    """(token, line) pairs."""
    result = []
    for lineno, line in enumerate(strip(text).split("\n"), 1):
        for t in TOKEN.findall(line):
            result.append((t, lineno))
    return result


def skip_group(toks, i, open_, close):
    """Index after the group that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        t = toks[i][0]
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


MACRO = re.compile(r"[A-Z][A-Z0-9_]*$")


def strip_macro_calls(stmt):
    """The statement without the invocations of function-like macros that
    start it (`TEST_F(A, b)`, `TW_TEXTS(X)`): they stand for code of their
    own and have no semicolon after them."""
    while len(stmt) > 1 and MACRO.match(stmt[0][0]) and stmt[1][0] == "(":
        stmt = stmt[skip_group(stmt, 1, "(", ")"):]
    return stmt


def declared_name(stmt):
    """(name, line, kind, is_function) of a namespace-scope declaration
    (its tokens up to and with the ";" or "{" that ends it), or None
    when it declares nothing new (a member defined out of class, a using
    directive, a forward declaration, an explicit specialisation)."""
    words = [t for t, _ in stmt]
    if not words:
        return None
    # Attributes and template heads do not name anything.
    k = 0
    cleaned = []
    while k < len(stmt):
        t = stmt[k][0]
        if t == "[" and k + 1 < len(stmt) and stmt[k + 1][0] == "[":
            k = skip_group(stmt, k, "[", "]")
            continue
        if t == "template" and k + 1 < len(stmt) and stmt[k + 1][0] == "<":
            k = skip_group(stmt, k + 1, "<", ">")
            continue
        cleaned.append(stmt[k])
        k += 1
    stmt = strip_macro_calls(cleaned)
    words = [t for t, _ in stmt]
    if len(words) <= 1:
        return None
    first = words[0]
    if first in ("using",):
        if len(words) >= 3 and words[1] != "namespace" and words[2] == "=":
            return words[1], stmt[1][1], "alias", False
        return None
    if first in ("static_assert", "extern", "friend", "namespace", "asm"):
        return None
    if first == "typedef":
        # The last plain word, or the one after "(*" of a function pointer.
        for a in range(len(words) - 2):
            if words[a] == "(" and words[a + 1] == "*":
                return words[a + 2], stmt[a + 2][1], "alias", False
        for a in range(len(words) - 1, 0, -1):
            if re.match(r"[A-Za-z_]\w*$", words[a]):
                return words[a], stmt[a][1], "alias", False
        return None
    # A type defined here: struct/class/union/enum NAME followed by its body
    # or a base list.
    for a, w in enumerate(words):
        if w in TYPE_KEYS:
            b = a + 1
            if b < len(words) and words[b] in ("class", "struct"):
                b += 1
            while b < len(words) and words[b] in ("alignas", "__attribute__"):
                b = skip_group(stmt, b + 1, "(", ")")
            if b < len(words) and re.match(r"[A-Za-z_]\w*$", words[b]):
                after = words[b + 1]
                if after == ";" or words[b - 1] == "::":
                    return None  # a forward declaration, or a nested class defined out of its class
                if after in ("{", ":", "final"):
                    return words[b], stmt[b][1], "type", False
            break
        if w in ("(", "=", "{"):
            break
    # Functions and variables: the plain word before the first "(", "=",
    # "{", "[", ";" or "," outside angle brackets.
    depth = 0
    a = 0
    while a < len(words):
        w = words[a]
        if w == "<":
            depth += 1
        elif w == ">" and depth:
            depth -= 1
        elif w == ">>" and depth:
            depth = max(0, depth - 2)
        elif depth == 0 and w in ("(", "=", "{", "[", ";", ",", ":"):
            if w == "(" and a > 0 and words[a - 1] in PAREN_WORDS:
                a = skip_group(stmt, a, "(", ")")
                continue
            if w == ":" and a > 0 and words[a - 1] in ("public", "private", "protected"):
                return None
            if a == 0:
                return None
            name = words[a - 1]
            if not re.match(r"[A-Za-z_]\w*$", name) or name in ("operator", "const", "int", "void", "auto"):
                return None
            if a >= 2 and words[a - 2] in ("::", "operator", "~"):
                return None
            if w == "(" and a == 1:
                return None  # no return type: a macro, not a function
            return name, stmt[a - 1][1], ("function" if w == "(" else "variable"), w == "("
        a += 1
    return None


def local_names(path):
    """[(qualified name, line, kind, alias text or None)] of the file-local
    names of one source."""
    with open(path, encoding="utf-8", errors="replace") as f:
        toks = tokens(f.read())
    found = []
    # Scope stack: ("ns", name or None for anonymous) or ("other", None).
    scopes = []
    stmt = []
    recorded = False
    i = 0

    def at_namespace_scope():
        return all(kind == "ns" for kind, _ in scopes)

    def in_anonymous():
        return any(kind == "ns" and name is None for kind, name in scopes)

    def qualify(name):
        return "::".join([n for k, n in scopes if k == "ns" and n] + [name])

    def record(stmt_tokens):
        d = declared_name(stmt_tokens)
        if d is None:
            return
        name, line, kind, _ = d
        words = [t for t, _ in stmt_tokens]
        head = words[:words.index(name)] if name in words else words
        local = in_anonymous()
        if not local and "static" in head:
            local = True
        if not local and kind == "variable" and ("const" in head or "constexpr" in head) \
                and "inline" not in head and "extern" not in head:
            local = True
        if not local and kind in ("type", "alias"):
            local = True
        if local:
            # Aliases may be declared again when they name the same type.
            same = " ".join(words[words.index("=") + 1:]) if kind == "alias" and "=" in words else None
            found.append((qualify(name), line, kind, same))

    while i < len(toks):
        t, line = toks[i]
        if not at_namespace_scope():
            # Inside a class, enum or function body: skip to its end.
            if t == "{":
                scopes.append(("other", None))
            elif t == "}":
                scopes.pop()
            i += 1
            continue
        if t == ";":
            if not recorded:
                record(stmt + [(t, line)])
            stmt, recorded = [], False
            i += 1
            continue
        if t == "}":
            # End of a namespace.
            if scopes:
                scopes.pop()
            stmt, recorded = [], False
            i += 1
            continue
        if t == "{":
            words = [w for w, _ in strip_macro_calls(stmt)]
            if "namespace" in words[:2] and all(re.match(r"\w+$|::$", w) for w in words):
                names = [w for w in words[words.index("namespace") + 1:]]
                if names:
                    # namespace a::b { ... } opens both at once.
                    scopes.append(("ns", "".join(names)))
                else:
                    scopes.append(("ns", None))
                stmt, recorded = [], False
                i += 1
                continue
            if words[:1] == ["extern"] and len(words) == 2:
                # extern "C" { ... }: its contents are at this scope.
                scopes.append(("ns", ""))
                stmt, recorded = [], False
                i += 1
                continue
            # A body: a type, a function or a braced initialiser.
            d = declared_name(stmt + [(t, line)]) if not recorded else None
            if not recorded:
                record(stmt + [(t, line)])
                recorded = True
            is_function = d is not None and d[3]
            if d is None and not stmt:
                is_function = False
            if d is None:
                # An out-of-class member or an operator: function-like when
                # a parenthesis came before any "=".
                ws = [w for w, _ in stmt]
                eq = ws.index("=") if "=" in ws else len(ws)
                is_function = "operator" in ws or "(" in ws[:eq] and not any(w in TYPE_KEYS for w in ws[:1])
            i = skip_group(toks, i, "{", "}")
            stmt.append(("{}", line))
            if is_function:
                nxt = toks[i][0] if i < len(toks) else None
                if nxt not in (",", "{"):
                    stmt, recorded = [], False
            continue
        stmt.append((t, line))
        i += 1
    return found


def check(targets):
    """targets: {target: [source paths]} -> problem lines."""
    problems = []
    for target in sorted(targets):
        owners = defaultdict(list)
        for src in targets[target]:
            for qname, line, kind, same in local_names(src):
                owners[qname].append((src, line, kind, same))
        for qname in sorted(owners):
            files = sorted({o[0] for o in owners[qname]})
            if len(files) < 2:
                continue
            sames = {o[3] for o in owners[qname]}
            if len(sames) == 1 and None not in sames:
                continue
            where = ", ".join(f"{os.path.relpath(s)}:{ln}" for s, ln, _, _ in sorted(owners[qname]))
            problems.append(f"{target}: {qname} is file-local in {len(files)} sources: {where}")
    return problems


def targets_of(build_dir):
    targets = defaultdict(list)
    for unity in sorted(glob.glob(os.path.join(build_dir, "**", "CMakeFiles", "*.dir", "Unity", "unity_*.cxx"),
                               recursive=True)):
        # Another build configured inside this one (the clang check's) is not
        # this build's.
        rel = os.path.relpath(unity, build_dir).split(os.sep)
        if any(os.path.exists(os.path.join(build_dir, *rel[:i], "CMakeCache.txt")) for i in range(1, len(rel))):
            continue
        target = os.path.basename(os.path.dirname(os.path.dirname(unity)))[:-len(".dir")]
        with open(unity, encoding="utf-8") as f:
            for src in UNITY_INCLUDE.findall(f.read()):
                if src.endswith((".cpp", ".cc")):
                    targets[target].append(src)
    return targets


def main(argv):
    if len(argv) >= 2 and argv[1] == "--files":
        targets = {"files": argv[2:]}
    elif len(argv) == 2 and os.path.isdir(argv[1]):
        targets = targets_of(argv[1])
        if not targets:
            print(f"no unity sources under {argv[1]} (is TARNWICK_UNITY off?)", file=sys.stderr)
            return 2
    else:
        print("usage: check_unity_names.py BUILD_DIR | --files SOURCE...", file=sys.stderr)
        return 2
    problems = check(targets)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} file-local name(s) shared within a target", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
