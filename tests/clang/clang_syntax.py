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
(-DTARNWICK_UNITY=OFF). Each header of src/ and app/ is compiled by itself
too (`-x c++-header`, with the flags of the sources nearest to it), so one
that compiles only after an include that every source using it makes first
fails here, not at the next source that includes it first. The tests, the
benchmarks and the tools are checked
in their unity batches of SYNTAX_BATCH sources (each header parsed once per
batch): they are built batched only. Three shortcuts give the same answers
for less (syntax_plan.py): the headers most sources include are precompiled
once (each also checked alone, as are the headers parsed before them), a
command that passed is not run again while nothing it read has changed (kept
in WORK_DIR/passed), and in a fresh build folder a pass that
SOURCE_DIR/tests/clang/passed.txt holds is kept once the preprocessor shows
the same files read. The run's passes are written to WORK_DIR/passed.txt
(`make clang-passes` commits them). Exits 1 and prints clang's errors and
warnings when any command fails."""
import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys
import threading
import time

import syntax_plan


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


def run_jobs(jobs, workers, work_dir=None, cache=None, min_users=syntax_plan.MIN_USERS, seed=None, headers=()):
    """Runs the jobs (path, cwd, cmd): the single sources with the shared
    headers precompiled where that gives the same answer, the headers that
    takes checked alone first, and each of `headers` alone; a command that
    passed on the same inputs is not run again (`cache`), nor one the `seed`
    holds whose files read are the same. Returns how many failed (each
    printed with clang's words)."""
    return run_plan(jobs, workers, work_dir, cache, min_users, seed, headers)["failed"]


def run_plan(jobs, workers, work_dir=None, cache=None, min_users=syntax_plan.MIN_USERS, seed=None, headers=()):
    if work_dir is None:
        work_dir = os.path.commonpath([j[1] for j in jobs])
    singles = [j for j in jobs if not is_unity_batch(j[0])]
    batches = [j for j in jobs if is_unity_batch(j[0])]
    project_dirs = sorted({os.path.realpath(d) for d in _project_dirs(jobs)})
    header_jobs, units = syntax_plan.plan_shared_headers(singles, project_dirs, os.path.join(work_dir, "pch"),
                                                          min_users=min_users, headers=headers,
                                                          infos=seed.infos if seed is not None else None)
    deps_dir = os.path.join(work_dir, "deps")
    os.makedirs(deps_dir, exist_ok=True)
    stats = {"failed": 0, "kept": 0, "seeded": 0, "seeded_scan": 0, "seeded_read": 0, "run": 0, "pch": 0,
             "headers": 0, "commands": len(jobs), "seconds": {}}
    lock = threading.Lock()

    def depfile(cwd, cmd):
        import hashlib
        return os.path.join(deps_dir, hashlib.sha1(json.dumps([cwd, cmd]).encode()).hexdigest() + ".d")

    def plain(job):
        # The command before a precompiled header is added: the seed's, as
        # that header gives the same answer (syntax_plan.py).
        return job.get("plain", job["cmd"])

    def kept(job):
        if cache is None or not cache.passed(job["cwd"], job["cmd"]):
            return False
        if seed is not None:
            line, deps = cache.seed_line(job["cwd"], job["cmd"])
            if line is None:
                return False  # a record older than the seed: checked again to give its line
            # Its line again from the files it read (unchanged, so the same
            # digest), with the scan digest a record from before it lacks.
            seed.passed(job["cwd"], plain(job), seed.line(job["cwd"], plain(job), job["path"], deps))
        return True

    def seeded(job):
        """The job with `kept` set when the seed holds its pass."""
        if job["kept"] or seed is None or not seed.has(job["cwd"], plain(job)):
            return job
        d = depfile(job["cwd"], plain(job))
        start = time.monotonic()
        how = seed.verify(job["cwd"], plain(job), d, job["path"])
        with lock:
            stats["seconds"]["seed"] = stats["seconds"].get("seed", 0.0) + time.monotonic() - start
            if how:
                stats["seeded_" + how] += 1
        if how == "read" and cache is not None:
            # Kept in the work folder too, with the files the preprocessor
            # listed (a pass taken by its scan has no such list).
            cache.record(job["cwd"], job["cmd"], d, seed.passes.get(seed.key(job["cwd"], plain(job))))
        return dict(job, kept=True, seeded=True) if how else job

    def run(job):
        """(job, returncode, text); returncode None when kept from a pass."""
        cwd, cmd = job["cwd"], job["cmd"]
        if job.get("kept"):
            return job, None, ""
        d = depfile(cwd, cmd)
        if job.get("out"):
            os.makedirs(os.path.dirname(job["out"]), exist_ok=True)
        start = time.monotonic()
        r = subprocess.run(cmd + syntax_plan.depfile_args(d), cwd=cwd, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, errors="replace")
        kind = job["kind"] + ("+pch" if job.get("pch") else "")
        with lock:
            stats["seconds"][kind] = stats["seconds"].get(kind, 0.0) + time.monotonic() - start
        if r.returncode == 0 and (cache is not None or seed is not None):
            line = seed.line(cwd, plain(job), job["path"], syntax_plan.read_depfile(d, cwd)) if seed is not None else None
            if seed is not None:
                seed.passed(cwd, plain(job), line)
            if cache is not None:
                cache.record(cwd, cmd, d, line)
        return job, r.returncode, r.stdout

    def report(job, code, text, what):
        if code is None:
            stats["kept"] += 1
        else:
            stats["run"] += 1
        if code:
            stats["failed"] += 1
            print("clang -fsyntax-only failed for " + what + job["path"] + ":\n" + text, file=sys.stderr)

    # The batches, the sources alone and the headers that must compile alone
    # for a precompiled one to stand in; the longest first.
    todo = [{"kind": "batch", "path": p, "cwd": c, "cmd": cmd, "pch": None} for p, c, cmd in batches]
    todo += units + [h for h in header_jobs if h["kind"] == "header"]
    # The same command twice (one source in two targets of the same flags)
    # is run once.
    seen = set()
    todo = [job for job in todo if not (json.dumps([job["cwd"], job["cmd"]]) in seen
                                        or seen.add(json.dumps([job["cwd"], job["cmd"]])))]
    todo = [dict(job, kept=kept(job)) for job in todo]
    pchs = [dict(h, kept=kept(h)) for h in header_jobs if h["kind"] == "pch"]

    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        # What the seed holds, verified by the preprocessor.
        todo = list(pool.map(seeded, todo))
        pchs = list(pool.map(seeded, pchs))
        wanted = {job["pch"] for job in todo if job["pch"] and not job["kept"]}
        for i, h in enumerate(pchs):
            # A shared header that passed alone on the same files is kept;
            # it is made again only when a command to run needs it and the
            # file is gone or older than one it holds (clang would refuse it).
            fresh = h["kept"] and cache is not None and cache.passed(h["cwd"], h["cmd"], h["out"])
            pchs[i] = dict(h, kept=h["kept"] and (fresh or h["out"] not in wanted), fresh=fresh)
        stats["seeded"] = sum(1 for job in todo + pchs if job["kept"] and job.get("seeded"))

        # First the shared headers, each precompiled by itself (which is its
        # check alone).
        built = set()
        for job, code, text in pool.map(run, pchs):
            stats["pch"] += 1
            report(job, code, text, "the header alone (precompiled) ")
            if code == 0 or (code is None and job["fresh"]):
                built.add(job["out"])
        for i, job in enumerate(todo):
            if job["pch"] is not None and job["pch"] not in built and not job["kept"]:
                todo[i] = dict(job, cmd=job["plain"], pch=None)  # the header failed: this one as it is
        for job, code, text in pool.map(run, todo):
            if job["kind"] == "header":
                stats["headers"] += 1
            report(job, code, text, "the header alone " if job["kind"] == "header" else "")
    return stats


def _project_dirs(jobs):
    """The folders whose files may be included by name: the include folders
    of the commands that lie in the project or its build, and the sources'
    own folders."""
    out = set()
    for path, cwd, cmd in jobs:
        out.add(os.path.dirname(path))
        for i, a in enumerate(cmd):
            if a.startswith("-I") and len(a) > 2:
                out.add(a[2:])
            elif a in ("-I", "-iquote") and i + 1 < len(cmd):
                out.add(cmd[i + 1])
    return [d for d in out if not d.startswith("/usr/")]


def tree_headers(source_dir):
    """The headers of the game's sources (src/ and app/), each of which the
    check compiles alone."""
    out = []
    for top in ("src", "app"):
        for d, dirs, files in os.walk(os.path.join(source_dir, top)):
            dirs.sort()
            out.extend(os.path.join(d, f) for f in sorted(files) if f.endswith(".h"))
    return out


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
    cache = syntax_plan.PassCache(os.path.join(work_dir, "passed"), clangxx,
                                  sorted({os.path.realpath(d) for d in _project_dirs(jobs)}))
    seed = syntax_plan.Seed(os.path.join(source_dir, "tests", "clang", "passed.txt"), clangxx, source_dir, work_dir)
    stats = run_plan(jobs, workers, work_dir, cache, seed=seed, headers=tree_headers(source_dir))
    # This run's passes, for `make clang-passes` to commit.
    seed.write(os.path.join(work_dir, "passed.txt"))
    print("%d of %d commands pass %s -fsyntax-only (%d headers precompiled, %d more checked alone; "
          "%d run, %d kept from earlier passes on the same files, %d of them from tests/clang/passed.txt: "
          "%d by the scan of their includes, %d by the preprocessor)" % (
              stats["run"] + stats["kept"] - stats["failed"], stats["run"] + stats["kept"], clangxx,
              stats["pch"], stats["headers"], stats["run"], stats["kept"], stats["seeded"],
              stats["seeded_scan"], stats["seeded_read"]))
    # Where the time went (seconds of each kind of command, added up).
    if stats["seconds"]:
        print("seconds: " + ", ".join("%s %.0f" % kv for kv in sorted(stats["seconds"].items())))
    return 1 if stats["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
