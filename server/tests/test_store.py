"""The database: one writer at a time in the order they came, never in
SQLite's busy handler, and a data folder of the older schema taken on."""
import errno
import hashlib
import os
import random
import sqlite3
import sys
import threading
import time
import unittest

from test_hill import SEVEN, role_data
from harness import APP_KEY, IO_TIMEOUT, PATCHED, SERVER_DIR, GameClient, ServerError, TempDirTest

sys.path.insert(0, SERVER_DIR)
from twserver import store  # noqa: E402

# The README's figures: the worker threads, and the most a request waits to
# write before its busy answer.
WORKERS = 8
BUSY_SECONDS = 5
# The answer to a game write on a full disk.
DISK_FULL_TEXT = "服务器存储空间已满, 请联系服务器管理员"
# What a loaded machine may add to a figure of the server's.
SLACK_SECONDS = 1.5


class WriterQueueTest(unittest.TestCase):
    def queued(self, q, n):
        deadline = time.monotonic() + 10
        while q.waiters() < n:
            self.assertLess(time.monotonic(), deadline, "waiters never queued")
            time.sleep(0.005)

    def test_turns_go_in_the_order_asked(self):
        q = store.WriterQueue()
        q.acquire(1)
        order = []

        def writer(i):
            q.acquire(10)
            order.append(i)
            q.release()
        threads = []
        for i in range(6):
            t = threading.Thread(target=writer, args=(i,))
            t.start()
            threads.append(t)
            self.queued(q, i + 1)
        q.release()
        for t in threads:
            t.join(10)
        self.assertEqual(order, list(range(6)))
        # Free again: taken at once.
        q.acquire(0.01)
        q.release()

    def test_the_own_users_writers_go_before_other_users(self):
        """Other users' writers queued first, the server's own user's
        after them: the own user's go next, each line in its order."""
        q = store.WriterQueue()
        q.acquire(1)
        order = []

        def writer(name, first):
            q.acquire(10, first)
            order.append(name)
            q.release()
        threads = []
        for i, (name, first) in enumerate([("other 0", False), ("other 1", False), ("own 0", True),
                                           ("other 2", False), ("own 1", True)]):
            t = threading.Thread(target=writer, args=(name, first))
            t.start()
            threads.append(t)
            self.queued(q, i + 1)
        q.release()
        for t in threads:
            t.join(10)
        self.assertEqual(order, ["own 0", "own 1", "other 0", "other 1", "other 2"])

    def test_a_wait_that_runs_out_leaves_the_queue(self):
        q = store.WriterQueue()
        q.acquire(1)
        got = []

        def late():
            q.acquire(10)
            got.append("late")
            q.release()
        def impatient():
            try:
                q.acquire(0.05)
                got.append("impatient")
            except sqlite3.OperationalError:  # answered as the database being busy
                pass
        t = threading.Thread(target=impatient)
        t.start()
        t.join(10)
        self.assertEqual(q.waiters(), 0)
        t = threading.Thread(target=late)
        t.start()
        self.queued(q, 1)
        q.release()
        t.join(10)
        self.assertEqual(got, ["late"])
        # A writer that asks again inside its own turn is a fault, not a wait.
        q.acquire(0.01)
        self.assertRaises(RuntimeError, q.acquire, 0.01)
        q.release()


class NoBusyWaitTest(TempDirTest):
    def test_concurrent_writers_never_wait_in_the_busy_handler(self):
        """With a busy timeout of 0 (patched_server.py), a write that would
        have waited in SQLite's busy handler fails at once with code 6;
        purchases, gift codes and hill requests of 16 connections at once
        must all go through."""
        server = self.start(entry=[PATCHED, "--no-busy-wait", "--"])
        with open(os.path.join(server.data_dir, "gift_codes.txt"), "a", encoding="utf-8") as f:
            f.write("MANY 100 0 100000\n")
        clients = []
        for i in range(16):
            c = GameClient(server.game, random.Random(i))
            self.addCleanup(c.close)
            c.login()
            self.assertEqual(c.ask(303, {"code": "MANY"})["state"], 1)
            clients.append(c)
        failures = []

        def load(c):
            try:
                for _ in range(3):
                    for gid in (9, 8, 61, 202):
                        c.send(402, c.fields({"merchandise_id": gid}))
                    c.send(201, c.fields())
                    c.send(501, c.fields({"func_id": 101, "value": 5}))
                    for _ in range(6):
                        c.recv()
            except (ServerError, AssertionError, OSError) as exc:
                failures.append(exc)
        threads = [threading.Thread(target=load, args=(c,)) for c in clients]
        for t in threads:
            t.start()
        for t in threads:
            t.join(60)
        self.assertEqual(failures, [])
        for c in clients:
            self.assertEqual(c.ask(302)["diamond"], 100000 - 3 * (10 + 50 + 25 + 60))


