"""The web API: the server's address and the cloud backup of save slots."""
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import time
import unittest
import uuid

from harness import APP_KEY, IO_TIMEOUT, ServerTest, TempDirTest
from test_peers import ROOT_ONLY, forked, nobody
from test_store import FullDiskTest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from twserver.errors import DISK_FULL_TEXT  # noqa: E402
from twserver.webroutes import TOO_MANY_USERS  # noqa: E402

CLOCK = 1_700_000_000


def multipart(fields, files):
    boundary = "----tw" + uuid.UUID(int=random.Random(len(fields)).getrandbits(128)).hex
    out = b""
    for name, value in fields.items():
        out += ("--%s\r\nContent-Disposition: form-data; name=\"%s\"\r\n\r\n%s\r\n" % (boundary, name, value)).encode()
    for name, (filename, data) in files.items():
        out += ("--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" % (boundary, name, filename)).encode()
        out += data + b"\r\n"
    out += ("--%s--\r\n" % boundary).encode()
    return out, "multipart/form-data; boundary=" + boundary


def save_file(seed, size=30000):
    rng = random.Random(seed)
    data = bytes(rng.randrange(256) for _ in range(size))
    # Bytes that look like a part boundary inside the file.
    return data[:100] + b"\r\n------tw\r\n--\r\n" + data[100:]


