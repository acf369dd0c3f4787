#!/usr/bin/env python3
"""The Debian package as a player and a maintainer meet it.

Usage: package_test.py DEB SOURCE_DIR VERSION GROUP
(DEB: a pattern that names the one package of the build folder; VERSION:
the project's, which the package's own carries with the commit's number)

LintTest: lintian finds no error, and every warning it still gives is named
in the README with why; the desktop entry, AppStream data and manual page
pass their validators. LayoutTest: the file list is the games layout, the
control data and documents carry the project's version (the package's with
the commit's number, ordered by dpkg after earlier builds), the private
libraries are found by RUNPATH $ORIGIN, and nothing runs at installation or
removal. RunTest: the package extracted into a temporary folder runs its
launcher headless with a fresh home, which starts the package's own server,
reaches the hill and leaves no server behind. LauncherTest: the launcher's
server handling with a stand-in game (the ports of the game's settings, a
web API on another machine, shared servers that outlive whichever launcher
ends first, a server that was already running, what else may hold its
ports, a stale lock, one that cannot start and its log kept, a launcher
killed, a crash, options that play nothing). UsersTest: two users of one
computer at once (a throwaway user made by useradd and removed after, and
nobody with a home of its own) play the real game from the extracted
package, each on their own server, either quitting first, once with the
other's program on nobody's ports. PlayersTest: the launcher as players
other than root meet it, with the stand-in game. Those two run in a network
namespace of their own, where their built-in ports are free, and fail when
a case inside skips. Servers listen on 127.0.0.1 only (free ports, or the
namespace's own)."""
import contextlib
import glob
import gzip
import os
import pwd
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

DEB, SOURCE, VERSION, GROUP = sys.argv[1:5]
# The package of the build folder, whose name carries the commit's number.
DEBS = glob.glob(DEB)
if len(DEBS) != 1:
    sys.exit("package_test.py: %d packages match %s, not one" % (len(DEBS), DEB))
DEB = DEBS[0]
# The loopback helpers of the `make run` test (free ports, a port that answers).
sys.path.insert(0, os.path.join(SOURCE, "tests", "build"))
from run_game_test import answers, free_port, write_settings  # noqa: E402
APP_ID = "org.tarnwick.Tarnwick"
LAUNCHER = "usr/games/tarnwick"
PRIVATE = "usr/lib/games/tarnwick"
DATA = "usr/share/games/tarnwick"


