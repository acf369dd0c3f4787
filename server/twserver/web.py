"""The web API: the game server's address, the cloud backup of save slots
(login, list, save, load) and two small pages the game opens in a browser.

Answers are JSON {"code": n, "msg": text, ...}; code 0 is success. Errors
the game shows to the player (a wrong password, a missing backup) come with
HTTP status 200, since the game reads the "msg" of those only; requests
that are not HTTP the API speaks (too large, no length, unknown path) get a
4xx status with the same JSON form. An account comes to exist at its first
login: a user name nobody has used yet is registered with the password
given. Passwords are kept as salted scrypt hashes and compared in constant
time; session keys are random and kept as SHA-256 hashes.

Connections are capped and held to deadlines (Places); saves and downloads
go through temporary files and SQLite's incremental blob I/O in chunks, so
no request holds a whole save in memory; logins and transfers in flight are
bounded by semaphores."""
import collections
import contextlib
import email.parser
import email.policy
import hashlib
import hmac
import html
import http.client
import json
import queue
import secrets
import socket
import socketserver
import sqlite3
import sys
import tempfile
import threading
import time
import unicodedata
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

from . import store
from .util import Listener, log, peer_gone, raise_file_limit

FORM_BOUND = 64 * 1024
# A save file is at most a few MB; the bound leaves room for any save.
SAVE_BOUND = 32 * 1024 * 1024
MAX_NAME_CHARS = 32
MAX_PASSWORD_CHARS = 128
MAX_DESC_CHARS = 256
SESSION_IDLE_SECONDS = 30 * 86400
SCRYPT = {"n": 1 << 14, "r": 8, "p": 1}
KDF = "scrypt:%d:%d:%d" % (SCRYPT["n"], SCRYPT["r"], SCRYPT["p"])

MAX_CONNECTIONS = 256
# The request line and headers (at most HEAD_BOUND bytes) must arrive
# within HEAD_SECONDS of the connection opening or of the answer before.
HEAD_SECONDS = 5
HEAD_BOUND = 16 * 1024
# A body or an answer moves at least PACE_BYTES every PACE_SECONDS.
PACE_BYTES = 64 * 1024
PACE_SECONDS = 5
CHUNK = 64 * 1024
# scrypt takes 16 MB for each login in flight; a save or a download takes a
# chunk buffer, its database connection's cache and a temporary file.
LOGINS_AT_ONCE = 4
TRANSFERS_AT_ONCE = 8
QUEUE_SECONDS = 30
# A multipart body: at most this many parts, each head and text field
# within these bounds.
MAX_PARTS = 10
PART_HEAD_BOUND = 4096
FIELD_BOUND = 4096
CHECK_SECONDS = 0.1

OK = 0
E_PASSWORD = 1
E_INPUT = 2
E_FILE = 4
E_NO_BACKUP = 5
E_APP_KEY = 10
E_SESSION = 11

BUSY_ANSWER = {"code": 503, "msg": "服务器繁忙, 请稍后再试"}


def _password_hash(password, salt, kdf=KDF):
    _name, n, r, p = kdf.split(":")
    return hashlib.scrypt(password.encode("utf-8"), salt=salt, n=int(n), r=int(r), p=int(p), dklen=32)


def _session_hash(key):
    return hashlib.sha256(key.encode("utf-8")).digest()


def _plain_text(value, limit):
    """Text without control characters, 1 to limit characters; else None."""
    if not isinstance(value, str) or not 0 < len(value) <= limit:
        return None
    if any(unicodedata.category(ch) in ("Cc", "Cs") for ch in value):
        return None
    return value


def _page(title, paragraphs):
    body = "".join("<p>%s</p>" % html.escape(p) for p in paragraphs)
    return ('<!DOCTYPE html>\n<html lang="zh-CN"><head><meta charset="utf-8">'
            '<meta name="viewport" content="width=device-width, initial-scale=1">'
            '<title>%s</title></head><body><h1>%s</h1>%s</body></html>\n'
            % (html.escape(title), html.escape(title), body)).encode("utf-8")


