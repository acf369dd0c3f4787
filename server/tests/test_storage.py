"""What the server keeps of its disk and its database against other users'
processes and against the disk itself: the free space other users' writes
of every kind leave (on a small disk of its own), their battles, their
allowances over a restart, a damaged database at the start and under a
request, and a data folder that turns read-only. The other user runs as
`nobody` (so those cases need root, which CI is), the player as this
process's user."""
import contextlib
import json
import os
import random
import select
import shutil
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import unittest

from harness import (APP_KEY, ENTRY, IO_TIMEOUT, PATCHED, SERVER_DIR, GameClient, ServerError, ServerMounts,
                     TempDirTest, assert_no_traceback, wait_for, write_settings)
from test_hill import role_data
from test_peers import ROOT_ONLY, forked, nobody
import test_web

sys.path.insert(0, SERVER_DIR)
from twserver import store  # noqa: E402
from twserver.store import WRITE_BYTES  # noqa: E402
from twserver.errors import DISK_FULL_TEXT  # noqa: E402

# The answers server/README.md gives.
DAMAGED_TEXT = "服务器的数据库已损坏, 请联系服务器管理员"
READ_ONLY_TEXT = "服务器的数据文件夹无法写入, 请联系服务器管理员"

MB = 1 << 20
LOGIN_PATH = "/?c=account&a=login&app_key="
# The hill's seat of one place (新手擂台): its holder is fought, so every
# later challenge keeps a battle with its snapshot.
RING = 2
SNAPSHOT_BYTES = 29900
KEPT_LINE = "another user's write refused"


def big_role(name):
    """A snapshot of about SNAPSHOT_BYTES, as large as the server takes."""
    data = role_data(name)
    size = len(json.dumps(data, ensure_ascii=False, separators=(",", ":")).encode("utf-8"))
    data["role"]["pad"] = "x" * (SNAPSHOT_BYTES - size - len(',"pad":""'))
    return data


settings = write_settings


def web_of(server):
    web = test_web.WebTest()
    web.server = server
    return web


def free_bytes(folder):
    st = os.statvfs(folder)
    return st.f_bavail * st.f_frsize


def error_of(call):
    """(code, text) of the error answer call() gets, None for a reply."""
    try:
        call()
    except ServerError as exc:
        return exc.code, exc.desc
    return None


def other_accounts(port, most, values=16):
    """As another user: up to `most` new accounts, each with `values`
    stored values and a challenge on the ring with a large snapshot, until
    a write is refused; [(what, code or 0)] for each request."""
    def run(keep):
        answers = []
        for n in range(most):
            c = GameClient(port, random.Random(n))
            keep.append(c.sock)
            for what, call in [("300", c.new_account), ("301", c.open_session)] + \
                    [("501", lambda f=f: c.ask(501, {"func_id": f, "value": f})) for f in range(1, values + 1)] + \
                    [("202", lambda: c.ask(202, {"role_data": big_role("别人%d" % n), "idx": RING}))]:
                refused = error_of(call)
                answers.append((what, refused[0] if refused else 0, refused[1] if refused else ""))
                if refused:
                    return answers
        return answers
    return run


