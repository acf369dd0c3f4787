"""What other users' processes can do to the player through what they
store, how fast they connect and how busy they keep the hashing: each case
runs the other user as `nobody` (so it needs root, which CI is) and the
player as this process's user, against the bounds server/README.md gives."""
import hashlib
import http.client
import json
import os
import random
import re
import signal
import socket
import sqlite3
import sys
import unittest
import urllib.parse

from harness import (APP_KEY, IO_TIMEOUT, PATCHED, SERVER_DIR, GameClient, TempDirTest, raise_open_files, read_to_end,
                     wait_for, write_settings)
from test_peers import ROOT_ONLY, forked, nobody
import test_web

sys.path.insert(0, SERVER_DIR)
from twserver.errors import DISK_FULL_TEXT  # noqa: E402

LOGIN_PATH = "/?c=account&a=login&app_key=" + APP_KEY
# The answer server/README.md gives another user's save past its users' share.
OTHERS_FULL = {"code": 8, "msg": "服务器留给其他用户的存储空间已满, 请联系服务器管理员"}
MB = 1 << 20
FRAME_SECONDS = 5


def setUpModule():
    raise_open_files()


def connects_at_once(port, timeout):
    """Whether a connection to port is made (the kernel completes it into
    the listen backlog) within timeout."""
    sock = socket.socket()
    sock.settimeout(timeout)
    try:
        sock.connect(("127.0.0.1", port))
        return True
    except OSError:
        return False
    finally:
        sock.close()