# The pages behind the login dialog's "注册" and the settings screen's
# "前往获取礼品码?"; they need no key or session.
PAGES = {
    "/register": _page("注册云存档账号", [
        "云存档账号不用另外注册：第一次用一个新的用户名登录时，服务器就用这次输入的密码为它创建账号。",
        "以后用这个用户名登录，都要输入同一个密码。用户名1到32个字，密码1到128个字。",
    ]),
    "/gift": _page("获取礼品码", [
        "礼品码由这台服务器的管理员发放：管理员把礼品码写进服务器数据文件夹里的 gift_codes.txt 文件。",
        "在游戏的设定界面输入礼品码即可领取奖励；每个账号每个礼品码只能使用一次。",
    ]),
}


class _Answered(Exception):
    """The request has been answered already."""


class _ClientGone(Exception):
    """The body ended before its length: the client left or was closed."""


# ---- multipart bodies, split as they arrive -------------------------------


def multipart_boundary(content_type):
    """The boundary of a multipart/form-data content type, None for any
    other type."""
    header = email.parser.HeaderParser(policy=email.policy.HTTP).parsestr("Content-Type: %s\r\n\r\n" % content_type)
    if header.get_content_type() != "multipart/form-data":
        return None
    boundary = header.get_param("boundary")
    if not boundary or len(boundary) > 200:
        return None
    try:
        return boundary.encode("latin-1")
    except UnicodeError:
        return None


class MultipartSplitter:
    """Splits a multipart/form-data body fed in pieces: text fields are
    kept (each up to FIELD_BOUND bytes of UTF-8), the file part named
    `file_field` is written to `sink`, other files are skipped. Memory: the
    piece fed plus one delimiter. finish() gives (fields, file size or None)
    for a whole body, None for anything else."""

    def __init__(self, boundary, file_field, sink):
        self.delim = b"\r\n--" + boundary
        self.file_field = file_field
        self.sink = sink
        # The first delimiter has no line break before it.
        self.buf = bytearray(b"\r\n")
        self.state = "preamble"
        self.fields = {}
        self.file_size = None
        self.parts = 0
        self.part = None  # ("field", name, bytearray) / ("file",) / ("skip",)

    def feed(self, data):
        if self.state in ("failed", "end"):
            return
        self.buf += data
        self._run()

    def finish(self):
        if self.state != "end":
            return None
        return self.fields, self.file_size

    def _fail(self):
        self.state = "failed"
        self.buf = bytearray()

    def _run(self):
        buf = self.buf
        while self.state not in ("failed", "end"):
            if self.state in ("preamble", "content"):
                i = buf.find(self.delim)
                if i < 0:
                    keep = len(self.delim) - 1
                    if len(buf) > keep:
                        self._emit(buf[:-keep])
                        del buf[:-keep]
                    return
                self._emit(buf[:i])
                del buf[:i + len(self.delim)]
                if self.state == "content":
                    self._end_part()
                if self.state != "failed":
                    self.state = "after"
            elif self.state == "after":
                if len(buf) < 2:
                    return
                mark = bytes(buf[:2])
                del buf[:2]
                if mark == b"--":
                    self.state = "end"
                    buf.clear()
                elif mark == b"\r\n":
                    self.state = "head"
                else:
                    self._fail()
            else:  # head
                i = buf.find(b"\r\n\r\n")
                j = buf.find(self.delim)
                if 0 <= j and (i < 0 or j < i) or (i < 0 and len(buf) > PART_HEAD_BOUND) or i > PART_HEAD_BOUND:
                    self._fail()
                    return
                if i < 0:
                    return
                head = bytes(buf[:i])
                del buf[:i + 4]
                self._start_part(head)
                if self.state != "failed":
                    self.state = "content"

    def _start_part(self, head):
        self.parts += 1
        part = email.parser.BytesHeaderParser(policy=email.policy.HTTP).parsebytes(head + b"\r\n\r\n")
        name = part.get_param("name", header="content-disposition")
        if self.parts > MAX_PARTS or not name:
            self._fail()
            return
        if part.get_filename() is None:
            self.part = ("field", name, bytearray())
        elif name == self.file_field:
            # A second file of that name replaces the first.
            self.sink.seek(0)
            self.sink.truncate()
            self.file_size = 0
            self.part = ("file",)
        else:
            self.part = ("skip",)

    def _emit(self, data):
        if self.state == "preamble" or not data:
            return
        kind = self.part[0]
        if kind == "file":
            self.sink.write(data)
            self.file_size += len(data)
        elif kind == "field":
            self.part[2].extend(data)
            if len(self.part[2]) > FIELD_BOUND:
                self._fail()

    def _end_part(self):
        if self.part[0] == "field":
            try:
                self.fields[self.part[1]] = bytes(self.part[2]).decode("utf-8")
            except UnicodeError:
                self._fail()
        self.part = None


