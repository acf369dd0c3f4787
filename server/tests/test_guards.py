"""Guards nothing else would see broken: a backup's files on disk and the
order of the calls that keep them whole, the player's place in every queue
of the web API beside other users' work, the wrong-password delay's cap, a
lasting fault's back-off, and a worker's fault closing its connection."""
import hashlib
import os
import random
import socket
import sqlite3
import sys
import threading
import unittest
import urllib.parse
from unittest import mock

from harness import (APP_KEY, IO_TIMEOUT, PATCHED, SERVER_DIR, GameClient, ServerError, TempDirTest, read_to_end,
                     wait_for)
from test_peers import ROOT_ONLY, forked, nobody

sys.path.insert(0, SERVER_DIR)
from twserver import game, passwords  # noqa: E402
from twserver.webroutes import E_INPUT  # noqa: E402

# The test's side of the server: file calls recorded, commits failed, queues held.
WATCHED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "watched_server.py")

# The README's figures.
SLOTS = 3
HASH_THREADS = 4
TRANSFER_SLOTS = 8
# The game server's workers other users' requests may hold (of 8).
SHARED_WORKERS = 6
SHARED_WEB_PLACES = 240
DELAY_FIRST = 0.1
DELAY_CAP = 5.0
FAULT_PAUSE_FIRST = 0.01
FAULT_PAUSE_MOST = 1.0
FAULT_LOG_SECONDS = 10
# A connection closed after a worker's fault is closed as its error answer
# goes out: this is only how long a test waits before it says so.
CLOSE_SECONDS = 10


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def login_request(name, password):
    body = urllib.parse.urlencode({"user_name": name, "password": password})
    return ("POST /?c=account&a=login&app_key=%s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n\r\n%s"
            % (APP_KEY, len(body), body)).encode()


def save_body(k, desc, data):
    return (("--tw-bound\r\nContent-Disposition: form-data; name=\"index\"\r\n\r\n1\r\n"
             "--tw-bound\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\n%d\r\n"
             "--tw-bound\r\nContent-Disposition: form-data; name=\"desc\"\r\n\r\n%s\r\n"
             "--tw-bound\r\nContent-Disposition: form-data; name=\"v\"; filename=\"tw.db\"\r\n"
             "Content-Type: application/octet-stream\r\n\r\n" % (k, desc)).encode() + data + b"\r\n--tw-bound--\r\n")


def url(action, session):
    return "/v1/?c=archive&a=%s&app_key=%s&session_key=%s" % (action, APP_KEY, session)


def save_request(session, k, desc, data):
    body = save_body(k, desc, data)
    return ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
            "Content-Type: multipart/form-data; boundary=tw-bound\r\nContent-Length: %d\r\n\r\n"
            % (url("save", session), len(body))).encode() + body


def sender(port, requests):
    """A forked peer's work: each request sent on a connection of its own,
    the connections kept open and their answers left unread."""
    def send(keep):
        for request in requests:
            sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
            keep.append(sock)
            sock.sendall(request)
        return len(requests)
    return send


class WebTest(TempDirTest):
    def login(self, server, name, password):
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": name, "password": password})
        self.assertEqual((status, r["code"]), (200, 0), r)
        return r["data"]["session_key"]

    def save(self, server, session, k, data, desc="存档"):
        return server.web_json("POST", url("save", session), body=save_body(k, desc, data),
                               headers={"Content-Type": "multipart/form-data; boundary=tw-bound"})

    def saved(self, server, session, k, data):
        status, r = self.save(server, session, k, data)
        self.assertEqual((status, r["code"]), (200, 0), r)

    def load(self, server, session, k):
        status, _ctype, data = server.http("POST", url("load", session), body=("k=%d" % k).encode(),
                                           headers={"Content-Type": "application/x-www-form-urlencoded"})
        return status, data

    @staticmethod
    def backups_dir(server):
        return os.path.join(server.data_dir, "backups")

    def files(self, server):
        return sorted(os.listdir(self.backups_dir(server)))

    @staticmethod
    def named(server):
        """The files the backups' rows name, read from the database."""
        db = sqlite3.connect("file:%s?mode=ro" % os.path.join(server.data_dir, "server.db"), uri=True)
        try:
            return sorted(f for (f,) in db.execute("SELECT file FROM backups"))
        finally:
            db.close()

    def send_as_nobody(self, server, requests):
        """Another user's process sends the requests, each on a connection
        of its own that it keeps; returns once they are sent."""
        self.assertEqual(forked(self, sender(server.web, requests), nobody()).result(), len(requests))


