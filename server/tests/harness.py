"""What the server's tests share: starting the real server as a process on
127.0.0.1, and a small game client written from the protocol (frames,
digests and the session signature computed here, not taken from the
server)."""
import collections
import hashlib
import http.client
import json
import os
import random
import resource
import selectors
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

SERVER_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO = os.path.dirname(SERVER_DIR)
ENTRY = os.path.join(SERVER_DIR, "tarnwick_server.py")
# The real server with a change made from the test's side (patched_server.py).
PATCHED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "patched_server.py")
START_TIMEOUT = 20
IO_TIMEOUT = 20
# The lines of a server's log a failed test prints.
LOG_TAIL_LINES = 60


def read_conf(path):
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#") and "=" in line:
                k, v = line.split("=", 1)
                values[k.strip()] = v.strip()
    return values


KEYS = read_conf(os.path.join(SERVER_DIR, "server.conf"))
APP_KEY = KEYS["app_key"]
CLIENT_KEY = KEYS["client_key"]


def write_settings(folder, **values):
    """The shipped settings file with `values` set, written in folder; its
    catalogue and hill named by absolute path, so the file works anywhere."""
    path = os.path.join(folder, "server.conf")
    with open(os.path.join(SERVER_DIR, "server.conf"), encoding="utf-8") as f:
        lines = [line for line in f.read().splitlines()
                 if line.split("=")[0] not in values and not line.startswith(("catalogue=", "hill="))]
    lines += ["catalogue=" + os.path.join(SERVER_DIR, "catalogue.json"),
              "hill=" + os.path.join(SERVER_DIR, "hill.json")]
    lines += ["%s=%s" % kv for kv in values.items()]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def md5(data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    return hashlib.md5(data).hexdigest()


def wait_for(condition, what, timeout=IO_TIMEOUT):
    """Polls condition() until it holds (no fixed sleeps in the tests)."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


def read_to_end(sock):
    """Everything the peer sends until it closes the connection (a reset
    ends it too)."""
    data = b""
    while True:
        try:
            chunk = sock.recv(65536)
        except ConnectionResetError:
            return data
        if not chunk:
            return data
        data += chunk


def raise_open_files(want=4096):
    """Lifts this process's limit on open files (hundreds of sockets at
    once, on both ends; forked peers inherit it)."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    want = want if hard == resource.RLIM_INFINITY else min(hard, want)
    if soft < want:
        resource.setrlimit(resource.RLIMIT_NOFILE, (want, hard))


def assert_no_traceback(log):
    """Every bad input has its own answer and log line: a traceback in a
    server's log is a fault, whatever test it came up in."""
    if "Traceback" in log:
        raise AssertionError("the server's log holds a traceback:\n" + log[log.index("Traceback"):][:3000])


