#!/usr/bin/env python3
"""Checks that the whole tree compiles with clang without a warning.

Usage: clang_syntax.py SOURCE_DIR WORK_DIR

Configures the `make fuzz` build (clang, TARNWICK_FUZZ) with the tests and
the benchmarks in WORK_DIR, then runs each of its compile commands with
-fsyntax-only and -Werror: every source of the program, the fuzz targets,
the tests and the benchmarks, is parsed and checked by clang with the flags
and warnings that build gives it (the project's -Wall -Wextra), and nothing
is compiled to code or linked (in a unity build the commands are the batch
files, so each header is parsed once per batch of SYNTAX_BATCH sources).
Exits 1 and prints clang's errors and warnings when any command fails."""
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys


# Sources per unity batch of the checked build. Parsing the shared headers is
# most of a syntax-only run, so fewer, larger batches cost less; the file-local
# names of a target are unique (test_unity_names), so any size compiles.
SYNTAX_BATCH = 128


def syntax_command(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = [args[0]]
    skip = 0
    for i, a in enumerate(args[1:], 1):
        if skip:
            skip -= 1
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = 1
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        # No precompiled header is made here: the tests' header is included
        # as text instead (the `-Xclang -include` that follows stays). Made
        # once and shared, it saved no time.
        if a == "-Xclang" and i + 1 < len(args) and args[i + 1] == "-include-pch":
            skip = 3
            continue
        out.append(a)
    # The build's warnings (its -Wall -Wextra) are errors here: the tree
    # builds with clang as with GCC, without a warning.
    return out + ["-fsyntax-only", "-Werror"]


def is_pch(entry):
    """A command that makes a precompiled header: left out, since every
    source that uses the header parses it."""
    return entry["file"].endswith(".hxx.cxx")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, work_dir = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    clang, clangxx = shutil.which("clang"), shutil.which("clang++")
    if not clang or not clangxx:
        print("clang not found (scripts/setup.sh installs it)", file=sys.stderr)
        return 1
    configure = ["cmake", "-S", source_dir, "-B", work_dir, "-G", "Ninja", "-DCMAKE_C_COMPILER=" + clang,
                 "-DCMAKE_CXX_COMPILER=" + clangxx, "-DTARNWICK_FUZZ=ON", "-DTARNWICK_TESTS=ON", "-DTARNWICK_BENCH=ON",
                 "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON", "-DTARNWICK_UNITY_BATCH=%d" % SYNTAX_BATCH]
    r = subprocess.run(configure, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        print("configuring the clang build failed:\n" + r.stdout, file=sys.stderr)
        return 1
    # Generated sources (the layout classes) exist only once built.
    r = subprocess.run(["cmake", "--build", work_dir, "--target", "tw_generated"], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        print("generating the sources of the clang build failed:\n" + r.stdout, file=sys.stderr)
        return 1
    with open(os.path.join(work_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    sources = [e for e in entries if e["file"].endswith((".cpp", ".cxx", ".cc", ".c"))]
    jobs = [(e["file"], e.get("directory", work_dir), syntax_command(e)) for e in sources if not is_pch(e)]
    if not jobs:
        print("the clang build has no compile commands", file=sys.stderr)
        return 1

    def run(job):
        path, cwd, cmd = job
        r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           errors="replace")
        return path, r.returncode, r.stdout

    failed = 0
    # As many as the cores this run may use (CI pins it to fewer than the machine has).
    workers = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for path, code, text in pool.map(run, jobs):
            if code != 0:
                failed += 1
                print("clang -fsyntax-only failed for " + path + ":\n" + text, file=sys.stderr)
    print("%d of %d compile commands pass %s -fsyntax-only" % (len(jobs) - failed, len(jobs), clangxx))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