def run(*cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def extract(into):
    subprocess.run(["dpkg-deb", "-x", DEB, into], check=True)
    return into


def wait_for(what, predicate, limit=120):
    """Polls until predicate() holds (the limit only ends a hung run)."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.05)
    raise AssertionError("gave up waiting for " + what)


def processes_under(path):
    """Ids of the processes whose command line names a file under path."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if path.encode() in f.read():
                    found.append(int(pid))
        except OSError:
            pass
    return found


def processes_of(uid):
    """Ids of the processes (zombies too: userdel counts them) whose user is
    uid."""
    found = []
    for pid in os.listdir("/proc"):
        try:
            if pid.isdigit() and os.stat("/proc/" + pid).st_uid == uid:
                found.append(int(pid))
        except OSError:
            pass
    return found


def admin_tool(name):
    """The path of a system administration command (in /usr/sbin, which a
    user's PATH may leave out), or None."""
    return shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path + " is no PNG"
    return struct.unpack(">II", head[16:24])


class Extracted(unittest.TestCase):
    """The package extracted once for the group."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="tw-package-")
        cls.root = extract(os.path.join(cls.tmp.name, "root"))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, rel):
        return os.path.join(self.root, rel)


class LintTest(Extracted):
    def readme_lintian_warnings(self):
        """The tags the README's "Lintian warnings that stay" list names."""
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            text = f.read()
        m = re.search(r"^Lintian warnings that stay:(.*?)(?:\n\n|\Z)", text, re.M | re.S)
        self.assertIsNotNone(m, "the README names no lintian warnings that stay (not even none)")
        return set(re.findall(r"^- `([a-z0-9-]+)`", m.group(1), re.M))

    def test_lintian_no_error_and_only_warnings_the_readme_explains(self):
        out = run("lintian", "--jobs", "2", "-I", "--tag-display-limit", "0", DEB)  # two cores, as make test has
        self.assertIn(out.returncode, (0, 1, 2), out.stderr)
        # Built with Debian's hardening flags: no hardening tag, not even an
        # informational one (the package's overrides name one false positive).
        self.assertNotRegex(out.stdout, r"(?m)^[EWI]: tarnwick: hardening-", out.stdout)
        errors, warnings = [], set()
        for line in out.stdout.splitlines():
            m = re.match(r"^([EW]): tarnwick(?: [a-z]+)?: (\S+)", line)
            if m and m.group(1) == "E":
                errors.append(line)
            elif m:
                warnings.add(m.group(2))
        self.assertEqual(errors, [], out.stdout)
        unexplained = warnings - self.readme_lintian_warnings()
        self.assertEqual(unexplained, set(), "lintian warnings the README does not explain:\n" + out.stdout)

    def test_desktop_entry_appstream_data_and_manual_page_validate(self):
        desktop = self.path("usr/share/applications/%s.desktop" % APP_ID)
        out = run("desktop-file-validate", desktop)
        self.assertEqual((out.returncode, out.stdout + out.stderr), (0, ""))
        out = run("appstreamcli", "validate", "--no-net", "--no-color",
                  self.path("usr/share/metainfo/%s.metainfo.xml" % APP_ID))
        self.assertNotRegex(out.stdout, r"(?m)^E:", out.stdout)
        self.assertIn(out.returncode, (0, 3), out.stdout + out.stderr)  # 3: warnings or less only
        out = run("man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", self.path("usr/share/man/man6/tarnwick.6.gz"),
                  env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"))
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stderr, "")


class LayoutTest(Extracted):
    def listing(self):
        out = subprocess.run(["dpkg-deb", "-c", DEB], capture_output=True, text=True, check=True).stdout
        files = {}
        for line in out.splitlines():
            mode, owner, _size, _date, _time, name = line.split(None, 5)
            if not mode.startswith("d"):
                files[name[2:]] = (mode, owner)
        return files

    def test_file_list_is_the_games_layout(self):
        files = self.listing()
        server_src = os.path.join(SOURCE, "server")
        server_files = {"server/" + os.path.relpath(os.path.join(d, f), server_src)
                        for d, subdirs, names in os.walk(server_src)
                        if not os.path.relpath(d, server_src).startswith("tests")
                        for f in names if f.endswith((".py", ".json", ".conf"))}
        self.assertIn("server/tarnwick_server.py", server_files)
        required = {LAUNCHER: "-rwxr-xr-x", PRIVATE + "/tarnwick": "-rwxr-xr-x",
                    "usr/share/applications/%s.desktop" % APP_ID: "-rw-r--r--",
                    "usr/share/metainfo/%s.metainfo.xml" % APP_ID: "-rw-r--r--",
                    "usr/share/man/man6/tarnwick.6.gz": "-rw-r--r--",
                    "usr/share/doc/tarnwick/copyright": "-rw-r--r--",
                    "usr/share/doc/tarnwick/changelog.gz": "-rw-r--r--",
                    "usr/share/lintian/overrides/tarnwick": "-rw-r--r--",
                    "usr/share/icons/hicolor/scalable/apps/%s.svg" % APP_ID: "-rw-r--r--"}
        for size in (48, 64, 128, 256):
            required["usr/share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID)] = "-rw-r--r--"
        for rel in ("assets/comp.twpk", "assets/nmp.twpk", "assets/icon.png", "mst/000.K6", "usrDoc1", "priDoc2", "game-settings.sh",
                    "server-defaults.conf"):
            required[DATA + "/" + rel] = "-rw-r--r--"
        for rel in server_files:
            required[DATA + "/" + rel] = "-rwxr-xr-x" if rel == "server/tarnwick_server.py" else "-rw-r--r--"
        for name, mode in required.items():
            self.assertTrue(name in files, name + " is not in the package")
            self.assertEqual(files[name][0], mode, name)
        self.assertTrue(all(owner == "root/root" for _mode, owner in files.values()))
        # Anything else: the creature pictures and the private libraries.
        rest = sorted(n for n in files if n not in required)
        allowed = [re.compile(p) for p in (re.escape(DATA) + r"/mst/[^/]+\.K6", re.escape(PRIVATE) + r"/lib[a-z_]+\.so")]
        self.assertEqual([n for n in rest if not any(p.fullmatch(n) for p in allowed)], [])
        self.assertTrue(any(n.startswith(PRIVATE + "/lib") for n in rest), "no private library")
        for size in (48, 64, 128, 256):
            self.assertEqual(png_size(self.path("usr/share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))),
                             (size, size))

    def test_the_launchers_built_in_settings_are_the_games(self):
        def settings(path):
            with open(path) as f:
                return dict(re.findall(r"^([a-z0-9_]+)=(.*)$", f.read(), re.M))
        built_in = settings(os.path.join(SOURCE, "cmake", "server-defaults.conf"))
        installed = settings(self.path(DATA + "/server-defaults.conf"))
        self.assertEqual(installed, {k: built_in[k] for k in ("web_api_host", "game_server_port", "app_key")})

    def test_private_libraries_found_by_runpath_and_nothing_missing(self):
        private = self.path(PRIVATE)
        for name in os.listdir(private):
            out = run("readelf", "-d", os.path.join(private, name))
            self.assertEqual(re.findall(r"\((?:RUNPATH|RPATH)\).*\[(.*)\]", out.stdout), ["$ORIGIN"], name)
            self.assertNotIn(" (debug_info)", run("readelf", "-S", os.path.join(private, name)).stdout)
        out = run("ldd", os.path.join(private, "tarnwick"))
        self.assertNotIn("not found", out.stdout)
        self.assertIn(private + "/libtwgame.so", out.stdout)

    def test_control_data_version_and_no_maintainer_scripts(self):
        control_dir = os.path.join(self.tmp.name, "DEBIAN")
        subprocess.run(["dpkg-deb", "-e", DEB, control_dir], check=True)
        # Nothing runs at installation or removal: no script can touch a
        # player's files.
        self.assertEqual(sorted(os.listdir(control_dir)), ["control", "md5sums"])
        fields = dict(re.findall(r"^([A-Za-z-]+): (.*)$", open(os.path.join(control_dir, "control")).read(), re.M))
        version = fields["Version"]
        self.assertEqual(fields["Section"], "games")
        self.assertEqual(os.path.basename(DEB), "tarnwick_%s_amd64.deb" % version)
        depends = [d.strip().split()[0] for d in fields["Depends"].split(",")]
        for pkg in ("libsdl2-2.0-0", "libcurl4", "libsqlcipher0", "libx11-6", "libcairo2", "libc6", "python3",
                    "iproute2", "fonts-noto-cjk"):
            self.assertIn(pkg, depends)
        changelog = gzip.open(self.path("usr/share/doc/tarnwick/changelog.gz"), "rt", encoding="utf-8").read()
        self.assertRegex(changelog.splitlines()[0], r"^tarnwick \(%s\) " % re.escape(version))
        # The release's own entry follows the build's.
        self.assertIn("\ntarnwick (%s) " % VERSION, changelog)
        page = gzip.open(self.path("usr/share/man/man6/tarnwick.6.gz"), "rt", encoding="utf-8").read()
        self.assertRegex(page.splitlines()[0], r'^\.TH TARNWICK 6 \S+ "tarnwick %s" ' % re.escape(VERSION))
        metainfo = open(self.path("usr/share/metainfo/%s.metainfo.xml" % APP_ID), encoding="utf-8").read()
        self.assertRegex(metainfo, r'<release version="%s" date="\d{4}-\d\d-\d\d"' % re.escape(VERSION))
        for tag in ("<summary>", '<summary xml:lang="zh-CN">', '<p xml:lang="zh-CN">', '<content_rating type="oars'):
            self.assertIn(tag, metainfo)

    def test_every_build_is_a_version_apt_orders_after_the_earlier_ones(self):
        # The version of the commit the package's changelog names (HEAD when
        # it was built), ordered by dpkg itself after the release's plain
        # version (every package before this numbering was 0.1.0) and after
        # the build of the commit before it.
        version = run("dpkg-deb", "-f", DEB, "Version").stdout.strip()
        changelog = gzip.open(self.path("usr/share/doc/tarnwick/changelog.gz"), "rt", encoding="utf-8").read()
        commit = re.search(r"^  \* Snapshot of commit ([0-9a-f]{12})\.", changelog, re.M)
        self.assertIsNotNone(commit, changelog[:300])
        number = os.path.join(SOURCE, "packaging", "version.sh")
        built = run(number, SOURCE, VERSION, commit.group(1))
        self.assertEqual((built.returncode, built.stdout.strip()), (0, version), built.stderr)
        earlier = sorted({VERSION, "0.1.0"})
        before = run(number, SOURCE, VERSION, commit.group(1) + "~1")
        if before.returncode == 0:
            earlier.append(before.stdout.strip())
        for other in earlier:
            self.assertEqual(run("dpkg", "--compare-versions", version, "gt", other).returncode, 0,
                             "%s is not ordered after %s" % (version, other))

    def test_each_library_opened_on_demand_is_required_with_every_function_the_game_looks_up(self):
        """libcurl, SDL2, libX11 and SQLCipher are opened when first needed:
        the package must depend on versions that have every function the
        game looks up in them, as each library's own symbols file (dpkg's)
        dates them."""
        def listed(header, macro):
            with open(os.path.join(SOURCE, "src", header), encoding="utf-8") as f:
                text = f.read()
            m = re.search(r"^#define %s\(X\)((?:.*\\\n)*.*)$" % macro, text, re.M)
            self.assertIsNotNone(m, macro + " in " + header)
            return re.findall(r"X\((\w+)\)", m.group(1))

        looked_up = {
            "libcurl4": listed("rt/net/CurlLibrary.h", "TW_CURL_FUNCTIONS"),
            "libsdl2-2.0-0": listed("rt/backend/SdlLibrary.h", "TW_SDL_FUNCTIONS") +
            listed("rt/backend/XlibFunctions.h", "TW_SDL_SYSWM_FUNCTIONS"),
            "libx11-6": listed("rt/backend/XlibFunctions.h", "TW_XLIB_FUNCTIONS"),
            "libsqlcipher0": listed("rt/sql/SqlCipherLibrary.h", "TW_SQLCIPHER_FUNCTIONS"),
        }
        control = run("dpkg-deb", "-f", DEB, "Depends").stdout
        required = dict(re.findall(r"([a-z0-9.+-]+)(?: \(>= ([^)]+)\))?", control))
        for pkg, functions in looked_up.items():
            with self.subTest(pkg):
                self.assertGreater(len(functions), 5)
                path = run("dpkg-query", "--control-path", pkg, "symbols").stdout.strip()
                self.assertTrue(path, "no symbols file of " + pkg)
                since = {}
                with open(path, encoding="utf-8") as f:
                    for line in f:
                        if line.startswith(" "):
                            fields = line.split()
                            since[fields[0].split("@")[0]] = fields[1]
                self.assertEqual([f for f in functions if f not in since], [], pkg + " lacks them")
                self.assertIn(pkg, required)
                have = required[pkg] or "0"
                for f in functions:
                    ok = subprocess.run(["dpkg", "--compare-versions", have, "ge", since[f]]).returncode == 0
                    self.assertTrue(ok, "%s (>= %s) has no %s (from %s)" % (pkg, have, f, since[f]))

    def test_desktop_entry_starts_the_launcher(self):
        entry = dict(re.findall(r"^([A-Za-z\[\]_]+)=(.*)$",
                                open(self.path("usr/share/applications/%s.desktop" % APP_ID),
                                     encoding="utf-8").read(), re.M))
        self.assertEqual(entry["Exec"], "/" + LAUNCHER)
        self.assertEqual(entry["Categories"], "Game;RolePlaying;")
        self.assertEqual(entry["Icon"], APP_ID)
        for key in ("Name", "Comment", "Name[zh_CN]", "Comment[zh_CN]"):
            self.assertTrue(entry.get(key), key)
        self.assertRegex(entry["Comment[zh_CN]"], r"[\u4e00-\u9fff]")

    def test_manual_page_names_every_option_of_the_game(self):
        page = gzip.open(self.path("usr/share/man/man6/tarnwick.6.gz"), "rt", encoding="utf-8").read()
        usage = run(self.path(PRIVATE + "/tarnwick"), "--help").stdout
        options = set(re.findall(r"^  (--[a-z-]+)", usage, re.M))
        self.assertIn("--headless", options)
        for opt in options:
            self.assertTrue(opt.replace("-", r"\-") in page, opt + " is not in the manual page")
        for section in ("OPTIONS", "FILES", "EXIT STATUS", "LOCAL SERVER"):
            self.assertRegex(page, r'(?m)^\.SH "?%s"?$' % section)
        for status in re.findall(r"(\d) (?:done|a failure|a bad option|no window|the connection)", usage):
            self.assertRegex(page, r"(?m)^\.B %s$" % status)


class Home:
    """A fresh player: HOME, the game's data folder with its settings naming
    free ports for the server (as a player chooses them), and the launcher's
    environment."""

    def __init__(self, base, root):
        self.home = os.path.join(base, "home")
        self.data = os.path.join(self.home, ".local", "share")
        self.game_port, self.web_port = free_port(), free_port()
        write_settings(os.path.join(self.data, "tarnwick"), self.game_port, self.web_port)
        self.env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "LANG": "C.UTF-8"}
        self.launcher = os.path.join(root, LAUNCHER)
        self.server_log = os.path.join(self.data, "tarnwick-server", "server.log")

    def read_log(self):
        with open(self.server_log, encoding="utf-8", errors="replace") as f:
            return f.read()


class RunTest(Extracted):
    def setUp(self):
        self.base = tempfile.mkdtemp(dir=self.tmp.name)
        self.player = Home(self.base, self.root)

    def tearDown(self):
        for pid in processes_under(self.root):
            os.kill(pid, signal.SIGKILL)

    def launch(self, *args):
        out = run(self.player.launcher, *args, env=self.player.env, cwd=self.base, timeout=240)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        return out

    def test_headless_sixty_frames_with_its_own_server(self):
        shot = os.path.join(self.base, "shot.png")
        out = self.launch("--headless", "--frames", "60", "--screenshot", shot)
        self.assertEqual(out.stderr, "")
        self.assertEqual(png_size(shot), (640, 960))
        # The server stops by itself once the game has ended.
        wait_for("the server to stop", lambda: processes_under(self.root) == [], limit=60)
        log = self.player.read_log()
        self.assertIn("serving 127.0.0.1 (game %d, web %d), data in %s\n"
                      % (self.player.game_port, self.player.web_port, os.path.join(self.player.data, "tarnwick-server")),
                      log)
        self.assertRegex(log, r"(?m)^tarnwick-server: stopped$")
        self.assertFalse(answers(self.player.game_port))
        self.assertEqual(processes_under(self.root), [])
        # Nothing written into the package's own folders (run as root here).
        self.assertEqual([d for d, _subdirs, _files in os.walk(self.root) if d.endswith("__pycache__")], [])

    def test_the_window_has_the_menu_entrys_class_and_the_games_icon(self):
        # A desktop matches a window with its menu entry by the window's
        # class (X) or application id (Wayland): the entry's id.
        if not (shutil.which("Xvfb") and shutil.which("xprop") and shutil.which("xwininfo")):
            self.skipTest("no Xvfb, xprop or xwininfo")
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "800x1000x24", "-nolisten", "tcp"],
                                pass_fds=[w], stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            display = ":" + f.readline().strip()
        game = None
        try:
            game = subprocess.Popen([self.player.launcher, "--frames", "100000"], cwd=self.base,
                                    env=dict(self.player.env, DISPLAY=display), stderr=subprocess.PIPE, text=True)

            # The properties of the first top-level window that has both (a
            # window may come and go, or get its icon after its class, while
            # the game starts on a loaded machine).
            shown = []

            def window():
                tree = run("xwininfo", "-display", display, "-root", "-children").stdout
                for wid in re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M):
                    props = run("xprop", "-display", display, "-id", wid, "WM_CLASS", "_NET_WM_ICON").stdout
                    if "WM_CLASS(STRING) = " in props and "_NET_WM_ICON(CARDINAL) = " in props:
                        shown.append(props)
                        return True
                return False
            wait_for("the game's window", lambda: window() or game.poll() is not None)
            self.assertIsNone(game.poll(), game.stderr.read() if game.poll() is not None else "")
            props = shown[0]
            self.assertEqual(re.findall(r"^WM_CLASS\(STRING\) = (.*)$", props, re.M), ['"%s", "%s"' % (APP_ID, APP_ID)])
            self.assertIn("Icon (64 x 64)", props)
        finally:
            if game is not None:
                game.terminate()
                game.wait(60)
                game.stderr.close()
            xvfb.terminate()
            xvfb.wait(60)
        entry = open(self.path("usr/share/applications/%s.desktop" % APP_ID), encoding="utf-8").read()
        self.assertIn("\nStartupWMClass=%s\n" % APP_ID, entry)
        wait_for("the server to stop", lambda: processes_under(self.root) == [], limit=60)

    def test_every_picture_of_the_installed_asset_files_is_found(self):
        # The contact sheet fails on an asset file it cannot read (the
        # executable's folder holds none: they are under share/).
        sheet = os.path.join(self.base, "sheet.png")
        out = self.launch("--headless", "--contact-sheet", sheet)
        self.assertEqual(out.stderr, "")
        width, height = png_size(sheet)
        self.assertGreater(width * height, 640 * 960)

    def test_a_new_player_reaches_the_hill_on_the_launchers_server(self):
        new_save = os.path.join(self.base, "new.txt")
        with open(new_save, "w", encoding="utf-8") as f:
            f.write("60 tap-text 我已阅读并同意:\n60 tap-text 确定\n90 tap 240 455\n90 type 小明\n90 tap-text 确定\n")
        self.launch("--headless", "--frames", "130", "--input", new_save)
        hill = os.path.join(self.base, "hill.txt")
        with open(hill, "w", encoding="utf-8") as f:
            f.write("30 tap 521 181\n330 tap 320 100\n330 tap-text 狩猎场\n")
        dump = os.path.join(self.base, "hill.json")
        self.launch("--headless", "--frames", "700", "--suspend", "0:60000", "--input", hill, "--dump-stage", dump)
        with open(dump, encoding="utf-8") as f:
            stage = f.read()
        self.assertIn('"PvpHillView"', stage)
        self.assertIn("新手草地", stage)  # a seat of the server's hill.json
        self.assertRegex(self.player.read_log(), r"cmd 201 account \d+ ok")
        saves = os.listdir(os.path.join(self.player.data, "tarnwick"))
        self.assertGreater(len(saves), 1, saves)
        wait_for("the server to stop", lambda: processes_under(self.root) == [], limit=60)


# The game's stand-in: writes NAME.told with the server its launcher named
# for this run (TARNWICK_LOCAL_SERVER, "unset" without one), NAME.pid, and
# NAME.started with whether the game port answered (the one named, else
# GAME_PORT); waits for NAME.go when GAME_WAIT is set, then writes NAME.ended
# with whether it answered then, its arguments on lines of NAME.args, and
# ends with GAME_STATUS, or by the signal GAME_SIGNAL (a crash) after a line
# appended to GAME_CRASH_LOG when that is given.
STAND_IN = """#!/bin/sh
port_open() { python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', int(sys.argv[1])), 2)" "$1" 2>/dev/null; }
told=${TARNWICK_LOCAL_SERVER-unset}
port=$GAME_PORT
case $told in *game=*) port=${told##*game=} ;; esac
state() { if port_open "$port"; then echo up; else echo down; fi; }
for a in "$@"; do printf '%s\\n' "$a"; done > "$GAME_DIR/$GAME_NAME.args"
echo "$told" > "$GAME_DIR/$GAME_NAME.told"
echo $$ > "$GAME_DIR/$GAME_NAME.pid"
state > "$GAME_DIR/$GAME_NAME.started.tmp" && mv "$GAME_DIR/$GAME_NAME.started.tmp" "$GAME_DIR/$GAME_NAME.started"
if [ -n "${GAME_WAIT:-}" ]; then
  while [ ! -e "$GAME_DIR/$GAME_NAME.go" ]; do sleep 0.05; done
fi
state > "$GAME_DIR/$GAME_NAME.ended"
if [ -n "${GAME_CRASH_LOG:-}" ]; then echo "signal $GAME_SIGNAL" >> "$GAME_CRASH_LOG"; fi
if [ -n "${GAME_SIGNAL:-}" ]; then kill -s "$GAME_SIGNAL" $$; fi
exit "${GAME_STATUS:-0}"
"""

# A program that listens and never answers; on a line "count" on its input
# it takes the connections waiting and says how many came and how many
# bytes they sent.
SQUATTER = """
import select, socket, sys
family, address, port, v6only = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1"
s = socket.socket(socket.AF_INET6 if family == "6" else socket.AF_INET)
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
if family == "6":
    s.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 1 if v6only else 0)
s.bind((address, port))
s.listen(64)
s.setblocking(False)
print("up", flush=True)
for line in sys.stdin:
    came = sent = 0
    while True:
        try:
            c, _ = s.accept()
        except BlockingIOError:
            break
        came += 1
        c.setblocking(False)
        try:
            sent += len(c.recv(65536))
        except BlockingIOError:
            pass
        c.close()
    print(came, sent, flush=True)
"""


class Squatter:
    """A program of user (None: this test's own) on port (IPv4 address, or
    IPv6 with or without IPv6 only)."""

    def __init__(self, user, port, address="127.0.0.1", v6only=None):
        family = "6" if ":" in address else "4"
        cmd = [sys.executable, "-c", SQUATTER, family, address, str(port), "1" if v6only else "0"]
        if user:
            entry = pwd.getpwnam(user)
            cmd = ["setpriv", "--reuid=%d" % entry.pw_uid, "--regid=%d" % entry.pw_gid, "--clear-groups", "--"] + cmd
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert self.p.stdout.readline() == "up\n"

    def came(self):
        """(connections, bytes) since the last look."""
        self.p.stdin.write("count\n")
        self.p.stdin.flush()
        came, sent = self.p.stdout.readline().split()
        return int(came), int(sent)

    def stop(self):
        if self.p.poll() is None:
            self.p.kill()
        self.p.wait()
        self.p.stdin.close()
        self.p.stdout.close()


# A web API of this user that answers the game's first question as a
# Tarnwick web API does, naming the game server port given.
FAKE_WEB_API = """
import http.server, sys
port, names = int(sys.argv[1]), int(sys.argv[2])
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = ('{"code": 0, "data": {"host": "127.0.0.1", "port": %d}}' % names).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *a):
        pass
s = http.server.HTTPServer(("127.0.0.1", port), H)
print("up", flush=True)
s.serve_forever()
"""


def serving(log_text):
    """The (game, web) ports of every start in a server's log, in order."""
    return [(int(g), int(w)) for g, w in re.findall(r"serving 127\.0\.0\.1 \(game (\d+), web (\d+)\)", log_text)]


class LauncherTest(Extracted):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        game = os.path.join(cls.root, PRIVATE, "tarnwick")
        with open(game, "w") as f:
            f.write(STAND_IN)
        os.chmod(game, 0o755)

    def setUp(self):
        self.base = tempfile.mkdtemp(dir=self.tmp.name)
        os.chmod(self.base, 0o755)
        self.player = Home(self.base, self.root)
        self.procs = []

    def tearDown(self):
        for p in self.procs:
            if p.poll() is None:
                p.kill()
                p.wait()
            p.err.close()
        for pid in processes_under(self.root):
            os.kill(pid, signal.SIGKILL)

    def start(self, name, *args, wait=False, session=False, **env):
        env = dict(dict(self.player.env, GAME_DIR=self.base, GAME_NAME=name, GAME_PORT=str(self.player.game_port)),
                   **env)
        if wait:
            env["GAME_WAIT"] = "1"
        err = open(os.path.join(self.base, name + ".err"), "w+")
        p = subprocess.Popen([self.player.launcher, *args], env=env, stdout=subprocess.DEVNULL, stderr=err,
                             cwd=self.base, start_new_session=session)
        p.err = err
        self.procs.append(p)
        return p

    def finish(self, p):
        status = p.wait(timeout=120)
        p.err.seek(0)
        return status, p.err.read()

    def until_started(self, p, name):
        """Waits for the game of launcher p; a launcher that ends first
        (one that cannot run at all) fails here at once."""
        wait_for("the game " + name, lambda: self.started(name) or p.poll() is not None)
        if not self.started(name):
            self.fail("the launcher ended before its game started: %s" % self.finish(p)[1])

    def game(self, name, what):
        with open(os.path.join(self.base, "%s.%s" % (name, what))) as f:
            return f.read().strip()

    def started(self, name):
        return os.path.exists(os.path.join(self.base, name + ".started"))

    def go(self, name):
        open(os.path.join(self.base, name + ".go"), "w").close()

    def told(self, name):
        """The (game, web) ports the launcher named for the game's run."""
        m = re.fullmatch(r"web=(\d+) game=(\d+)", self.game(name, "told"))
        self.assertTrue(m, self.game(name, "told"))
        return int(m.group(2)), int(m.group(1))

    def all_gone(self):
        """Nothing of the package runs any more: every game, and the server
        once the last game that played on it has ended."""
        return wait_for("every game and server to end", lambda: processes_under(self.root) == [], limit=60)

    def test_options_pass_unchanged_and_the_games_status_is_the_launchers(self):
        data = os.path.join(self.base, "x y")
        write_settings(data, self.player.game_port, self.player.web_port)
        p = self.start("a", "--frames", "10", "two words", "--data-dir", data, GAME_STATUS="4")
        self.assertEqual(self.finish(p), (4, ""))
        self.assertEqual(self.game("a", "args").split("\n"), ["--frames", "10", "two words", "--data-dir", data])
        self.assertEqual((self.game("a", "started"), self.game("a", "ended")), ("up", "up"))
        self.assertEqual(self.told("a"), (self.player.game_port, self.player.web_port))
        self.assertTrue(self.all_gone())

    def test_the_server_listens_where_the_settings_of_the_games_data_folder_point(self):
        # The settings of the data folder the game will use name two free
        # ports of their own; the home's name others.
        home_data = os.path.join(self.player.data, "tarnwick")
        own = os.path.join(self.base, "own data")
        xdg = os.path.join(self.base, "xdg")
        cases = [  # (the launcher's options, its environment, the game's data folder)
            (("--data-dir", own), {}, own),
            (("--frames", "5", "--data-dir", own, "--seed", "1"), {}, own),
            ((), {"XDG_DATA_HOME": xdg}, os.path.join(xdg, "tarnwick")),
            ((), {"XDG_DATA_HOME": "relative"}, home_data),  # ignored, as the game ignores it
            (("--input", "--data-dir", "--data-dir", own), {}, own),  # a value first, then the option
            (("--data-dir", "--frames"), {}, os.path.join(self.base, "--frames")),  # relative, named like an option
            (("--data-dir", "a=b"), {}, os.path.join(self.base, "a=b")),  # named like an assignment
        ]
        for i, (args, env, data) in enumerate(cases):
            with self.subTest(args=args, env=env):
                game_port, web_port = free_port(), free_port()
                write_settings(data, game_port, web_port)
                name = "case%d" % i
                status, err = self.finish(self.start(name, *args, **env))
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(self.game(name, "started"), "up")
                self.assertEqual(self.told(name), (game_port, web_port))
                server_data = xdg if data.startswith(xdg) else self.player.data
                with open(os.path.join(server_data, "tarnwick-server", "server.log")) as f:
                    self.assertEqual(serving(f.read())[-1], (game_port, web_port))
                self.assertTrue(self.all_gone())
                self.assertFalse(answers(web_port))

    def test_a_web_api_on_another_machine_starts_no_server(self):
        for host in ("game.example.invalid", "192.0.2.7"):
            with self.subTest(host=host):
                write_settings(os.path.join(self.player.data, "tarnwick"), self.player.game_port,
                               self.player.web_port, web_host=host)
                status, err = self.finish(self.start(host, TARNWICK_LOCAL_SERVER="web=1 game=2"))
                self.assertEqual(status, 0)
                self.assertEqual(err, "tarnwick: the game's settings name the web API http://%s:%d, not one on this "
                                      "machine: no local server is started\n" % (host, self.player.web_port))
                self.assertEqual(self.game(host, "started"), "down")
                # The game is left to its settings (an inherited word is
                # taken back), and neither a server nor its locks are made.
                self.assertEqual(self.game(host, "told"), "unset")
                self.assertFalse(os.path.exists(os.path.join(self.player.data, "tarnwick-server")))

    def test_a_second_game_shares_the_server_and_outlives_the_first(self):
        a = self.start("a", wait=True)
        self.until_started(a, "a")
        self.assertEqual(self.game("a", "started"), "up")
        b = self.start("b", wait=True)
        self.until_started(b, "b")
        self.assertEqual(self.game("b", "started"), "up")
        self.assertEqual(self.told("b"), self.told("a"))
        # The first game ends, and its launcher with it: the server stays
        # for the second.
        self.go("a")
        self.assertEqual(self.finish(a), (0, ""))
        self.assertTrue(answers(self.player.game_port))
        self.go("b")
        self.assertEqual(self.finish(b), (0, ""))
        self.assertEqual(self.game("b", "ended"), "up")
        self.assertTrue(self.all_gone())
        self.assertFalse(answers(self.player.game_port))
        self.assertRegex(self.player.read_log(), r"(?m)^tarnwick-server: stopped$")

    def test_the_first_to_end_may_be_the_one_that_found_the_server(self):
        a = self.start("a", wait=True)
        self.until_started(a, "a")
        b = self.start("b")
        self.assertEqual(self.finish(b), (0, ""))
        self.assertEqual(self.game("b", "started"), "up")
        self.assertTrue(answers(self.player.game_port))
        self.go("a")
        self.assertEqual(self.finish(a), (0, ""))
        self.assertEqual(self.game("a", "ended"), "up")
        self.assertTrue(self.all_gone())

    def test_two_games_of_one_user_keep_their_server_whichever_launcher_is_ended(self):
        # The launcher that started the server is killed, hung up on (its
        # terminal closed: the signal goes to its whole process group) or
        # ended: its game ends, the other game plays on on the server,
        # which stops when that game ends; nothing is left.
        for sig, group in ((signal.SIGKILL, False), (signal.SIGHUP, True), (signal.SIGTERM, False)):
            with self.subTest(signal=sig.name, group=group):
                first, second = sig.name + "-1", sig.name + "-2"
                a = self.start(first, wait=True, session=True)
                self.until_started(a, first)
                b = self.start(second, wait=True)
                self.until_started(b, second)
                self.assertEqual(self.told(second), self.told(first))
                if group:
                    os.killpg(a.pid, sig)
                else:
                    a.send_signal(sig)
                self.assertEqual(a.wait(timeout=60), -sig if sig == signal.SIGKILL else 128 + sig)
                first_game = int(self.game(first, "pid"))
                wait_for("the first game to end", lambda: not os.path.exists("/proc/%d" % first_game), limit=60)
                self.assertFalse(os.path.exists(os.path.join(self.base, first + ".ended")), "the first game went on")
                self.assertTrue(answers(self.told(second)[1]), "the server ended with the first launcher")
                self.go(second)
                self.assertEqual(self.finish(b), (0, ""))
                self.assertEqual(self.game(second, "ended"), "up")
                self.assertTrue(self.all_gone())

    def test_two_launches_at_once_start_one_server(self):
        games = [self.start(n, wait=True) for n in ("a", "b")]
        for p, n in zip(games, ("a", "b")):
            self.until_started(p, n)
        # One server started, and no second one failed beside it: no
        # launcher said a word, and the log holds that one start (from its
        # first line: none emptied it) and nothing else besides the answers
        # to the launchers' questions.
        self.assertEqual([open(p.err.name).read() for p in games], ["", ""])
        log = [line for line in self.player.read_log().splitlines() if " gs/None 200" not in line]
        self.assertEqual(len(log), 1, log)
        self.assertRegex(log[0], r"^tarnwick-server: serving 127\.0\.0\.1 \(game %d, web %d\)"
                         % (self.player.game_port, self.player.web_port))
        self.assertEqual((self.game("a", "started"), self.game("b", "started")), ("up", "up"))
        self.go("a")
        self.go("b")
        self.assertEqual([self.finish(p)[0] for p in games], [0, 0])
        self.assertEqual([self.game(n, "ended") for n in ("a", "b")], ["up", "up"])
        self.assertTrue(self.all_gone())

    def test_a_running_server_is_used_and_left_running(self):
        data = os.path.join(self.base, "own-server")
        server = subprocess.Popen([sys.executable, os.path.join(self.root, DATA, "server", "tarnwick_server.py"),
                                   "serve", "--data-dir", data, "--game-port", str(self.player.game_port),
                                   "--web-port", str(self.player.web_port)],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            self.assertTrue(server.stdout.readline().startswith("tarnwick-server ready"))
            self.assertEqual(self.finish(self.start("a")), (0, ""))
            self.assertEqual(self.game("a", "started"), "up")
            self.assertEqual(self.told("a"), (self.player.game_port, self.player.web_port))
            self.assertIsNone(server.poll())
            self.assertTrue(answers(self.player.game_port))
            self.assertFalse(os.path.exists(self.player.server_log))
        finally:
            server.kill()
            server.wait()
            server.stdout.close()

    def test_what_else_holds_a_port_gets_one_line_and_this_users_own_server_on_other_ports(self):
        # Anything on either port that is not this user's server: a program
        # of this user that does not answer as one, a program of another
        # user, on 127.0.0.1 or on every address; a web API of this user
        # naming another user's game port. This user's server then runs on
        # ports the kernel picks, the game is told them, and the other
        # program gets nothing. A listener that takes no connection to
        # 127.0.0.1 ([::] with IPv6 only, another address) holds nothing.
        me = "a program of this user \\(pid \\d+ \\(python3\\)\\)"
        nobody = "a program of user nobody \\(uid 65534\\)"
        web, game = self.player.web_port, self.player.game_port
        web_line = "port %d \\(the web API's\\) is held by " % web
        game_line = "port %d \\(the game server's\\) is held by " % game
        cases = [  # (what holds which port, the line up to "; this user's server runs ...", or None: none)
            ([(None, web, "127.0.0.1", None)], web_line + me + ", which does not answer as a Tarnwick server"),
            ([("nobody", web, "127.0.0.1", None)], web_line + nobody + ", not by this user's game server"),
            ([("nobody", web, "0.0.0.0", None)], web_line + nobody + ", not by this user's game server"),
            ([("nobody", web, "::", False)], web_line + nobody + ", not by this user's game server"),
            ([("nobody", web, "::ffff:127.0.0.1", False)], web_line + nobody + ", not by this user's game server"),
            ([(None, game, "127.0.0.1", None)], game_line + me + ", not by this user's game server"),
            ([("nobody", game, "127.0.0.1", None)], game_line + nobody + ", not by this user's game server"),
            ([("nobody", web, "::", True), ("nobody", game, "127.0.0.2", None)], None),
        ]
        for i, (holders, line) in enumerate(cases):
            with self.subTest(holders=holders):
                squatters = [Squatter(user, port, address, v6only) for user, port, address, v6only in holders]
                try:
                    name = "case%d" % i
                    status, err = self.finish(self.start(name))
                    came = [s.came() for s in squatters]
                finally:
                    for s in squatters:
                        s.stop()
                self.assertEqual(status, 0)
                told = self.told(name)
                self.assertEqual(serving(self.player.read_log())[-1], told)
                self.assertEqual(self.game(name, "started"), "up")
                if line is None:
                    self.assertEqual((err, told), ("", (game, web)))
                else:
                    self.assertRegex(err, r"^tarnwick: %s; this user's server runs on ports %d and %d \(game, web API\) "
                                          r"for this run\n$" % (line, told[0], told[1]))
                    self.assertNotIn(web, told)
                    self.assertNotIn(game, told)
                for (user, _port, _address, _v6), (connections, sent) in zip(holders, came):
                    if user:  # this user's own program was asked, as the game asks a web API
                        self.assertEqual((connections, sent), (0, 0), "another user's program was reached")
                self.assertTrue(self.all_gone())

    def test_a_web_api_naming_another_users_game_port_is_not_trusted(self):
        web, game = self.player.web_port, self.player.game_port
        theirs = free_port()
        squatter = Squatter("nobody", theirs)
        api = subprocess.Popen([sys.executable, "-c", FAKE_WEB_API, str(web), str(theirs)], stdout=subprocess.PIPE,
                               text=True)
        try:
            self.assertEqual(api.stdout.readline(), "up\n")
            status, err = self.finish(self.start("a"))
            came = squatter.came()
        finally:
            squatter.stop()
            api.kill()
            api.wait()
            api.stdout.close()
        self.assertEqual(status, 0)
        told = self.told("a")
        self.assertEqual(err, "tarnwick: the web API on port %d names the game server port %d, which is held by a "
                              "program of user nobody (uid 65534), not by this user's game server; this user's server "
                              "runs on ports %d and %d (game, web API) for this run\n" % (web, theirs, *told))
        self.assertEqual(err.count("65534"), 1)
        self.assertNotIn(theirs, told)
        self.assertEqual(self.game("a", "started"), "up")
        self.assertEqual(came, (0, 0))
        self.assertTrue(self.all_gone())

    def test_a_second_data_folder_on_other_ports_plays_on_the_running_server(self):
        # This user's one server data folder has a server for the game's
        # default folder; a game of another folder, whose settings name
        # other ports, is told that server's, in a line, and the log is
        # kept whole.
        a = self.start("a", wait=True)
        self.until_started(a, "a")
        own = os.path.join(self.base, "own")
        game_port, web_port = free_port(), free_port()
        write_settings(own, game_port, web_port)
        status, err = self.finish(self.start("b", "--data-dir", own))
        self.assertEqual(status, 0)
        self.assertRegex(err, r"^tarnwick: this user's game server \(pid \d+\) already runs on the data folder %s "
                              r"with ports %d and %d \(game, web API\), not the %d and %d this game's settings name; "
                              r"the game plays on it\n$"
                         % (re.escape(os.path.join(self.player.data, "tarnwick-server")), self.player.game_port,
                            self.player.web_port, game_port, web_port))
        self.assertEqual(self.game("b", "started"), "up")
        self.assertEqual(self.told("b"), (self.player.game_port, self.player.web_port))
        self.assertFalse(answers(web_port))
        log = [line for line in self.player.read_log().splitlines() if " gs/None 200" not in line]
        self.assertEqual(len(log), 1, log)
        self.assertIn("serving 127.0.0.1 (game %d, web %d)" % (self.player.game_port, self.player.web_port), log[0])
        self.go("a")
        self.assertEqual(self.finish(a), (0, ""))
        self.assertTrue(self.all_gone())

    def test_a_stale_lock_whose_pid_is_another_program_is_no_running_server(self):
        # The lock file of a server that ended names a pid that another
        # program of this user now has, one whose command line even names
        # the server: the lock is not held, so a server is started.
        other = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(600)", "tarnwick_server.py", "serve"])
        try:
            folder = os.path.join(self.player.data, "tarnwick-server")
            os.makedirs(folder, mode=0o700)
            with open(os.path.join(folder, "server.lock"), "w") as f:
                f.write("pid=%d listen=127.0.0.1 game_port=%d web_port=%d\n" % (other.pid, free_port(), free_port()))
            self.assertEqual(self.finish(self.start("a")), (0, ""))
            self.assertEqual(self.game("a", "started"), "up")
            self.assertEqual(self.told("a"), (self.player.game_port, self.player.web_port))
        finally:
            other.kill()
            other.wait()
        self.assertTrue(self.all_gone())

    def test_each_start_keeps_the_log_and_a_failed_start_names_the_servers_reason(self):
        folder = os.path.join(self.player.data, "tarnwick-server")
        os.makedirs(folder, mode=0o700)
        earlier = "".join("tarnwick-server: an earlier run's line %d\n" % i for i in range(400))
        with open(os.path.join(folder, "server.log"), "w") as f:
            f.write(earlier)
        with open(os.path.join(folder, "server.db"), "wb") as f:
            f.write(b"no database" * 1000)
        status, err = self.finish(self.start("a"))
        self.assertEqual(status, 0)
        log = self.player.read_log()
        self.assertTrue(log.startswith(earlier), "the log was emptied")
        reason = log[len(earlier):].strip().splitlines()[-1]
        self.assertRegex(reason, r"^tarnwick-server: the database .* is damaged")
        self.assertEqual(err, "tarnwick: the local game server did not start (%s; log: %s); the game runs without "
                              "it\n" % (reason[len("tarnwick-server: "):], self.player.server_log))
        self.assertEqual(self.game("a", "told"), "none")
        self.assertTrue(self.all_gone())

    def test_a_launcher_that_ends_by_a_signal_takes_its_game_along_and_its_server_stops(self):
        # KILL cannot be caught: the kernel ends the game when its parent
        # goes; TERM and HUP (a closed terminal) end it at once, not when the
        # game ends by itself. With no other game on it, the server stops.
        for sig in (signal.SIGKILL, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                name = sig.name
                p = self.start(name, wait=True)
                self.until_started(p, name)
                self.assertEqual(self.game(name, "started"), "up", open(p.err.name).read())
                p.send_signal(sig)
                self.assertEqual(p.wait(timeout=60), -sig if sig == signal.SIGKILL else 128 + sig)
                self.assertTrue(self.all_gone())
                self.assertFalse(os.path.exists(os.path.join(self.base, name + ".ended")), "the game never went on")
                self.assertFalse(answers(self.player.game_port))
                self.assertRegex(self.player.read_log(), r"(?m)^tarnwick-server: stopped$")

    def test_options_that_play_nothing_start_no_server(self):
        for args in (("--help",), ("-h",), ("--headless", "--contact-sheet", "sheet.png")):
            with self.subTest(args=args):
                name = args[-1].strip("-.")
                self.assertEqual(self.finish(self.start(name, *args)), (0, ""))
                self.assertEqual(self.game(name, "started"), "down")
                self.assertEqual(self.game(name, "args").split("\n"), list(args))
                self.assertFalse(os.path.exists(os.path.join(self.player.data, "tarnwick-server")))

    def test_a_crash_ends_with_one_line_naming_the_crash_log_only_when_this_run_wrote_it(self):
        log = os.path.join(self.player.data, "tarnwick", "crash.log")
        for earlier, writes in ((False, True), (False, False), (True, False), (True, True)):
            with self.subTest(earlier_log=earlier, this_run_writes=writes):
                if os.path.exists(log):
                    os.remove(log)
                if earlier:
                    with open(log, "w") as f:
                        f.write("an earlier crash\n")
                    os.utime(log, (1, 1))
                name = "crash-%d-%d" % (earlier, writes)
                status, err = self.finish(self.start(name, GAME_SIGNAL="SEGV",
                                                     **({"GAME_CRASH_LOG": log} if writes else {})))
                self.assertEqual(status, 128 + signal.SIGSEGV)
                said = "tarnwick: the game ended by signal SIGSEGV (exit status %d)" % (128 + signal.SIGSEGV)
                self.assertEqual(err, said + ("; its crash log: %s\n" % log if writes else " and wrote no crash log\n"))
                self.assertTrue(self.all_gone())

    def test_a_server_that_cannot_start_gets_one_line_and_the_game_runs_without_any(self):
        # A data folder that cannot be made (its parent is a file, which
        # stops root too).
        blocked = os.path.join(self.base, "a-file")
        open(blocked, "w").close()
        status, err = self.finish(self.start("b", XDG_DATA_HOME=os.path.join(blocked, "share")))
        self.assertEqual(status, 0)
        self.assertEqual(err, "tarnwick: the local game server cannot start (%s/share/tarnwick-server cannot be "
                              "written); the game runs without it\n" % blocked)
        self.assertEqual(self.game("b", "started"), "down")
        # Told so: it sends nothing to whatever may hold its ports.
        self.assertEqual(self.game("b", "told"), "none")


# The game behind a gate: with TW_GATE set it writes TW_GATE.waiting (its
# launcher has started or found its server by then) and waits until the
# file TW_GATE exists, then runs the real game.
GATE = """#!/bin/sh
if [ -n "${TW_GATE:-}" ]; then
  : > "$TW_GATE.waiting"
  while [ ! -e "$TW_GATE" ]; do sleep 0.05; done
fi
exec "$(dirname "$0")/tarnwick.real" "$@"
"""
NEW_PLAYER = "60 tap-text 我已阅读并同意:\n60 tap-text 确定\n90 tap 240 455\n90 type 小明\n90 tap-text 确定\n"
TO_THE_HILL = "30 tap 521 181\n330 tap 320 100\n330 tap-text 狩猎场\n"


class InNamespace(unittest.TestCase):
    """Runs a group of cases as the test's user (root) in a network namespace
    of its own, where the built-in ports of every user are free. The inner
    group must pass whole: a case of it that skips fails this test."""

    def run_inner(self, group):
        if os.geteuid() != 0:
            self.skipTest("needs root: a network namespace and a second user")
        if not (admin_tool("useradd") and admin_tool("userdel")):
            self.skipTest("no useradd here to make a throwaway user")
        if run("unshare", "--net", "true").returncode != 0:
            self.skipTest("no network namespace can be made here")
        out = run("unshare", "--net", sys.executable, os.path.abspath(__file__), DEB, SOURCE, VERSION, group,
                  timeout=900)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        lines = [line for line in out.stderr.splitlines() if line.strip()]
        self.assertEqual(lines[-1:], ["OK"], "the cases in the namespace did not all run and pass:\n" + out.stderr)


class UsersTest(InNamespace):
    def test_two_users_each_play_on_their_own_server_whoever_quits_first(self):
        self.run_inner("UsersInNamespace")


class PlayersTest(InNamespace):
    def test_each_player_has_a_server_of_their_own_whoever_holds_their_ports(self):
        self.run_inner("PlayersInNamespace")


class Accounts(unittest.TestCase):
    """Throwaway users for a case: each made by useradd with a home under
    the case's folder, and removed (its processes first, then the user and
    its home) at the case's end, whatever its end."""

    def setUp(self):
        self.launched = []

    def throwaway_user(self, tag, cleanup, uids=None):
        """A new user (named by tag; with the first of the uids given that
        useradd can take, when given) and its home; cleanup: the round's
        ExitStack."""
        name = "tw%s%d" % (tag, os.getpid() % 10000)
        home = os.path.join(self.tmp.name, "home-" + name)
        for uid in uids or [None]:
            made = run(admin_tool("useradd"), "--create-home", "--home-dir", home, "--user-group", "--shell",
                       "/usr/sbin/nologin", *(["--uid", str(uid)] if uid is not None else []), name)
            if made.returncode == 0 or "not unique" not in made.stderr:
                break
        self.assertEqual(made.returncode, 0, "useradd cannot make a throwaway user here: " + made.stderr.strip())

        def remove():
            uid = pwd.getpwnam(name).pw_uid
            # The launchers are the test's children: reaped here, since
            # userdel refuses a user that still has a process, a zombie too.
            for pid in processes_under(self.root):
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            for p in self.launched:
                if p.poll() is None:
                    p.kill()
                p.wait()
            try:
                for pid in processes_of(uid):
                    with contextlib.suppress(ProcessLookupError):
                        os.kill(pid, signal.SIGKILL)
                wait_for("the throwaway user's processes to end", lambda: processes_of(uid) == [], limit=60)
            finally:
                gone = run(admin_tool("userdel"), "--remove", name)
                shutil.rmtree(home, ignore_errors=True)
            self.assertNotIn(name, [entry.pw_name for entry in pwd.getpwall()], gone.stderr)
        cleanup.callback(remove)
        return name, home

    def nobody_home(self, tag):
        home = os.path.join(self.tmp.name, "%s-nobody" % tag)
        os.makedirs(home)
        shutil.chown(home, "nobody", "nogroup")
        return home

    def as_user(self, user, cmd, env, cwd, **kw):
        """cmd run as user (a name, or a uid without an account), the
        process kept for the case's end."""
        if isinstance(user, int):
            ids = (user, user)
        else:
            entry = pwd.getpwnam(user)
            ids = (entry.pw_uid, entry.pw_gid)
        cmd = ["setpriv", "--reuid=%d" % ids[0], "--regid=%d" % ids[1], "--clear-groups", "--"] + list(cmd)
        self.launched.append(subprocess.Popen(cmd, env=env, cwd=cwd, **kw))
        return self.launched[-1]


class UsersInNamespace(Accounts):
    """Two users of one computer at once, a throwaway user (made by useradd
    with a home of its own) and nobody (a home of its own by HOME), each a
    new player who then reaches the hill, both from the installed launcher
    with no settings of their own. Both games are held (at a gate) with
    their servers up; one quits while the other's server keeps serving,
    then the other: in both orders. In the second, a program of the
    throwaway user holds both of nobody's built-in ports: nobody plays on
    a server of its own on other ports all the same, and that program
    never gets a byte. Each must have played on their own server, in their
    own home, and nothing of either is left running."""

    @classmethod
    def setUpClass(cls):
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        cls.tmp = tempfile.TemporaryDirectory(prefix="tw-users-")
        os.chmod(cls.tmp.name, 0o755)  # the users read the package and its scripts
        cls.root = extract(os.path.join(cls.tmp.name, "root"))
        game = os.path.join(cls.root, PRIVATE, "tarnwick")
        os.rename(game, game + ".real")
        with open(game, "w") as f:
            f.write(GATE)
        os.chmod(game, 0o755)
        cls.gates = os.path.join(cls.tmp.name, "gates")
        os.mkdir(cls.gates)
        os.chmod(cls.gates, 0o1777)
        for name, text in (("new.txt", NEW_PLAYER), ("hill.txt", TO_THE_HILL)):
            with open(os.path.join(cls.tmp.name, name), "w", encoding="utf-8") as f:
                f.write(text)
            os.chmod(os.path.join(cls.tmp.name, name), 0o644)

    @classmethod
    def tearDownClass(cls):
        for pid in processes_under(cls.root):
            os.kill(pid, signal.SIGKILL)
        cls.tmp.cleanup()

    def launch(self, user, home, script, frames, *more, gate=None):
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8"}
        if gate:
            env["TW_GATE"] = gate
        return self.as_user(user, [os.path.join(self.root, LAUNCHER), "--headless", "--frames", str(frames),
                                   "--input", os.path.join(self.tmp.name, script), *more],
                            env, home, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def finish(self, user, p):
        out = p.communicate(timeout=300)[0]
        sys.stderr.write("".join("%s| %s\n" % (user, line) for line in out.splitlines()))
        self.assertEqual(p.returncode, 0, user + ": " + out)
        return out

    def server_dir(self, home):
        return os.path.join(home, ".local", "share", "tarnwick-server")

    def log(self, home):
        with open(os.path.join(self.server_dir(home), "server.log"), errors="replace") as f:
            return f.read()

    def server_pid(self, home):
        """The running server of the data folder of home, or None."""
        for pid in processes_under(self.root):
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as f:
                    args = f.read().decode(errors="replace").split("\0")
            except OSError:
                continue
            if "serve" in args and self.server_dir(home) in args:
                return pid
        return None

    def accounts(self, home):
        out = run(sys.executable, "-B", os.path.join(self.root, DATA, "server", "tarnwick_server.py"), "accounts",
                  "--data-dir", self.server_dir(home))
        self.assertEqual(out.returncode, 0, out.stderr)
        return [line for line in out.stdout.splitlines()[1:] if line.strip()]

    def test_each_user_plays_on_their_own_server_whoever_quits_first(self):
        for order in (0, 1):
            with self.subTest(throwaway_quits_first=order == 0), contextlib.ExitStack() as cleanup:
                throwaway, throwaway_home = self.throwaway_user("users%d" % order, cleanup)
                if pwd.getpwnam(throwaway).pw_uid % 4096 == 65534 % 4096:
                    self.fail("the throwaway user's built-in ports are nobody's (uids 4096 apart)")
                homes = {throwaway: throwaway_home, "nobody": self.nobody_home(order)}
                users = (throwaway, "nobody") if order == 0 else ("nobody", throwaway)
                dumps = {u: os.path.join(homes[u], "hill.json") for u in users}
                gates = {u: os.path.join(self.gates, "%d-%s.go" % (order, u)) for u in users}
                squatters = []
                if order == 1:
                    # nobody's built-in ports: 36542 and 36543 moved up by
                    # 2 x 65534 modulo 4096.
                    squatters = [Squatter(throwaway, 44730), Squatter(throwaway, 44731)]
                    cleanup.callback(lambda: [s.stop() for s in squatters])
                # Both make their account at once.
                new = {u: self.launch(u, homes[u], "new.txt", 130) for u in users}
                said = {u: self.finish(u, new[u]) for u in users}
                # Both go to the hill at once, held at their gates with their
                # servers up.
                held = {u: self.launch(u, homes[u], "hill.txt", 700, "--suspend", "0:60000", "--dump-stage", dumps[u],
                                       gate=gates[u]) for u in users}
                for u in users:
                    wait_for(u + "'s game at its gate", lambda u=u: os.path.exists(gates[u] + ".waiting"))
                servers = {u: self.server_pid(homes[u]) for u in users}
                for u in users:
                    self.assertIsNotNone(servers[u], u + " has no server of its own")
                    self.assertEqual(os.stat("/proc/%d" % servers[u]).st_uid, pwd.getpwnam(u).pw_uid, u)
                first, second = users
                open(gates[first], "w").close()
                said[first] += self.finish(first, held[first])
                # The one still playing keeps its server when the other quits.
                self.assertTrue(os.path.exists("/proc/%d" % servers[second]), second + "'s server ended with "
                                + first + "'s game")
                open(gates[second], "w").close()
                said[second] += self.finish(second, held[second])
                for u in users:
                    with open(dumps[u], encoding="utf-8") as f:
                        stage = f.read()
                    self.assertTrue('"PvpHillView"' in stage, u + " did not reach the hill")
                    self.assertTrue("新手草地" in stage, u + " sees no seat of the hill")
                    log = self.log(homes[u])
                    self.assertRegex(log, r"cmd 201 account \d+ ok", u)
                    self.assertNotRegex(log, r"refused \(3\)", u)
                    self.assertEqual(len(self.accounts(homes[u])), 1, u)
                    st = os.stat(os.path.join(self.server_dir(homes[u]), "server.log"))
                    self.assertEqual(st.st_uid, pwd.getpwnam(u).pw_uid, u)
                ports = {u: serving(self.log(homes[u])) for u in users}
                if squatters:
                    came = [s.came() for s in squatters]
                    for s in squatters:
                        s.stop()
                    self.assertEqual(came, [(0, 0), (0, 0)], "nobody's game or launcher reached another user's program")
                    self.assertTrue(all(44730 not in p and 44731 not in p for p in ports["nobody"]), ports)
                    uid = pwd.getpwnam(throwaway).pw_uid
                    self.assertIn("tarnwick: port 44731 (the web API's) is held by a program of user %s (uid %d), "
                                  "not by this user's game server; this user's server runs on ports"
                                  % (throwaway, uid), said["nobody"])
                else:
                    self.assertEqual(set(ports["nobody"]), {(44730, 44731)})
                    self.assertEqual(said, {u: "" for u in users})
                # Nothing of either is left: the servers stop once their
                # last game has ended (and the system reaps them, whose
                # child they are by then). nobody's other processes on this
                # computer are not the test's.
                wait_for("every game and server to end", lambda: processes_under(self.root) == [], limit=60)
                uid = pwd.getpwnam(throwaway).pw_uid
                wait_for("the throwaway user's processes to end", lambda: processes_of(uid) == [], limit=60)


# Users whose built-in ports the expectations write out: 36542 and 36543
# moved up by twice the uid modulo 4096. The first uid free on this machine
# is taken.
THROWAWAY_IDS = [(2345, 41232, 41233), (3456, 43454, 43455), (1234, 39010, 39011), (2222, 40986, 40987),
                 (3333, 43208, 43209), (1111, 38764, 38765)]
NOBODY_PORTS = (44730, 44731)
# A user the password database does not know (no home at all).
HOMELESS_IDS = [(54321, 38688, 38689), (54322, 38690, 38691)]


class PlayersInNamespace(Accounts):
    """The launcher as players other than root meet it, with the game's
    stand-in: each user's own built-in ports, ports that settings.conf names,
    another user's program on a player's ports, one player with two games
    whose first launcher is ended, a player with no home."""

    @classmethod
    def setUpClass(cls):
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        cls.tmp = tempfile.TemporaryDirectory(prefix="tw-players-")
        os.chmod(cls.tmp.name, 0o755)
        cls.root = extract(os.path.join(cls.tmp.name, "root"))
        game = os.path.join(cls.root, PRIVATE, "tarnwick")
        with open(game, "w") as f:
            f.write(STAND_IN)
        os.chmod(game, 0o755)
        known = {u.pw_uid for u in pwd.getpwall()}
        cls.homeless_ids = next((row for row in HOMELESS_IDS if row[0] not in known), None)

    @classmethod
    def tearDownClass(cls):
        for pid in processes_under(cls.root):
            os.kill(pid, signal.SIGKILL)
        cls.tmp.cleanup()

    def setUp(self):
        super().setUp()
        self.games = tempfile.mkdtemp(dir=self.tmp.name)
        os.chmod(self.games, 0o1777)

    def table_user(self, tag, cleanup):
        """A throwaway user with a uid of THROWAWAY_IDS: (name, home, uid,
        its game port, its web port)."""
        name, home = self.throwaway_user(tag, cleanup, [row[0] for row in THROWAWAY_IDS])
        uid = pwd.getpwnam(name).pw_uid
        ports = {row[0]: row[1:] for row in THROWAWAY_IDS}
        self.assertIn(uid, ports, "no uid of the table was free for a throwaway user")
        return (name, home, uid) + ports[uid]

    def start(self, user, home, name, *args, wait=False, session=False, **env):
        full = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "GAME_DIR": self.games, "GAME_NAME": name,
                "GAME_PORT": "0"}
        if home is not None:
            full["HOME"] = home
        if wait:
            full["GAME_WAIT"] = "1"
        full.update(env)
        p = self.as_user(user, [os.path.join(self.root, LAUNCHER), *args], full, self.games,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=session)
        return p

    def finish(self, p):
        err = p.communicate(timeout=120)[1]
        return p.returncode, err

    def game(self, name, what):
        with open(os.path.join(self.games, "%s.%s" % (name, what))) as f:
            return f.read().strip()

    def started(self, name):
        return os.path.exists(os.path.join(self.games, name + ".started"))

    def until_started(self, p, name):
        wait_for("the game " + name, lambda: self.started(name) or p.poll() is not None)
        if not self.started(name):
            self.fail("the launcher ended before its game started: %s" % (self.finish(p),))

    def go(self, name):
        open(os.path.join(self.games, name + ".go"), "w").close()

    def told(self, name):
        m = re.fullmatch(r"web=(\d+) game=(\d+)", self.game(name, "told"))
        self.assertTrue(m, self.game(name, "told"))
        return int(m.group(2)), int(m.group(1))

    def log(self, home):
        with open(os.path.join(home, ".local", "share", "tarnwick-server", "server.log"), errors="replace") as f:
            return f.read()

    def all_gone(self):
        return wait_for("every game and server to end", lambda: processes_under(self.root) == [], limit=60)

    def test_each_players_server_is_on_their_own_built_in_ports(self):
        with contextlib.ExitStack() as cleanup:
            throwaway, home, uid, game, web = self.table_user("own", cleanup)
            players = [(throwaway, home, (game, web)), ("nobody", self.nobody_home("own"), NOBODY_PORTS)]
            launched = [(self.start(user, h, user, wait=True), user, h, ports) for user, h, ports in players]
            for p, user, h, ports in launched:
                self.until_started(p, user)
                self.assertEqual(self.game(user, "started"), "up", user)
                self.assertEqual(self.told(user), ports, user)
                self.assertEqual(serving(self.log(h)), [ports], user)
                st = os.stat(os.path.join(h, ".local", "share", "tarnwick-server", "server.log"))
                self.assertEqual(st.st_uid, pwd.getpwnam(user).pw_uid, user)
            for _p, user, _h, _ports in launched:
                self.go(user)
            for p, user, _h, _ports in launched:
                self.assertEqual(self.finish(p), (0, ""), user)
                self.assertEqual(self.game(user, "ended"), "up", user)
            self.assertTrue(self.all_gone())

    def test_ports_that_settings_conf_names_stay_as_written(self):
        home = self.nobody_home("conf")
        data = os.path.join(home, ".local", "share", "tarnwick")
        write_settings(data, 40100, 40101)
        for d in (os.path.join(home, ".local"), os.path.join(home, ".local", "share"), data):
            shutil.chown(d, "nobody", "nogroup")
        status, err = self.finish(self.start("nobody", home, "conf"))
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(self.told("conf"), (40100, 40101))
        self.assertEqual(serving(self.log(home)), [(40100, 40101)])
        self.assertTrue(self.all_gone())

    def test_another_users_program_on_a_players_ports_gets_nothing(self):
        # (what the throwaway user holds of nobody's ports, whether it holds
        # them for the game)
        cases = [([(44731, "127.0.0.1", None)], True), ([(44730, "0.0.0.0", None)], True),
                 ([(44731, "::", True), (44730, "127.0.0.2", None)], False)]
        with contextlib.ExitStack() as cleanup:
            throwaway, _home, uid, _game, _web = self.table_user("hold", cleanup)
            for i, (holds, counts) in enumerate(cases):
                with self.subTest(holds=holds):
                    home = self.nobody_home("hold%d" % i)
                    squatters = [Squatter(throwaway, port, address, v6only) for port, address, v6only in holds]
                    try:
                        name = "hold%d" % i
                        status, err = self.finish(self.start("nobody", home, name))
                        came = [s.came() for s in squatters]
                    finally:
                        for s in squatters:
                            s.stop()
                    self.assertEqual(status, 0)
                    told = self.told(name)
                    self.assertEqual(self.game(name, "started"), "up")
                    self.assertEqual(serving(self.log(home)), [told])
                    self.assertEqual(came, [(0, 0)] * len(holds))
                    if counts:
                        port = holds[0][0]
                        which = "web API's" if port == 44731 else "game server's"
                        self.assertEqual(err, "tarnwick: port %d (the %s) is held by a program of user %s (uid %d), "
                                              "not by this user's game server; this user's server runs on ports %d and "
                                              "%d (game, web API) for this run\n" % (port, which, throwaway, uid, *told))
                        self.assertNotIn(port, told)
                    else:
                        self.assertEqual((err, told), ("", NOBODY_PORTS))
                    self.assertTrue(self.all_gone())

    def test_one_players_two_games_keep_their_server_whichever_launcher_is_ended(self):
        with contextlib.ExitStack() as cleanup:
            throwaway, home, uid, game, web = self.table_user("two", cleanup)
            for sig, group in ((signal.SIGKILL, False), (signal.SIGHUP, True), (signal.SIGTERM, False)):
                with self.subTest(signal=sig.name, group=group):
                    first, second = sig.name + "-1", sig.name + "-2"
                    a = self.start(throwaway, home, first, wait=True, session=True)
                    self.until_started(a, first)
                    b = self.start(throwaway, home, second, wait=True)
                    self.until_started(b, second)
                    self.assertEqual((self.told(first), self.told(second)), ((game, web), (game, web)))
                    if group:
                        os.killpg(a.pid, sig)
                    else:
                        a.send_signal(sig)
                    self.assertEqual(a.wait(timeout=60), -sig if sig == signal.SIGKILL else 128 + sig)
                    first_game = int(self.game(first, "pid"))
                    wait_for("the first game to end", lambda: not os.path.exists("/proc/%d" % first_game), limit=60)
                    self.assertTrue(answers(web), "the server ended with the first launcher")
                    self.go(second)
                    self.assertEqual(self.finish(b), (0, ""))
                    self.assertEqual(self.game(second, "ended"), "up")
                    # Nothing of the player is left: no server, no game, no
                    # helper.
                    wait_for("the player's processes to end", lambda: processes_of(uid) == [], limit=60)
                    self.assertRegex(self.log(home), r"tarnwick-server: stopped\n$")

    def test_a_player_with_no_home_plays_on_a_data_folder_named_on_the_command_line(self):
        self.assertIsNotNone(self.homeless_ids, "no uid of the table is free for a user without an account")
        uid, game, web = self.homeless_ids
        own = os.path.join(self.tmp.name, "homeless")
        os.mkdir(own)
        os.chown(own, uid, uid)
        data = os.path.join(own, "saves")
        status, err = self.finish(self.start(uid, None, "bare"))
        self.assertEqual(status, 1)
        self.assertEqual(err, "tarnwick: no data folder: XDG_DATA_HOME and HOME are unset or not absolute and the "
                              "password database names no absolute home for user %d; name one with --data-dir\n" % uid)
        self.assertFalse(self.started("bare"))
        status, err = self.finish(self.start(uid, None, "way-out", "--data-dir", data))
        self.assertEqual(status, 0)
        self.assertEqual(err, "tarnwick: no home folder is known for user %d (XDG_DATA_HOME and HOME are unset or "
                              "not absolute, and the password database names none): the game keeps its data in %s, "
                              "its server in %s-server\n" % (uid, data, data))
        self.assertEqual(self.game("way-out", "started"), "up")
        self.assertEqual(self.told("way-out"), (game, web))
        with open(os.path.join(data + "-server", "server.log")) as f:
            self.assertEqual(serving(f.read()), [(game, web)])
        self.assertEqual(os.stat(data + "-server").st_uid, uid)
        self.assertTrue(self.all_gone())



if __name__ == "__main__":
    groups = {"LintTest": LintTest, "LayoutTest": LayoutTest, "RunTest": RunTest, "LauncherTest": LauncherTest,
              "UsersTest": UsersTest, "UsersInNamespace": UsersInNamespace, "PlayersTest": PlayersTest,
              "PlayersInNamespace": PlayersInNamespace}
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(groups[GROUP])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
