"""Killing the server (SIGKILL) in the middle of purchases never takes
diamonds without recording the goods; in the middle of saves, it loses
no backup the client was told of and leaves no file that matters.

Every kill lands in the gap the test guards: the server runs through
patched_server.py, which stops one purchase of each run between taking
the diamonds and recording the goods and says so; the test kills it there.
The same kills of a server that commits the two apart (--split) must show
the loss."""
import http.client
import itertools
import json
import os
import random
import socket
import sqlite3
import threading
import time

from harness import APP_KEY, IO_TIMEOUT, PATCHED, REPO, TempDirTest, wait_for

START = 100000
# Cheap goods and a VIP good, so that the balance never runs out.
GOODS = (8, 9, 11, 32, 61, 101, 202)
BURST = 6


class KillTest(TempDirTest):
    def setUp(self):
        super().setUp()
        with open(os.path.join(REPO, "server", "catalogue.json"), encoding="utf-8") as f:
            self.prices = {g["id"]: g["price"] for g in json.load(f)["goods"]}

    def ledger(self, aid):
        """Balance and the prices of the recorded purchases, read from the
        database file itself."""
        db = sqlite3.connect(os.path.join(self.tmp, "data", "server.db"))
        try:
            balance = db.execute("SELECT diamonds FROM accounts WHERE id = ?", (aid,)).fetchone()[0]
            prices = [p for (p,) in db.execute("SELECT price FROM purchases WHERE account_id = ?", (aid,))]
        finally:
            db.close()
        return balance, prices

    def kill_rounds(self, rounds, split=False):
        """Each round sends a burst of purchases, reads the replies of the
        first few and kills the server while the next one stands in its
        gap. Returns the rounds' (balance, recorded prices, replies read)."""
        rng = random.Random(80)
        gap = os.path.join(self.tmp, "in-the-gap")
        server = self.start()
        c = self.client(server)
        c.login()
        aid, token = c.id, c.token
        self.assertEqual(self.run_cli("grant", str(aid), str(START)).returncode, 0)
        server.stop()
        results, answered = [], 0
        for n in range(rounds):
            read = rng.randrange(0, 3)
            entry = [PATCHED, "--hold", str(read + 1), "--gap-file", gap] + (["--split"] if split else []) + ["--"]
            server = self.start(entry=entry)
            c = self.client(server, seed=n)
            self.assertEqual(c.open_session(aid, token)["state"], 0)
            for _ in range(BURST):
                c.send(402, c.fields({"merchandise_id": rng.choice(GOODS)}))
            for _ in range(read):
                _cmd, r = c.recv()
                self.assertEqual(r["state"], 0)
                answered += 1
            wait_for(lambda: os.path.exists(gap), "a purchase to reach its gap")
            server.kill()
            os.unlink(gap)
            balance, prices = self.ledger(aid)
            results.append((balance, prices, answered))
        return results

    def test_kills_during_purchases_lose_nothing(self):
        for balance, prices, answered in self.kill_rounds(6):
            self.assertEqual(balance + sum(prices), START)
            # Every purchase the client was told about is on record, and
            # the one killed in its gap is not.
            self.assertEqual(len(prices), answered)
            self.assertTrue(set(prices) <= {self.prices[g] for g in GOODS})

    def test_the_check_sees_a_purchase_committed_in_two_steps(self):
        """A server that commits the diamonds before the goods: the same
        kills leave diamonds taken for nothing."""
        balance, prices, _answered = self.kill_rounds(1, split=True)[0]
        self.assertLess(balance + sum(prices), START)