class BackupFileTest(WebTest):
    def test_a_new_save_removes_the_file_it_replaces(self):
        """Three rounds over the three slots: after every save the folder
        holds exactly the files the rows name, one a slot."""
        server = self.start()
        s = self.login(server, "keeper", "pw")
        for n in range(3):
            for k in range(1, SLOTS + 1):
                data = b"round %d slot %d " % (n, k) * 100
                self.saved(server, s, k, data)
                files, named = self.files(server), self.named(server)
                self.assertEqual(files, named, "after round %d's save of slot %d the backups folder holds files "
                                 "no row names: %s" % (n, k, sorted(set(files) - set(named))))
                self.assertEqual(len(files), min(SLOTS, n * SLOTS + k))
                self.assertEqual(self.load(server, s, k), (200, data))

    def test_a_refused_save_is_answered_once_its_part_file_is_gone(self):
        """A save refused after its body was received (a slot that does not
        exist) is answered only once the body's part file is removed, even
        when the removal is slow: a client told of the refusal finds
        nothing of its body left."""
        server = self.start(entry=[PATCHED, "--slow-part-removal", "--"])
        s = self.login(server, "refused", "pw")
        status, r = self.save(server, s, 9, b"a body for no slot " * 100)
        self.assertEqual((status, r["code"]), (200, E_INPUT), r)
        self.assertEqual(self.files(server), [], "the part file was still there when the refusal came")

    def test_a_backup_is_synced_and_renamed_before_its_row_commits(self):
        """The calls of a save that replaces a backup, in order: the part
        file synced whole, renamed to its final name, the folder synced,
        the row committed, then the replaced file removed."""
        record = os.path.join(self.tmp, "calls")
        server = self.start(entry=[WATCHED, "--record", record, "--"])
        s = self.login(server, "keeper", "pw")
        self.saved(server, s, 1, b"the first")
        (old,) = self.named(server)
        data = b"the second, which replaces it " * 1000
        with open(record) as f:
            before = len(f.readlines())
        self.saved(server, s, 1, data)
        (new,) = self.named(server)
        folder = self.backups_dir(server)
        with open(record) as f:
            calls = [line.split() for line in f.readlines()[before:]]
        text = "\n".join(" ".join(c) for c in calls)

        def first(what, *args, after=-1):
            for i, call in enumerate(calls):
                if i > after and call[0] in what and tuple(call[1:1 + len(args)]) == args:
                    return i
            raise AssertionError("no %s %s among the save's calls%s:\n%s"
                                 % ("/".join(what), " ".join(args), " after the rename" if after >= 0 else "", text))
        renamed = first(("rename", "replace"))
        part, final = calls[renamed][1:3]
        self.assertEqual(final, os.path.join(folder, new), text)
        synced = first(("fsync", "fdatasync"), part)
        self.assertEqual(int(calls[synced][2]), len(data),
                         "the part file was synced before all of it was written:\n" + text)
        folder_synced = first(("fsync",), folder, after=renamed)
        committed = first(("sql",), "COMMIT")
        removed = first(("unlink",), os.path.join(folder, old))
        order = [("the part file synced", synced), ("renamed", renamed), ("the folder synced", folder_synced),
                 ("the row committed", committed), ("the replaced file removed", removed)]
        self.assertEqual(sorted(order, key=lambda step: step[1]), order,
                         "the save's calls out of order:\n" + text)
        self.assertFalse(any(c[0] in ("fsync", "fdatasync") and c[1] == part for c in calls[renamed:]), text)
        self.assertEqual(self.load(server, s, 1), (200, data))

    def test_a_file_whose_row_failed_to_commit_is_removed(self):
        """The second save's commit fails: its file, already renamed, goes
        at once (not at a start ten minutes later), and the slot keeps the
        first backup and its file."""
        server = self.start(entry=[WATCHED, "--fail-backup-commit", "2", "--"])
        s = self.login(server, "keeper", "pw")
        self.saved(server, s, 1, b"the first")
        kept = self.files(server)
        status, r = self.save(server, s, 1, b"never committed")
        self.assertNotEqual((status, r["code"]), (200, 0), r)
        self.assertEqual(self.files(server), kept,
                         "a save whose row failed to commit left its file behind: %s"
                         % sorted(set(self.files(server)) - set(kept)))
        self.assertEqual(self.named(server), kept)
        self.assertEqual(self.load(server, s, 1), (200, b"the first"))
        self.assertIn("planted by the test", server.log_text())


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class PlayerFirstTest(WebTest):
    """Other users' processes (the user nobody) keep a queue of the web API
    busy; the player's request, which comes after theirs, is served next."""

    def held(self):
        folder = os.path.join(self.tmp, "held")
        os.mkdir(folder)
        server = self.start(entry=[WATCHED, "--hold", folder, "--"])
        return server, folder

    @staticmethod
    def marks(folder, kind):
        return sum(1 for name in os.listdir(folder) if name.startswith(kind + "-") and name[len(kind) + 1:].isdigit())

    @staticmethod
    def mark_text(folder, kind, n):
        with open(os.path.join(folder, "%s-%d" % (kind, n)), encoding="utf-8") as f:
            return f.read()

    @staticmethod
    def touch(folder, name):
        with open(os.path.join(folder, name), "w"):
            pass

    def player_in_background(self, fn):
        """fn() on a thread of its own; a callable that joins it and returns
        what fn returned (or raises what it raised)."""
        out = {}

        def run():
            try:
                out["result"] = fn()
            except BaseException as exc:
                out["error"] = exc
        t = threading.Thread(target=run, daemon=True)
        t.start()

        def join():
            t.join(3 * IO_TIMEOUT)
            self.assertFalse(t.is_alive(), "the player's request was never answered")
            if "error" in out:
                raise out["error"]
            return out["result"]
        return join

    def test_the_players_hash_goes_before_other_users_hashes(self):
        server, folder = self.held()
        self.send_as_nobody(server, [login_request("other%d" % i, "pw%d" % i) for i in range(HASH_THREADS)])
        wait_for(lambda: self.marks(folder, "hash") == HASH_THREADS, "other users' hashes on every hashing thread")
        self.send_as_nobody(server, [login_request("other%d" % i, "pw%d" % i)
                                     for i in range(HASH_THREADS, 2 * HASH_THREADS)])
        wait_for(lambda: self.marks(folder, "asked-hash") == 2 * HASH_THREADS, "other users' hashes to queue")
        joined = self.player_in_background(lambda: self.login(server, "player", "the player's"))
        wait_for(lambda: self.marks(folder, "asked-hash") == 2 * HASH_THREADS + 1, "the player's hash to queue")
        self.assertEqual(self.marks(folder, "hash"), HASH_THREADS)
        self.touch(folder, "go-1")
        wait_for(lambda: self.marks(folder, "hash") > HASH_THREADS, "a hashing thread to take the next hash")
        nxt = self.mark_text(folder, "hash", HASH_THREADS + 1)
        self.touch(folder, "go-all")
        joined()
        names = {md5("pw%d" % i): "other%d's" % i for i in range(2 * HASH_THREADS)}
        names[md5("the player's")] = "the player's"
        self.assertEqual(names.get(nxt), "the player's", "the hashing thread freed took another user's hash "
                         "(%s) before the player's" % names.get(nxt))

    def test_the_players_try_at_a_password_goes_before_other_users_tries(self):
        """Other users' tries at the player's account, one at a time: the
        first with the right password (so that no delay sends the others
        out of the line), then guesses. The player's try, which comes after
        them, is hashed next."""
        server, folder = self.held()
        self.touch(folder, "go-1")
        self.login(server, "player", "right")  # registered: hash 1
        self.send_as_nobody(server, [login_request("player", "right")])
        wait_for(lambda: self.marks(folder, "hash") == 2, "another user's try to be hashed")
        self.send_as_nobody(server, [login_request("player", "guess%d" % i) for i in range(3)])
        wait_for(lambda: self.marks(folder, "asked-turn") == 4, "other users' guesses to wait for their turn")
        joined = self.player_in_background(lambda: self.login(server, "player", "right"))
        wait_for(lambda: self.marks(folder, "asked-turn") == 5, "the player's try to wait for its turn")
        self.touch(folder, "go-2")
        wait_for(lambda: self.marks(folder, "hash") == 3, "the next try to be hashed")
        nxt = self.mark_text(folder, "hash", 3)
        self.touch(folder, "go-all")
        joined()
        names = {md5("guess%d" % i): "another user's guess %d" % i for i in range(3)}
        names[md5("right")] = "the player's try"
        self.assertEqual(names.get(nxt), "the player's try", "the account's turn went to %s before the player's "
                         "try" % names.get(nxt))

    def test_the_players_save_gets_the_next_transfer_slot(self):
        server, folder = self.held()
        self.touch(folder, "go-all")
        other = self.login(server, "other", "pw")
        mine = self.login(server, "player", "pw")
        self.send_as_nobody(server, [save_request(other, i % SLOTS + 1, "other%d" % i, b"x" * 100)
                                     for i in range(TRANSFER_SLOTS)])
        wait_for(lambda: self.marks(folder, "inside") == TRANSFER_SLOTS, "other users' saves in every slot")
        self.send_as_nobody(server, [save_request(other, 1, "other%d" % i, b"y" * 100)
                                     for i in range(TRANSFER_SLOTS, TRANSFER_SLOTS + 2)])
        wait_for(lambda: self.marks(folder, "asked-slot") == TRANSFER_SLOTS + 2, "other users' saves to queue")
        joined = self.player_in_background(lambda: self.save(server, mine, 1, b"the player's", desc="player"))
        wait_for(lambda: self.marks(folder, "asked-slot") == TRANSFER_SLOTS + 3, "the player's save to queue")
        self.touch(folder, "release-1")
        wait_for(lambda: self.marks(folder, "inside") > TRANSFER_SLOTS, "a save to take the slot freed")
        nxt = self.mark_text(folder, "inside", TRANSFER_SLOTS + 1)
        self.touch(folder, "release-all")
        status, r = joined()
        self.assertEqual((status, r["code"]), (200, 0), r)
        self.assertEqual(nxt, "player", "the slot freed went to another user's save (%s) before the player's" % nxt)
        self.assertEqual(self.load(server, mine, 1), (200, b"the player's"))


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class GameWorkersTest(TempDirTest):
    marks = staticmethod(PlayerFirstTest.marks)
    touch = staticmethod(PlayerFirstTest.touch)

    def test_the_players_request_finds_a_worker_while_other_users_hold_theirs(self):
        """Another user's 10 sessions each send a stored value, held in
        its worker: 6 workers hold them (all that theirs may hold) and the
        rest wait. The player's request, after them, is answered at once;
        released, all of theirs are answered."""
        folder = os.path.join(self.tmp, "held")
        os.mkdir(folder)
        server = self.start(entry=[WATCHED, "--hold", folder, "--hold-command", "501", "--"])
        go_r, go_w = os.pipe()

        def others(keep):
            os.close(go_w)  # the test's alone: its close ends the wait below
            clients = []
            for n in range(2 * SHARED_WORKERS - 2):
                c = GameClient(server.game, random.Random(n))
                keep.append(c.sock)
                c.login()
                clients.append(c)
            for c in clients:
                c.send(501, c.fields({"func_id": 1, "value": 1}))
            if not os.read(go_r, 1):
                return "the test ended first"
            return [c.recv()[1] for c in clients]
        peer = forked(self, others, nobody())
        # Before the peer's release (cleanups run last first): it waits for go_r.
        self.addCleanup(os.close, go_r)
        self.addCleanup(os.close, go_w)
        self.addCleanup(self.touch, folder, "release-commands")
        wait_for(lambda: self.marks(folder, "command") == SHARED_WORKERS, "other users' requests in their workers")
        player = GameClient(server.game, random.Random(99))
        self.addCleanup(player.close)
        player.login()
        self.assertEqual(player.ask(302)["diamond"], 0)
        self.assertEqual(self.marks(folder, "command"), SHARED_WORKERS)
        self.touch(folder, "release-commands")
        os.write(go_w, b"g")
        self.assertEqual(peer.result(), [{"state": 0}] * (2 * SHARED_WORKERS - 2))