class StorageTest(TempDirTest):
    def player(self, server, seed=77):
        c = self.client(server, seed)
        c.login()
        return c


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class OthersFreeSpaceTest(StorageTest):
    def test_other_users_writes_of_every_kind_leave_the_free_space_kept(self):
        """A disk of 24 MB that keeps 8 MB free, filled from outside to
        1.5 MB above that: another user's accounts, stored values and
        battle snapshots are refused as a full disk before the free space
        would drop below 8 MB, with one counted line; then its new names
        and sessions on the web are refused the same way. The player then
        makes an account, stores values, challenges and backs up 2 MB."""
        keep = 8 * MB
        server, folder = self.start_on_small_disk(24 * MB, "--config", settings(self.tmp, keep_free_mb=8))
        with open(os.path.join(folder, "filler"), "wb") as f:
            f.write(b"\0" * (free_bytes(folder) - keep - 3 * MB // 2))
        answers = forked(self, other_accounts(server.game, 60), nobody()).result()
        self.assertEqual(answers[-1][1:], [8, DISK_FULL_TEXT], answers)
        self.assertGreater(len(answers), 19, answers)  # some were made before
        self.assertGreaterEqual(free_bytes(folder), keep)

        def web_writes(keep_):
            web = web_of(server)
            return [web.login("新名字%d" % n, "pw")[1] for n in range(3)]
        self.assertEqual(forked(self, web_writes, nobody()).result(), [{"code": 8, "msg": DISK_FULL_TEXT}] * 3)
        self.assertGreaterEqual(free_bytes(folder), keep)
        # One line, the rest counted (a second line comes only 10 s later).
        self.assertIn(server.log_text().count(KEPT_LINE), (1, 2), server.log_text())
        c = self.player(server)
        self.assertEqual(c.ask(501, {"func_id": 3, "value": 4}), {"state": 0})
        self.assertEqual(c.ask(202, {"role_data": big_role("玩家"), "idx": RING})["state"], 1)
        web = web_of(server)
        backup = random.Random(5).randbytes(2 * MB)
        self.assertEqual(web.save(web.session("player"), 1, backup), (200, {"code": 0, "msg": "备份成功"}))


    def other_write_after(self, server, save_bytes=0):
        """As another user, in a forked peer: a game session (and, with
        save_bytes, a save of that many bytes whose first 1 MB is sent and
        the rest held back); then it waits to be told to go on, and sends a
        stored value. (the peer, whose result is that answer's (code, text),
        None for a reply; a call that waits until it is ready; one that
        tells it to go on)."""
        ready_r, ready_w = os.pipe()
        go_r, go_w = os.pipe()

        def run(keep):
            os.close(go_w)  # the test's alone: its close ends the peer's wait
            os.close(ready_r)
            c = GameClient(server.game, random.Random(3))
            keep.append(c.sock)
            c.login()
            if save_bytes:
                session = web_of(server).session("other")
                body, ctype = test_web.multipart({"index": "1", "k": "1", "desc": "slot"},
                                                 {"v": ("tw1.db", random.Random(4).randbytes(save_bytes))})
                sock = socket.create_connection(("127.0.0.1", server.web), timeout=IO_TIMEOUT)
                keep.append(sock)
                sock.sendall(("POST /v1/?c=archive&a=save&app_key=%s&session_key=%s HTTP/1.1\r\n"
                              "Host: 127.0.0.1\r\nContent-Type: %s\r\nContent-Length: %d\r\n\r\n"
                              % (APP_KEY, session, ctype, len(body))).encode() + body[:MB])
            os.write(ready_w, b"r")
            os.read(go_r, 1)
            return error_of(lambda: c.ask(501, {"func_id": 5, "value": 5}))
        peer = forked(self, run, nobody())
        # Closed before the peer's release (cleanups run last first), which
        # waits for it to end: it may wait for go_r.
        for fd in (ready_r, ready_w, go_r, go_w):
            self.addCleanup(os.close, fd)

        def ready():
            readable = select.select([ready_r, peer._out], [], [], 3 * IO_TIMEOUT)[0]
            if ready_r not in readable:
                peer.result(0)  # raises what the peer failed of
                self.fail("the other user's peer never got ready")
            os.read(ready_r, 1)
        return peer, ready, lambda: os.write(go_w, b"g")

    def fill_to(self, folder, free):
        """A file beside the database that leaves `free` bytes free."""
        with open(os.path.join(folder, "filler"), "wb") as f:
            f.write(b"\0" * (free_bytes(folder) - free))
        self.assertLess(abs(free_bytes(folder) - free), 64 << 10)

    def test_the_write_ahead_log_counts_against_the_free_space_kept(self):
        """The player's writes leave a log of a few MB, which a checkpoint
        may move into the database; the free space left then is more than
        is kept and one write, but less than that and the log: another
        user's write is refused as a full disk."""
        keep = 8 * MB
        server, folder = self.start_on_small_disk(32 * MB, "--config", settings(self.tmp, keep_free_mb=8))
        peer, ready, go = self.other_write_after(server)
        ready()
        player = self.player(server)
        wal = os.path.join(folder, "server.db-wal")
        for n in range(400):
            if os.path.getsize(wal) >= 2 * MB:
                break
            player.ask(202, {"role_data": big_role("玩家%d" % n), "idx": 1})
        log_bytes = os.path.getsize(wal)
        self.assertGreaterEqual(log_bytes, 2 * MB)
        self.fill_to(folder, keep + WRITE_BYTES + log_bytes // 2)
        go()
        self.assertEqual(peer.result(), [8, DISK_FULL_TEXT])

    def test_other_users_saves_being_received_count_against_the_free_space_of_their_writes(self):
        """Another user's save of 16 MB being received (1 MB of it in):
        the free space left then is more than is kept, one write and the
        log, but less than that and what the save may still write: its
        users' next write is refused as a full disk."""
        keep = 8 * MB
        server, folder = self.start_on_small_disk(48 * MB, "--config", settings(self.tmp, keep_free_mb=8))
        peer, ready, go = self.other_write_after(server, save_bytes=16 * MB)
        ready()
        backups = os.path.join(folder, "backups")

        def received():
            parts = [n for n in os.listdir(backups) if n.endswith(".part")]
            return parts and os.path.getsize(os.path.join(backups, parts[0])) >= MB - (64 << 10)
        wait_for(received, "the first MB of the save in its part file")
        wal = os.path.join(folder, "server.db-wal")
        self.fill_to(folder, keep + WRITE_BYTES + os.path.getsize(wal) + 4 * MB)
        go()
        self.assertEqual(peer.result(), [8, DISK_FULL_TEXT])


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class BattlesTest(StorageTest):
    def test_other_users_battles_are_bounded_per_account_and_in_all(self):
        """Another user's 40 accounts challenge the ring's holder with the
        largest snapshots: 32 battles are kept, the rest refused (code 6)
        with nothing of them written; an account's second challenge
        replaces its first. The player's challenges, before theirs and
        after them, are kept beside them and count for none of theirs."""
        server = self.start()
        holder = self.player(server)
        self.assertEqual(holder.ask(202, {"role_data": role_data("擂主"), "idx": RING})["state"], 2)
        first = self.player(server, 79)
        self.assertEqual(first.ask(202, {"role_data": big_role("玩家先"), "idx": RING})["state"], 1)

        def challenges(keep):
            out = []
            for n in range(40):
                c = GameClient(server.game, random.Random(n))
                keep.append(c.sock)
                c.login()
                out.append(error_of(lambda: c.ask(202, {"role_data": big_role("别人%d" % n), "idx": RING})))
                if n == 0:
                    again = c
            out.append(error_of(lambda: again.ask(202, {"role_data": big_role("再来"), "idx": RING})))
            return out
        out = forked(self, challenges, nobody()).result()
        self.assertEqual(out[:32], [None] * 32)
        self.assertEqual(out[32:40], [[6, "狩猎场的挑战过多, 请稍后再试"]] * 8)
        self.assertIsNone(out[40])
        player = self.player(server, 78)
        self.assertEqual(player.ask(202, {"role_data": big_role("玩家"), "idx": RING})["state"], 1)
        db = sqlite3.connect(os.path.join(server.data_dir, "server.db"), timeout=IO_TIMEOUT)
        self.addCleanup(db.close)
        rows = db.execute("SELECT challenger, name, length(snapshot) FROM hill_battles").fetchall()
        self.assertEqual(len(rows), 34)
        self.assertEqual(len({r[0] for r in rows}), 34, "an account kept two battles")
        self.assertIn("玩家先", [r[1] for r in rows])
        self.assertIn("再来", [r[1] for r in rows])
        self.assertNotIn("别人0", [r[1] for r in rows])


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class AllowanceRestartTest(StorageTest):
    def test_other_users_allowances_go_on_over_a_restart(self):
        """Another user takes its whole allowance of new accounts (60 on
        the game port) and of new names (60 on the web API); after a
        restart it gets none more, while its known name still logs in and
        the player still makes both."""
        server = self.start()

        def take_all(prefix):
            """Accounts, then names, each until one is refused (10 a
            minute come back meanwhile): how many, and the refusals."""
            def run(keep):
                made, refused = 0, None
                while refused is None and made < 70:
                    c = GameClient(server.game, random.Random(made))
                    refused = error_of(c.new_account)
                    c.close()
                    made += refused is None
                web = web_of(server)
                names, answer = 0, None
                while names < 70:
                    status, answer = web.login("%s%d" % (prefix, names), "pw")
                    if status != 200:
                        break
                    names += 1
                return made, refused, names, [status, answer]
            return forked(self, run, nobody()).result()
        made, refused, names, answer = take_all("名字")
        busy = "新账号创建过多, 请稍后再试"
        self.assertEqual((refused, answer), ([6, busy], [503, {"code": 503, "msg": busy}]))
        self.assertTrue(60 <= made <= 65 and 60 <= names <= 65, (made, names))
        self.assertEqual(server.stop(), 0)
        server = self.start()
        made, refused, names, answer = take_all("新的")
        self.assertEqual((refused, answer), ([6, busy], [503, {"code": 503, "msg": busy}]))
        # What came back in the seconds between, not a new burst.
        self.assertLess(made + names, 8, (made, names))
        self.assertEqual(forked(self, lambda keep: web_of(server).login("名字1", "pw")[1]["code"],
                                nobody()).result(), 0)
        self.assertEqual(self.player(server).ask(302)["diamond"], 0)
        self.assertEqual(web_of(server).login("player", "pw")[1]["code"], 0)


class StoredAllowanceTest(unittest.TestCase):
    """Other users' allowance of new accounts, kept in a row of a real
    database, on a clock of the test's: 60 at once, then 10 a minute."""

    def setUp(self):
        folder = tempfile.mkdtemp(prefix="twsrv-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.db = store.connect(store.create(folder))
        self.addCleanup(self.db.close)
        self.now = [1_700_000_000.0]
        self.allowance = store.StoredAllowance("others_new_accounts", 60, 10, clock=lambda: self.now[0])

    def takes(self, most=1000):
        """How many are taken, one transaction each, until one is refused."""
        for n in range(most):
            with store.transaction(self.db):
                if not self.allowance.take(self.db):
                    return n
        return most

    def test_a_pause_gives_back_its_burst_at_most(self):
        self.assertEqual(self.takes(), 60)
        self.now[0] += 3600  # 600 at 10 a minute, of which 60 at once
        self.assertEqual(self.takes(), 60)
        self.now[0] += 60
        self.assertEqual(self.takes(), 10)

    def test_a_clock_set_back_gives_none_until_it_is_past_the_last_take(self):
        last = self.now[0]
        self.assertEqual(self.takes(55), 55)
        self.now[0] -= 3600
        self.assertEqual(self.takes(1), 1)  # of the 5 left, counted from the last take
        self.now[0] += 3000  # 10 minutes before the last take still
        self.assertEqual(self.takes(), 4)
        self.now[0] = last + 60
        self.assertEqual(self.takes(), 10)


class DamagedDatabaseTest(StorageTest):
    """A page of a stopped server's database overwritten: at the start,
    one line and status 1; with the start's check skipped
    (patched_server.py --no-start-check), the request that meets it."""

    # (what is damaged, its b-tree, the request that meets it)
    CASES = [
        ("the root of table backups", "backups", None),
        ("an index of funcs", "sqlite_autoindex_funcs_1", "301"),
        ("an index of web_sessions", "sqlite_autoindex_web_sessions_1", "login"),
        ("an index of purchases", "purchases_account", "402"),
    ]

    def make_data(self):
        """A data folder with rows in every table the cases damage; the
        player's account (id, token)."""
        server = self.start(data="made")
        c = self.player(server)
        self.grant(c.id, 100)
        for f in range(1, 9):
            c.ask(501, {"func_id": f, "value": f})
        c.ask(402, {"merchandise_id": 9})
        web = web_of(server)
        web.save(web.session("player"), 1, b"a save")
        account = (c.id, c.token)
        c.close()
        self.assertEqual(server.stop(), 0)
        # Every page in the database file itself (the last connection's
        # close moves the log in and removes it).
        db = sqlite3.connect(os.path.join(self.tmp, "made", "server.db"))
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        db.close()
        return account

    def grant(self, aid, n):
        r = self.run_cli("grant", str(aid), str(n), data="made")
        self.assertEqual(r.returncode, 0, r.stderr)

    def damaged_copy(self, name, btree):
        made, folder = os.path.join(self.tmp, "made"), os.path.join(self.tmp, name)
        shutil.copytree(made, folder)
        path = os.path.join(folder, "server.db")
        self.assertFalse(os.path.exists(path + "-wal"))
        db = sqlite3.connect(path)
        (root,) = db.execute("SELECT rootpage FROM sqlite_master WHERE name = ?", (btree,)).fetchone()
        page = db.execute("PRAGMA page_size").fetchone()[0]
        db.close()
        with open(path, "r+b") as f:
            f.seek((root - 1) * page)
            # Page type 0: no b-tree page.
            f.write(b"\0" + random.Random(root).randbytes(page - 1))
        return folder, path

    def start_fails(self, folder, *entry):
        return subprocess.run([sys.executable] + list(entry or [ENTRY]) + ["serve", "--data-dir", folder,
                                                                           "--game-port", "0", "--web-port", "0"],
                              capture_output=True, text=True, timeout=IO_TIMEOUT, stdin=subprocess.DEVNULL)

    def assert_one_line(self, r, path):
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
        self.assertIn(path + " is damaged", r.stderr)
        self.assertIn("restore it from a copy", r.stderr)

    def test_a_damaged_page_stops_the_start_or_is_told_to_the_player(self):
        account = self.make_data()
        for i, (what, btree, request) in enumerate(self.CASES):
            with self.subTest(what):
                folder, path = self.damaged_copy("start%d" % i, btree)
                self.assert_one_line(self.start_fails(folder), path)
            with self.subTest(what + ", the start's check skipped"):
                folder, path = self.damaged_copy("unchecked%d" % i, btree)
                if request is None:
                    self.assert_one_line(self.start_fails(folder, PATCHED, "--no-start-check", "--"), path)
                    continue
                server = self.start(entry=[PATCHED, "--no-start-check", "--"], data="unchecked%d" % i)
                for _ in range(5):
                    if request == "login":
                        self.assertEqual(web_of(server).login("player", "pw-x"),
                                         (200, {"code": 9, "msg": DAMAGED_TEXT}))
                        continue
                    # A connection each, closed before the next (4 sessions an account).
                    with contextlib.closing(GameClient(server.game)) as c:
                        if request == "301":
                            self.assertEqual(error_of(lambda: c.open_session(*account)), (9, DAMAGED_TEXT))
                            continue
                        c.open_session(*account)
                        self.assertEqual(error_of(lambda: c.ask(402, {"merchandise_id": 9})), (9, DAMAGED_TEXT))
                # One line, the rest counted (a line per 10 s).
                self.assertIn(server.log_text().count("the database is damaged"), (1, 2), server.log_text())
                server.stop()
                assert_no_traceback(server.log_text())


    def test_no_database_or_a_damaged_page_stops_an_operator_command_with_the_starts_line(self):
        """A file that is no database (random bytes), and a database whose
        table of accounts lost its root page: the start, and both operator
        commands, print the start's one line with what to do."""
        self.make_data()
        nodb = os.path.join(self.tmp, "nodb")
        os.makedirs(nodb, mode=0o700)
        with open(os.path.join(nodb, "server.db"), "wb") as f:
            f.write(random.Random(9).randbytes(8192))
        damaged, _path = self.damaged_copy("accounts", "accounts")
        for what, folder in (("no database", nodb), ("a damaged table", damaged)):
            path = os.path.join(folder, "server.db")
            if what == "no database":
                with self.subTest(what, run="serve"):
                    self.assert_one_line(self.start_fails(folder), path)
            for command in (["accounts"], ["grant", "10001", "5"]):
                with self.subTest(what, run=command[0]):
                    r = subprocess.run([sys.executable, ENTRY] + command + ["--data-dir", folder],
                                       capture_output=True, text=True, timeout=IO_TIMEOUT)
                    self.assertNotEqual(r.returncode, 0, r.stdout)
                    self.assertEqual(r.stdout, "")
                    self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                    self.assertIn(path + " is damaged", r.stderr)
                    self.assertIn("restore it from a copy", r.stderr)


def wal_checksum(data, big_endian, s0=0, s1=0):
    """The write-ahead log's checksum, as SQLite's file format documents
    it (written here, not taken from the server): over 32-bit words in
    pairs, in the byte order the log's magic names."""
    words = struct.unpack("%s%dI" % (">" if big_endian else "<", len(data) // 4), data)
    for i in range(0, len(words), 2):
        s0 = (s0 + words[i] + s1) & 0xFFFFFFFF
        s1 = (s1 + words[i + 1] + s0) & 0xFFFFFFFF
    return s0, s1


def wal_big_endian(log):
    """The same log written as a big-endian machine's SQLite writes it
    (magic 0x377f0683, every checksum over big-endian words)."""
    out = bytearray(log)
    struct.pack_into(">I", out, 0, 0x377F0683)
    sums = wal_checksum(bytes(out[:24]), True)
    struct.pack_into(">II", out, 24, *sums)
    page = struct.unpack_from(">I", out, 8)[0]
    salts = out[16:24]
    for at in range(32, len(out) - 24 - page + 1, 24 + page):
        if out[at + 8:at + 16] != salts:
            break
        sums = wal_checksum(bytes(out[at:at + 8]) + bytes(out[at + 24:at + 24 + page]), True, *sums)
        struct.pack_into(">II", out, at + 16, *sums)
    return bytes(out)


def flipped(at):
    """The log with the byte at `at` changed."""
    return lambda log: log[:at] + bytes([log[at] ^ 0x5A]) + log[at + 1:]


class DamagedLogTest(StorageTest):
    """A server killed after the player's writes, which are in its
    write-ahead log alone: the log whole (also written big-endian) is
    taken in silently; one whose header or first frame fails its checksum
    is one line at the next start, which goes on without its writes (SQLite
    drops the log)."""

    CASES = [
        ("whole", lambda log: log, None),
        ("written big-endian", wal_big_endian, None),
        ("its header's salt", flipped(16), "its header fails its checksum"),
        ("its first frame's page", flipped(32 + 24 + 100), "its first frame fails its checksum"),
    ]

    def test_a_damaged_write_ahead_log_is_one_line_at_the_start(self):
        server = self.start(data="made")
        c = self.player(server)
        values = [{"func_id": f, "value": 100 + f} for f in range(1, 6)]
        for v in values:
            c.ask(501, v)
        account = (c.id, c.token)
        c.close()
        server.kill()
        made = os.path.join(self.tmp, "made")
        with open(os.path.join(made, "server.db-wal"), "rb") as f:
            log = f.read()
        self.assertGreater(len(log), 32 + 2 * (24 + 4096))
        for i, (what, change, said) in enumerate(self.CASES):
            with self.subTest(what):
                folder = os.path.join(self.tmp, "case%d" % i)
                shutil.copytree(made, folder)
                with open(os.path.join(folder, "server.db-wal"), "wb") as f:
                    f.write(change(log))
                server = self.start(data="case%d" % i)
                c = self.client(server, 5)
                funcs = [f for f in c.open_session(*account)["funcs"] if f["func_id"] != 101]
                lines = [line for line in server.log_text().splitlines() if "write-ahead log" in line]
                if said is None:
                    self.assertEqual((lines, funcs), ([], values))
                else:
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(said, lines[0])
                    self.assertIn("are lost", lines[0])
                    # SQLite dropped the log: the id came back as new.
                    self.assertEqual(funcs, [])
                server.stop()


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class ReadOnlyFolderTest(ServerMounts, StorageTest):
    def test_a_read_only_data_folder_serves_reads_and_refuses_writes_plainly(self):
        """A read-only bind mount over the running server's data folder
        (in its own mount namespace): the session, the listing, the
        download and the game's reads go on; a new name's login, a save, a
        stored value and a new account are refused as a data folder that
        cannot be written, not as a busy server. Writes work again once it
        is made read-write."""
        server = self.start_with_own_mounts()
        c = self.player(server)
        web = web_of(server)
        session = web.session("player")
        self.assertEqual(web.save(session, 1, b"the player's save")[1]["code"], 0)
        # The session last used over an hour ago: its use is recorded at
        # the next request, which cannot be written now.
        db = sqlite3.connect(os.path.join(server.data_dir, "server.db"), timeout=IO_TIMEOUT)
        with db:
            db.execute("UPDATE web_sessions SET last_used = last_used - 7200")
        db.close()
        self.make_read_only(server)
        refused = (8, READ_ONLY_TEXT)
        self.assertEqual(c.ask(302)["diamond"], 0)
        self.assertEqual(web.listing(session)["code"], 0)
        self.assertEqual(web.load(session, 1)[2], b"the player's save")
        self.assertEqual(web.login("newcomer", "pw-x"), (200, {"code": 8, "msg": READ_ONLY_TEXT}))
        # Refused before its body is read: Python's http.client sends the
        # whole body, then reads the answer.
        big = random.Random(8).randbytes(8 * MB)
        self.assertEqual(web.save(session, 2, big), (200, {"code": 8, "msg": READ_ONLY_TEXT}))
        self.assertEqual(error_of(lambda: c.ask(501, {"func_id": 5, "value": 5})), refused)
        self.assertEqual(error_of(lambda: self.client(server, 2).new_account()), refused)
        self.assertIn(server.log_text().count("cannot be written"), (1, 2), server.log_text())
        self.make_writable(server)
        self.assertEqual(c.ask(501, {"func_id": 5, "value": 5}), {"state": 0})
        self.assertEqual(web.login("newcomer", "pw-x")[1]["code"], 0)


if __name__ == "__main__":
    unittest.main()