class BackupKillTest(TempDirTest):
    """Killing the server at any moment of a run of saves: every backup
    the client was told of comes back byte for byte (or a later save of
    its slot), every row names a file that is there, and the files no row
    names are removed at a later start."""
    SLOTS = (1, 2, 3)

    def login(self, server):
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": "killed", "password": "pw"})
        self.assertEqual((status, r["code"]), (200, 0), r)
        return r["data"]["session_key"]

    @staticmethod
    def url(action, session):
        return "/v1/?c=archive&a=%s&app_key=%s&session_key=%s" % (action, APP_KEY, session)

    def save(self, server, session, k, data):
        body = (b"--kb\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\n%d\r\n"
                b"--kb\r\nContent-Disposition: form-data; name=\"v\"; filename=\"tw.db\"\r\n\r\n" % k) + data + \
            b"\r\n--kb--\r\n"
        return server.web_json("POST", self.url("save", session), body=body,
                               headers={"Content-Type": "multipart/form-data; boundary=kb"})

    def rows(self):
        db = sqlite3.connect(os.path.join(self.tmp, "data", "server.db"))
        try:
            return dict(db.execute("SELECT k, file FROM backups"))
        finally:
            db.close()

    def folder(self):
        return os.path.join(self.tmp, "data", "backups")

    def test_kills_during_saves_lose_nothing_and_leave_nothing(self):
        rng = random.Random(88)
        server = self.start()
        session = self.login(server)
        server.stop()
        sent = {k: [] for k in self.SLOTS}
        # The index in sent[k] below which no save of the slot may come back.
        floor = {k: 0 for k in self.SLOTS}
        told = set()
        for n in range(8):
            server = self.start()
            acked = []

            def saves():
                for i in itertools.count():
                    k = rng.choice(self.SLOTS)
                    data = b"round %d save %d;" % (n, i) + rng.randbytes(rng.randrange(1, 3 << 20))
                    sent[k].append(data)
                    try:
                        status, r = self.save(server, session, k, data)
                    except (OSError, http.client.HTTPException, ValueError):
                        return
                    if (status, r["code"]) != (200, 0):
                        return
                    acked.append((k, len(sent[k]) - 1))
            saver = threading.Thread(target=saves)
            saver.start()
            target = rng.randrange(1, 4)
            wait_for(lambda: len(acked) >= target, "saves to be answered")
            # A moment later each round, so that the kills land in every
            # step of a save (body, sync, rename, commit, the old file's removal).
            time.sleep(rng.random() * 0.2)
            server.kill()
            saver.join(IO_TIMEOUT)
            for k, i in acked:
                floor[k] = max(floor[k], i)
            rows = self.rows()
            for k, name in rows.items():
                self.assertTrue(os.path.isfile(os.path.join(self.folder(), name)), (n, k))
            # Every slot told of comes back as its last answered save or a later one.
            server = self.start()
            told.update(k for k, _i in acked)
            for k in self.SLOTS:
                status, _ctype, got = server.http("POST", self.url("load", session), body=("k=%d" % k).encode(),
                                                  headers={"Content-Type": "application/x-www-form-urlencoded"})
                self.assertEqual(status, 200, (n, k))
                if k in told or k in rows:
                    self.assertIn(got, sent[k][floor[k]:], (n, k))
                    floor[k] = sent[k].index(got, floor[k])
                else:
                    self.assertEqual(json.loads(got)["code"], 5)
            server.stop()
        # Whatever the kills left behind, once old enough, goes at the next start.
        old = time.time() - 3600
        for name in os.listdir(self.folder()):
            os.utime(os.path.join(self.folder(), name), (old, old))
        self.start().stop()
        self.assertEqual(sorted(os.listdir(self.folder())), sorted(self.rows().values()))

    def test_a_clean_stop_leaves_no_part_file(self):
        """SIGTERM while two saves trickle in: the server removes their part
        files before it exits (their requests' ends never come), and leaves
        the folder as the rows name it."""
        server = self.start()
        session = self.login(server)
        self.assertEqual(self.save(server, session, 1, b"kept")[1]["code"], 0)
        body = b"--kb\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\n2\r\n" \
            b"--kb\r\nContent-Disposition: form-data; name=\"v\"; filename=\"tw.db\"\r\n\r\n"
        head = ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=kb\r\n"
                "Content-Length: %d\r\n\r\n" % (self.url("save", session), 30 << 20)).encode()
        for _ in range(2):
            sock = socket.create_connection(("127.0.0.1", server.web), timeout=IO_TIMEOUT)
            self.addCleanup(sock.close)
            sock.sendall(head + body + b"x" * 200000)

        def parts():
            return [n for n in os.listdir(self.folder()) if n.endswith(".part")]
        wait_for(lambda: len(parts()) == 2 and all(os.path.getsize(os.path.join(self.folder(), n)) for n in parts()),
                 "the part files")
        self.assertEqual(server.stop(), 0)
        self.assertEqual(sorted(os.listdir(self.folder())), sorted(self.rows().values()))
        self.assertEqual(len(self.rows()), 1)

    def test_files_no_row_names_go_once_old(self):
        server = self.start()
        session = self.login(server)
        self.assertEqual(self.save(server, session, 1, b"kept")[1]["code"], 0)
        server.stop()
        kept = self.rows()[1]
        old = time.time() - 3600
        planted = {"0123456789abcdef0123456789abcdef.part": old, "fedcba9876543210fedcba9876543210.bak": old,
                   "00112233445566778899aabbccddeeff.part": None, "notes.txt": old}
        for name, mtime in planted.items():
            with open(os.path.join(self.folder(), name), "wb") as f:
                f.write(b"left behind")
            if mtime:
                os.utime(os.path.join(self.folder(), name), (mtime, mtime))
        os.utime(os.path.join(self.folder(), kept), (old, old))
        self.start().stop()
        # The old orphans go; a young one (perhaps another server's upload),
        # a name the server never makes and the backup stay.
        self.assertEqual(sorted(os.listdir(self.folder())),
                         sorted([kept, "00112233445566778899aabbccddeeff.part", "notes.txt"]))