class WaitingPlaceTest(WebTest):
    def test_another_users_newcomer_never_closes_the_players_waiting_connection(self):
        """The player's connection, idle between requests, is the oldest;
        another user's process fills the places open to it and one more.
        Its newcomer closes its own oldest connection, not the player's,
        which is answered on the same connection after."""
        server = self.start(entry=[PATCHED, "--web-head-seconds", "60", "--"])
        request = ("GET /v1/?c=gs&app_key=%s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" % APP_KEY).encode()
        player = socket.create_connection(("127.0.0.1", server.web), timeout=IO_TIMEOUT)
        self.addCleanup(player.close)

        def answer():
            """The status line of one answer on the player's connection."""
            player.sendall(request)
            head = b""
            while b"\r\n\r\n" not in head:
                chunk = player.recv(4096)
                if not chunk:
                    return None
                head += chunk
            head, _, body = head.partition(b"\r\n\r\n")
            length = next(int(line.split(b":")[1]) for line in head.split(b"\r\n")
                          if line.lower().startswith(b"content-length:"))
            while len(body) < length:
                chunk = player.recv(4096)
                if not chunk:
                    return None
                body += chunk
            return head.split(b"\r\n")[0].decode()
        self.assertTrue(answer().startswith("HTTP/1.1 200 "))

        def fill(keep):
            for _ in range(SHARED_WEB_PLACES):
                keep.append(socket.create_connection(("127.0.0.1", server.web), timeout=IO_TIMEOUT))
            return len(keep)
        self.assertEqual(forked(self, fill, nobody()).result(), SHARED_WEB_PLACES)
        wait_for(lambda: "the oldest connection waiting for a request closed" in server.log_text(),
                 "another user's newcomer to close a waiting connection")
        try:
            line = answer()
        except OSError:  # reset, or a broken pipe
            line = None
        self.assertIsNotNone(line, "another user's newcomer closed the player's waiting connection")
        self.assertTrue(line.startswith("HTTP/1.1 200 "), line)