def login_request(user, password, close=False):
    form = urllib.parse.urlencode({"user_name": user, "password": password})
    return ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\n%sContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: %d\r\n\r\n%s" % (LOGIN_PATH, "Connection: close\r\n" if close else "", len(form),
                                              form)).encode()


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class OtherUsersTest(TempDirTest):

    def login(self, server, user, password):
        return server.web_json("POST", LOGIN_PATH, form={"user_name": user, "password": password})

    def settings(self, **values):
        """A settings file: the shipped one with `values` added."""
        return write_settings(self.tmp, **values)

    @staticmethod
    def web(server):
        web = test_web.WebTest()
        web.server = server
        return web

    def fill_share(self, server, size, most):
        """As another user: saves of `size` bytes in three slots of new
        accounts until one is refused (at most `most`); the answers."""

        def fill(keep):
            web = self.web(server)
            answers, session = [], None
            for n in range(most):
                if n % 3 == 0:
                    session = web.session("other%d" % (n // 3))
                status, r = web.save(session, n % 3 + 1, random.Random(n).randbytes(size))
                answers.append([status, r])
                if r["code"]:
                    break
            return answers
        return forked(self, fill, nobody()).result()

    def assert_player_goes_on(self, server, game_client):
        """The player backs up, restores, registers a name and buys."""
        web = self.web(server)
        session = web.session("player")
        backup = random.Random(99).randbytes(2 * MB)
        self.assertEqual(web.save(session, 1, backup), (200, {"code": 0, "msg": "备份成功"}))
        self.assertEqual(web.load(session, 1)[2], backup)
        self.assertEqual(web.login("player", "pw-x")[1]["code"], 0)
        self.assertEqual(game_client.ask(402, {"merchandise_id": 9})["diamond"], 990)

    def test_other_users_backups_share_their_bound_and_the_player_goes_on(self):
        """With 3 MB for other users' backups, another user's process
        stores three of 1 MB and the fourth is refused, with nothing of it
        left; replacing one of its own stays within the bound. The player
        then backs up, logs in and buys as ever."""
        server = self.start("--config", self.settings(other_users_backups_mb=3, keep_free_mb=0),
                            data="data", clock=1_700_000_000)
        answers = self.fill_share(server, MB, 6)
        self.assertEqual([a[1]["code"] for a in answers], [0, 0, 0, 8], answers)
        self.assertEqual(answers[-1], [200, OTHERS_FULL])
        folder = os.path.join(server.data_dir, "backups")
        self.assertEqual(len(os.listdir(folder)), 3)

        def replace(keep):
            web = self.web(server)
            return web.save(web.session("other0"), 2, random.Random(7).randbytes(MB))[1]["code"]
        self.assertEqual(forked(self, replace, nobody()).result(), 0)
        self.assertEqual(len(os.listdir(folder)), 3)
        c = GameClient(server.game)
        self.addCleanup(c.close)
        c.login()
        self.grant(c.id, 1000)
        self.assert_player_goes_on(server, c)
        self.assertIn("another user's save refused", server.log_text())

    def grant(self, aid, n):
        r = self.run_cli("grant", str(aid), str(n))
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_other_users_saves_leave_the_players_free_space(self):
        """On a disk of 48 MB that keeps 24 MB free for the player, another
        user's saves of 4 MB are refused before the free space would drop
        below it, never by a full disk; the player's own save of 2 MB, a
        new name and a purchase then still find room."""
        server, folder = self.start_on_small_disk(48 * MB, "--config", self.settings(keep_free_mb=24))
        with open(os.path.join(folder, "gift_codes.txt"), "a", encoding="utf-8") as f:
            f.write("FULL 100 0 1000\n")
        answers = self.fill_share(server, 4 * MB, 12)
        self.assertEqual(answers[-1], [200, OTHERS_FULL], answers)
        self.assertGreater(len(answers), 1, answers)
        self.assertNotIn(DISK_FULL_TEXT, str(answers))
        st = os.statvfs(folder)
        self.assertGreaterEqual(st.f_bavail * st.f_frsize, 20 * MB)
        c = GameClient(server.game)
        self.addCleanup(c.close)
        c.login()
        self.assertEqual(c.ask(303, {"code": "FULL"})["state"], 1)
        self.assert_player_goes_on(server, c)

    def save_request(self, session, k, size, seed=0):
        """The bytes of a save of `size` random bytes into slot k."""
        body, ctype = test_web.multipart({"index": "1", "k": str(k), "desc": "slot"},
                                         {"v": ("tw%d.db" % k, random.Random(seed).randbytes(size))})
        return ("POST /v1/?c=archive&a=save&app_key=%s&session_key=%s HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                "Content-Type: %s\r\nContent-Length: %d\r\n\r\n"
                % (APP_KEY, session, ctype, len(body))).encode() + body

    @staticmethod
    def answer(sock):
        resp = http.client.HTTPResponse(sock)
        resp.begin()
        return [resp.status, json.loads(resp.read().decode("utf-8"))]

    @staticmethod
    def free(folder):
        st = os.statvfs(folder)
        return st.f_bavail * st.f_frsize

    def parts_appear(self, folder, n):
        wait_for(lambda: len([f for f in os.listdir(os.path.join(folder, "backups")) if f.endswith(".part")]) >= n,
                 "%d part files" % n)

    def test_the_free_space_is_checked_before_the_body_and_at_the_store(self):
        """Another user's save is refused as its users' share, never met by
        a full disk, at each step: before its body when the body would eat
        into the space kept free (one larger than the disk's free space);
        at the store when the free space fell while it arrived (the test
        fills the disk from outside meanwhile); and before its body when the
        bodies of its users' other saves being received would (two at
        once: the second is refused, the first stored)."""
        with self.subTest("a body larger than the free space"):
            server, folder = self.start_on_small_disk(24 * MB, "--config", self.settings(keep_free_mb=4),
                                                      data="larger")
            port = server.web

            def larger(keep):
                session = self.web(server).session("other")
                with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as sock:
                    try:
                        sock.sendall(self.save_request(session, 1, 28 * MB))
                    except (BrokenPipeError, ConnectionResetError):
                        pass  # answered before the end of the body: what it says is read below
                    return self.answer(sock)
            self.assertEqual(forked(self, larger, nobody()).result(), [200, OTHERS_FULL])
            self.assertEqual(os.listdir(os.path.join(folder, "backups")), [])
        with self.subTest("the free space falls while the body arrives"):
            server, folder = self.start_on_small_disk(32 * MB, "--config", self.settings(keep_free_mb=8),
                                                      data="falls")
            port = server.web
            go_r, go_w = os.pipe()
            self.addCleanup(os.close, go_w)

            def falls(keep):
                session = self.web(server).session("other")
                request = self.save_request(session, 1, 4 * MB)
                with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as sock:
                    sock.sendall(request[:MB])
                    os.read(go_r, 1)
                    sock.sendall(request[MB:])
                    return self.answer(sock)
            peer = forked(self, falls, nobody())
            os.close(go_r)
            self.parts_appear(folder, 1)
            # Room left for the rest of the body, and 2 MB more than is kept.
            with open(os.path.join(folder, "filler"), "wb") as f:
                f.write(b"\0" * (self.free(folder) - 10 * MB))
            os.write(go_w, b"g")
            self.assertEqual(peer.result(), [200, OTHERS_FULL])
            self.assertEqual(os.listdir(os.path.join(folder, "backups")), [])
        with self.subTest("two bodies at once"):
            # Each save that got past its body asks for a transfer slot, and
            # says so (patched_server.py --hold-transfers, never holding one).
            marks = os.path.join(self.tmp, "marks")
            os.mkdir(marks)
            with open(os.path.join(marks, "release"), "w"):
                pass
            server, folder = self.start_on_small_disk(40 * MB, "--config", self.settings(keep_free_mb=16),
                                                      data="two", patches=["--hold-transfers", marks])
            port = server.web
            go_r, go_w = os.pipe()
            self.addCleanup(os.close, go_w)

            def two(keep):
                web = self.web(server)
                first, second = (self.save_request(web.session("other%d" % n), 1, 14 * MB, n) for n in (1, 2))
                with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as one:
                    one.sendall(first[:MB])
                    os.read(go_r, 1)
                    with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as other:
                        other.sendall(second)
                        answers = [self.answer(other)]
                    one.sendall(first[MB:])
                    return [self.answer(one)] + answers
            peer = forked(self, two, nobody())
            os.close(go_r)
            self.parts_appear(folder, 1)
            os.write(go_w, b"g")
            self.assertEqual(peer.result(), [[200, {"code": 0, "msg": "备份成功"}],
                                             [200, OTHERS_FULL]])
            self.assertEqual(len(os.listdir(os.path.join(folder, "backups"))), 1)
            # The second was refused before its body: it never took the
            # disk's kept space to be refused at the store.
            self.assertEqual(sorted(n for n in os.listdir(marks) if n.startswith(("asked", "queued"))), ["asked-1"])

    def test_a_replaced_backup_counts_as_its_new_bytes_and_its_new_owner(self):
        """Another user's process replaces a backup of the player's account
        (it knows the password) with 2 MB: those 2 MB are its users' (not
        the player's 1 MB before them), so with 3 MB for its users a save
        of 1.5 MB in an account of its own is refused and one of 1 MB fits
        exactly."""
        server = self.start("--config", self.settings(other_users_backups_mb=3, keep_free_mb=0))
        web = self.web(server)
        self.assertEqual(web.save(web.session("shared"), 1, random.Random(1).randbytes(MB))[1]["code"], 0)

        def replace(keep):
            web = self.web(server)
            codes = [web.save(web.session("shared"), 1, random.Random(2).randbytes(2 * MB))[1]["code"]]
            own = web.session("own")
            for size in (3 * MB // 2, MB):
                codes.append(web.save(own, 1, random.Random(size).randbytes(size))[1]["code"])
            return codes
        self.assertEqual(forked(self, replace, nobody()).result(), [0, 8, 0])

    def test_logins_again_and_again_keep_eight_sessions(self):
        """Another user's process logging in to its account again and
        again adds no rows past 8 sessions: the one used longest ago ends."""
        server = self.start()

        def logins(keep):
            web = self.web(server)
            return [web.session("again") for _ in range(20)]
        keys = forked(self, logins, nobody()).result()
        db = sqlite3.connect(os.path.join(server.data_dir, "server.db"), timeout=IO_TIMEOUT)
        self.addCleanup(db.close)
        self.assertEqual(db.execute("SELECT COUNT(*) FROM web_sessions").fetchone()[0], 8)
        web = self.web(server)
        self.assertEqual(web.listing(keys[11])["code"], 11)
        self.assertEqual([web.listing(k)["code"] for k in keys[12:]], [0] * 8)

    def test_refusals_at_the_cap_are_counted_not_logged_each(self):
        """Another user's process fills its 240 places on the game port
        and opens 400 more, each closing the oldest of its own: the log
        holds a line for the first and counts the rest, instead of 400
        lines."""
        server = self.start()
        port = server.game

        def flood(keep):
            for _ in range(640):
                sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
                keep.append(sock)
            return len(keep)
        self.assertEqual(forked(self, flood, nobody()).result(), 640)
        # Accepted after all of them: the server has taken them all.
        c = GameClient(port)
        self.addCleanup(c.close)
        self.assertEqual(c.login()["state"], 0)
        closed = server.log_text().count("the oldest connection without a session closed")
        self.assertGreaterEqual(closed, 1)
        self.assertLessEqual(closed, 3)
        wait_for(lambda: "more like it since the last such line" in server.log_text(),
                 "the count of the connections closed", timeout=3 * IO_TIMEOUT)

    def test_web_refusals_at_the_cap_are_counted_exactly(self):
        """Another user's process fills its 240 places on the web port and
        opens 100 more, each closing the oldest of its own: the log has a
        line for the first and, once the interval is over (1 s here, 10
        shipped), the count of the rest, so that its lines add up to the
        100 closed."""
        server = self.start(entry=[PATCHED, "--web-head-seconds", "120", "--tally-seconds", "1", "--"])
        port = server.web

        def flood(keep):
            for _ in range(340):
                keep.append(socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT))
            return len(keep)
        self.assertEqual(forked(self, flood, nobody()).result(), 340)
        said = re.compile(r"the oldest connection waiting for a request closed"
                          r"(?: \(and (\d+) more like it since the last such line\))?$", re.M)

        def closed():
            return sum(1 + int(more or 0) for more in said.findall(server.log_text()))
        wait_for(lambda: closed() == 100 and "more like it" in server.log_text(), "the count of the 100 closed",
                 timeout=3 * IO_TIMEOUT)

    def test_a_log_file_is_rotated_past_its_bound(self):
        """The log on stderr is a file (as `make run` has it): another
        user's 2,000 requests, a line each, leave it and the one rotated
        before it within their bound (16 KB here, 8 MB shipped)."""
        server = self.start(entry=[PATCHED, "--log-bytes", str(16 << 10), "--"])
        port = server.web

        def requests(keep):
            # Sent at once, answered one after the other.
            with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as sock:
                sock.sendall(b"GET /register HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" * 1999 +
                             b"GET /register HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
                return read_to_end(sock).count(b"HTTP/1.1 200 OK")
        self.assertEqual(forked(self, requests, nobody()).result(), 2000)
        # The line of a request of the player's comes after all of them.
        self.assertEqual(server.http("GET", "/gift")[0], 200)
        wait_for(lambda: "page/gift 200" in server.log_text(), "the player's line")
        for path in (server.log_path, server.log_path + ".1"):
            self.assertLessEqual(os.path.getsize(path), 2 * (16 << 10) + 200, path)
        self.assertIn("its lines before are in " + server.log_path + ".1", server.log_text())

    def test_a_guess_never_holds_the_players_turn_while_its_hash_waits(self):
        """Another user keeps the hashing busy (200 wrong passwords at
        accounts of its own, all at once) and guesses at the player's name
        behind them. The guess takes the account's turn only once its hash
        can start, so the player's right password is hashed next, while
        most of the other user's hashes still wait; a guess that held the
        turn from its arrival kept the player behind all of them."""
        server = self.start()
        self.assertEqual(self.login(server, "player", "right")[1]["code"], 0)
        salt = b"s" * 16
        digest = hashlib.scrypt(b"pw", salt=salt, n=16384, r=8, p=1, dklen=32)
        db = sqlite3.connect(os.path.join(server.data_dir, "server.db"), timeout=IO_TIMEOUT)
        with db:
            db.executemany("INSERT INTO web_users (name, kdf, salt, hash, created) "
                           "VALUES (?, 'scrypt:16384:8:1', ?, ?, 0)",
                           [("filler%d" % n, salt, digest) for n in range(200)])
        db.close()
        port = server.web

        def busy(keep):
            with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as sock:
                sock.sendall(login_request("player", "guess-1", close=True))
                first = read_to_end(sock)
            for n in range(200):
                sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
                keep.append(sock)
                sock.sendall(login_request("filler%d" % n, "wrong"))
            sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
            keep.append(sock)
            sock.sendall(login_request("player", "guess-2"))
            return first.split(b"\r\n")[0].decode()

        def answered():
            return server.log_text().count(" account/login 200")

        before = answered()
        self.assertEqual(forked(self, busy, nobody()).result(), "HTTP/1.1 200 OK")
        # The other user's hashing under way (its requests all read by then).
        wait_for(lambda: answered() >= before + 5, "the other user's first hashes")
        status, r = self.login(server, "player", "right")
        self.assertEqual((status, r["code"]), (200, 0), r)
        done = answered() - before - 2  # its first guess and the player's login
        self.assertLess(done, 100, "the player's login waited for %d of the other user's 200 hashes" % done)


    def test_a_flood_waits_in_a_backlog_as_deep_as_the_kernel_allows(self):
        """While the server is held still (SIGSTOP), another user's
        process makes 1,000 connections to each port: they wait in the
        listen backlog, and the player's connection still gets in there
        (with a backlog of the 256 places it was dropped until the server
        took the flood). Once the server goes on, the player is served."""
        with open("/proc/sys/net/core/somaxconn") as f:
            if int(f.read()) < 1100:
                self.skipTest("the kernel's listen backlog is capped below 1,100 (net.core.somaxconn)")
        server = self.start()
        for name, port in (("game", server.game), ("web", server.web)):
            with self.subTest(name):
                def flood(keep):
                    for _ in range(1000):
                        sock = socket.socket()
                        sock.settimeout(IO_TIMEOUT)
                        sock.connect(("127.0.0.1", port))
                        keep.append(sock)
                    return len(keep)
                server.proc.send_signal(signal.SIGSTOP)
                try:
                    peer = forked(self, flood, nobody())
                    self.assertEqual(peer.result(), 1000)
                    self.assertTrue(connects_at_once(port, FRAME_SECONDS), "the player's connection was dropped")
                finally:
                    server.proc.send_signal(signal.SIGCONT)
                if name == "game":
                    c = GameClient(port)
                    self.addCleanup(c.close)
                    self.assertEqual(c.login()["state"], 0)
                else:
                    self.assertEqual(self.login(server, "player", "pw")[1]["code"], 0)
                peer.release()


if __name__ == "__main__":
    unittest.main()
