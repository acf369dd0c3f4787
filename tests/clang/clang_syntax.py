#!/usr/bin/env python3
"""Checks that the whole tree compiles with clang without a warning.

Usage: clang_syntax.py SOURCE_DIR WORK_DIR

Configures the `make fuzz` build (clang, TARNWICK_FUZZ) with the tests and
the benchmarks in WORK_DIR, then runs each of its compile commands with
-fsyntax-only and -Werror: every source of the program, the fuzz targets,
the tests and the benchmarks, is parsed and checked by clang with the flags
and warnings that build gives it (the project's -Wall -Wextra), and nothing
is compiled to code or linked.

Each source of the game (its libraries under src/ and the executable under
app/) is checked by itself, so one that leans on an include another source of
its unity batch makes fails here as it fails in a build without batches
(-DTARNWICK_UNITY=OFF). The tests, the benchmarks and the tools are checked
in their unity batches of SYNTAX_BATCH sources (each header parsed once per
batch): they are built batched only. Exits 1 and prints clang's errors and
warnings when any command fails."""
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


def unity_sources(path):
    """The sources a unity batch file of CMake includes, in order."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith('#include "') and line.endswith('"'):
                out.append(line[len('#include "'):-1])
    return out


def is_unity_batch(path):
    return "/Unity/unity_" in path and path.endswith((".cxx", ".c"))


def split_batch(job, work_dir):
    """The jobs that check a unity batch's sources one by one, with the
    batch's own command (the flags of every source of the batch), when the
    batch belongs to a target under src/ or app/; else the job itself."""
    path, cwd, cmd = job
    if not is_unity_batch(path):
        return [job]
    rel = os.path.relpath(path, work_dir)
    if not rel.startswith(("src" + os.sep, "app" + os.sep)):
        return [job]
    jobs = []
    for source in unity_sources(path):
        one = [source if a == path else a for a in cmd]
        if one == cmd:
            return [job]
        jobs.append((source, cwd, one))
    return jobs or [job]


def check_jobs(entries, work_dir):
    """The commands to run: one per source of the game, one per unity batch
    of the rest."""
    jobs = []
    for e in entries:
        if not e["file"].endswith((".cpp", ".cxx", ".cc", ".c")) or is_pch(e):
            continue
        cwd = e.get("directory", work_dir)
        path = e["file"] if os.path.isabs(e["file"]) else os.path.join(cwd, e["file"])
        cmd = [path if a == e["file"] else a for a in syntax_command(e)]
        jobs.extend(split_batch((path, cwd, cmd), work_dir))
    return jobs


def run_jobs(jobs, workers):
    """Runs the jobs; returns how many failed (each printed with clang's
    words)."""

    def run(job):
        path, cwd, cmd = job
        r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           errors="replace")
        return path, r.returncode, r.stdout

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for path, code, text in pool.map(run, jobs):
            if code != 0:
                failed += 1
                print("clang -fsyntax-only failed for " + path + ":\n" + text, file=sys.stderr)
    return failed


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
    jobs = check_jobs(entries, work_dir)
    if not jobs:
        print("the clang build has no compile commands", file=sys.stderr)
        return 1
    # As many as the cores this run may use (CI pins it to fewer than the machine has).
    workers = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 2)
    failed = run_jobs(jobs, workers)
    print("%d of %d compile commands pass %s -fsyntax-only" % (len(jobs) - failed, len(jobs), clangxx))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