class Server:
    """The server as a child process; stops with the test."""

    def __init__(self, data_dir, *args, env=None, clock=None, entry=None, log_append=True):
        """entry: the program and its own arguments before "serve" (the
        shipped entry point by default); log_append: the log (stderr) opened
        O_APPEND, else as `2>` does, truncated and written at its offset."""
        self.data_dir = data_dir
        self.log_path = data_dir.rstrip("/") + ".log"
        cmd = [sys.executable] + list(entry or [ENTRY]) + ["serve", "--data-dir", data_dir, "--game-port", "0",
                                                          "--web-port", "0", "--exit-with-parent"]
        if clock is not None:
            cmd += ["--clock", str(clock)]
        cmd += list(args)
        full_env = dict(os.environ, TZ="UTC")
        full_env.update(env or {})
        self.log = open(self.log_path, "ab" if log_append else "wb")
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=self.log, stdin=subprocess.DEVNULL,
                                     env=full_env)
        line = self._ready_line()
        parts = dict(p.split("=") for p in line.split()[2:])
        self.web = int(parts["web"])
        self.game = int(parts["game"])

    def _ready_line(self):
        sel = selectors.DefaultSelector()
        sel.register(self.proc.stdout, selectors.EVENT_READ)
        deadline = time.monotonic() + START_TIMEOUT
        buf = b""
        while b"\n" not in buf:
            left = deadline - time.monotonic()
            if left <= 0 or not sel.select(left):
                self.kill()
                raise AssertionError("server gave no ready line; log:\n" + self.log_text())
            chunk = os.read(self.proc.stdout.fileno(), 4096)
            if not chunk:
                self.proc.wait()
                raise AssertionError("server exited with %s; log:\n%s" % (self.proc.returncode, self.log_text()))
            buf += chunk
        line = buf.split(b"\n")[0].decode()
        if not line.startswith("tarnwick-server ready "):
            raise AssertionError("unexpected first line: %r" % line)
        return line

    def log_text(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
        rc = self.proc.wait(IO_TIMEOUT)
        self._close()
        return rc

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(IO_TIMEOUT)
        self._close()

    def _close(self):
        if self.proc.stdout:
            self.proc.stdout.close()
        self.log.close()

    # ---- web API --------------------------------------------------------

    def http(self, method, path, body=None, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.web, timeout=IO_TIMEOUT)
        try:
            conn.request(method, path, body=body, headers=headers or {})
            resp = conn.getresponse()
            return resp.status, resp.getheader("Content-Type", ""), resp.read()
        finally:
            conn.close()

    def web_answers(self, request):
        """Everything the web API sends back to raw request bytes, the
        connection read to its end."""
        sock = socket.create_connection(("127.0.0.1", self.web), timeout=IO_TIMEOUT)
        try:
            sock.sendall(request)
            return read_to_end(sock)
        finally:
            sock.close()

    def raw_web(self, request):
        """The status line (text) and body of the answer to raw request
        bytes, the connection read to its end."""
        head, _, body = self.web_answers(request).partition(b"\r\n\r\n")
        return head.split(b"\r\n")[0].decode("latin-1"), body

    def web_json(self, method, path, form=None, body=None, headers=None):
        headers = dict(headers or {})
        if form is not None:
            body = urllib.parse.urlencode(form).encode()
            headers["Content-Type"] = "application/x-www-form-urlencoded"
        status, _ctype, data = self.http(method, path, body, headers)
        return status, json.loads(data.decode("utf-8"))


class ServerError(Exception):
    def __init__(self, cmd, desc, code):
        super().__init__("%d: %s (%s)" % (cmd, desc, code))
        self.cmd, self.desc, self.code = cmd, desc, code


class GameClient:
    """One connection to the game server."""

    def __init__(self, port, rng=None):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
        self.buf = b""
        self.pending = collections.defaultdict(collections.deque)
        self.rng = rng or random.Random(1)
        self.id = None
        self.token = None
        self.session = None

    def close(self):
        self.sock.close()

    @staticmethod
    def frame(cmd, text):
        return struct.pack(">HHBH", cmd, len(text) + 7, 0, len(text)) + text

    def send(self, cmd, obj):
        text = json.dumps(obj, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        self.sock.sendall(self.frame(cmd, text))
        self.pending[cmd].append(md5(text + KEYS["net_request_key"].encode()))
        return text

    def _recv_exact(self, n):
        while len(self.buf) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("closed by the server")
            self.buf += chunk
        data, self.buf = self.buf[:n], self.buf[n:]
        return data

    def recv(self):
        """(cmd, body) of the next reply; the digest is checked against the
        oldest request of that command; an error answer raises."""
        cmd, total, _flag = struct.unpack(">HHB", self._recv_exact(5))
        payload = self._recv_exact(total - 5)
        (n,) = struct.unpack(">H", payload[:2])
        assert n == len(payload) - 2, "reply length field"
        env = json.loads(payload[2:].decode("utf-8"))
        md = self.pending[cmd].popleft()
        if not env.get("data"):
            raise ServerError(cmd, env.get("desc"), env.get("code"))
        expected = md5(env["data"] + md + KEYS["net_reply_key1"] + KEYS["net_reply_key2"])
        assert env["d"] == expected, "reply digest of command %d" % cmd
        return cmd, json.loads(env["data"])

    def call(self, cmd, obj):
        self.send(cmd, obj)
        got, body = self.recv()
        assert got == cmd
        return body

    def stamp(self):
        return self.rng.randrange(10000, 1000000)

    def new_account(self):
        body = self.call(300, {"key": CLIENT_KEY, "version": 155, "stamp": self.stamp()})
        self.id, self.token = body["id"], body["token2"]
        return body

    def open_session(self, aid=None, token=None, version=155):
        aid = self.id if aid is None else aid
        token = self.token if token is None else token
        stamp = self.stamp()
        body = self.call(301, {"id": aid, "token": token, "key": CLIENT_KEY, "version": version, "stamp": stamp,
                               "s": md5(token + str(version) + str(stamp))})
        if body.get("state") == 0:
            self.id, self.token, self.session = aid, token, body["session"]
        return body

    def login(self):
        self.new_account()
        return self.open_session()

    def fields(self, extra=None):
        obj = dict(extra or {})
        obj.update({"id": self.id, "session": self.session, "stamp": self.stamp()})
        return obj

    def ask(self, cmd, extra=None):
        return self.call(cmd, self.fields(extra))


class ServerMounts:
    """A server in a mount namespace of its own (patched_server.py
    --own-mounts), whose data folder the test makes read-only with a bind
    mount of it over itself there (nsenter), and writable again by making
    that mount read-write: never by unmounting it, which fails as "target
    is busy" while the server holds a file opened through it (SQLite keeps
    a closed connection's descriptor open while other connections of the
    process hold locks on the file, and a request's answer goes out before
    its connection is closed). Mixed into a TempDirTest."""

    def start_with_own_mounts(self, *args, **kwargs):
        if shutil.which("nsenter") is None:
            self.skipTest("no nsenter here")
        try:
            return self.start(*args, entry=[PATCHED, "--own-mounts", "--"], **kwargs)
        except AssertionError as exc:
            if "cannot make a disk of its own" in str(exc):
                self.skipTest("no mount namespace here: %s" % str(exc).splitlines()[-1])
            raise

    def in_server_mounts(self, server, *args):
        subprocess.run(["nsenter", "-t", str(server.proc.pid), "-m", "--"] + list(args), check=True,
                       timeout=IO_TIMEOUT)

    def make_read_only(self, server):
        # A new bind mount each time: a mount files are open on for writing
        # cannot be made read-only.
        folder = server.data_dir
        self.in_server_mounts(server, "mount", "--bind", folder, folder)
        self.in_server_mounts(server, "mount", "-o", "remount,bind,ro", folder)

    def make_writable(self, server):
        self.in_server_mounts(server, "mount", "-o", "remount,bind,rw", server.data_dir)


class ServerTest(unittest.TestCase):
    """A test class with one server for all its tests (each test makes its
    own accounts); tests that need a server of their own start it."""

    server_args = ()
    server_clock = None
    server_env = None

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="twsrv-")
        cls.data_dir = os.path.join(cls.tmp, "data")
        cls.server = Server(cls.data_dir, *cls.server_args, clock=cls.server_clock, env=cls.server_env)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        log = cls.server.log_text()
        shutil.rmtree(cls.tmp, ignore_errors=True)
        assert_no_traceback(log)

    def client(self, seed=1):
        c = GameClient(self.server.game, random.Random(seed))
        self.addCleanup(c.close)
        return c

    def logged_in(self, seed=1):
        c = self.client(seed)
        c.login()
        return c

    def run_cli(self, *args, data_dir=None):
        return subprocess.run([sys.executable, ENTRY] + list(args) + ["--data-dir", data_dir or self.data_dir],
                              capture_output=True, text=True, timeout=IO_TIMEOUT)

    def grant(self, aid, n):
        r = self.run_cli("grant", str(aid), str(n))
        self.assertEqual(r.returncode, 0, r.stderr)
        return r


class TempDirTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="twsrv-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.servers = []
        self.addCleanup(self._stop_all)

    def _stop_all(self):
        for s in self.servers:
            if s.proc.poll() is None:
                s.kill()
        # A failed test shows what its servers logged: the folder holding the
        # log is removed next, and the log is most of why a request failed.
        if self._failed():
            for s in self.servers:
                tail = s.log_text().splitlines()[-LOG_TAIL_LINES:]
                sys.stderr.write("--- %s: the last %d lines of the server's log %s\n%s\n---\n"
                                 % (self.id(), len(tail), s.log_path, "\n".join(tail)))
        for s in self.servers:
            assert_no_traceback(s.log_text())

    def _failed(self):
        """Whether this test (or one of its subtests) has failed so far, as
        the runner's result has it."""
        result = getattr(getattr(self, "_outcome", None), "result", None)
        for test, _ in list(getattr(result, "errors", [])) + list(getattr(result, "failures", [])):
            if test is self or getattr(test, "test_case", None) is self:
                return True
        return False

    def start(self, *args, data="data", clock=None, env=None, entry=None):
        s = Server(os.path.join(self.tmp, data), *args, clock=clock, env=env, entry=entry)
        self.servers.append(s)
        return s

    def start_on_small_disk(self, size, *args, patches=(), **kwargs):
        """The server with its data folder on a disk of its own of `size`
        bytes (patched_server.py --small-disk, with its other switches
        `patches`; the test is skipped where no tmpfs can be mounted), and
        that folder as this process reaches it (files only: SQLite would
        resolve the link to this process's own, empty, folder)."""
        try:
            server = self.start(*args, entry=[PATCHED, "--small-disk", str(size)] + list(patches) + ["--"], **kwargs)
        except AssertionError as exc:
            if "cannot make a disk of its own" in str(exc):
                self.skipTest("no tmpfs mount here: %s" % str(exc).splitlines()[-1])
            raise
        return server, "/proc/%d/root%s" % (server.proc.pid, server.data_dir)

    def client(self, server, seed=1):
        c = GameClient(server.game, random.Random(seed))
        self.addCleanup(c.close)
        return c

    def run_cli(self, *args, data="data", env=None):
        return subprocess.run([sys.executable, ENTRY] + list(args) + ["--data-dir", os.path.join(self.tmp, data)],
                              capture_output=True, text=True, timeout=IO_TIMEOUT, env=dict(os.environ, **(env or {})))