class LateHandlerTest(WebTest):
    def test_a_request_sent_at_once_is_answered_however_late_its_handler_starts(self):
        """The head's deadline runs from when the server reads: a handler
        that starts after the head's seconds (as the last of a flood taken
        in at once does) still answers the request its client sent at
        once, and a connection that sends nothing is still closed once
        its handler has waited the head's seconds."""
        server = self.start(entry=[PATCHED, "--web-head-seconds", "1", "--late-handlers", "2", "--"])
        request = ("GET /v1/?c=gs&app_key=%s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"
                   % APP_KEY).encode()
        with socket.create_connection(("127.0.0.1", server.web), timeout=IO_TIMEOUT) as silent, \
                socket.create_connection(("127.0.0.1", server.web), timeout=IO_TIMEOUT) as player:
            player.sendall(request)
            self.assertTrue(read_to_end(player).startswith(b"HTTP/1.1 200 "),
                            "the request was dropped before its handler read it")
            self.assertEqual(read_to_end(silent), b"", "a silent connection kept")
        wait_for(lambda: "no request line and headers within 1 s" in server.log_text(),
                 "the silent connection's deadline in the log")


class DelayCapTest(unittest.TestCase):
    """The wrong-password delay on a clock of the test's."""

    def setUp(self):
        self.now = [1000.0]
        self.slept = []

        def sleep(seconds):
            self.slept.append(seconds)
            self.now[0] += max(0.0, seconds)
        for patch in (mock.patch.object(passwords.time, "monotonic", lambda: self.now[0]),
                      mock.patch.object(passwords.time, "sleep", sleep)):
            patch.start()
            self.addCleanup(patch.stop)

    def test_wrong_passwords_wait_doubling_up_to_5_s(self):
        delay = passwords.PasswordDelay()
        waits = []
        for _ in range(12):
            with delay.turn(7, False, 30) as attempt:
                self.assertIsNotNone(attempt)
                waits.append(round(attempt.failed(), 6))
        want = [min(DELAY_FIRST * 2 ** n, DELAY_CAP) for n in range(12)]
        self.assertEqual(waits, [round(w, 6) for w in want])
        self.assertLessEqual(max(self.slept), DELAY_CAP)
        # The player's right password after the run waits one delay at most.
        start = self.now[0]
        with delay.turn(7, True, 30) as attempt:
            waited = self.now[0] - start
            attempt.passed()
        self.assertLessEqual(waited, DELAY_CAP, "the player's right password waited %.1f s" % waited)
        with delay.turn(7, False, 30) as attempt:
            self.assertEqual(self.now[0], start + waited, "a right password ends the run")