class OutsideLockTest(TempDirTest):
    """Another process holds the write lock of server.db (the test, with
    BEGIN IMMEDIATE or BEGIN EXCLUSIVE, as an operator's sqlite3 shell might)."""

    def test_writes_are_busy_within_5_s_and_reads_go_on(self):
        server = self.start()
        writers = [self.client(server, n) for n in range(2 * WORKERS)]
        for c in writers:
            c.login()
        reader = self.client(server, 99)
        reader.login()
        outside = sqlite3.connect(os.path.join(server.data_dir, "server.db"), isolation_level=None)
        self.addCleanup(outside.close)
        for begin in ("BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"):
            with self.subTest(begin):
                outside.execute(begin)
                try:
                    waited, failures = [], []

                    def write(c):
                        try:
                            sent = time.monotonic()
                            with self.assertRaises(ServerError) as err:
                                c.ask(501, {"func_id": 7, "value": 1})
                            self.assertEqual(err.exception.code, 6)
                            waited.append(time.monotonic() - sent)
                        except BaseException as exc:
                            failures.append(exc)
                    threads = [threading.Thread(target=write, args=(c,)) for c in writers]
                    for t in threads:
                        t.start()
                    reads = []
                    while any(t.is_alive() for t in threads):
                        sent = time.monotonic()
                        self.assertIn("diamond", reader.ask(302))
                        reads.append(time.monotonic() - sent)
                    for t in threads:
                        t.join(IO_TIMEOUT)
                    self.assertEqual(failures, [])
                    self.assertEqual(len(waited), len(writers))
                    # The server's 5 s, and scheduling on loaded cores.
                    self.assertLess(max(waited), BUSY_SECONDS + SLACK_SECONDS, waited)
                    # Reads take no turn behind the writes: none waits a
                    # writer's 5 s.
                    self.assertLess(max(reads), SLACK_SECONDS, reads)
                finally:
                    outside.execute("ROLLBACK")
                # The lock gone, writes go through again.
                self.assertEqual(writers[0].ask(501, {"func_id": 7, "value": 2}), {"state": 0})


@unittest.skipUnless(os.geteuid() == 0, "a disk of the server's own (a tmpfs mount) needs root")
class FullDiskTest(TempDirTest):
    """The data folder on a small disk of its own (patched_server.py
    --small-disk), filled from outside by a file beside the database."""

    def fill(self, folder):
        """Writes a file into folder until the disk refuses a byte more."""
        path = os.path.join(folder, "filler")
        with open(path, "wb", buffering=0) as f:
            for size in (1 << 16, 1 << 12, 1):
                try:
                    while True:
                        f.write(b"\0" * size)
                except OSError as exc:
                    self.assertEqual(exc.errno, errno.ENOSPC)
        return path

    def test_game_writes_on_a_full_disk_are_answered_as_a_full_disk(self):
        server, folder = self.start_on_small_disk(8 << 20, clock=SEVEN)
        with open(os.path.join(folder, "gift_codes.txt"), "a", encoding="utf-8") as f:
            f.write("FULL 100 0 1000\n")
        c = self.client(server)
        c.login()
        self.assertEqual(c.ask(303, {"code": "FULL"})["state"], 1)
        filler = self.fill(folder)
        writes = {
            "a new account": (lambda: self.client(server, 2).new_account()),
            "a stored value": (lambda: c.ask(501, {"func_id": 9, "value": 1})),
            "a purchase": (lambda: c.ask(402, {"merchandise_id": 9})),
            "a hill seat taken": (lambda: c.ask(202, {"role_data": role_data("甲"), "idx": 1})),
        }
        for name, write in writes.items():
            with self.subTest(name):
                with self.assertRaises(ServerError) as err:
                    write()
                self.assertEqual((err.exception.code, err.exception.desc), (8, DISK_FULL_TEXT))
                # Reads go on.
                self.assertEqual(c.ask(302)["diamond"], 1000)
        os.remove(filler)
        # The purchase refused for the full disk took nothing.
        self.assertEqual(c.ask(402, {"merchandise_id": 9})["diamond"], 990)
        self.assertEqual(c.ask(501, {"func_id": 9, "value": 1}), {"state": 0})
        self.assertIn("the disk is full", server.log_text())