# ---- backups in the database, in chunks -------------------------------------


def store_backup(db, uid, k, desc, now, index, src, size):
    """Writes `size` bytes from the file `src` as the slot's backup, in one
    transaction: the row gets a blob of zeros of the right length, filled
    in chunks, so the save is never held in memory whole."""
    with store.transaction(db):
        cur = db.execute("UPDATE backups SET descr = ?, save_time = ?, idx = ?, data = zeroblob(?) "
                         "WHERE user_id = ? AND k = ?", (desc, now, index, size, uid, k))
        if cur.rowcount == 0:
            db.execute("INSERT INTO backups (user_id, k, descr, save_time, load_time, idx, data) "
                       "VALUES (?, ?, ?, ?, 0, ?, zeroblob(?))", (uid, k, desc, now, index, size))
        (rowid,) = db.execute("SELECT rowid FROM backups WHERE user_id = ? AND k = ?", (uid, k)).fetchone()
        src.seek(0)
        with db.blobopen("backups", "data", rowid) as blob:
            while True:
                chunk = src.read(CHUNK)
                if not chunk:
                    break
                blob.write(chunk)


def copy_backup(db, uid, k, dst):
    """Copies the slot's backup into the file `dst` in chunks, from one
    snapshot of the database; its size, or None when there is none."""
    db.execute("BEGIN")
    try:
        row = db.execute("SELECT rowid FROM backups WHERE user_id = ? AND k = ?", (uid, k)).fetchone()
        if row is None:
            return None
        with db.blobopen("backups", "data", row[0], readonly=True) as blob:
            size = len(blob)
            while True:
                chunk = blob.read(CHUNK)
                if not chunk:
                    break
                dst.write(chunk)
        return size
    finally:
        db.execute("COMMIT")


# ---- wrong passwords ----------------------------------------------------------


class PasswordDelay:
    """Wrong passwords slow an account down: after the n-th wrong one in a
    row its answer waits BASE * 2^(n-1) seconds, at most CAP, and every try
    of that account waits until then. A right password ends the run, and
    is itself never kept waiting more than CAP. Runs are forgotten after
    FORGET seconds without a wrong password (and at a restart)."""
    BASE = 0.1
    CAP = 5.0
    FORGET = 900
    MAX_ACCOUNTS = 10000

    def __init__(self):
        self._lock = threading.Lock()
        self._runs = collections.OrderedDict()  # user id -> (wrong in a row, not before, last wrong)

    def wait(self, uid):
        with self._lock:
            run = self._runs.get(uid)
        if run is not None:
            left = run[1] - time.monotonic()
            if left > 0:
                time.sleep(min(left, self.CAP))

    def failed(self, uid):
        """Counts a wrong password; the seconds its answer waits."""
        now = time.monotonic()
        with self._lock:
            while self._runs:
                oldest = next(iter(self._runs.values()))
                if oldest[2] >= now - self.FORGET and len(self._runs) < self.MAX_ACCOUNTS:
                    break
                self._runs.popitem(last=False)
            wrong = self._runs.pop(uid, (0, 0, 0))[0] + 1
            delay = min(self.BASE * 2 ** min(wrong - 1, 16), self.CAP)
            self._runs[uid] = (wrong, now + delay, now)
        return delay

    def passed(self, uid):
        with self._lock:
            self._runs.pop(uid, None)


# ---- password hashing ----------------------------------------------------------


