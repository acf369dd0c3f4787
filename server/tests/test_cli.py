"""The command line: start-up, its failures, stopping, the operator
commands, state across restarts and the shared settings."""
import contextlib
import fcntl
import io
import os
import pwd
import re
import signal
import socket
import sqlite3
import stat
import subprocess
import sys
import textwrap
import time
import types
import unittest

from harness import (APP_KEY, ENTRY, IO_TIMEOUT, PATCHED, REPO, SERVER_DIR, Server, TempDirTest, read_conf, read_to_end,
                     wait_for)
from patched_server import FAULT_TEXT
from test_hill import role_data
from test_peers import forked

# The latest --clock server/README.md allows: 2036-01-18, two years of 366
# days before the game's 32-bit times end.
CLOCK_MAX = 2084238847

sys.path.insert(0, SERVER_DIR)
from twserver import cli  # noqa: E402


def start_failure(*args, env=None):
    return subprocess.run([sys.executable, ENTRY] + list(args), capture_output=True, text=True, timeout=IO_TIMEOUT,
                          env=dict(os.environ, **(env or {})), stdin=subprocess.DEVNULL)


def process_gone(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return True
    return state in ("Z", "X")


class StartTest(TempDirTest):
    def test_ready_line_and_private_state(self):
        s = self.start()
        self.assertNotEqual(s.web, s.game)
        data = os.path.join(self.tmp, "data")
        self.assertEqual(stat.S_IMODE(os.stat(data).st_mode), 0o700)
        for name in ("server.db", "gift_codes.txt"):
            self.assertEqual(stat.S_IMODE(os.stat(os.path.join(data, name)).st_mode), 0o600, name)
        self.assertEqual(s.stop(), 0)

    def test_sigint_and_sigterm_stop_cleanly(self):
        # HUP too: a closed terminal ends the server's run as cleanly.
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig):
                s = self.start(data="data-%s" % sig.name)
                s.proc.send_signal(sig)
                self.assertEqual(s.proc.wait(IO_TIMEOUT), 0)
                self.assertRegex(s.log_text(), r"(?m)^tarnwick-server: stopped$")
                s.kill()

    def test_a_stop_signal_that_lands_inside_a_lock_the_main_thread_holds_stops_it(self):
        # The signal's handler runs in the main thread, wherever it is: one
        # that took that thread's own lock again waited forever.
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig):
                s = self.start(data="held-%s" % sig.name, entry=[PATCHED, "--held-event-locks", "--"])
                time.sleep(0.5)  # well into the serve loop's first wait
                s.proc.send_signal(sig)
                self.assertEqual(s.proc.wait(IO_TIMEOUT), 0)
                self.assertRegex(s.log_text(), r"(?m)^tarnwick-server: stopped$")
                s.kill()

    def test_it_serves_while_any_process_holds_the_games_lock(self):
        """Games hold the file's shared lock, each through its own open file:
        the server stops cleanly once the last one lets go, whoever took it
        first, and not before."""
        games = os.path.join(self.tmp, "launcher.play")
        holders = []
        for _ in range(2):
            fd = os.open(games, os.O_RDWR | os.O_CREAT, 0o600)
            fcntl.flock(fd, fcntl.LOCK_SH)
            holders.append(fd)
        s = self.start("--games-lock", games)
        os.close(holders.pop(0))
        # Still serving after the first game's end, with no word of stopping.
        with socket.create_connection(("127.0.0.1", s.web), IO_TIMEOUT) as sock:
            sock.sendall(b"GET /register HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            self.assertIn(b"HTTP/1.1 200 OK", read_to_end(sock))
        self.assertIsNone(s.proc.poll())
        self.assertNotIn("stopping", s.log_text())
        os.close(holders.pop(0))
        self.assertEqual(s.proc.wait(IO_TIMEOUT), 0)
        s.kill()
        log = s.log_text()
        self.assertIn("tarnwick-server: no game plays on this server any more; stopping\n", log)
        self.assertRegex(log, r"(?m)^tarnwick-server: stopped$")
        # With no game at its start, it stops at once.
        s = self.start("--games-lock", games, data="data2")
        self.assertEqual(s.proc.wait(IO_TIMEOUT), 0)
        s.kill()

    def test_start_failures_are_one_line(self):
        data = os.path.join(self.tmp, "d")
        a_file = os.path.join(self.tmp, "plain-file")
        with open(a_file, "w") as f:
            f.write("x")
        busy = socket.socket()
        self.addCleanup(busy.close)
        busy.bind(("127.0.0.1", 0))
        busy.listen(1)
        port = str(busy.getsockname()[1])
        cases = [
            ("unknown option", ["--bogus"]),
            ("port out of range", ["--game-port", "70000"]),
            ("port in other digits", ["--game-port", "١٢٣٤"]),
            ("clock in superscript digits", ["--clock", "²"]),
            ("clock not a number", ["--clock", "soon"]),
            # The game's 32 bits end at 2147483647; two years are kept for the run.
            ("clock at the end of 32 bits", ["--clock", "2147483647"]),
            ("clock within two years of it", ["--clock", str(CLOCK_MAX + 1)]),
            ("listen not an address", ["--listen", "localhost"]),
            ("settings file missing", ["--config", os.path.join(self.tmp, "none.conf")]),
            ("data folder under a file", ["--data-dir", os.path.join(a_file, "sub")]),
            ("game port in use", ["--game-port", port]),
            ("web port in use", ["--web-port", port]),
        ]
        for name, args in cases:
            with self.subTest(name):
                full = ["serve", "--data-dir", data, "--game-port", "0", "--web-port", "0"] + args
                r = start_failure(*full)
                self.assertNotEqual(r.returncode, 0)
                self.assertEqual(r.stdout, "")
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
                self.assertNotIn("Traceback", r.stderr)

    def test_the_latest_clock_is_taken(self):
        s = self.start(clock=CLOCK_MAX)
        stamp = self.client(s).login()["timestamp"]
        self.assertGreaterEqual(stamp, CLOCK_MAX)
        self.assertLess(stamp, CLOCK_MAX + 3600)

    def test_a_data_folder_others_can_write_is_made_private(self):
        data = os.path.join(self.tmp, "data")
        for mode in (0o777, 0o770, 0o702):
            with self.subTest(mode="%o" % mode):
                os.makedirs(data, exist_ok=True)
                os.chmod(data, mode)
                s = self.start()
                self.assertEqual(stat.S_IMODE(os.stat(data).st_mode), 0o700)
                self.assertEqual(s.stop(), 0)
                said = [l for l in s.log_text().splitlines() if "made 0700" in l]
                self.assertEqual(len(said), 1, s.log_text())
                os.unlink(s.log_path)
        # A folder only its owner can write is left as it is, and nothing said.
        os.chmod(data, 0o750)
        s = self.start()
        self.assertEqual(stat.S_IMODE(os.stat(data).st_mode), 0o750)
        self.assertEqual(s.stop(), 0)
        self.assertNotIn("0700", s.log_text())

    def test_a_listen_address_other_machines_reach_is_warned_of(self):
        # Checked on the function the start uses: tests bind 127.0.0.1 alone.
        for listen, warned in (("127.0.0.1", False), ("127.0.0.2", False), ("::1", False),
                               ("::ffff:127.0.0.1", False), ("0.0.0.0", True), ("::", True), ("192.0.2.7", True),
                               ("2001:db8::1", True), ("::ffff:192.0.2.7", True)):
            with self.subTest(listen):
                line = cli.listen_warning(listen)
                self.assertEqual(line is not None, warned, line)
                if warned:
                    self.assertIn(listen, line)
                    self.assertNotIn("\n", line)
        s = self.start()
        self.assertEqual(s.stop(), 0)
        self.assertNotIn("warning", s.log_text())

    def test_settings_without_a_key_are_refused(self):
        conf = os.path.join(self.tmp, "bad.conf")
        with open(conf, "w") as f:
            f.write("app_key=%s\nclient_key=x\n" % APP_KEY)
        r = start_failure("--config", conf, "--data-dir", os.path.join(self.tmp, "d"), "--game-port", "0",
                          "--web-port", "0")
        self.assertEqual(r.returncode, 1)
        self.assertIn("net_request_key", r.stderr)

    def test_disk_share_settings_are_whole_megabytes(self):
        with open(os.path.join(SERVER_DIR, "server.conf"), encoding="utf-8") as f:
            shipped = f.read().replace("catalogue=", "catalogue=%s/" % SERVER_DIR)
        shipped = shipped.replace("hill=", "hill=%s/" % SERVER_DIR)
        for bad in ("keep_free_mb=1.5", "keep_free_mb=-1", "other_users_backups_mb=²", "other_users_backups_mb=1e3"):
            with self.subTest(bad):
                conf = os.path.join(self.tmp, "share.conf")
                with open(conf, "w", encoding="utf-8") as f:
                    f.write(shipped + bad + "\n")
                r = start_failure("--config", conf, "--data-dir", os.path.join(self.tmp, "d"), "--game-port", "0",
                                  "--web-port", "0")
                self.assertEqual(r.returncode, 1)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
                self.assertIn(bad.split("=")[0] + " must be a whole number of MB", r.stderr)

    def test_default_data_folder_follows_xdg(self):
        xdg = os.path.join(self.tmp, "xdg")
        p = subprocess.Popen([sys.executable, ENTRY, "--game-port", "0", "--web-port", "0", "--exit-with-parent"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=dict(os.environ, XDG_DATA_HOME=xdg))
        try:
            self.assertTrue(p.stdout.readline().startswith(b"tarnwick-server ready "))
            self.assertTrue(os.path.isfile(os.path.join(xdg, "tarnwick-server", "server.db")))
        finally:
            p.terminate()
            p.wait(IO_TIMEOUT)
            p.stdout.close()

    def test_default_data_folder_when_xdg_or_home_is_unset_or_relative(self):
        """XDG_DATA_HOME when absolute, else HOME when absolute, else the
        real user's home in the password database (as the game and the
        scripts find theirs); nothing is made."""
        pw_home = pwd.getpwuid(os.getuid()).pw_dir
        xdg, home = os.path.join(self.tmp, "xdg"), os.path.join(self.tmp, "home")
        for env, base in (({"XDG_DATA_HOME": xdg, "HOME": home}, xdg),
                          ({"XDG_DATA_HOME": xdg + "/", "HOME": "relative"}, xdg),
                          ({"XDG_DATA_HOME": "relative/xdg", "HOME": home}, home + "/.local/share"),
                          ({"XDG_DATA_HOME": "", "HOME": home}, home + "/.local/share"),
                          ({"HOME": home}, home + "/.local/share"),
                          ({"XDG_DATA_HOME": "relative/xdg", "HOME": "relative/home"}, pw_home + "/.local/share"),
                          ({"HOME": ""}, pw_home + "/.local/share"),
                          ({}, pw_home + "/.local/share")):
            with self.subTest(env=env):
                full = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "HOME")}
                full.update(env)
                # The folder the rule names, not what is in it: the real
                # home may hold a server of this user's.
                r = subprocess.run([sys.executable, "-c", "import sys; sys.path.insert(0, sys.argv[1]); "
                                    "from twserver import cli; print(cli.default_data_dir())",
                                    os.path.dirname(os.path.abspath(ENTRY))], capture_output=True, text=True,
                                   timeout=IO_TIMEOUT, env=full, cwd=self.tmp)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(os.path.normpath(r.stdout.strip()), os.path.normpath(base + "/tarnwick-server"))
        self.assertEqual(os.listdir(self.tmp), [])

    @unittest.skipUnless(os.geteuid() == 0, "a user without a home needs root")
    def test_no_absolute_data_folder_is_one_line_and_status_1(self):
        """A user the password database does not know, with HOME and
        XDG_DATA_HOME relative or unset: one line, status 1, for the start
        and the operator commands alike, and nothing made."""
        known = {u.pw_uid for u in pwd.getpwall()}
        uid = next(n for n in range(54321, 65534) if n not in known)
        homeless = types.SimpleNamespace(pw_uid=uid, pw_gid=uid)
        here = os.getcwd()
        os.chmod(self.tmp, 0o777)

        def run(keep):
            signal.alarm(IO_TIMEOUT)  # a start that went on to serve ends here
            os.chdir(self.tmp)
            out = []
            for env in ({"XDG_DATA_HOME": "rel", "HOME": "rel"}, {}):
                os.environ.pop("XDG_DATA_HOME", None)
                os.environ.pop("HOME", None)
                os.environ.update(env)
                for argv in (["--game-port", "0", "--web-port", "0"], ["accounts"]):
                    err = io.StringIO()
                    with contextlib.redirect_stderr(err):
                        rc = cli.main(argv)
                    out.append([rc, err.getvalue()])
            return out
        try:
            said = forked(self, run, homeless).result()
        finally:
            os.chdir(here)
        for rc, err in said:
            self.assertEqual(rc, 1, err)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn("no data folder", err)
        self.assertEqual(os.listdir(self.tmp), [])

    def test_one_server_for_one_data_folder(self):
        """A second server on a folder whose server runs is refused, before
        it opens the database, with one line naming the folder and the
        running server (status 3); the running one goes on, its log whole.
        Once it has stopped (cleanly or killed) the folder's next server
        starts and the lock file names it."""
        lock_line = re.compile(r"^pid=(\d+) listen=127\.0\.0\.1 game_port=(\d+) web_port=(\d+)\n$")
        data = os.path.join(self.tmp, "data")
        lock_path = os.path.join(data, "server.lock")
        first = self.start(clock=1_700_000_000)
        with open(lock_path) as f:
            line = f.read()
        self.assertEqual(lock_line.match(line).groups(), (str(first.proc.pid), str(first.game), str(first.web)))
        # Its start's own lines are written once it is ready, not before.
        wait_for(lambda: "serving " in first.log_text(), "the first server's serving line")
        log_before = first.log_text()

        def start_meta():
            db = sqlite3.connect(os.path.join(data, "server.db"))
            try:
                return db.execute("SELECT key, value FROM meta WHERE key IN ('clock_offset', 'started')").fetchall()
            finally:
                db.close()
        meta = start_meta()
        # Its log is the first one's, as two launchers would have it.
        with open(first.log_path, "ab") as log:
            second = subprocess.Popen([sys.executable, ENTRY, "--data-dir", data, "--game-port", "0", "--web-port",
                                       "0", "--clock", "1800000000", "--exit-with-parent"],
                                      stdout=subprocess.PIPE, stderr=log, stdin=subprocess.DEVNULL)
        try:
            out, _ = second.communicate(timeout=IO_TIMEOUT)
        finally:
            second.kill()
            second.wait()
        self.assertEqual(second.returncode, 3)
        self.assertEqual(out, b"")
        self.assertEqual(first.log_text()[len(log_before):],
                         "tarnwick-server: the data folder %s is in use by another server (pid %d, game port %d, "
                         "web port %d)\n" % (data, first.proc.pid, first.game, first.web))
        with open(lock_path) as f:
            self.assertEqual(f.read(), line)
        self.assertEqual(start_meta(), meta)
        self.assertEqual(self.client(first).login()["state"], 0)
        self.assertTrue(first.log_text().startswith(log_before[:200]))
        for stop in ("stop", "kill"):
            with self.subTest(stop=stop):
                getattr(first, stop)()
                first = self.start()
                with open(lock_path) as f:
                    self.assertEqual(lock_line.match(f.read()).groups(),
                                     (str(first.proc.pid), str(first.game), str(first.web)))
        first.stop()

    def test_a_log_opened_without_append_starts_again_at_its_head(self):
        """The log on stderr opened as `2>` opens it (no O_APPEND): once it
        passes its bound (16 KB here) its next line lands at its head, so
        it is small again and holds no hole of zeros where its old lines
        were."""
        bound = 16 << 10
        s = Server(os.path.join(self.tmp, "data"), entry=[PATCHED, "--log-bytes", str(bound), "--"],
                   log_append=False)
        self.servers.append(s)
        with socket.create_connection(("127.0.0.1", s.web), timeout=IO_TIMEOUT) as sock:
            sock.sendall(b"GET /register HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" * 599 +
                         b"GET /register HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            self.assertEqual(read_to_end(sock).count(b"HTTP/1.1 200 OK"), 600)
        self.assertEqual(s.stop(), 0)
        with open(s.log_path, "rb") as f:
            log = f.read()
        self.assertLess(len(log), bound + 200)
        self.assertNotIn(b"\0", log)
        self.assertTrue(log.startswith(b"tarnwick-server: the log passed 16 KB; its lines before are in " +
                                       s.log_path.encode() + b".1\n"), log[:200])

    def test_exit_with_parent(self):
        """A parent that starts the server and dies takes the server with it."""
        parent = textwrap.dedent("""
            import subprocess, sys
            p = subprocess.Popen([sys.executable, %r, "--data-dir", %r, "--game-port", "0", "--web-port", "0",
                                  "--exit-with-parent"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            line = p.stdout.readline().decode()
            print(p.pid, line.strip(), flush=True)
        """) % (ENTRY, os.path.join(self.tmp, "data"))
        out = subprocess.run([sys.executable, "-c", parent], capture_output=True, text=True, timeout=IO_TIMEOUT)
        pid, ready = out.stdout.split(" ", 1)
        self.assertTrue(ready.startswith("tarnwick-server ready "))
        wait_for(lambda: process_gone(int(pid)), "the server to stop after its parent")


    def test_a_thread_that_dies_is_one_line_and_the_server_goes_on(self):
        server = self.start(entry=[PATCHED, "--thread-fault", "--"])
        wait_for(lambda: "RuntimeError in thread faulty; the thread ended" in server.log_text(),
                 "the dead thread's line")
        self.assertNotIn("Traceback", server.log_text())
        self.assertNotIn(FAULT_TEXT, server.log_text())
        c = self.client(server)
        self.assertEqual(c.login()["state"], 0)
        self.assertEqual(server.stop(), 0)


class OperatorTest(TempDirTest):
    def test_grant_and_accounts_while_serving(self):
        s = self.start(clock=1_700_000_000)
        c = self.client(s)
        c.login()
        r = self.run_cli("grant", str(c.id), "1500")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, "1500\n")
        self.assertEqual(c.ask(302)["diamond"], 1500)
        self.assertEqual(c.ask(402, {"merchandise_id": 101})["state"], 0)
        r = self.run_cli("accounts")
        self.assertEqual(r.returncode, 0, r.stderr)
        line = [l for l in r.stdout.splitlines() if l.startswith(str(c.id))][0]
        self.assertIn(" 1200 ", line)
        # The listing uses the running server's clock (--clock), not the machine's.
        self.assertRegex(line, r" 29d23h5\dm | 30d00h00m ")

    def test_grant_refusals(self):
        s = self.start()
        c = self.client(s)
        c.login()
        self.assertEqual(self.run_cli("grant", str(c.id), "2147483000").returncode, 0)
        for name, args in (("unknown account", ["999"]), ("zero", [str(c.id), "0"]), ("negative", [str(c.id), "-5"]),
                           ("not a number", [str(c.id), "lots"]), ("past 32 bits", [str(c.id), "4294967296"]),
                           ("balance past 32 bits", [str(c.id), "1000"]), ("account not a number", ["abc", "5"]),
                           ("superscript two", [str(c.id), "²"]), ("Arabic-Indic twelve", [str(c.id), "١٢"]),
                           ("full-width digits", [str(c.id), "１２"]), ("a sign", [str(c.id), "+12"]),
                           ("spaces", [str(c.id), " 12 "]), ("digits joined by _", [str(c.id), "1_2"]),
                           ("a thousand digits", [str(c.id), "9" * 1000]), ("account in other digits", ["١٠٠٠١", "5"]),
                           ("account in superscript", ["²", "5"])):
            with self.subTest(name):
                args = args if len(args) == 2 else args + ["10"]
                r = self.run_cli("grant", *args)
                self.assertEqual(r.returncode, 2, r.stdout + r.stderr)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
                self.assertNotIn("Traceback", r.stderr)
                self.assertEqual(r.stdout, "")
        self.assertEqual(c.ask(302)["diamond"], 2147483000)

    def test_grants_are_recorded_beside_the_purchases(self):
        s = self.start(clock=1_700_000_000)
        a, b = self.client(s, 1), self.client(s, 2)
        a.login()
        b.login()
        for aid, n in ((a.id, 1500), (b.id, 7), (a.id, 20)):
            self.assertEqual(self.run_cli("grant", str(aid), str(n)).returncode, 0)
        self.assertEqual(a.ask(402, {"merchandise_id": 101})["state"], 0)
        db = sqlite3.connect(os.path.join(self.tmp, "data", "server.db"))
        self.addCleanup(db.close)
        rows = db.execute("SELECT account_id, diamonds, balance, time FROM grants ORDER BY id").fetchall()
        self.assertEqual([r[:3] for r in rows], [(a.id, 1500, 1500), (b.id, 7, 7), (a.id, 20, 1520)])
        # On the server's clock, as the purchases.
        self.assertTrue(all(1_700_000_000 <= r[3] < 1_700_003_600 for r in rows), rows)
        # The ledger from the database alone: grants less purchases.
        spent = db.execute("SELECT SUM(price) FROM purchases WHERE account_id = ?", (a.id,)).fetchone()[0]
        self.assertEqual(1520 - spent, a.ask(302)["diamond"])
        r = self.run_cli("accounts", "--grants", env={"TZ": "UTC"})
        self.assertEqual(r.returncode, 0, r.stderr)
        lines = r.stdout.splitlines()
        self.assertEqual(len(lines), 4, r.stdout)
        self.assertRegex(lines[1], r"^2023-11-14 2\d:\d\d:\d\d +%d +1500 +1500$" % a.id)
        self.assertRegex(lines[3], r" %d +20 +1520$" % a.id)

    def test_accounts_sees_the_hill_as_the_server_does(self):
        """accounts, run with another zone than the server's, counts the
        hill's points and clearings in the server's zone and lists a place
        whose clearing has come as free: as the game's next 201 shows them."""
        server_zone = {"TZ": "XST-8"}   # UTC+8: clearings at 06:00, 12:00, 17:00, 22:00 there
        four_pm = 1704096000            # 2024-01-01 08:00 UTC, 16:00 in the server's zone
        shell = {"TZ": "YST+5"}         # the operator's shell, UTC-5

        def listing(aid):
            r = self.run_cli("accounts", env=shell)
            self.assertEqual(r.returncode, 0, r.stderr)
            fields = [l.split() for l in r.stdout.splitlines() if l.startswith(str(aid))][0]
            return fields[3], int(fields[4])

        s = self.start(clock=four_pm, env=server_zone)
        c = self.client(s)
        c.login()
        meadow = [i + 1 for i, seat in enumerate(c.ask(201)["list"]) if seat["name"] == "新手草地"][0]
        self.assertEqual(c.ask(202, {"role_data": role_data("甲"), "idx": meadow}), {"state": 2})
        s.stop()
        for minutes, seat, points in ((50, "新手草地", 83), (90, "-", 100)):
            with self.subTest(minutes=minutes):
                s = self.start(clock=four_pm + minutes * 60, env=server_zone)
                listed = listing(c.id)
                self.assertEqual(listed[0], seat)
                # The place was taken a moment after 16:00.
                self.assertIn(listed[1], (points - 1, points))
                d = self.client(s, minutes)
                self.assertEqual(d.open_session(c.id, c.token)["state"], 0)
                shown = d.ask(201)
                self.assertEqual(shown["pos"] != 0, seat != "-")
                self.assertIn(shown["prise"] - listed[1], (0, 1))
                s.stop()

    def test_commands_without_a_database(self):
        for args in (["accounts"], ["grant", "10001", "5"]):
            with self.subTest(args=args):
                r = self.run_cli(*args, data="nothing-here")
                self.assertEqual(r.returncode, 2)
                self.assertIn("no server database", r.stderr)

    def test_state_survives_a_restart(self):
        s = self.start()
        c = self.client(s)
        c.login()
        self.run_cli("grant", str(c.id), "300")
        with open(os.path.join(self.tmp, "data", "gift_codes.txt"), "a", encoding="utf-8") as f:
            f.write("ONCE 100 0 5\n")
        self.assertEqual(c.ask(303, {"code": "ONCE"})["state"], 1)
        c.ask(402, {"merchandise_id": 32})
        self.assertEqual(s.stop(), 0)
        s = self.start()
        d = self.client(s, 2)
        self.assertEqual(d.open_session(c.id, c.token)["state"], 0)
        self.assertEqual(d.ask(302)["diamond"], 255)
        self.assertEqual(d.ask(303, {"code": "ONCE"}), {"state": 0})
        # A new account after the restart gets an id of its own.
        self.assertNotEqual(self.client(s, 3).new_account()["id"], c.id)


    def test_a_wiped_data_folder_takes_old_saves_back(self):
        """A save keeps its id: after the data folder is lost, a new
        database gives out other ids, and the old save is registered again
        under its own id and token."""
        old = self.start(data="old")
        saved = self.client(old)
        saved.login()
        old.stop()
        new = self.start(data="new")
        newcomer = self.client(new, 2)
        newcomer.login()
        self.assertNotEqual(newcomer.id, saved.id)
        back = self.client(new, 3)
        self.assertEqual(back.open_session(saved.id, saved.token)["state"], 0)
        self.assertEqual(back.ask(302)["diamond"], 0)


class SharedSettingsTest(unittest.TestCase):
    def test_keys_agree_with_the_game_defaults(self):
        server = read_conf(os.path.join(SERVER_DIR, "server.conf"))
        game = read_conf(os.path.join(REPO, "cmake", "server-defaults.conf"))
        for key in ("app_key", "client_key", "net_request_key", "net_reply_key1", "net_reply_key2"):
            with self.subTest(key=key):
                self.assertTrue(server[key])
                self.assertEqual(server[key], game[key])
