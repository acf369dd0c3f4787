#!/usr/bin/env python3
"""What `make run` does around the game (scripts/run-game.sh): it starts the
local server (server/) unless one already answers on its port, runs the game
while the server answers, and stops the server it started when the game ends;
a server that was already running is left running. The game is a stand-in
here (a script in a build folder of the test's own) that records whether the
server answered while it ran; the ports are free ones, on 127.0.0.1, named in the game's
settings.conf as a player would name them."""
import os
import re
import shlex
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(TOP, "scripts", "run-game.sh")
SERVER = os.path.join(TOP, "server", "tarnwick_server.py")
SETTINGS_PIECE = os.path.join(TOP, "scripts", "game-settings.sh")

# The game's stand-in: records its arguments and whether the ports the
# test's settings name (CHECK_PORTS) answered, each argument also on a line of its own in ARGV_LOG (a run ends
# with a line "--end--"), then ends with the status in GAME_STATUS (0 by
# default), or in GAME_WINDOW_STATUS when given and the run is no headless one;
# with GAME_HOLD it writes its pid there and plays on until it is ended, and
# with GAME_SIGNAL it ends by that signal (a crash), after a line appended to
# the file GAME_CRASH_LOG when that is given.
GAME = """#!/bin/sh
port_open() { python3 -c "import socket,sys; socket.create_connection(('127.0.0.1', int(sys.argv[1])), 2)" "$1" 2>/dev/null; }
state=up
for p in $CHECK_PORTS; do port_open "$p" || state=down; done
echo "$state" >> "$GAME_LOG"
echo "$@" >> "$GAME_LOG"
headless=no
for a in "$@"; do printf '%s\\n' "$a" >> "$ARGV_LOG"; [ "$a" = --headless ] && headless=yes; done
echo --end-- >> "$ARGV_LOG"
if [ "$headless" = no ] && [ -n "${GAME_WINDOW_STATUS:-}" ]; then exit "$GAME_WINDOW_STATUS"; fi
if [ -n "${GAME_HOLD:-}" ]; then echo $$ > "$GAME_HOLD"; while :; do sleep 0.05; done; fi
if [ -n "${GAME_CRASH_LOG:-}" ]; then echo "signal $GAME_SIGNAL" >> "$GAME_CRASH_LOG"; fi
if [ -n "${GAME_SIGNAL:-}" ]; then kill -s "$GAME_SIGNAL" $$; fi
exit "${GAME_STATUS:-0}"
"""
MAIN_CPP = os.path.join(TOP, "app", "main.cpp")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def answers(port):
    try:
        socket.create_connection(("127.0.0.1", port), 1).close()
        return True
    except OSError:
        return False


