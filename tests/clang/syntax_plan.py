"""What makes the clang check cheaper without checking less (clang_syntax.py).

Two shortcuts, each giving the answer the full check would give:

- Shared headers parsed once (`plan_shared_headers`). Most of a source's
  syntax-only run is parsing the standard library and the runtime's headers
  that nearly every source includes. For a source S that includes a header H
  anyway, S checked with H precompiled (`-include-pch`) sees the same
  declarations at the end as S alone, since H's closure is part of S's. What
  could differ is only what is parsed before H's place in S: that part would
  see H early. So H is used for S only when, at H's first include in S,
  - every file on the way from S to H has only comments, `#pragma once` and
    includes before its line that leads to H,
  - every project header finished before that point compiles alone (checked
    here as a header by itself, `-x c++-header`), defines no macro outside
    the project's `RT_`/`TW_` names and tests none (`#if`),
  - and H and its closure test no macro and define none outside those names;
  and H itself is checked alone (its precompiling is that check). A header
  that leans on an include made before it therefore still fails, now by
  itself and named, and a source that leans on its batch still fails. The
  headers precompiled are picked per set of compile flags from the project
  headers that many sources include, the one with the largest closure that a
  source may use being that source's. Every other header of the tree is
  checked alone the same way (`plan_shared_headers`' `headers`), with the
  flags of the sources nearest to it (`owner_of`).
- Passes kept (`PassCache`). A command that passed is not run again while
  the compiler, the command and the contents of every file it read (clang's
  dependency list, system headers included) are the same, and no project
  file has appeared with the name of one of those files (which could take
  its place on the include path). The record lives in the check's work
  folder, so a fresh clone (as in CI) has none.
- Passes seeded (`Seed`, tests/clang/passed.txt, committed). One line per
  command that passed: a digest of the command as planned before any
  precompiled header is added (the project and build folders replaced by
  placeholders), the compiler's identity, one digest over the sorted
  (path, content digest) of every file it read, and, where the scan below
  finds every project file it read, one digest over the project files the
  scan finds; then one line per system file those commands read, with its
  content digest. A fresh clone takes such a pass without running anything
  when no system file listed has changed and the scan of the command's
  includes gives the same digest: the scan (`Scanner.closure`) follows the
  includes written in the unit, in the files named by `-include` and in
  every project file they reach, each resolved on the command's project
  include folders as the preprocessor resolves it (so a new header of the
  same name that takes another's place is seen, and an include inside a
  false `#if` is followed too, which costs a check at worst). A unit that
  tests for a file (`__has_include`), searches past one (`#include_next`)
  or names an include by a macro has no scan digest, nor one the scan does
  not follow (a project folder given by another option than `-I`). Else
  the command is run with the preprocessor only, writing its dependency
  list (the includes resolved as they are now), and the pass is taken
  only when that list gives the same digest; else the command is checked
  fully. A stale seed costs time only. Each run writes the seed of its own
  passes into the work folder (`make clang-passes` copies it here).
"""
import hashlib
import json
import os
import re
import shlex
import subprocess
import tempfile
import threading