class _StopAfter:
    """The loop's stop event on the test's clock: each wait moves the clock
    on by its timeout; set after `turns` waits."""

    def __init__(self, now, turns):
        self.now = now
        self.turns = turns
        self.waits = []

    def is_set(self):
        return len(self.waits) >= self.turns

    def wait(self, timeout=None):
        self.waits.append(timeout)
        self.now[0] += timeout or 0.0
        return self.is_set()

    def set(self):
        self.turns = 0


class LoopFaultBackOffTest(unittest.TestCase):
    """A fault at every turn of the game server's loop, on a clock of the
    test's: each turn waits twice as long as the one before, from 10 ms to
    at most 1 s, and the fault is logged once, then at most once per 10 s
    with the count since."""

    def test_a_lasting_fault_backs_off_to_1_s_and_is_logged_once_per_10_s(self):
        now = [1000.0]
        logged = []
        server = game.GameServer(("127.0.0.1", 0), socket.AF_INET, None)
        self.addCleanup(server.server_close)
        for patch in (mock.patch.object(game.time, "monotonic", lambda: now[0]),
                      mock.patch.object(game, "log", lambda line: logged.append((now[0], line))),
                      mock.patch.object(game, "WORKERS", 0)):
            patch.start()
            self.addCleanup(patch.stop)

        def fault(timeout=None):
            raise RuntimeError("at every turn")
        server._sel.select = fault
        turns = 100
        server._stop = _StopAfter(now, turns)
        server.serve_forever()
        waits = server._stop.waits
        want = [min(FAULT_PAUSE_MOST, FAULT_PAUSE_FIRST * 2 ** n) for n in range(turns)]
        self.assertEqual([round(w, 6) for w in waits], [round(w, 6) for w in want],
                         "the loop's waits after a lasting fault")
        lines = [(at, line) for at, line in logged if "RuntimeError in the connection loop" in line]
        self.assertEqual(lines[0], (1000.0, "game: RuntimeError in the connection loop"))
        counted = 1
        for (before, _), (at, line) in zip(lines, lines[1:]):
            self.assertGreaterEqual(at - before, FAULT_LOG_SECONDS, lines)
            self.assertLessEqual(at - before, FAULT_LOG_SECONDS + FAULT_PAUSE_MOST, lines)
            more = int(line.split("(and ")[1].split()[0])
            counted += more + 1
        self.assertGreater(len(lines), 5)
        # Every fault is counted in a line but those of the last 10 s (at
        # least a second apart by then).
        self.assertLessEqual(counted, turns)
        self.assertGreater(counted, turns - FAULT_LOG_SECONDS / FAULT_PAUSE_MOST - 1)