class WebTest(ServerTest):
    server_clock = CLOCK

    def login(self, user, password, key=APP_KEY):
        return self.server.web_json("POST", "/?c=account&a=login&app_key=" + key,
                                    form={"user_name": user, "password": password})

    def session(self, user, password="pw-" + "x"):
        status, r = self.login(user, password)
        self.assertEqual((status, r["code"]), (200, 0), r)
        return r["data"]["session_key"]

    def url(self, action, session, key=APP_KEY):
        return "/v1/?c=archive&a=%s&app_key=%s&session_key=%s" % (action, key, session)

    def save(self, session, k, data, desc="slot", key=APP_KEY, index="1"):
        body, ctype = multipart({"index": index, "k": str(k), "desc": desc}, {"v": ("tw%s.db" % k, data)})
        return self.server.web_json("POST", self.url("save", session, key), body=body,
                                    headers={"Content-Type": ctype})

    def load(self, session, k, key=APP_KEY):
        return self.server.http("POST", self.url("load", session, key), body=("k=%s" % k).encode(),
                                headers={"Content-Type": "application/x-www-form-urlencoded"})

    def listing(self, session, key=APP_KEY):
        return self.server.web_json("GET", self.url("list", session, key))[1]

    def test_address_query(self):
        status, r = self.server.web_json("GET", "/v1/?c=gs&app_key=" + APP_KEY)
        self.assertEqual(status, 200)
        self.assertEqual(r, {"code": 0, "data": {"host": "127.0.0.1", "port": self.server.game}})
        self.assertEqual(self.server.web_json("GET", "/v1/?c=gs&app_key=0" + APP_KEY[1:])[1]["code"], 10)

    def test_login_creates_then_checks_the_password(self):
        status, first = self.login("ana", "pw1")
        self.assertEqual(first["code"], 0)
        self.assertRegex(first["data"]["session_key"], r"^[0-9a-f]{32}$")
        self.assertIsInstance(first["msg"], str)
        _, again = self.login("ana", "pw1")
        self.assertEqual(again["code"], 0)
        self.assertNotEqual(again["data"]["session_key"], first["data"]["session_key"])
        _, wrong = self.login("ana", "pw2")
        self.assertEqual(wrong["code"], 1)
        self.assertNotIn("data", wrong)
        for user, password in (("", "x"), ("bob", ""), ("x" * 33, "x"), ("a\nb", "x"), ("c", "p" * 129)):
            with self.subTest(user=user, password=password):
                self.assertEqual(self.login(user, password)[1]["code"], 2)
        # Both sessions work.
        self.assertEqual(self.listing(first["data"]["session_key"])["code"], 0)
        self.assertEqual(self.listing(again["data"]["session_key"])["code"], 0)

    @unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
    def test_names_registered_are_bounded_per_user(self):
        """Another user's process registers 60 names by their first login
        (and one more a 6 s that passes meanwhile), then is refused; the
        player's own allowance is untouched, and known names still log in."""
        def register(keep):
            began = time.monotonic()
            codes = [self.login("other%d" % n, "pw")[1]["code"] for n in range(60)]
            late, answer = 0, self.login("other-late0", "pw")
            while answer[1]["code"] == 0 and late < 10:
                late += 1
                answer = self.login("other-late%d" % late, "pw")
            return {"codes": codes, "late": late, "seconds": time.monotonic() - began,
                    "refusal": [answer[0], answer[1]], "known": self.login("other0", "pw")[1]["code"]}
        other = forked(self, register, nobody()).result()
        self.assertEqual(other["codes"], [0] * 60)
        self.assertLessEqual(other["late"], other["seconds"] / 6 + 1)
        self.assertEqual(other["refusal"], [503, {"code": 503, "msg": TOO_MANY_USERS}])
        self.assertEqual(other["known"], 0)
        self.session("player")
        self.assertIn("new accounts past their allowance; refused", self.server.log_text())

    def test_save_list_load(self):
        s = self.session("cara")
        self.assertEqual(self.listing(s), {"code": 0, "data": []})
        data = save_file(1)
        status, r = self.save(s, 2, data, desc="二号存档")
        self.assertEqual((status, r["code"]), (200, 0))
        entries = self.listing(s)["data"]
        self.assertEqual(len(entries), 1)
        e = entries[0]
        self.assertEqual((e["k"], e["desc"], e["index"], e["load_time"]), (2, "二号存档", 1, 0))
        self.assertTrue(CLOCK <= e["save_time"] < CLOCK + 3600)
        status, ctype, got = self.load(s, 2)
        self.assertEqual((status, ctype), (200, "application/octet-stream"))
        self.assertEqual(got, data)
        self.assertTrue(CLOCK <= self.listing(s)["data"][0]["load_time"] < CLOCK + 3600)
        # A later save replaces the slot's backup.
        self.save(s, 2, save_file(2))
        self.assertEqual(self.load(s, 2)[2], save_file(2))
        _, _, missing = self.load(s, 3)
        self.assertTrue(missing.startswith(b"{") and len(missing) < 6000)
        self.assertEqual(json.loads(missing)["code"], 5)

    def test_accounts_cannot_reach_each_other(self):
        a, b = self.session("dora", "a-pass"), self.session("eli", "b-pass")
        self.save(a, 1, save_file(3))
        self.assertEqual(self.listing(b)["data"], [])
        self.assertIn(b'"code": 5', self.load(b, 1)[2])
        self.save(b, 1, save_file(4))
        self.assertEqual(self.load(a, 1)[2], save_file(3))
        self.assertEqual(self.load(b, 1)[2], save_file(4))
        # Another user's name with a wrong password gets no session.
        self.assertEqual(self.login("dora", "b-pass")[1]["code"], 1)

    def test_sessions_and_app_key_are_checked(self):
        s = self.session("finn")
        self.save(s, 1, save_file(5))
        for name, session, key in (("no session", "", APP_KEY), ("unknown session", "f" * 32, APP_KEY),
                                   ("wrong app key", s, "f" * 32), ("no app key", s, "")):
            with self.subTest(name):
                expected = 10 if key != APP_KEY else 11
                self.assertEqual(self.listing(session, key)["code"], expected)
                self.assertEqual(self.save(session, 1, b"overwritten", key=key)[1]["code"], expected)
                self.assertIn(b'"code": %d' % expected, self.load(session, 1, key)[2])
                self.assertEqual(self.login("finn", "pw-x", key=key)[1]["code"], 0 if key == APP_KEY else 10)
        self.assertEqual(self.load(s, 1)[2], save_file(5))

    def test_malformed_saves(self):
        s = self.session("gus")
        url = self.url("save", s)
        cases = {
            "not multipart": (b"k=1", "application/x-www-form-urlencoded", 2),
            "no boundary": (b"--x\r\n", "multipart/form-data", 2),
            "cut short": (multipart({"k": "1"}, {"v": ("f", b"abc")})[0][:-20],
                          multipart({"k": "1"}, {"v": ("f", b"abc")})[1], 2),
        }
        body, ctype = multipart({"index": "1", "k": "1", "desc": "d"}, {})
        cases["no file"] = (body, ctype, 4)
        body, ctype = multipart({"index": "1", "k": "4", "desc": "d"}, {"v": ("f", b"abc")})
        cases["slot 4"] = (body, ctype, 2)
        body, ctype = multipart({"index": "1", "k": "1", "desc": "d" * 300}, {"v": ("f", b"abc")})
        cases["long description"] = (body, ctype, 2)
        for name, (body, ctype, code) in cases.items():
            with self.subTest(name):
                status, r = self.server.web_json("POST", url, body=body, headers={"Content-Type": ctype})
                self.assertEqual((status, r["code"]), (200, code))
        self.assertEqual(self.listing(s)["data"], [])

    def test_oversized_and_unframed_bodies(self):
        s = self.session("hal")
        save = self.url("save", s).encode()
        login = ("/?c=account&a=login&app_key=" + APP_KEY).encode()
        cases = [
            ("save over the bound, asking to continue",
             b"POST " + save + b" HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
             b"Content-Length: 40000000\r\nExpect: 100-continue\r\n\r\n", b"413", b'"code": 413'),
            ("save over the bound",
             b"POST " + save + b" HTTP/1.1\r\nHost: x\r\nContent-Length: 40000000\r\n\r\n", b"413", b'"code": 413'),
            ("login form over its bound",
             b"POST " + login + b" HTTP/1.1\r\nHost: x\r\nContent-Length: 70000\r\n\r\n", b"413", b'"code": 413'),
            ("chunked body",
             b"POST " + login + b" HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", b"411",
             b'"code": 411'),
            ("unknown path", b"GET /admin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", b"404", b'"code": 404'),
            ("unknown request", b"GET /v1/?c=archive&a=drop&app_key=" + APP_KEY.encode() +
             b" HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", b"404", b'"code": 404'),
            ("a method the API has not", b"BREW / HTTP/1.1\r\nHost: x\r\n\r\n", b"501", b'"code": 501'),
        ]
        for name, request, status, body in cases:
            with self.subTest(name):
                line, answer = self.server.raw_web(request)
                self.assertIn(" %s " % status.decode(), line)
                self.assertIn(body, answer)
        self.assertEqual(self.listing(s)["data"], [])

    def test_passwords_and_keys_are_not_kept_in_the_clear(self):
        s = self.session("ivy", "correct horse battery")
        self.save(s, 1, save_file(6))
        db = sqlite3.connect(os.path.join(self.data_dir, "server.db"))
        self.addCleanup(db.close)
        dump = "\n".join(db.iterdump())
        self.assertNotIn("correct horse battery", dump)
        self.assertNotIn(s, dump)
        log = self.server.log_text()
        for secret in ("correct horse battery", s, APP_KEY):
            self.assertNotIn(secret, log)

    @unittest.skipUnless(shutil.which("curl"), "curl is not installed")
    def test_upload_by_curl(self):
        """The game uploads through libcurl's form upload; the curl tool
        sends the same multipart body (and asks to continue for large
        files)."""
        s = self.session("jo")
        path = os.path.join(self.tmp, "slot3.db")
        data = save_file(7, size=2 * 1024 * 1024)
        with open(path, "wb") as f:
            f.write(data)
        url = "http://127.0.0.1:%d%s" % (self.server.web, self.url("save", s))
        out = subprocess.run(["curl", "-sS", "--max-time", "20", "-F", "index=1", "-F", "k=3", "-F", "desc=三",
                              "-F", "v=@" + path, url], capture_output=True, timeout=IO_TIMEOUT)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertIn(b'"code": 0', out.stdout)
        self.assertEqual(self.load(s, 3)[2], data)
        self.assertEqual(self.listing(s)["data"][0]["desc"], "三")