# Project macros a header may define before a precompiled one without
# changing what a system header or that header means: none of their headers
# tests a macro (#if), and system headers know no such names.
PROJECT_MACRO = re.compile(r"^(RT|TW)_\w*$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
DIRECTIVE = re.compile(r"^\s*#\s*(\w+)\s*(\w*)")
COMPUTED_INCLUDE = re.compile(r'^\s*#\s*include\s*[^\s<"]', re.M)

# A header is worth precompiling when at least this many sources of one set
# of flags, and this share of them, include it; at most this many per set.
MIN_USERS = 4
MIN_SHARE = 0.03
MAX_SHARED = 12


class FileInfo:
    """What the scanner needs of one project file: its includes in order,
    whether each comes before any other text (comments, `#pragma once` and
    includes aside), whether the file tests a macro, the macros it defines,
    and whether it is guarded by `#pragma once`."""

    def __init__(self, path):
        self.includes = []  # (kind, name, clean)
        self.tests_macro = False
        self.defines = []
        self.once = False
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            text = ""
        # What a list of the includes written out cannot follow: a test of
        # whether a file exists, a search past the file found, an include
        # named by a macro.
        self.probes = "__has_include" in text or "include_next" in text or bool(COMPUTED_INCLUDE.search(text))
        clean = True
        in_comment = False
        for raw in text.splitlines():
            line, in_comment = _strip_comments(raw, in_comment)
            if not line.strip():
                continue
            m = INCLUDE.match(line)
            if m:
                self.includes.append((m.group(1), m.group(2), clean))
                continue
            d = DIRECTIVE.match(line)
            if d and d.group(1) == "pragma" and d.group(2) == "once":
                self.once = True
                continue
            clean = False
            if d and d.group(1) in ("if", "ifdef", "ifndef", "elif", "elifdef", "elifndef"):
                self.tests_macro = True
            elif d and d.group(1) in ("define", "undef"):
                self.defines.append(d.group(2))

    def foreign_macros(self):
        """A macro defined or undefined here outside the project's names."""
        return any(not PROJECT_MACRO.match(n) for n in self.defines)


def _strip_comments(line, in_comment):
    if not in_comment and "/*" not in line:
        j = line.find("//")
        return (line if j < 0 else line[:j]), False
    out = []
    i = 0
    while i < len(line):
        if in_comment:
            j = line.find("*/", i)
            if j < 0:
                return "".join(out), True
            i = j + 2
            in_comment = False
        elif line.startswith("//", i):
            break
        elif line.startswith("/*", i):
            in_comment = True
            i += 2
        else:
            out.append(line[i])
            i += 1
    return "".join(out), in_comment


class Scanner:
    """Follows a translation unit's project includes as the preprocessor
    would with `#pragma once` (system headers are not followed: they are
    taken to compile alone in any order)."""

    def __init__(self, roots, infos=None):
        self.roots = roots
        # What each file holds, shared by the scanners of one run (the files
        # do not change during it).
        self.infos = {} if infos is None else infos
        self.resolved = {}

    def info(self, path):
        if path not in self.infos:
            self.infos[path] = FileInfo(path)
        return self.infos[path]

    def resolve(self, kind, name, current):
        key = (kind, name, os.path.dirname(current) if kind == '"' else "")
        if key not in self.resolved:
            places = ([os.path.dirname(current)] if kind == '"' else []) + self.roots
            found = None
            for r in places:
                p = os.path.normpath(os.path.join(r, name))
                if os.path.isfile(p):
                    found = p
                    break
            self.resolved[key] = found
        return self.resolved[key]

    def walk(self, tu):
        """The unit's project headers in the order they are first opened,
        each with whether a precompiled copy of it may stand for it in this
        unit (see the module's note) and the project headers finished before
        it, which must then compile alone."""
        opened = []  # (header, usable, finished_before)
        seen = set()
        finished = []
        state = {"tainted": False}  # a finished header tests or defines a foreign macro

        def visit(path, chain_clean):
            info = self.info(path)
            for kind, name, clean in info.includes:
                q = self.resolve(kind, name, path)
                if q is None or q in seen:
                    continue
                seen.add(q)
                qi = self.info(q)
                usable = chain_clean and clean and qi.once and not state["tainted"]
                opened.append((q, usable, list(finished)))
                visit(q, chain_clean and clean)
                finished.append(q)
                if qi.tests_macro or qi.foreign_macros() or not qi.once:
                    state["tainted"] = True

        # The unit's own text before an include (a macro it defines, a test)
        # makes that include and the ones after it unclean.
        visit(tu, True)
        return opened

    def closure(self, header):
        """Every project header the header brings, itself included."""
        out = {header}
        todo = [header]
        while todo:
            p = todo.pop()
            for kind, name, _ in self.info(p).includes:
                q = self.resolve(kind, name, p)
                if q is not None and q not in out:
                    out.add(q)
                    todo.append(q)
        return out

    def std_names(self, files):
        names = set()
        for p in files:
            for kind, name, _ in self.info(p).includes:
                if self.resolve(kind, name, p) is None:
                    names.add(name)
        return names


def flags_key(job):
    path, cwd, cmd = job
    return json.dumps([cwd] + [a for a in cmd if a != path])


def project_roots(cmd, project_dirs):
    roots = []
    for i, a in enumerate(cmd):
        d = None
        if a.startswith("-I") and len(a) > 2:
            d = a[2:]
        elif a == "-I" and i + 1 < len(cmd):
            d = cmd[i + 1]
        if d and any(os.path.realpath(d).startswith(p + os.sep) or os.path.realpath(d) == p for p in project_dirs):
            roots.append(os.path.realpath(d))
    return roots


def plan_shared_headers(jobs, project_dirs, pch_dir, min_users=MIN_USERS, max_shared=MAX_SHARED, headers=(),
                        infos=None):
    """Splits the single sources of `jobs` (path, cwd, cmd) by their flags and
    picks the headers to precompile for each set. Returns (header_jobs,
    unit_jobs): the headers' jobs, each `{"kind": "pch"|"header", "path",
    "cwd", "cmd", "out"}`, and for every job of `jobs` the job to run,
    `{"kind": "unit", "path", "cwd", "cmd", "pch": out or None, "plain": cmd}`
    (`plain` runs it without the precompiled header, should that fail).
    Each of `headers` (the tree's own) is checked alone too, on the same
    terms, with the flags of the sources nearest to it (`owner_of`), unless
    the plan already checks it alone or precompiles it."""
    groups = {}
    for job in jobs:
        groups.setdefault(flags_key(job), []).append(job)
    header_jobs = {}
    units = {}
    plans = {}
    for key, members in groups.items():
        cwd, *flags = json.loads(key)
        roots = project_roots(flags, project_dirs)
        scanner = Scanner(roots, infos)
        walks = {job[0]: scanner.walk(job[0]) for job in members}
        users = {}
        for path, opened in walks.items():
            for h, usable, _ in opened:
                if usable:
                    users[h] = users.get(h, 0) + 1
        floor = max(min_users, int(MIN_SHARE * len(members)))
        pool = [h for h, n in users.items() if n >= floor and _fit_to_share(scanner, h)]
        weight = {h: len(scanner.closure(h)) + len(scanner.std_names(scanner.closure(h))) for h in pool}
        chosen = _choose(walks, weight, max_shared)
        gid = hashlib.sha1(key.encode()).hexdigest()[:12]
        plan = _GroupPlan(key, cwd, [flags[0]] + _header_flags(flags[1:]), scanner, weight, chosen,
                          os.path.join(pch_dir, gid), header_jobs)
        plans[key] = plan
        pending = []
        for job in members:
            path, _, cmd = job
            best, finished = plan.best_for(walks[path])
            if best is None:
                units[path] = {"kind": "unit", "path": path, "cwd": cwd, "cmd": cmd, "pch": None, "plain": cmd}
                continue
            out = plan.pch_of(best)
            pending.extend(finished)
            units[path] = {"kind": "unit", "path": path, "cwd": cwd,
                           "cmd": [cmd[0], "-include-pch", out] + cmd[1:], "pch": out, "plain": cmd}
        plan.check_alone(pending)
    # The tree's headers the sources did not bring to a check alone: a header
    # that leans on an include made before it in every source that uses it
    # today fails the next source to include it first.
    checked = {h for (_, _, h) in header_jobs}
    owners = owner_of([h for h in sorted(set(headers)) if h not in checked], groups)
    for h, key in owners.items():
        plans[key].check_alone([h])
    # A header checked alone that is also precompiled for the same flags
    # needs no second run.
    for (kind, key, h) in list(header_jobs):
        if kind == "header" and ("pch", key, h) in header_jobs:
            del header_jobs[(kind, key, h)]
    return list(header_jobs.values()), [units[job[0]] for job in jobs]


class _GroupPlan:
    """The precompiled headers of one set of flags and the headers checked
    alone with them (entries of the shared `header_jobs`)."""

    def __init__(self, key, cwd, hflags, scanner, weight, chosen, pch_dir, header_jobs):
        self.key, self.cwd, self.hflags, self.scanner = key, cwd, hflags, scanner
        self.weight, self.chosen, self.pch_dir, self.header_jobs = weight, chosen, pch_dir, header_jobs
        self.done = set()

    def pch_of(self, h):
        out = os.path.join(self.pch_dir, os.path.relpath(h, "/").replace(os.sep, "_") + ".pch")
        if ("pch", self.key, h) not in self.header_jobs:
            # `plain` is the header's check alone, which precompiling it is.
            self.header_jobs[("pch", self.key, h)] = {
                "kind": "pch", "path": h, "cwd": self.cwd, "out": out,
                "cmd": self.hflags + ["-x", "c++-header", h, "-Xclang", "-emit-pch", "-o", out],
                "plain": self.hflags + ["-x", "c++-header", "-fsyntax-only", h]}
        return out

    def best_for(self, opened, itself=None):
        best, finished = None, []
        for h, usable, before in opened:
            if usable and h in self.chosen and h != itself and (best is None or self.weight[h] > self.weight[best]):
                best, finished = h, before
        return best, finished

    def check_alone(self, pending):
        """The headers that must compile alone, each checked as a unit of its
        own on the same terms (a precompiled header it includes may stand
        in, and the headers before that one are checked in turn)."""
        pending = list(pending)
        while pending:
            h = pending.pop()
            if h in self.done:
                continue
            self.done.add(h)
            plain = self.hflags + ["-x", "c++-header", "-fsyntax-only", h]
            best, finished = self.best_for(self.scanner.walk(h), itself=h)
            if best is None:
                self.header_jobs[("header", self.key, h)] = {"kind": "header", "path": h, "cwd": self.cwd,
                                                             "out": None, "cmd": plain, "pch": None, "plain": plain}
                continue
            out = self.pch_of(best)
            pending.extend(finished)
            self.header_jobs[("header", self.key, h)] = {
                "kind": "header", "path": h, "cwd": self.cwd, "out": None,
                "cmd": [plain[0], "-include-pch", out] + plain[1:], "pch": out, "plain": plain}


def owner_of(headers, groups):
    """For each header, the set of flags (a key of `groups`) it is checked
    with: that of the most sources in the deepest folder above the header
    that holds any source (a header of src/kit/core/utils takes the
    toolkit's flags, src/Config.h those of most sources in src/), ties to
    the first key."""
    below = {}  # folder -> {key: sources anywhere below it}
    for key, members in groups.items():
        for path, _, _ in members:
            d = os.path.dirname(path)
            while True:
                below.setdefault(d, {}).setdefault(key, 0)
                below[d][key] += 1
                up = os.path.dirname(d)
                if up == d:
                    break
                d = up
    out = {}
    for h in headers:
        d = os.path.dirname(h)
        while d not in below and os.path.dirname(d) != d:
            d = os.path.dirname(d)
        if d in below:
            counts = below[d]
            out[h] = sorted(counts, key=lambda k: (-counts[k], k))[0]
    return out


def _header_flags(flags):
    return [a for a in flags if a != "-fsyntax-only"]


def _fit_to_share(scanner, header):
    """A header whose closure tests no macro and defines only project ones,
    all guarded: the same whether precompiled or parsed in place."""
    for p in scanner.closure(header):
        info = scanner.info(p)
        if info.tests_macro or info.foreign_macros() or not info.once:
            return False
    return True


def _choose(walks, weight, max_shared):
    """Greedy: the headers that save the most, each unit taking the heaviest
    it may use."""
    chosen = set()
    usable = {path: [h for h, ok, _ in opened if ok and h in weight] for path, opened in walks.items()}
    best = {path: 0 for path in walks}
    for _ in range(max_shared):
        gain = {}
        for path, hs in usable.items():
            for h in hs:
                if h not in chosen and weight[h] > best[path]:
                    gain[h] = gain.get(h, 0) + weight[h] - best[path]
        if not gain:
            break
        h = max(sorted(gain), key=lambda x: gain[x])
        chosen.add(h)
        for path, hs in usable.items():
            if h in hs:
                best[path] = max(best[path], weight[h])
    return chosen


class PassCache:
    """Commands that passed, with what they read (see the module's note)."""

    def __init__(self, folder, compiler, project_dirs):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.compiler = _compiler_identity(compiler)
        self.hashes = {}
        names = {}
        for d in project_dirs:
            for top, dirs, files in os.walk(d):
                # Not into another build folder, nor into git's.
                dirs[:] = [x for x in dirs if x != ".git" and not os.path.exists(os.path.join(top, x, "CMakeCache.txt"))]
                for f in files:
                    names.setdefault(f, set()).add(os.path.join(top, f))
        self.by_name = {k: sorted(v) for k, v in names.items()}

    def _entry(self, cwd, cmd):
        return os.path.join(self.folder, hashlib.sha1(json.dumps([cwd, cmd]).encode()).hexdigest() + ".json")

    def _mtime(self, path):
        try:
            return os.stat(path).st_mtime_ns
        except OSError:
            return 0

    def _hash(self, path):
        if path not in self.hashes:
            try:
                with open(path, "rb") as f:
                    self.hashes[path] = hashlib.sha1(f.read()).hexdigest()
            except OSError:
                self.hashes[path] = None
        return self.hashes[path]

    def passed(self, cwd, cmd, out=None):
        """True when this command passed before on the same inputs (and the
        file it writes, if any, is still there and newer than every input:
        clang refuses a precompiled header older than a file it holds)."""
        try:
            out_time = os.stat(out).st_mtime_ns if out is not None else None
        except OSError:
            return False
        try:
            with open(self._entry(cwd, cmd), encoding="utf-8") as f:
                rec = json.load(f)
        except (OSError, ValueError):
            return False
        if rec.get("compiler") != self.compiler:
            return False
        for path, digest in rec.get("deps", {}).items():
            if self._hash(path) != digest:
                return False
            if out_time is not None and self._mtime(path) > out_time:
                return False
        for name, paths in rec.get("names", {}).items():
            if self.by_name.get(name, []) != paths:
                return False
        return True

    def seed_line(self, cwd, cmd):
        """The seed digests kept with a pass (None for a record without
        them) and the files the pass read."""
        try:
            with open(self._entry(cwd, cmd), encoding="utf-8") as f:
                rec = json.load(f)
        except (OSError, ValueError):
            return None, []
        return rec.get("seed"), list(rec.get("deps", {}))

    def record(self, cwd, cmd, depfile, seed=None):
        deps = read_depfile(depfile, cwd)
        if not deps:
            return
        rec = {"compiler": self.compiler,
               "deps": {p: self._hash(p) for p in deps},
               "names": {}, "seed": seed}
        for p in deps:
            name = os.path.basename(p)
            if name in self.by_name:
                rec["names"][name] = self.by_name[name]
        fd, tmp = tempfile.mkstemp(dir=self.folder, suffix=".tmp")
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            json.dump(rec, f)
        os.replace(tmp, self._entry(cwd, cmd))


def read_depfile(path, cwd):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return []
    text = text.replace("\\\n", " ")
    _, _, rest = text.partition(": ")
    rest = rest.replace("\\ ", "\0")
    out = []
    for p in rest.split():
        p = p.replace("\0", " ")
        out.append(os.path.normpath(p if os.path.isabs(p) else os.path.join(cwd, p)))
    return out


def _compiler_identity(compiler):
    real = os.path.realpath(compiler)
    try:
        st = os.stat(real)
        version = subprocess.run([compiler, "--version"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 text=True).stdout
    except OSError:
        return None
    return [real, st.st_size, st.st_mtime_ns, version]


def depfile_args(depfile):
    return ["-MD", "-MF", depfile]


def quote(cmd):
    return " ".join(shlex.quote(a) for a in cmd)


SEED_PLACES = ("@SRC@", "@BIN@")


class Seed:
    """Passes carried by the repository (see the module's note). `path` is
    the committed seed (missing: none); `source_dir` and `work_dir` are the
    folders replaced by placeholders, and the project's files are those
    below them."""

    def __init__(self, path, compiler, source_dir, work_dir):
        self.compiler = _seed_compiler(compiler)
        # The longer folder first: the work folder usually lies in the tree.
        self.places = sorted([(os.path.realpath(source_dir), "@SRC@"), (os.path.realpath(work_dir), "@BIN@")],
                             key=lambda p: -len(p[0]))
        self.skip = os.path.join(os.path.realpath(work_dir), "pch") + os.sep
        self.lines = {}
        self.system = {}  # system file -> content digest, of the seed
        try:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    parts = line.split()
                    if line.startswith("#"):
                        continue
                    if len(parts) == 3 and parts[0] == "@sys":
                        self.system[parts[1]] = parts[2]
                    elif len(parts) in (3, 4):
                        self.lines[parts[0]] = (parts[1], " ".join(parts[2:]))
        except OSError:
            pass
        self.hashes = {}
        self.lock = threading.Lock()
        self.passes = {}  # command digest -> its line's digests, of this run
        self.read_system = {}  # system file -> content digest, read by this run's passes
        self.carried_system = False  # a pass taken by its scan digest: the seed's system files stand
        self.intact = None
        self.scanners = {}
        self.infos = {}  # FileInfo by path, shared with the plan's scanners (`clang_syntax.run_plan`)

    def _canon(self, text):
        for folder, mark in self.places:
            text = text.replace(folder, mark)
        return text

    def _project(self, path):
        return any(path == folder or path.startswith(folder + os.sep) for folder, _ in self.places)

    def key(self, cwd, cmd):
        """The command's digest wherever the tree and build folder lie."""
        return hashlib.sha256(json.dumps([self._canon(cwd)] + [self._canon(a) for a in cmd]).encode()).hexdigest()[:24]

    def _file(self, path):
        """(name, content digest): a file of the tree or the build under its
        placeholder, its text too (generated files name their folders); a
        system header by its absolute path."""
        if path not in self.hashes:
            name = self._canon(path)
            try:
                with open(path, "rb") as f:
                    data = f.read()
                if name != path:
                    for folder, mark in self.places:
                        data = data.replace(folder.encode(), mark.encode())
                digest = hashlib.sha1(data).hexdigest()
            except OSError:
                digest = "missing"
            with self.lock:
                self.hashes[path] = (name, digest)
        return self.hashes[path]

    def _digest_of(self, paths):
        files = sorted({self._file(p) for p in paths})
        return hashlib.sha256("".join("%s\0%s\n" % f for f in files).encode()).hexdigest()[:24]

    def digest(self, deps):
        """One digest over every file read, sorted by name. A precompiled
        header is left out: the files it holds are listed themselves."""
        return self._digest_of(p for p in deps if not p.startswith(self.skip))

    def scan_files(self, cmd, tu):
        """Every project file the unit `tu` of `cmd` may read, from the
        includes written in the files (`Scanner.closure`, each include
        resolved on the command's project include folders as the
        preprocessor resolves it, those inside a false `#if` too), or None
        where that list could miss one: a project folder named by an option
        the scan does not follow, a file named on the command line by a
        relative path, a file that tests for a file, searches past the one
        found or names an include by a macro (`FileInfo.probes`)."""
        roots, starts = [], [tu]
        i = 0
        while i < len(cmd):
            a = cmd[i]
            nxt = cmd[i + 1] if i + 1 < len(cmd) else ""
            if a == "-Xclang" and nxt == "-include" and i + 3 < len(cmd):
                a, nxt, i = "-include", cmd[i + 3], i + 2
            if a.startswith("-I"):
                d = a[2:] or nxt
                i += 0 if a[2:] else 1
                if self._project(os.path.realpath(d)):
                    roots.append(os.path.realpath(d))
            elif a == "-include":
                i += 1
                if not os.path.isabs(nxt):
                    return None
                if self._project(nxt):
                    starts.append(os.path.normpath(nxt))
            elif a.startswith(("-i", "--include")) and a not in ("-isystem",):
                return None
            elif a == "-isystem":
                i += 1
                if self._project(os.path.realpath(nxt)):
                    return None
            i += 1
        with self.lock:
            scanner = self.scanners.get(tuple(roots))
            if scanner is None:
                scanner = self.scanners[tuple(roots)] = Scanner(roots, self.infos)
        files = set()
        for start in starts:
            files |= scanner.closure(start)
        if any(scanner.info(p).probes for p in files):
            return None
        return files

    def line(self, cwd, cmd, tu, deps):
        """A pass's digests: of the files read (`deps`), and, when the scan
        of the unit's includes finds every project file read, of the files
        it finds (which a fresh tree compares without the preprocessor)."""
        self._note_system(deps)
        digest = self.digest(deps)
        files = self.scan_files(cmd, tu)
        read = {p for p in deps if self._project(p) and not p.startswith(self.skip)}
        if files is None or not read <= files:
            return digest
        return digest + " " + self._digest_of(files)

    def _note_system(self, deps):
        for p in deps or ():
            if not self._project(p):
                digest = self._file(p)[1]
                with self.lock:
                    self.read_system[p] = digest

    def system_intact(self):
        """The system files the seed's passes read are still those."""
        if self.intact is None:
            # Worked out by whichever thread asks first (more than once at
            # worst, with the same answer).
            self.intact = all(self._file(p)[1] == d for p, d in self.system.items())
        return self.intact

    def has(self, cwd, cmd):
        line = self.lines.get(self.key(cwd, cmd))
        return line is not None and line[0] == self.compiler

    def verify(self, cwd, cmd, depfile, tu):
        """How the seed's pass of this command holds now: "scan" when the
        project files the scan of `tu` finds give the seed's scan digest and
        the seed's system files are unchanged (no process run), "read" when
        the files the preprocessor reads for it give the seed's digest
        (their list is then left in `depfile`), else None."""
        if not self.has(cwd, cmd):
            return None
        key = self.key(cwd, cmd)
        digest, _, scan = self.lines[key][1].partition(" ")
        if scan and self.system_intact():
            files = self.scan_files(cmd, tu)
            if files is not None and self._digest_of(files) == scan:
                with self.lock:
                    self.carried_system = True
                self.passed(cwd, cmd, self.lines[key][1])
                return "scan"
        pre = [a for a in cmd if a != "-fsyntax-only"] + ["-E", "-M", "-MF", depfile]
        r = subprocess.run(pre, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if r.returncode != 0:
            return None
        deps = read_depfile(depfile, cwd)
        if not deps or self.digest(deps) != digest:
            return None
        self.passed(cwd, cmd, self.line(cwd, cmd, tu, deps))
        return "read"

    def passed(self, cwd, cmd, line, deps=None):
        """A pass of this run, with its line's digests (and the files it
        read, whose system ones the written seed lists)."""
        self._note_system(deps)
        if line:
            with self.lock:
                self.passes[self.key(cwd, cmd)] = line

    def write(self, path):
        """This run's passes as a seed, sorted, so an update changes only
        the lines of what changed; then the system files they read, each
        with its content digest."""
        system = dict(self.system) if self.carried_system else {}
        system.update(self.read_system)
        fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), suffix=".tmp")
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write("# command, compiler, files read[, project files scanned]: tests/clang/syntax_plan.py (Seed); "
                    "refreshed by make clang-passes\n")
            for key in sorted(self.passes):
                f.write("%s %s %s\n" % (key, self.compiler, self.passes[key]))
            f.write("# system files read: path, content digest\n")
            for p in sorted(system):
                if not any(c.isspace() for c in p):
                    f.write("@sys %s %s\n" % (p, system[p]))
        os.replace(tmp, path)


def _seed_compiler(compiler):
    """The compiler's identity on any machine: its file and version (the
    modification time the local record also takes differs by install)."""
    ident = _compiler_identity(compiler)
    if ident is None:
        return "none"
    real, size, _, version = ident
    return hashlib.sha256(json.dumps([real, size, version]).encode()).hexdigest()[:12]