class WorkerFaultCloseTest(TempDirTest):
    def test_a_worker_fault_closes_its_connection(self):
        """A request whose worker meets a fault is answered with code 7,
        then its connection is closed: the request sent after it on the
        same connection is never answered."""
        s = self.start(entry=[PATCHED, "--answer-fault", "401", "--"])
        c = self.client(s)
        c.login()
        name = "127.0.0.1:%d" % c.sock.getsockname()[1]
        c.send(401, c.fields())
        c.send(302, c.fields())
        c.sock.settimeout(CLOSE_SECONDS)
        try:
            with self.assertRaises(ServerError) as err:
                c.recv()
        except socket.timeout:
            self.fail("connection %s: no answer to the faulty request within %d s" % (name, CLOSE_SECONDS))
        self.assertEqual(err.exception.code, 7)
        try:
            rest = c.sock.recv(65536)
        except ConnectionResetError:
            rest = b""
        except socket.timeout:
            self.fail("connection %s left open %d s after its worker's fault" % (name, CLOSE_SECONDS))
        self.assertEqual(rest, b"", "connection %s left open after its worker's fault: the request after the "
                         "faulty one was answered" % name)
        # Closed for the fault, not by a deadline later.
        closes = [line.split(": ", 2)[2] for line in s.log_text().splitlines()
                  if line.startswith("tarnwick-server: game %s: " % name) and line.endswith("connection closed")]
        self.assertEqual(closes, ["a worker's fault; connection closed"],
                         "connection %s was not closed for its worker's fault" % name)


if __name__ == "__main__":
    unittest.main()
