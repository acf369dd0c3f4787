"""HTTP framing for the web API: each connection's place under the cap and
its deadlines (Place, Places), and the request handler's plumbing (a
bounded head, bodies and answers at a pace, one JSON answer per request,
one log line where the standard library would print a traceback). The
routes build on HttpHandler (webroutes)."""
import contextlib
import http.client
import json
import socket
import threading
import time
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qsl, urlsplit

from .util import Tally, log, peer_gone

MAX_CONNECTIONS = 256
# The request line and headers (at most HEAD_BOUND bytes) must arrive
# within HEAD_SECONDS of its handler starting to read or of the answer before.
HEAD_SECONDS = 5
HEAD_BOUND = 16 * 1024
# A body or an answer moves at least PACE_BYTES every PACE_SECONDS.
PACE_BYTES = 64 * 1024
PACE_SECONDS = 5
CHUNK = 64 * 1024

BUSY_ANSWER = {"code": 503, "msg": "服务器繁忙, 请稍后再试"}


class Answered(Exception):
    """The request has been answered already."""


class Held(Exception):
    """A refusal given inside _answer_after: sent once the block has ended."""


class ClientGone(Exception):
    """The body ended before its length: the client left or was closed."""


class Place:
    """One connection's place: what it waits for and until when. Its
    handler's thread sets the phase; the checker and new connections read it
    under Places' lock."""
    __slots__ = ("sock", "peer", "own", "waiting", "deadline", "moved", "late", "dropped")

    def __init__(self, sock, peer, own=False):
        self.sock = sock
        self.peer = peer
        # A process of the server's own user at the other end.
        self.own = own
        self.dropped = False
        # Waiting for its first request, with no deadline until its handler
        # reads: a client cannot be late for a server that is not reading
        # yet (a flood taken in at once can start the last handler seconds
        # after its connection was accepted, its request long sent).
        self.late = None
        self.deadline = None
        self.waiting = True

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
    """The web API's connections, at most `cap`, oldest first; other users'
    connections get in only while fewer than `shared` places are taken, so
    `cap - shared` places are kept for the server's own user (the player).
    A new connection when its places are all taken closes the oldest
    connection that waits for a request (none of whose request has come):
    another user's first, and the own user's only to make room for the own
    user. When none waits, the new connection gets a 503 answer and is
    closed."""

    def __init__(self, cap, shared):
        self.cap = cap
        self.shared = shared
        self._lock = threading.Lock()
        self._open = {}
        # Connections refused or closed at the cap: counted, a line per interval.
        self.at_cap = {(what, own): Tally() for what in ("refused", "closed") for own in (False, True)}

    def admit(self, sock, peer, own=False):
        with self._lock:
            limit = self.cap if own else self.shared
            if len(self._open) >= limit:
                waiting = [p for p in self._open.values() if p.waiting]
                victim = next((p for p in waiting if not p.own), None)
                if victim is None and own:
                    victim = next(iter(waiting), None)
                if victim is None:
                    return None
                self.at_cap["closed", own].note("web %s: all %d places taken; the oldest connection waiting for a "
                                           "request closed" % (victim.peer, limit))
                self._drop(victim)
            place = Place(sock, peer, own)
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



def refuse_full(sock):
    body = json.dumps(BUSY_ANSWER, ensure_ascii=False).encode("utf-8")
    head = ("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
            "Content-Length: %d\r\nConnection: close\r\n\r\n" % len(body)).encode("ascii")
    try:
        sock.setblocking(False)
        sock.send(head + body)
    except OSError:
        pass


class HttpHandler(BaseHTTPRequestHandler):
    """What every request of the web API shares; a subclass gives the
    routes (do_GET, do_POST) and the body bound (_bound)."""
    protocol_version = "HTTP/1.1"
    # A backstop for each read and write; the place's deadlines come first.
    timeout = 30
    server_version = "tarnwick-server"
    sys_version = ""

    # ---- plumbing --------------------------------------------------------

    def log_message(self, format, *args):  # the standard lines name the path, which holds keys
        pass

    def date_time_string(self, timestamp=None):
        """The Date field on the server's own clock (--clock), the clock of
        the times in its answers: the game compares them with it."""
        app = getattr(self.server, "app", None)
        if timestamp is None and app is not None:
            timestamp = app.clock.now()
        return super().date_time_string(timestamp)

    def log_error(self, format, *args):
        pass

    def log_request(self, code="-", size="-"):
        log("web %s %s %s" % (self.client_address[0], getattr(self, "_route_name", None) or "-", code))

    def setup(self):
        super().setup()
        self.place = self.server.places.get(self.request)
        self._hold_answers = False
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
        dropped; its length is within the request's bound, or it was
        refused before this), also when the connection closes after it: a
        client that sends its whole body before it reads (Python's
        http.client) would otherwise meet a reset instead of the answer."""
        if self._unread:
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
            try:
                self._send(status, obj)
            except ClientGone:
                if not self.place.dropped:
                    log("web %s %s: the client left before the end of its body" % (self.client_address[0],
                                                                                    self._route_name or "-"))

    def _write(self, data):
        view = memoryview(data)
        for start in range(0, len(view), CHUNK):
            piece = view[start:start + CHUNK]
            self.wfile.write(piece)
            self.place.progress(len(piece))

    def _fail(self, code, msg, status=200):
        if self._hold_answers:
            raise Held(status, {"code": code, "msg": msg})
        self._send(status, {"code": code, "msg": msg})
        raise Answered()

    @contextlib.contextmanager
    def _answer_after(self):
        """A refusal inside the block is sent once the block has ended: a
        block that holds a file of the request removes it first, so that a
        client told its request was refused finds nothing of it left."""
        self._hold_answers = True
        try:
            yield
        except Held as held:
            self._hold_answers = False
            self._send(*held.args)
            raise Answered() from None
        finally:
            self._hold_answers = False

    def _query(self):
        url = urlsplit(self.path)
        try:
            q = dict(parse_qsl(url.query, keep_blank_values=True, max_num_fields=20))
        except ValueError:
            q = None
        return url.path, q

    def _bound(self):
        """The largest body this request may send."""
        raise NotImplementedError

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
        except Answered:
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
            raise ClientGone()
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

    def _read_whole(self):
        """The rest of the body, read in place: it costs its own length
        and no more."""
        data = bytearray(self._unread)
        view = memoryview(data)
        offset = 0
        self.place.pace()
        while self._unread:
            offset += self._read_some(view[offset:])
        self.place.working()
        del view
        return data