def wait_for(what, predicate, limit=120):
    """Polls until predicate() holds (the limit only ends a hung run)."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.05)
    raise AssertionError("gave up waiting for " + what)


def stops(*ports):
    """Whether the server on these ports stops: it does once the last game
    that plays on it has ended (a moment after its launcher). It closes its
    listeners one after the other: a run right after the first has gone can
    still find the second held, and takes other ports."""
    return wait_for("the server on ports %s to stop" % (ports,), lambda: not any(answers(p) for p in ports), limit=60)


def write_settings(data_dir, game_port, web_port, web_host="127.0.0.1"):
    """The game's settings.conf naming a server, with the blanks, the line
    ending and the comment a player may leave."""
    os.makedirs(data_dir, exist_ok=True)
    with open(os.path.join(data_dir, "settings.conf"), "w") as f:
        f.write("# my own server\nweb_api_host = http://%s:%d\r\ngame_server_port=%d\n"
                % (web_host, web_port, game_port))


class RunGameTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.build = os.path.join(root, "build")
        os.makedirs(os.path.join(self.build, "app"))
        game = os.path.join(self.build, "app", "tarnwick")
        with open(game, "w") as f:
            f.write(GAME)
        os.chmod(game, 0o755)
        self.game_log = os.path.join(root, "game.log")
        self.argv_log = os.path.join(root, "argv.log")
        self.game_port, self.web_port = free_port(), free_port()
        write_settings(os.path.join(root, "xdg", "tarnwick"), self.game_port, self.web_port)
        # The data folder of a case below ("--data-dir --frames").
        write_settings(os.path.join(root, "--frames"), self.game_port, self.web_port)
        self.env = dict(os.environ)
        for k in ("DISPLAY", "WAYLAND_DISPLAY", "ARGS", "SERVER_ARGS", "HOME"):
            self.env.pop(k, None)
        self.env.update({
            "HOME": os.path.join(root, "home"),
            "XDG_DATA_HOME": os.path.join(root, "xdg"),
            "CHECK_PORTS": "%d %d" % (self.game_port, self.web_port),
            "GAME_LOG": self.game_log,
            "ARGV_LOG": self.argv_log,
            "PYTHONDONTWRITEBYTECODE": "1",
        })

    def tearDown(self):
        self.tmp.cleanup()

    def run_game(self, **env):
        # From the test's folder, where a relative --data-dir is taken.
        e = dict(self.env, **env)
        return subprocess.run(["bash", SCRIPT, self.build, os.path.join(self.tmp.name, "shots")], env=e,
                              cwd=self.tmp.name, capture_output=True, text=True, timeout=120)

    def game_lines(self):
        with open(self.game_log) as f:
            return f.read().splitlines()

    def game_runs(self):
        """The argument lists of the game's runs, in order."""
        runs, run = [], []
        with open(self.argv_log) as f:
            for line in f.read().splitlines():
                if line == "--end--":
                    runs.append(run)
                    run = []
                else:
                    run.append(line)
        return runs

    def test_a_server_is_started_for_the_game_and_stopped_after_it(self):
        r = self.run_game(ARGS="--seed 7", SERVER_ARGS="--clock 1767225600")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("Local game server started (listening on 127.0.0.1: game port %d, web API %d;" % (self.game_port, self.web_port),
                      r.stdout)
        # No display: the headless run, with the game's own options.
        self.assertEqual(self.game_lines()[0], "up", "the server answered while the game ran")
        self.assertIn("--headless", self.game_lines()[1])
        self.assertIn("--seed 7", self.game_lines()[1])
        self.assertTrue(stops(self.game_port, self.web_port), "stopped when the game ended")
        self.assertTrue(os.path.isdir(os.path.join(self.tmp.name, "xdg", "tarnwick-server")))
        with open(os.path.join(self.build, "tarnwick-server.log")) as f:
            self.assertIn("tarnwick-server: serving 127.0.0.1", f.read())

    def test_the_games_status_is_the_runs_and_the_server_still_stops(self):
        r = self.run_game(GAME_STATUS="1", DISPLAY=":99")
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        self.assertNotIn("--headless", self.game_lines()[1], "with a display the window run")
        self.assertTrue(stops(self.game_port, self.web_port))

    def test_a_server_already_running_is_used_and_left_running(self):
        data = os.path.join(self.tmp.name, "own")
        server = subprocess.Popen([sys.executable, SERVER, "serve", "--data-dir", data, "--game-port",
                                   str(self.game_port), "--web-port", str(self.web_port)],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=self.env)
        try:
            self.assertTrue(server.stdout.readline().startswith("tarnwick-server ready"))
            r = self.run_game()
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            self.assertIn("already answers", r.stdout)
            self.assertEqual(self.game_lines()[0], "up")
            self.assertIsNone(server.poll(), "the running server is left alone")
            self.assertTrue(answers(self.game_port))
        finally:
            server.send_signal(signal.SIGTERM)
            server.wait(30)

    def test_the_server_listens_where_the_settings_of_the_games_data_folder_point(self):
        # --data-dir names another folder, whose settings.conf names other
        # ports.
        own = os.path.join(self.tmp.name, "own data")
        game_port, web_port = free_port(), free_port()
        write_settings(own, game_port, web_port)
        r = self.run_game(ARGS="--data-dir '%s'" % own, CHECK_PORTS="%d %d" % (game_port, web_port))
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("(listening on 127.0.0.1: game port %d, web API %d;" % (game_port, web_port), r.stdout)
        self.assertEqual(self.game_lines()[0], "up")
        self.assertTrue(stops(game_port, web_port), "stopped when the game ended")
        # A relative folder named like an option (set up with the test's ports).
        r = self.run_game(ARGS="--data-dir --frames")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("(listening on 127.0.0.1: game port %d, web API %d;" % (self.game_port, self.web_port), r.stdout)

    def test_ports_in_server_args_are_refused_with_where_to_choose_them(self):
        settings = os.path.join(self.tmp.name, "xdg", "tarnwick", "settings.conf")
        for args in ("--game-port 40000 --web-port 40001", "--web-port=40001", "--clock 1767225600 --web 40001",
                     "--game-p 40000"):
            with self.subTest(args=args):
                if os.path.exists(self.game_log):
                    os.remove(self.game_log)
                r = self.run_game(SERVER_ARGS=args)
                self.assertEqual(r.returncode, 2, r.stdout + r.stderr)
                self.assertIn("cannot be chosen in SERVER_ARGS", r.stderr)
                self.assertIn("web_api_host=http://127.0.0.1:PORT and game_server_port=PORT in " + settings,
                              r.stderr)
                self.assertFalse(os.path.exists(self.game_log), "the game did not run")
                self.assertFalse(os.path.exists(os.path.join(self.build, "tarnwick-server.log")))

    def test_the_servers_address_in_server_args_is_refused_too(self):
        for args in ("--listen ::1", "--listen=0.0.0.0", "--lis 127.0.0.2"):
            with self.subTest(args=args):
                r = self.run_game(SERVER_ARGS=args)
                self.assertEqual(r.returncode, 2, r.stdout + r.stderr)
                self.assertIn("the server's address cannot be chosen in SERVER_ARGS", r.stderr)
                self.assertFalse(os.path.exists(self.game_log), "the game did not run")

    def test_a_term_ends_the_game_and_the_server_at_once(self):
        # As `make run` gets it from a kill, or from a terminal (Ctrl-C, its
        # close) to its whole process group: the game plays on until it is
        # ended.
        for sig, group in ((signal.SIGTERM, False), (signal.SIGHUP, False), (signal.SIGINT, False),
                           (signal.SIGINT, True), (signal.SIGHUP, True)):
            with self.subTest(signal=sig.name, group=group):
                hold = os.path.join(self.tmp.name, "game.pid")
                if os.path.exists(hold):
                    os.remove(hold)
                e = dict(self.env, GAME_HOLD=hold)
                p = subprocess.Popen(["bash", SCRIPT, self.build, os.path.join(self.tmp.name, "shots")], env=e,
                                     cwd=self.tmp.name, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                     start_new_session=group)
                def held():
                    with open(hold) as f:
                        return f.read().strip()
                # A launcher that ends first (one that cannot run at all)
                # fails here at once.
                wait_for("the game", lambda: (os.path.exists(hold) and held()) or p.poll() is not None)
                self.assertIsNone(p.poll(), p.stderr.read() if p.poll() is not None else "")
                game = int(held())
                try:
                    self.assertTrue(answers(self.game_port))
                    if group:
                        os.killpg(p.pid, sig)
                    else:
                        p.send_signal(sig)
                    self.assertEqual(p.wait(timeout=60), 128 + sig)
                    # Both gone by the time the script ended (a game not yet
                    # reaped counts as gone).
                    try:
                        with open("/proc/%d/stat" % game) as f:
                            state = f.read().rsplit(")", 1)[1].split()[0]
                    except OSError:
                        state = "gone"
                    self.assertIn(state, ("gone", "Z"))
                    # The server goes by itself once no game plays on it.
                    self.assertTrue(stops(self.game_port, self.web_port))
                finally:
                    for pid in (game, p.pid):
                        try:
                            os.kill(pid, signal.SIGKILL)
                        except OSError:
                            pass
                    p.wait()
                    p.stderr.close()

    def test_runs_that_play_nothing_start_no_server_nor_say_headless(self):
        for args in ("--help", "-h", "--headless --contact-sheet sheet.png"):
            with self.subTest(args=args):
                if os.path.exists(self.argv_log):
                    os.remove(self.argv_log)
                r = self.run_game(ARGS=args)
                self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
                self.assertEqual(self.game_runs(), [shlex.split(args)])
                self.assertEqual(self.game_lines()[-2], "down")
                self.assertFalse(os.path.exists(os.path.join(self.build, "tarnwick-server.log")))

    def test_a_crash_ends_with_one_line_naming_the_crash_log_only_when_it_was_written(self):
        # (a crash log left by an earlier run, whether this run wrote one)
        log = os.path.join(self.tmp.name, "xdg", "tarnwick", "crash.log")
        for earlier, writes in ((False, True), (False, False), (True, False), (True, True)):
            with self.subTest(earlier_log=earlier, this_run_writes=writes):
                if os.path.exists(log):
                    os.remove(log)
                if earlier:
                    with open(log, "w") as f:
                        f.write("an earlier crash\n")
                    os.utime(log, (1, 1))
                r = self.run_game(GAME_SIGNAL="SEGV", **({"GAME_CRASH_LOG": log} if writes else {}))
                self.assertEqual(r.returncode, 128 + signal.SIGSEGV, r.stdout + r.stderr)
                said = "make run: the game ended by signal SIGSEGV (exit status %d)" % (128 + signal.SIGSEGV)
                self.assertEqual(r.stderr, said + ("; its crash log: %s\n" % log if writes else
                                                   " and wrote no crash log\n"))
                self.assertTrue(stops(self.game_port, self.web_port))

    def test_the_data_folder_rule_as_the_game_and_the_server_have_it(self):
        # (XDG_DATA_HOME, HOME, where the game's settings are read); the
        # password database's home is root's here (/root), whose settings
        # name no ports of this test's, so the server starts on the
        # built-in ones moved up for this user: it is asked only whether
        # the line names the folder.
        xdg = os.path.join(self.tmp.name, "xdg")
        home = os.path.join(self.tmp.name, "home")
        write_settings(os.path.join(home, ".local", "share", "tarnwick"), self.game_port, self.web_port)
        cases = [(xdg, home, xdg), ("relative", home, home + "/.local/share"), ("", home, home + "/.local/share"),
                 (None, home, home + "/.local/share")]
        for x, h, base in cases:
            with self.subTest(XDG_DATA_HOME=x, HOME=h):
                e = dict(self.env, HOME=h)
                e.pop("XDG_DATA_HOME")
                if x is not None:
                    e["XDG_DATA_HOME"] = x
                r = subprocess.run(["bash", SCRIPT, self.build, os.path.join(self.tmp.name, "shots")], env=e,
                                   cwd=self.tmp.name, capture_output=True, text=True, timeout=120)
                self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
                self.assertIn("(listening on 127.0.0.1: game port %d, web API %d;" % (self.game_port, self.web_port),
                              r.stdout, r.stderr)
                self.assertTrue(os.path.isdir(os.path.join(base, "tarnwick-server")), base)
                self.assertTrue(stops(self.game_port, self.web_port))
        # No absolute base at all: one line and status 1, nothing run. (The
        # password database always names root's home; a user whose entry
        # names a relative one is made up by a wrapper around getent.)
        fake_bin = os.path.join(self.tmp.name, "bin")
        os.makedirs(fake_bin, exist_ok=True)
        with open(os.path.join(fake_bin, "getent"), "w") as f:
            f.write("#!/bin/sh\necho 'x:x:0:0::relative/home:/bin/sh'\n")
        os.chmod(os.path.join(fake_bin, "getent"), 0o755)
        e = dict(self.env, HOME="relative", PATH=fake_bin + ":" + self.env["PATH"])
        e.pop("XDG_DATA_HOME")
        if os.path.exists(self.game_log):
            os.remove(self.game_log)
        r = subprocess.run(["bash", SCRIPT, self.build, os.path.join(self.tmp.name, "shots")], env=e,
                           cwd=self.tmp.name, capture_output=True, text=True, timeout=120)
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
        self.assertIn("make run: no data folder:", r.stderr)
        self.assertFalse(os.path.exists(self.game_log))
        # The way out the line names: --data-dir DIR, the server's data in
        # DIR-server beside it, said in one line.
        own = os.path.join(self.tmp.name, "saves")
        write_settings(own, self.game_port, self.web_port)
        r = subprocess.run(["bash", SCRIPT, self.build, os.path.join(self.tmp.name, "shots")],
                           env=dict(e, ARGS="--data-dir saves/"), cwd=self.tmp.name, capture_output=True, text=True,
                           timeout=120)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(r.stderr, "make run: no home folder is known for user %d (XDG_DATA_HOME and HOME are unset or "
                                   "not absolute, and the password database names none): the game keeps its data in "
                                   "%s, its server in %s-server\n" % (os.getuid(), own, own))
        self.assertIn("(listening on 127.0.0.1: game port %d, web API %d;" % (self.game_port, self.web_port), r.stdout)
        self.assertEqual(self.game_lines()[0], "up")
        self.assertTrue(os.path.isfile(os.path.join(own + "-server", "server.db")))
        self.assertTrue(stops(self.game_port, self.web_port))

    def test_the_launchers_and_the_server_read_the_data_folders_as_the_games_table_says(self):
        # One table for the three readers (the game's own test reads it too).
        table = os.path.join(TOP, "tests", "fixture", "data-folders.txt")
        with open(table) as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
        self.assertGreaterEqual(len(rows), 10)
        fake_bin = os.path.join(self.tmp.name, "passwd-bin")
        os.makedirs(fake_bin)
        # The password database's entry of the user running the script.
        with open(os.path.join(fake_bin, "getent"), "w") as f:
            f.write('#!/bin/sh\n[ "$TW_ACCOUNT_HOME" = - ] && exit 2\necho "x:x:$2:$2::$TW_ACCOUNT_HOME:/bin/sh"\n')
        os.chmod(os.path.join(fake_bin, "getent"), 0o755)
        shell = ". %s; tw_prefix=; data_folders && printf '%%s\\n%%s\\n' \"$game_data\" \"$server_data\"" % SETTINGS_PIECE
        server = ("import pwd, sys, types; sys.path.insert(0, sys.argv[1]); from twserver import cli\n"
                  "home = sys.argv[2]\n"
                  "def entry(uid):\n"
                  "    if home == '-': raise KeyError(uid)\n"
                  "    return types.SimpleNamespace(pw_dir=home)\n"
                  "cli.pwd.getpwuid = entry\n"
                  "print(cli.default_data_dir() or '-')\n")
        for row in rows:
            xdg, home, account, game_folder, server_folder = [("" if v == '""' else v) for v in row]
            with self.subTest(XDG_DATA_HOME=xdg, HOME=home, account=account):
                env = {k: v for k, v in self.env.items() if k not in ("XDG_DATA_HOME", "HOME")}
                env.update({k: v for k, v in (("XDG_DATA_HOME", xdg), ("HOME", home)) if v != "-"})
                r = subprocess.run(["bash", "-c", shell], env=dict(env, PATH=fake_bin + ":" + env["PATH"],
                                                                   TW_ACCOUNT_HOME=account),
                                   capture_output=True, text=True, timeout=60)
                if game_folder == "-":
                    self.assertEqual((r.returncode, r.stdout), (1, ""))
                    self.assertIn("no data folder", r.stderr)
                else:
                    self.assertEqual((r.returncode, r.stdout.splitlines()), (0, [game_folder, server_folder]),
                                     r.stderr)
                r = subprocess.run([sys.executable, "-c", server, os.path.dirname(SERVER), account], env=env,
                                   capture_output=True, text=True, timeout=60)
                self.assertEqual((r.returncode, r.stdout.strip()), (0, server_folder), r.stderr)

    def test_a_web_api_elsewhere_starts_no_local_server(self):
        write_settings(os.path.join(self.tmp.name, "xdg", "tarnwick"), self.game_port, self.web_port,
                            web_host="game.example.invalid")
        r = self.run_game(CHECK_PORTS="")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("not one on this machine: no local server is started", r.stdout)
        self.assertFalse(os.path.exists(os.path.join(self.build, "tarnwick-server.log")))

    def test_a_server_that_cannot_start_is_told_and_the_game_runs_without_it(self):
        r = self.run_game(SERVER_ARGS="--no-such-option")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("did not start", r.stderr)
        self.assertEqual(self.game_lines()[0], "down")


    # ARGS go to the game; an option in them replaces the headless run's
    # default of the same name, which the game would refuse as given twice.
    def options(self, argv):
        """The options of a run as {name: value} (None for a switch); each
        name once, as the game asks."""
        valued = self.valued_options()
        out, i = {}, 0
        while i < len(argv):
            name = argv[i]
            self.assertTrue(name.startswith("--"), argv)
            self.assertNotIn(name, out, "given twice: %r" % argv)
            if name in valued:
                self.assertLess(i + 1, len(argv), argv)
                out[name] = argv[i + 1]
                i += 2
            else:
                out[name] = None
                i += 1
        return out

    @staticmethod
    def valued_options():
        """The options the game reads a value after, from its parser."""
        with open(MAIN_CPP, encoding="utf-8") as f:
            text = f.read()
        branches = re.split(r'(?=a == "--[a-z-]+")', text[text.index("std::string parse("):])
        valued = set()
        for b in branches[1:]:
            name = re.match(r'a == "(--[a-z-]+)"', b).group(1)
            body = b.split("} else if", 1)[0]
            if "value(v)" in body:
                valued.add(name)
        return valued

    def test_the_script_knows_which_options_of_the_game_take_a_value(self):
        # Its reading of the game's options, shared with the installed launcher.
        with open(SETTINGS_PIECE) as f:
            listed = re.search(r'^valued=" (.*) "$', f.read(), re.M).group(1).split()
        self.assertEqual(sorted(listed), sorted(self.valued_options()))
        self.assertIn("--frames", listed)
        self.assertNotIn("--headless", listed)

    def test_an_option_in_args_replaces_the_headless_default_of_its_name(self):
        shots = os.path.join(self.tmp.name, "shots")
        defaults = {"--headless": None, "--frames": "300", "--screenshot": os.path.join(shots, "frame.png"),
                    "--screenshot-every": "60"}
        own = os.path.join(self.tmp.name, "my shots", "x.png")
        bare = os.path.join(self.tmp.name, "my shots", "shot")
        every60 = ", a screenshot every 60 frames: %s/frame-000060.png and %%d more" % shots
        # (ARGS, the options they change, what the line says after the
        # frame count: the files the game will write, the first one named)
        cases = [
            ("", {}, every60 % 4),
            ("--frames 60", {"--frames": "60"}, ", a screenshot at frame 60: %s/frame-000060.png" % shots),
            ("--frames 30", {"--frames": "30"}, "; no screenshot is written (one every 60 frames)"),
            # Decimal, not octal; a value the game refuses names no file.
            ("--frames 090", {"--frames": "090"}, ", a screenshot at frame 60: %s/frame-000060.png" % shots),
            ("--screenshot-every 0", {"--screenshot-every": "0"}, ""),
            ("--headless", {}, every60 % 4),
            ("--headless --frames 1200 --seed 7", {"--frames": "1200", "--seed": "7"}, every60 % 19),
            ("--screenshot '%s' --screenshot-every 5" % own, {"--screenshot": own, "--screenshot-every": "5"},
             ", a screenshot every 5 frames: %s-000005.png and 59 more" % own[:-4]),
            ("--screenshot '%s' --frames 120" % bare, {"--screenshot": bare, "--frames": "120"},
             ", a screenshot every 60 frames: %s-000060.png and 1 more" % bare),
            ("--screenshot-every 30 --param GAME_FPS=60", {"--screenshot-every": "30", "--param": "GAME_FPS=60"},
             ", a screenshot every 30 frames: %s/frame-000030.png and 9 more" % shots),
            # A value that looks like an option is the value, not the option.
            ("--data-dir --frames", {"--data-dir": "--frames"}, every60 % 4),
        ]
        for window in (False, True):
            for args, changed, written in cases:
                with self.subTest(args=args, window=window):
                    for log in (self.game_log, self.argv_log):
                        if os.path.exists(log):
                            os.remove(log)
                    env = {"ARGS": args}
                    if window:
                        # A display on which no window opens: the fall-back.
                        env.update(DISPLAY=":99", GAME_WINDOW_STATUS="3")
                    r = self.run_game(**env)
                    self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
                    runs = self.game_runs()
                    if window:
                        self.assertEqual(self.options(runs[0]), self.options(shlex.split(args)),
                                         "the window run takes ARGS alone")
                    if window and "--headless" in args:
                        # ARGS made the window run a headless one: it ran.
                        self.assertEqual(len(runs), 1, runs)
                        continue
                    self.assertEqual(len(runs), 2 if window else 1, runs)
                    self.assertEqual(self.options(runs[-1]), dict(defaults, **changed))
                    frames = dict(defaults, **changed)["--frames"]
                    why = "No window could be opened on the display" if window else "No display found"
                    self.assertIn("%s: running headless for %s frames%s\n" % (why, frames, written), r.stdout)

    def test_a_window_run_takes_args_alone(self):
        r = self.run_game(DISPLAY=":99", ARGS="--frames 60 --seed 7")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(self.game_runs(), [["--frames", "60", "--seed", "7"]])
        self.assertNotIn("headless", r.stdout)


if __name__ == "__main__":
    unittest.main()