class KdfPool:
    """scrypt runs on a few threads of its own. Each hash takes 16 MB; the
    allocator keeps a freed block of that size in the arena of the thread
    that used it, so hashing on every connection's thread would keep 16 MB
    for each thread that ever logged someone in."""

    def __init__(self, threads):
        self._jobs = queue.SimpleQueue()
        for _ in range(threads):
            threading.Thread(target=self._work, daemon=True).start()

    def run(self, fn, timeout):
        """fn() on a pool thread; None when no thread took it within timeout."""
        job = {"done": threading.Event(), "cancelled": False, "result": None, "error": None}
        self._jobs.put((fn, job))
        if not job["done"].wait(timeout):
            job["cancelled"] = True
            if not job["done"].is_set():
                return None
        if job["error"] is not None:
            raise job["error"]
        return job["result"]

    def stop(self):
        self._jobs.put(None)

    def _work(self):
        while True:
            item = self._jobs.get()
            if item is None:
                self._jobs.put(None)  # the next thread stops too
                return
            fn, job = item
            if job["cancelled"]:
                continue
            try:
                job["result"] = fn()
            except Exception as exc:  # handed to the waiting request
                job["error"] = exc
            job["done"].set()


# ---- connections ----------------------------------------------------------------


class Place:
    """One connection's place: what it waits for and until when. Its
    handler's thread sets the phase; the checker and new connections read it
    under Places' lock."""
    __slots__ = ("sock", "peer", "waiting", "deadline", "moved", "late", "dropped")

    def __init__(self, sock, peer):
        self.sock = sock
        self.peer = peer
        self.dropped = False
        self.wait_request()

    def wait_request(self):
        self.late = "no request line and headers within %d s" % HEAD_SECONDS
        self.deadline = time.monotonic() + HEAD_SECONDS
        self.waiting = True

    def working(self):
        self.waiting = False
        self.deadline = None

    def pace(self):
        """A body or an answer moves: PACE_BYTES every PACE_SECONDS."""
        self.waiting = False
        self.moved = 0
        self.late = "fewer than %d KB in %d s" % (PACE_BYTES // 1024, PACE_SECONDS)
        self.deadline = time.monotonic() + PACE_SECONDS

    def progress(self, n):
        self.moved += n
        if self.moved >= PACE_BYTES:
            self.moved = 0
            self.deadline = time.monotonic() + PACE_SECONDS


class Places:
    """The web API's connections, at most `cap`, oldest first. A new one
    when all are taken closes the oldest that waits for a request (none of
    whose request has come); when every place has a request under way, the
    new connection gets a 503 answer and is closed."""

    def __init__(self, cap):
        self.cap = cap
        self._lock = threading.Lock()
        self._open = {}

    def admit(self, sock, peer):
        with self._lock:
            if len(self._open) >= self.cap:
                victim = next((p for p in self._open.values() if p.waiting), None)
                if victim is None:
                    return None
                log("web %s: all %d places taken; the oldest connection waiting for a request closed"
                    % (victim.peer, self.cap))
                self._drop(victim)
            place = Place(sock, peer)
            self._open[sock] = place
            return place

    def get(self, sock):
        with self._lock:
            return self._open.get(sock)

    def leave(self, sock):
        """Called before the socket is closed, so that nothing shuts down a
        socket number that a new connection has taken."""
        with self._lock:
            self._open.pop(sock, None)

    def expire(self):
        now = time.monotonic()
        with self._lock:
            for place in [p for p in self._open.values() if p.deadline is not None and now > p.deadline]:
                log("web %s: %s; connection closed" % (place.peer, place.late))
                self._drop(place)

    def _drop(self, place):
        # The handler's blocked read or write ends; it closes the socket.
        self._open.pop(place.sock, None)
        place.dropped = True
        try:
            place.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class _HeadReader:
    """The request's rfile while its head is read: the request line and
    headers together are at most HEAD_BOUND bytes (431 past that)."""

    def __init__(self, rfile, left):
        self.rfile = rfile
        self.left = left

    def readline(self, limit=-1):
        n = self.left + 1 if limit < 0 else min(limit, self.left + 1)
        line = self.rfile.readline(n)
        self.left -= len(line)
        if self.left < 0:
            raise http.client.LineTooLong("request head")
        return line


def _refuse_full(sock):
    body = json.dumps(BUSY_ANSWER, ensure_ascii=False).encode("utf-8")
    head = ("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
            "Content-Length: %d\r\nConnection: close\r\n\r\n" % len(body)).encode("ascii")
    try:
        sock.setblocking(False)
        sock.send(head + body)
    except OSError:
        pass


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # A backstop for each read and write; the place's deadlines come first.
    timeout = 30
    server_version = "tarnwick-server"
    sys_version = ""

    # ---- plumbing --------------------------------------------------------

    def log_message(self, format, *args):  # the standard lines name the path, which holds keys
        pass

    def log_error(self, format, *args):
        pass

    def log_request(self, code="-", size="-"):
        log("web %s %s %s" % (self.client_address[0], getattr(self, "_route_name", None) or "-", code))

    def setup(self):
        super().setup()
        self.place = self.server.places.get(self.request)
        self._unread = 0
        self._answering = False
        self._route_name = None

    def handle(self):
        if self.place is None:  # closed to make room before its thread started
            return
        try:
            super().handle()
        except Exception as exc:  # one line, never a traceback
            if self.place.dropped:
                pass  # whoever closed it said why
            elif peer_gone(exc):
                log("web %s %s: the client left before its answer" % (self.client_address[0],
                                                                      self._route_name or "-"))
            else:
                log("web %s %s: request failed: %s" % (self.client_address[0], self._route_name or "-",
                                                       type(exc).__name__))

    def handle_one_request(self):
        self.place.wait_request()
        self._unread = 0
        self._answering = False
        self._route_name = None
        self.command = None
        head = _HeadReader(self.rfile, HEAD_BOUND)
        try:
            self.raw_requestline = head.readline(HEAD_BOUND + 1)
        except http.client.LineTooLong:
            self.requestline = self.request_version = self.command = ""
            self.send_error(414)
            return
        if not self.raw_requestline:
            self.close_connection = True
            return
        rfile, self.rfile = self.rfile, head
        try:
            ok = self.parse_request()
        finally:
            self.rfile = rfile
        if not ok:
            return
        self.place.working()
        method = getattr(self, "do_" + self.command, None)
        if method is None:
            self.send_error(501)
            return
        method()

    def send_error(self, code, message=None, explain=None):
        self.close_connection = True
        try:
            self._send(code, {"code": code, "msg": "请求无效"})
        except OSError:
            pass

    def _send(self, status, obj=None, raw=None, ctype="application/json; charset=utf-8", stream=None, length=None):
        """One answer; a body the request still has is read first (and
        dropped), so that the client sees the answer, unless the connection
        closes after it."""
        if self._unread and not self.close_connection:
            self._read_body(lambda chunk: None)
        if stream is None:
            raw = raw if raw is not None else json.dumps(obj, ensure_ascii=False).encode("utf-8")
            length = len(raw)
        self.place.pace()
        self._answering = True
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(length))
        if self.close_connection:
            self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            if stream is None:
                self._write(raw)
            else:
                while True:
                    chunk = stream.read(CHUNK)
                    if not chunk:
                        break
                    self._write(chunk)
        self.place.working()
        self._answering = False

    def _answer_failure(self, status, obj):
        """An error answer, unless an answer has begun (then the
        connection just closes)."""
        self.close_connection = True
        if not self._answering:
            self._send(status, obj)

    def _write(self, data):
        view = memoryview(data)
        for start in range(0, len(view), CHUNK):
            piece = view[start:start + CHUNK]
            self.wfile.write(piece)
            self.place.progress(len(piece))

    def _fail(self, code, msg, status=200):
        self._send(status, {"code": code, "msg": msg})
        raise _Answered()

    def _query(self):
        url = urlsplit(self.path)
        try:
            q = dict(parse_qsl(url.query, keep_blank_values=True, max_num_fields=20))
        except ValueError:
            q = None
        return url.path, q

    def _bound(self):
        _path, q = self._query()
        return SAVE_BOUND if q and q.get("a") == "save" else FORM_BOUND

    def _length(self):
        """The body's length; None when the request gives none (or is
        chunked). ASCII digits only, and every Content-Length the same:
        anything else is answered 400."""
        if self.headers.get("Transfer-Encoding"):
            self.close_connection = True  # a body this server does not read
            return None
        values = self.headers.get_all("Content-Length")
        if not values:
            return None
        texts = {v.strip() for v in values}
        text = texts.pop() if len(texts) == 1 else ""
        if not (text.isascii() and text.isdigit()):
            self.close_connection = True
            self._fail(400, "请求长度无效", 400)
        digits = text.lstrip("0") or "0"
        return int(digits) if len(digits) <= 18 else 1 << 62

    def handle_expect_100(self):
        # Refused before the client sends the body.
        try:
            length = self._length()
        except _Answered:
            return False
        if length is not None and length > self._bound():
            self.close_connection = True
            self._route_name = "too-large"
            self._send(413, {"code": 413, "msg": "请求数据过大"})
            return False
        return super().handle_expect_100()

    def _read_some(self, view):
        """One read of the body into view; the number of bytes read."""
        n = self.rfile.readinto1(view[:self._unread])
        if not n:
            raise _ClientGone()
        self._unread -= n
        self.place.progress(n)
        return n

    def _read_body(self, sink):
        """Reads the rest of the body at the place's pace, handing each
        piece to sink() through one reused buffer."""
        buf = memoryview(bytearray(min(self._unread, CHUNK)))
        self.place.pace()
        while self._unread:
            n = self._read_some(buf)
            sink(buf[:n])
        self.place.working()

    def _form(self):
        # Read in place: a form costs its own length and no more.
        data = bytearray(self._unread)
        view = memoryview(data)
        offset = 0
        self.place.pace()
        while self._unread:
            offset += self._read_some(view[offset:])
        self.place.working()
        del view
        try:
            # Strict UTF-8, also inside %-escapes: two different byte
            # strings never read as the same password.
            return dict(parse_qsl(data.decode("utf-8"), keep_blank_values=True, max_num_fields=10,
                                  encoding="utf-8", errors="strict"))
        except (UnicodeError, ValueError):
            self._fail(E_INPUT, "请求数据无效")

    @contextlib.contextmanager
    def _slot(self, semaphore):
        if not semaphore.acquire(timeout=QUEUE_SECONDS):
            log("web %s %s: no slot free within %d s" % (self.client_address[0], self._route_name, QUEUE_SECONDS))
            self.close_connection = True
            self._fail(503, BUSY_ANSWER["msg"], 503)
        try:
            yield
        finally:
            semaphore.release()

    def _hash(self, fn):
        digest = self.server.kdf.run(fn, QUEUE_SECONDS)
        if digest is None:
            log("web %s %s: no password hashing free within %d s" % (self.client_address[0], self._route_name,
                                                                      QUEUE_SECONDS))
            self.close_connection = True
            self._fail(503, BUSY_ANSWER["msg"], 503)
        return digest

    # ---- routing ---------------------------------------------------------

    def do_GET(self):
        self._dispatch("GET")

    def do_POST(self):
        self._dispatch("POST")

    def _dispatch(self, method):
        app = self.server.app
        db = None
        try:
            path, q = self._query()
            length = self._length()
            if method == "POST":
                if length is None:
                    self.close_connection = True
                    self._fail(411, "缺少Content-Length", 411)
                if length > self._bound():
                    self.close_connection = True
                    self._fail(413, "请求数据过大", 413)
                self._unread = length
            elif length:
                self.close_connection = True  # a body nobody reads: not reusable
            if method == "GET" and path in PAGES:
                self._route_name = "page" + path
                self._send(200, raw=PAGES[path], ctype="text/html; charset=utf-8")
                return
            if path not in ("/", "/v1/") or q is None:
                self._fail(404, "未知的请求", 404)
            route = (method, q.get("c"), q.get("a"))
            handler = {("GET", "gs", None): self._address,
                       ("POST", "account", "login"): self._login,
                       ("GET", "archive", "list"): self._list,
                       ("POST", "archive", "save"): self._save,
                       ("POST", "archive", "load"): self._load}.get(route)
            self._route_name = "%s/%s" % (route[1], route[2]) if handler else "unknown"
            if handler is None:
                self._fail(404, "未知的请求", 404)
            key = q.get("app_key", "")
            if not hmac.compare_digest(key.encode("utf-8"), app.settings.app_key.encode("utf-8")):
                self._fail(E_APP_KEY, "应用密钥错误")
            db = store.connect(app.db_path)
            handler(app, db, q)
        except _Answered:
            pass
        except _ClientGone:
            self.close_connection = True
            if not self.place.dropped:
                log("web %s %s: the client left before the end of its body" % (self.client_address[0],
                                                                                self._route_name or "-"))
        except sqlite3.OperationalError as exc:
            log("web %s: database busy or failing: %s" % (self._route_name, exc))
            self._answer_failure(503, BUSY_ANSWER)
        except Exception as exc:
            if peer_gone(exc):
                raise
            # A disk that is full, a fault here: the client hears of it.
            log("web %s %s: request failed: %s: %s" % (self.client_address[0], self._route_name or "-",
                                                       type(exc).__name__, exc))
            self._answer_failure(500, {"code": 500, "msg": "服务器出错了"})
        finally:
            if db is not None:
                db.close()

    # ---- requests --------------------------------------------------------

    def _address(self, app, db, q):
        host = app.public_host or self.connection.getsockname()[0]
        if host.startswith("::ffff:") and "." in host:  # an IPv4 client of a wildcard IPv6 listener
            host = host[len("::ffff:"):]
        self._send(200, {"code": OK, "data": {"host": host, "port": app.game_port}})

    def _user_of(self, app, db, q):
        key = q.get("session_key", "")
        now = app.clock.now()
        row = db.execute("SELECT user_id, last_used FROM web_sessions WHERE key_hash = ?",
                         (_session_hash(key),)).fetchone() if key else None
        if row is None or row[1] < now - SESSION_IDLE_SECONDS:
            self._fail(E_SESSION, "请先登录")
        if row[1] < now - 3600:
            with store.transaction(db):
                db.execute("UPDATE web_sessions SET last_used = ? WHERE key_hash = ?", (now, _session_hash(key)))
        return row[0]

    def _login(self, app, db, q):
        form = self._form()
        name = _plain_text(form.get("user_name"), MAX_NAME_CHARS)
        password = _plain_text(form.get("password"), MAX_PASSWORD_CHARS)
        if name is None or password is None:
            self._fail(E_INPUT, "请输入用户名(1-32字)和密码(1-128字)")
        now = app.clock.now()
        server = self.server
        row = db.execute("SELECT id, kdf, salt, hash FROM web_users WHERE name = ?", (name,)).fetchone()
        created = False
        if row is None:
            salt = secrets.token_bytes(16)
            digest = self._hash(lambda: _password_hash(password, salt))
            try:
                with store.transaction(db):
                    cur = db.execute("INSERT INTO web_users (name, kdf, salt, hash, created) VALUES (?, ?, ?, ?, ?)",
                                     (name, KDF, salt, digest, now))
                    uid = cur.lastrowid
                created = True
            except sqlite3.IntegrityError:  # registered by a login at the same moment
                row = db.execute("SELECT id, kdf, salt, hash FROM web_users WHERE name = ?", (name,)).fetchone()
        if not created:
            uid, kdf, salt, digest = row
            server.password_delay.wait(uid)
            right = hmac.compare_digest(self._hash(lambda: _password_hash(password, salt, kdf)), digest)
            if not right:
                time.sleep(server.password_delay.failed(uid))
                self._fail(E_PASSWORD, "用户名或密码错误")
            server.password_delay.passed(uid)
        key = secrets.token_hex(16)
        with store.transaction(db):
            db.execute("DELETE FROM web_sessions WHERE last_used < ?", (now - SESSION_IDLE_SECONDS,))
            db.execute("INSERT INTO web_sessions (key_hash, user_id, created, last_used) VALUES (?, ?, ?, ?)",
                       (_session_hash(key), uid, now, now))
        self._send(200, {"code": OK, "data": {"session_key": key}, "msg": "新账号已创建" if created else "登录成功"})

    def _list(self, app, db, q):
        uid = self._user_of(app, db, q)
        rows = db.execute("SELECT b.k, b.descr, b.save_time, MAX(b.load_time, COALESCE(l.load_time, 0)), b.idx "
                          "FROM backups b LEFT JOIN backup_loads l ON l.user_id = b.user_id AND l.k = b.k "
                          "WHERE b.user_id = ? ORDER BY b.k", (uid,)).fetchall()
        data = [{"k": k, "desc": d, "save_time": s, "load_time": lt, "index": i} for k, d, s, lt, i in rows]
        self._send(200, {"code": OK, "data": data})

    def _save(self, app, db, q):
        uid = self._user_of(app, db, q)
        boundary = multipart_boundary(self.headers.get("Content-Type", ""))
        if boundary is None:
            self._fail(E_INPUT, "上传数据无效")
        with self._slot(self.server.transfers), tempfile.TemporaryFile(dir=app.data_dir) as tmp:
            splitter = MultipartSplitter(boundary, "v", tmp)
            self._read_body(splitter.feed)
            parsed = splitter.finish()
            if parsed is None:
                self._fail(E_INPUT, "上传数据无效")
            fields, size = parsed
            k = fields.get("k")
            index = fields.get("index", "1")
            desc = fields.get("desc", "")
            if k not in ("1", "2", "3") or index not in ("0", "1"):
                self._fail(E_INPUT, "存档位置无效")
            if len(desc) > MAX_DESC_CHARS:
                self._fail(E_INPUT, "存档说明过长")
            if not size:
                self._fail(E_FILE, "存档文件缺失")
            store_backup(db, uid, int(k), desc, app.clock.now(), int(index), tmp, size)
        self._send(200, {"code": OK, "msg": "备份成功"})

    def _load(self, app, db, q):
        uid = self._user_of(app, db, q)
        k = self._form().get("k")
        if k not in ("1", "2", "3"):
            self._fail(E_INPUT, "存档位置无效")
        with self._slot(self.server.transfers), tempfile.TemporaryFile(dir=app.data_dir) as tmp:
            size = copy_backup(db, uid, int(k), tmp)
            if size is None:
                self._fail(E_NO_BACKUP, "该位置没有备份")
            # Kept beside the row: an update of the row itself would read
            # the whole save into memory.
            with store.transaction(db):
                db.execute("INSERT INTO backup_loads (user_id, k, load_time) VALUES (?, ?, ?) "
                           "ON CONFLICT (user_id, k) DO UPDATE SET load_time = excluded.load_time",
                           (uid, int(k), app.clock.now()))
            tmp.seek(0)
            self._send(200, stream=tmp, length=size, ctype="application/octet-stream")