# The tables of the first schema, as its servers made them.
SCHEMA_1 = """
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE accounts (id INTEGER PRIMARY KEY, token_salt BLOB NOT NULL, token_hash BLOB NOT NULL,
    adopted INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '',
    diamonds INTEGER NOT NULL DEFAULT 0 CHECK (diamonds >= 0 AND diamonds <= 2147483647),
    vip_end INTEGER NOT NULL DEFAULT 0, hill_milli INTEGER NOT NULL DEFAULT 0 CHECK (hill_milli >= 0), robber TEXT);
CREATE TABLE funcs (account_id INTEGER NOT NULL, func_id INTEGER NOT NULL, value INTEGER NOT NULL,
    PRIMARY KEY (account_id, func_id));
CREATE TABLE gift_redeemed (account_id INTEGER NOT NULL, code TEXT NOT NULL, time INTEGER NOT NULL,
    kind INTEGER NOT NULL, subtype INTEGER NOT NULL, val INTEGER NOT NULL, PRIMARY KEY (account_id, code));
CREATE TABLE purchases (id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL, merchandise_id INTEGER NOT NULL,
    price INTEGER NOT NULL, time INTEGER NOT NULL, content TEXT NOT NULL);
CREATE INDEX purchases_account ON purchases (account_id);
CREATE TABLE hill_places (holder INTEGER PRIMARY KEY, seat TEXT NOT NULL, taken INTEGER NOT NULL,
    settled INTEGER NOT NULL, name TEXT NOT NULL, snapshot TEXT NOT NULL);
CREATE INDEX hill_places_seat ON hill_places (seat, taken);
CREATE TABLE hill_battles (id INTEGER PRIMARY KEY AUTOINCREMENT, challenger INTEGER NOT NULL,
    target INTEGER NOT NULL, seat TEXT NOT NULL, created INTEGER NOT NULL, name TEXT NOT NULL, snapshot TEXT NOT NULL);
CREATE TABLE web_users (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, kdf TEXT NOT NULL,
    salt BLOB NOT NULL, hash BLOB NOT NULL, created INTEGER NOT NULL);
CREATE TABLE web_sessions (key_hash BLOB PRIMARY KEY, user_id INTEGER NOT NULL, created INTEGER NOT NULL,
    last_used INTEGER NOT NULL);
CREATE TABLE backups (user_id INTEGER NOT NULL, k INTEGER NOT NULL, descr TEXT NOT NULL, save_time INTEGER NOT NULL,
    load_time INTEGER NOT NULL DEFAULT 0, idx INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (user_id, k));
INSERT INTO meta VALUES ('schema', '1'), ('next_account', '30001'), ('clock_offset', '0');
"""


OLD_KDF = "scrypt:16384:8:1"
OLD_BACKUP = bytes(range(256)) * 40