@unittest.skipUnless(os.geteuid() == 0, "a disk of the server's own (a tmpfs mount) needs root")
class WebFullDiskTest(TempDirTest):
    """The data folder on a small disk of its own (patched_server.py
    --small-disk), filled from outside: the web API's writes are answered
    as a full disk, reads go on, and nothing is left behind."""

    def test_writes_on_a_full_disk_are_answered_as_a_full_disk(self):
        server, folder = self.start_on_small_disk(8 << 20)
        web = WebTest()
        web.server = server
        session = web.session("full")
        self.assertEqual(web.save(session, 1, save_file(20))[1]["code"], 0)
        filler = FullDiskTest.fill(self, folder)
        full = (200, {"code": 8, "msg": DISK_FULL_TEXT})
        self.assertEqual(web.save(session, 2, save_file(21, size=1 << 20)), full)
        self.assertEqual(web.login("newcomer", "pw"), full)
        # Reads go on, and the refused save left nothing.
        self.assertEqual([e["k"] for e in web.listing(session)["data"]], [1])
        self.assertEqual(web.load(session, 1)[2], save_file(20))
        self.assertEqual([n for n in os.listdir(os.path.join(folder, "backups")) if n.endswith(".part")], [])
        os.remove(filler)
        self.assertEqual(web.save(session, 2, save_file(21, size=1 << 20))[1]["code"], 0)
        self.assertEqual(web.load(session, 2)[2], save_file(21, size=1 << 20))
        self.assertIn("the data folder's disk is full", server.log_text())