class WebServer(Listener, ThreadingHTTPServer):
    """A thread per connection (within the cap) that never holds the
    process up at exit; the port reused at once after a restart."""
    max_connections = MAX_CONNECTIONS
    daemon_threads = True
    allow_reuse_address = True
    block_on_close = False

    def __init__(self, address, family, app):
        raise_file_limit()
        self.address_family = family
        self.app = app
        self.places = Places(MAX_CONNECTIONS)
        self.transfers = threading.BoundedSemaphore(TRANSFERS_AT_ONCE)
        self.password_delay = PasswordDelay()
        self.kdf = None
        self._checking = threading.Event()
        # Closes the socket itself (server_close) when the port is taken.
        socketserver.TCPServer.__init__(self, address, _Handler)
        self.kdf = KdfPool(LOGINS_AT_ONCE)
        threading.Thread(target=self._check, daemon=True).start()

    def server_bind(self):
        # HTTPServer.server_bind looks the host name up; nothing here needs it.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def process_request(self, request, client_address):
        if self.places.admit(request, client_address[0]) is None:
            log("web %s: all %d places have a request under way; connection refused"
                % (client_address[0], MAX_CONNECTIONS))
            _refuse_full(request)
            self.shutdown_request(request)
            return
        super().process_request(request, client_address)

    def handle_error(self, request, client_address):
        # socketserver's own printer writes a traceback past the log's lock.
        exc = sys.exc_info()[1]
        if peer_gone(exc):
            log("web %s: the client left before its answer" % client_address[0])
        else:
            log("web %s: connection failed: %s" % (client_address[0], type(exc).__name__))

    def shutdown_request(self, request):
        self.places.leave(request)
        super().shutdown_request(request)

    def server_close(self):
        self._checking.set()
        if self.kdf is not None:
            self.kdf.stop()
        super().server_close()

    def _check(self):
        while not self._checking.wait(CHECK_SECONDS):
            try:
                self.places.expire()
            except Exception as exc:  # the next round tries again
                log("web: deadline check failed: %s" % type(exc).__name__)