class OlderSchemaTest(TempDirTest):
    def old_folder(self, name):
        """A data folder of the first schema with one account (its token
        'a' * 32 is salted as the server salts it) holding 700 diamonds."""
        folder = os.path.join(self.tmp, name)
        os.makedirs(folder, mode=0o700)
        db = sqlite3.connect(os.path.join(folder, "server.db"))
        db.executescript(SCHEMA_1)
        salt = b"s" * 16
        db.execute("INSERT INTO accounts (id, token_salt, token_hash, created, diamonds) VALUES (?, ?, ?, 0, 700)",
                   (30001, salt, hashlib.sha256(salt + b"a" * 32).digest()))
        # A web user "olde" (password "pw") with a backup of slot 2 downloaded once.
        db.execute("INSERT INTO web_users (id, name, kdf, salt, hash, created) VALUES (1, 'olde', ?, ?, ?, 0)",
                   (OLD_KDF, salt, hashlib.scrypt(b"pw", salt=salt, n=16384, r=8, p=1, dklen=32)))
        db.execute("INSERT INTO backups VALUES (1, 2, '旧存档', 1000, 2000, 1, ?)", (OLD_BACKUP,))
        db.commit()
        db.close()
        return folder

    def test_the_server_takes_an_older_data_folder_on(self):
        self.old_folder("data")
        server = self.start()
        c = self.client(server)
        self.assertEqual(c.open_session(30001, "a" * 32)["diamond"], 700)
        self.assertEqual(c.ask(402, {"merchandise_id": 9})["diamond"], 690)
        self.assertEqual(self.run_cli("grant", "30001", "10").stdout, "700\n")
        self.assertEqual(c.ask(201)["prise"], 0)
        # The backup of the older schema lists, downloads and is replaced.
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": "olde", "password": "pw"})
        self.assertEqual((status, r["code"]), (200, 0), r)
        archive = "/v1/?c=archive&a=%%s&app_key=%s&session_key=%s" % (APP_KEY, r["data"]["session_key"])
        listed = server.web_json("GET", archive % "list")[1]["data"]
        self.assertEqual([(e["k"], e["desc"], e["save_time"], e["load_time"]) for e in listed],
                         [(2, "旧存档", 1000, 2000)])
        status, _, got = server.http("POST", archive % "load", body=b"k=2",
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual((status, got), (200, OLD_BACKUP))
        self.assertGreater(server.web_json("GET", archive % "list")[1]["data"][0]["load_time"], 2000)
        self.assertEqual(server.stop(), 0)
        db = sqlite3.connect(os.path.join(self.tmp, "data", "server.db"))
        self.addCleanup(db.close)
        self.assertEqual(db.execute("SELECT value FROM meta WHERE key = 'schema'").fetchone()[0],
                         str(store.SCHEMA_VERSION))
        self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
        # Its bytes moved out of the database into the backup's own file.
        data, name = db.execute("SELECT data, file FROM backups").fetchone()
        self.assertEqual(data, b"")
        folder = os.path.join(self.tmp, "data", "backups")
        self.assertEqual(os.listdir(folder), [name])
        with open(os.path.join(folder, name), "rb") as f:
            self.assertEqual(f.read(), OLD_BACKUP)

    def test_the_move_out_gives_the_database_space_back(self):
        """Three backups of 4 MB in an older database: once their bytes
        are moved into files, the database file shrinks to its rows."""
        folder = self.old_folder("data")
        big = [bytes([n]) * (4 << 20) for n in (1, 2, 3)]
        db = sqlite3.connect(os.path.join(folder, "server.db"))
        db.execute("UPDATE backups SET data = ?", (big[0],))
        db.execute("INSERT INTO web_users (id, name, kdf, salt, hash, created) VALUES (2, 'two', ?, ?, ?, 0)",
                   (OLD_KDF, b"t" * 16, b"h" * 32))
        db.executemany("INSERT INTO backups VALUES (2, ?, '大', 1000, 0, 1, ?)", [(1, big[1]), (3, big[2])])
        db.commit()
        db.close()
        self.assertGreater(os.path.getsize(os.path.join(folder, "server.db")), 12 << 20)
        server = self.start()
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": "olde", "password": "pw"})
        archive = "/v1/?c=archive&a=load&app_key=%s&session_key=%s" % (APP_KEY, r["data"]["session_key"])
        status, _, got = server.http("POST", archive, body=b"k=2",
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual((status, got == big[0]), (200, True))
        self.assertEqual(server.stop(), 0)
        for name in ("server.db", "server.db-wal"):
            path = os.path.join(folder, name)
            self.assertLess(os.path.getsize(path) if os.path.exists(path) else 0, 1 << 20, name)
        db = sqlite3.connect(os.path.join(folder, "server.db"))
        self.addCleanup(db.close)
        self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
        files = dict(((u, k), f) for u, k, f in db.execute("SELECT user_id, k, file FROM backups"))
        for (uid, k), data in (((1, 2), big[0]), ((2, 1), big[1]), ((2, 3), big[2])):
            with open(os.path.join(folder, "backups", files[uid, k]), "rb") as f:
                self.assertEqual(f.read() == data, True, (uid, k))

    def test_an_operator_command_takes_an_older_data_folder_on(self):
        self.old_folder("old")
        r = self.run_cli("grant", "30001", "5", data="old")
        self.assertEqual((r.returncode, r.stdout), (0, "705\n"), r.stderr)
        r = self.run_cli("accounts", data="old")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertRegex(r.stdout, r"\n30001 +705 ")

    def test_a_newer_schema_is_refused(self):
        folder = self.old_folder("newer")
        db = sqlite3.connect(os.path.join(folder, "server.db"))
        db.execute("UPDATE meta SET value = '99' WHERE key = 'schema'")
        db.commit()
        db.close()
        r = self.run_cli("accounts", data="newer")
        self.assertEqual(r.returncode, 2)
        self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
        self.assertIn("schema 99", r.stderr)
