"""The game server: framed TCP. One thread reads and writes every
connection without blocking and holds each to its deadlines; a few workers
run the commands. A connection has at most one request with the workers at
a time, so its replies go out in the order of its requests. A session
belongs to the connection that opened it; every command but 300 and 301
must carry that session's id and key."""
import collections
import hmac
import queue
import selectors
import socket
import sqlite3
import threading
import time

from . import account, peers, shop, store
from .errors import (CODE_BAD_REQUEST, CODE_BUSY, CODE_INTERNAL, CODE_SESSION, CODE_UNKNOWN_COMMAND, Refusal,
                     storage_refusal)
from .util import Listener, Tally, as_int, log, pending, raise_file_limit
from .wire import HEADER, HEADER_SIZE, BadFrame, ReplyTooLarge, parse_payload

# A frame is a few hundred bytes: all of it must arrive within this time of
# the connection opening, or of the frame's first byte. A reply must be
# taken at the same pace.
FRAME_SECONDS = 5
# A connection with a session may wait this long between frames; the game
# closes its own idle connection after 40 seconds.
IDLE_SECONDS = 60
MAX_CONNECTIONS = 256
# Places kept for the server's own user's processes; other users'
# connections share the rest (see Listener).
OWN_USER_PLACES = 16
# Sessions open at once on one account. The game holds one connection at
# a time, and a save slot is an account; more is somebody filling places.
SESSIONS_PER_ACCOUNT = 4
TOO_MANY_SESSIONS = "该账号的连接过多, 请稍后再试"
# Commands are short database transactions; a few workers keep the cores
# busy without a thread per connection.
WORKERS = 8
# Workers other users' requests never hold, all of them together, so that
# the server's own user's request finds one free at once however many of
# theirs wait (a write of theirs holds its worker while it waits for its
# turn to write).
OWN_WORKERS = 2
CHECK_SECONDS = 0.1
# How long the loop takes new connections at a turn before it serves the
# open ones again (each new one costs the owner's lookup and a place,
# 50 to 300 µs): a batch of a few.
ACCEPT_SECONDS = 0.0003
RECV_BYTES = 65536
# A worker answers the frames a connection sent ahead until its replies
# waiting to be written reach this.
RUN_BYTES = 16384
# A fault that comes back every turn of the loop (or every job of the
# workers) waits this long more each time, up to the last figure, and is
# logged at most once per FAULT_LOG_SECONDS with the count since.
FAULT_PAUSE_FIRST = 0.01
FAULT_PAUSE_MOST = 1.0
FAULT_LOG_SECONDS = 10
# How long server_close waits for the workers to end their commands (one
# command waits at most 5 s for the database).
JOIN_SECONDS = 15


def _own(key):
    """Whether a selector key is a connection of the server's own user."""
    return isinstance(key.data, Connection) and key.data.own


class WorkerFault(Exception):
    """A fault of a worker outside a command's own handling: its request
    ends with an error answer where one can still be made, and its
    connection is closed."""


class Faults:
    """A fault that may come back: logged at once the first time, then at
    most once per FAULT_LOG_SECONDS with how many came meanwhile; pause()
    is how long to wait before the next try, doubling while they keep
    coming, back to none after a turn without one."""

    def __init__(self, what):
        self.what = what
        self._lock = threading.Lock()
        self._run = 0
        self._unlogged = 0
        self._logged_at = None

    def happened(self, exc):
        with self._lock:
            self._run += 1
            now = time.monotonic()
            if self._logged_at is not None and now - self._logged_at < FAULT_LOG_SECONDS:
                self._unlogged += 1
                return
            more = " (and %d more since the last line)" % self._unlogged if self._unlogged else ""
            self._logged_at, self._unlogged = now, 0
        log("game: %s in %s%s" % (type(exc).__name__, self.what, more))

    def cleared(self):
        with self._lock:
            self._run = 0

    def pause(self):
        with self._lock:
            if not self._run:
                return 0.0
            return min(FAULT_PAUSE_MOST, FAULT_PAUSE_FIRST * 2 ** min(self._run - 1, 20))


class Context:
    """What a command handler sees: the server, the worker's database
    connection and the account of its session."""

    def __init__(self, app, db, own=False):
        self.app = app
        self.db = db
        self.own = own
        self.account = None


def commands(app):
    hill = app.hill
    return {
        201: hill.cmd_open,
        202: hill.cmd_challenge,
        203: hill.cmd_result,
        204: hill.cmd_spend,
        302: account.cmd_server_data,
        303: shop.cmd_gift,
        401: shop.cmd_list,
        402: shop.cmd_buy,
        501: account.cmd_upload,
    }


class _LazyDb:
    """A worker's database connection, opened at its first command (a
    failure to open it is answered like a busy database)."""

    def __init__(self, path):
        self.path = path
        self.db = None

    def get(self):
        if self.db is None:
            self.db = store.connect(self.path)
            # The schema read now, not in the middle of the first command.
            self.db.execute("SELECT 1 FROM accounts LIMIT 0").fetchall()
        return self.db

    def warm(self):
        """Opens it before the first command, so that no command waits for
        it; a failure here is met again (and answered) by that command."""
        try:
            self.get()
        except sqlite3.Error:
            self.close()

    def close(self):
        if self.db is not None:
            try:
                self.db.close()
            finally:
                self.db = None


class Jobs:
    """The requests waiting for a worker: the server's own user's first,
    in the order they came, then other users', in the order they came;
    other users' requests hold at most `shared` workers at once. get()
    returns (job, own) and the worker gives its place back with done()."""

    def __init__(self, shared):
        self._cond = threading.Condition()
        self._lines = (collections.deque(), collections.deque())  # the own user's, other users'
        self._shared = shared
        self._others_running = 0
        self._stopped = False

    def put(self, job, own):
        with self._cond:
            self._lines[0 if own else 1].append(job)
            self._cond.notify()

    def get(self):
        """The next job a worker may take, None once stopped."""
        with self._cond:
            while True:
                if self._stopped:
                    return None
                if self._lines[0]:
                    return self._lines[0].popleft(), True
                if self._lines[1] and self._others_running < self._shared:
                    self._others_running += 1
                    return self._lines[1].popleft(), False
                self._cond.wait()

    def done(self, own):
        if not own:
            with self._cond:
                self._others_running -= 1
                self._cond.notify()

    def stop(self):
        with self._cond:
            self._stopped = True
            self._cond.notify_all()


class Sessions:
    """The sessions held on each account, SESSIONS_PER_ACCOUNT at most. A
    worker claims one for its connection; the loop drops it when the
    connection closes. Under one lock, so that a connection closed while
    its 301 runs never keeps a count."""

    def __init__(self, per_account=SESSIONS_PER_ACCOUNT):
        self.per_account = per_account
        self._lock = threading.Lock()
        self._held = {}

    def claim(self, conn, account_id, key):
        with self._lock:
            if conn.closed:
                return
            old = conn.session[0] if conn.session else None
            if old != account_id:
                if self._held.get(account_id, 0) >= self.per_account:
                    raise Refusal(CODE_BUSY, TOO_MANY_SESSIONS)
                self._held[account_id] = self._held.get(account_id, 0) + 1
                if old is not None:
                    self._drop_one(old)
            conn.session = (account_id, key)

    def close(self, conn):
        """Marks the connection closed and gives its session's place back."""
        with self._lock:
            conn.closed = True
            if conn.session:
                self._drop_one(conn.session[0])

    def _drop_one(self, account_id):
        left = self._held.get(account_id, 0) - 1
        if left > 0:
            self._held[account_id] = left
        else:
            self._held.pop(account_id, None)


class Connection:
    """One client: the bytes read and not yet used (at most one frame and
    one read more), the replies being written, its session and its deadline.
    The loop's thread owns it; while `busy`, one worker runs its requests
    and alone may touch its buffer and session. `own`: its peer runs as the
    server's own user."""

    def __init__(self, app, sock, peer, now, own=False, sessions=None):
        self.app = app
        self.sock = sock
        self.peer = peer
        self.own = own
        self.sessions = sessions if sessions is not None else Sessions()
        self.buf = bytearray()
        self.out = b""
        # Each reply waiting to be written: (its end, as bytes queued since
        # the connection opened; the time it must be taken whole by).
        self.replies = collections.deque()
        self.queued = 0
        self.sent = 0
        self.session = None  # (account id, session key)
        self.busy = False
        self.bad = None  # why to close once the replies before are out
        self.closed = False
        self.events = 0
        self.deadline = now + FRAME_SECONDS
        self.late = "no whole frame within %d s" % FRAME_SECONDS

    def frame_started(self, now):
        self.deadline = now + FRAME_SECONDS
        self.late = "no whole frame within %d s" % FRAME_SECONDS

    def add_reply(self, reply, now):
        """Queues a reply, to be taken whole within FRAME_SECONDS: bytes
        taken meanwhile do not move that time on."""
        self.out += reply
        self.queued += len(reply)
        self.replies.append((self.queued, now + FRAME_SECONDS))
        self._reply_deadline()

    def took(self, sent):
        self.out = self.out[sent:]
        self.sent += sent
        while self.replies and self.replies[0][0] <= self.sent:
            self.replies.popleft()
        self._reply_deadline()

    def _reply_deadline(self):
        if self.replies:
            self.deadline = self.replies[0][1]
            self.late = "reply not taken within %d s" % FRAME_SECONDS

    def waiting(self, now):
        """Between frames: a session may stay idle a while, a connection
        without one must go on at once."""
        if self.buf or self.session is None:
            self.frame_started(now)
        else:
            self.deadline = now + IDLE_SECONDS
            self.late = "session idle for %d s" % IDLE_SECONDS

    def next_frame(self):
        """(cmd, payload) of the whole frame at the start of the buffer,
        None until it is all there; BadFrame for a length below the least
        frame."""
        if len(self.buf) < HEADER_SIZE:
            return None
        cmd, total, _flag = HEADER.unpack_from(self.buf)
        if total < HEADER_SIZE + 2:
            raise BadFrame("frame length %d refused" % total)
        if len(self.buf) < total:
            return None
        payload = bytes(self.buf[HEADER_SIZE:total])
        del self.buf[:total]
        return cmd, payload

    def answer(self, cmd, text, req, lazy_db):
        signer = self.app.signer
        digest = signer.request_digest(text)
        account_id = None
        try:
            with store.writes_for(self.app.guard, self.own):
                db = lazy_db.get()
                if cmd == 300:
                    body = account.cmd_token(self.app, db, req, self.own)
                    account_id = body.get("id") or None
                elif cmd == 301:
                    body, account_id = account.cmd_session(self.app, db, req, self.own)
                    if account_id is not None:
                        self.sessions.claim(self, account_id, body["session"])
                else:
                    handler = self.app.commands.get(cmd)
                    if handler is None:
                        raise Refusal(CODE_UNKNOWN_COMMAND, "未知的请求")
                    account_id = self._check_session(req)
                    ctx = Context(self.app, db, self.own)
                    ctx.account = account_id
                    body = handler(ctx, req)
                frame = signer.reply_frame(cmd, body, digest)
                log("game %s: cmd %d account %s ok" % (self.peer, cmd, account_id or "-"))
                return frame
        except Refusal as r:
            log("game %s: cmd %d account %s refused (%d)" % (self.peer, cmd, account_id or "-", r.code))
            return signer.error_frame(cmd, r.desc, r.code)
        except (sqlite3.Error, OSError) as exc:
            refusal = storage_refusal(exc, "game %s: cmd %d" % (self.peer, cmd))
            if refusal is not None:
                return signer.error_frame(cmd, refusal[1], refusal[0])
            if not isinstance(exc, sqlite3.OperationalError):
                log("game %s: cmd %d failed: %s: %s" % (self.peer, cmd, type(exc).__name__, exc))
                return signer.error_frame(cmd, "服务器出错了", CODE_INTERNAL)
            log("game %s: cmd %d database busy or failing: %s" % (self.peer, cmd, exc))
            return signer.error_frame(cmd, "服务器繁忙, 请稍后再试", CODE_BUSY)
        except ReplyTooLarge:
            log("game %s: cmd %d reply too large for a frame" % (self.peer, cmd))
            return signer.error_frame(cmd, "数据过大, 无法发送", CODE_BAD_REQUEST)
        except Exception as exc:  # one request fails, the server and the connection go on
            log("game %s: cmd %d failed: %s: %s" % (self.peer, cmd, type(exc).__name__, exc))
            return signer.error_frame(cmd, "服务器出错了", CODE_INTERNAL)

    def _check_session(self, req):
        if self.session is None:
            raise Refusal(CODE_SESSION, "未登录, 请重新进入游戏")
        aid, key = self.session
        sent = req.get("session")
        if as_int(req.get("id")) != aid or not isinstance(sent, str) \
                or not hmac.compare_digest(sent.encode("utf-8"), key.encode("ascii")):
            raise Refusal(CODE_SESSION, "登录已失效, 请重新进入游戏")
        return aid


class GameServer(Listener):
    """The listener, its connections and its workers. Serves from
    serve_forever() until shutdown(), like a socketserver server."""
    max_connections = MAX_CONNECTIONS
    own_user_places = OWN_USER_PLACES

    def __init__(self, address, family, app):
        raise_file_limit()
        self.app = app
        self.socket = socket.socket(family, socket.SOCK_STREAM)
        try:
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            self.socket.bind(address)
            self._backlog = self.request_queue_size
            self.socket.listen(self._backlog)
            self.socket.setblocking(False)
            self.server_address = self.socket.getsockname()
        except OSError:
            self.socket.close()
            raise
        self._wake_r, self._wake_w = socket.socketpair()
        self._wake_r.setblocking(False)
        self._wake_w.setblocking(False)
        self._sel = selectors.DefaultSelector()
        self._jobs = Jobs(WORKERS - OWN_WORKERS)
        self._done = queue.SimpleQueue()
        self._conns = {}  # socket -> Connection, oldest first
        self._sessions = Sessions()
        self._workers = []
        self._stop = threading.Event()
        self._stopped = threading.Event()
        self._loop_faults = Faults("the connection loop")
        self._worker_faults = Faults("a worker")
        # Connections refused or closed at the cap: counted, a line per interval.
        self._at_cap = {(what, own): Tally() for what in ("refused", "closed") for own in (False, True)}

    # ---- the loop ---------------------------------------------------------

    def serve_forever(self, poll_interval=0.5):
        try:
            self._sel.register(self.socket, selectors.EVENT_READ, "listen")
            self._sel.register(self._wake_r, selectors.EVENT_READ, "wake")
            for _ in range(WORKERS):
                t = threading.Thread(target=self._work, daemon=True)
                t.start()
                self._workers.append(t)
            next_check = 0.0
            while not self._stop.is_set():
                try:
                    ready = self._sel.select(min(poll_interval, CHECK_SECONDS))
                    # The server's own user's connections first, and the
                    # replies made meanwhile, before the rest of the turn
                    # (a flood's connections and frames).
                    own = [(key, events) for key, events in ready if _own(key)]
                    for key, events in own:
                        self._event(key, events)
                    if own:
                        self._take_replies()
                    for key, events in ready:
                        if not _own(key):
                            self._event(key, events)
                    self._take_replies()
                    now = time.monotonic()
                    if now >= next_check:
                        self._expire(now)
                        next_check = now + CHECK_SECONDS
                    self._loop_faults.cleared()
                except Exception as exc:  # the loop is the whole game server: it goes on, slower
                    self._loop_faults.happened(exc)
                    self._stop.wait(self._loop_faults.pause())
        finally:
            self._stopped.set()

    def shutdown(self):
        self._stop.set()
        self._wake()
        self._stopped.wait()

    def server_close(self):
        for conn in list(self._conns.values()):
            self._close(conn)
        self._jobs.stop()
        deadline = time.monotonic() + JOIN_SECONDS
        for t in self._workers:
            t.join(max(0.0, deadline - time.monotonic()))
        if any(t.is_alive() for t in self._workers):
            log("game: a worker still runs a command after %d s; stopping without it" % JOIN_SECONDS)
        self._sel.close()
        for s in (self.socket, self._wake_r, self._wake_w):
            s.close()

    def _event(self, key, events):
        tag = key.data
        try:
            if tag == "listen":
                self._accept()
            elif tag == "wake":
                self._drain_wake()
            elif events & selectors.EVENT_WRITE:
                self._write(tag)
            else:
                self._read(tag)
        except Exception as exc:  # one connection fails, the loop goes on
            log("game: %s while serving a connection; it is closed" % type(exc).__name__)
            if isinstance(tag, Connection):
                self._close(tag)

    def _watch(self, conn, events):
        if conn.events == events or conn.closed:
            return
        if conn.events == 0:
            self._sel.register(conn.sock, events, conn)
        elif events == 0:
            self._sel.unregister(conn.sock)
        else:
            self._sel.modify(conn.sock, events, conn)
        conn.events = events

    def _close(self, conn):
        if conn.closed:
            return
        self._watch(conn, 0)
        self._sessions.close(conn)
        self._conns.pop(conn.sock, None)
        conn.sock.close()

    def _accept(self):
        """The connections pending, for ACCEPT_SECONDS at most: the loop
        serves the open connections between batches, so that a flood of new
        ones keeps a session's replies waiting about a batch (taking every
        connection pending at once held them for a whole backlog, up to a
        second); the listener stays ready, so the next batch comes at the
        next turn."""
        for sock, addr in pending(self.socket, self._backlog, "game", time.monotonic() + ACCEPT_SECONDS):
            peer = "%s:%s" % addr[:2]
            own = peers.same_user(sock)
            if not self._place_for(own, peer):
                sock.close()
                continue
            sock.setblocking(False)
            conn = Connection(self.app, sock, peer, time.monotonic(), own, self._sessions)
            self._conns[sock] = conn
            self._watch(conn, selectors.EVENT_READ)

    def _place_for(self, own, peer):
        """Whether a new connection gets a place, after closing the oldest
        connection without a session (and no request at a worker) when the
        places it may use are all taken. The server's own user's may use
        every place and close anyone's such connection; other users' share
        all but OWN_USER_PLACES and close only other users' connections, so
        the player's connection, between its accept and its session, is
        never closed for them."""
        if own:
            if len(self._conns) < MAX_CONNECTIONS:
                return True
            victim = next((c for c in self._conns.values() if c.session is None and not c.busy and not c.own),
                          None) or next((c for c in self._conns.values() if c.session is None and not c.busy),
                                        None)
            full = "all %d places hold sessions; connection refused" % MAX_CONNECTIONS
        else:
            if len(self._conns) < self.shared_places:
                return True
            victim = next((c for c in self._conns.values() if c.session is None and not c.busy and not c.own),
                          None)
            full = "the %d places open to other users hold sessions or the server's own user's " \
                   "connections; connection refused" % self.shared_places
        if victim is None:
            self._at_cap["refused", own].note("game %s: %s" % (peer, full))
            return False
        self._at_cap["closed", own].note("game %s: all %d places taken; the oldest connection without a session "
                                         "closed" % (victim.peer, MAX_CONNECTIONS if own else self.shared_places))
        self._close(victim)
        return True

    def _expire(self, now):
        for tally in self._at_cap.values():
            tally.flush()
        late = [c for c in self._conns.values() if not c.busy and now > c.deadline]
        for conn in late:
            log("game %s: %s; connection closed" % (conn.peer, conn.late))
            self._close(conn)

    def _read(self, conn):
        try:
            data = conn.sock.recv(RECV_BYTES)
        except (BlockingIOError, InterruptedError):
            return
        except OSError:
            data = b""
        if not data:
            self._close(conn)
            return
        if not conn.buf:
            conn.frame_started(time.monotonic())
        conn.buf += data
        self._next_request(conn)

    def _next_request(self, conn):
        """Hands the next whole frame to a worker, or reads on."""
        try:
            frame = conn.next_frame()
            if frame is not None:
                cmd, payload = frame
                text, req = parse_payload(payload)
        except BadFrame as exc:
            log("game %s: %s; connection closed" % (conn.peer, exc))
            self._close(conn)
            return
        if frame is None:
            self._watch(conn, selectors.EVENT_READ)
            return
        conn.busy = True
        self._watch(conn, 0)
        self._jobs.put((conn, cmd, text, req), conn.own)

    def _take_replies(self):
        while True:
            try:
                conn, reply, after = self._done.get_nowait()
            except queue.Empty:
                return
            if conn.closed:
                continue
            if reply:
                conn.add_reply(reply, time.monotonic())
            if isinstance(after, (BadFrame, WorkerFault)):
                conn.bad = str(after)
            if not isinstance(after, tuple):
                conn.busy = False
            # else the worker goes on with the next frame already read
            self._write(conn)

    def _write(self, conn):
        now = time.monotonic()
        if conn.out:
            try:
                sent = conn.sock.send(conn.out)
            except (BlockingIOError, InterruptedError):
                sent = 0
            except OSError:
                self._close(conn)
                return
            if sent:
                conn.took(sent)
        if conn.out:
            self._watch(conn, selectors.EVENT_WRITE)
        elif conn.busy:
            self._watch(conn, 0)
        elif conn.bad:
            log("game %s: %s; connection closed" % (conn.peer, conn.bad))
            self._close(conn)
        else:
            conn.waiting(now)
            self._next_request(conn)

    def _wake(self):
        try:
            self._wake_w.send(b"\0")
        except OSError:
            pass  # already awake: the byte before is still unread

    def _drain_wake(self):
        try:
            while self._wake_r.recv(4096):
                pass
        except (BlockingIOError, InterruptedError):
            pass

    # ---- workers -----------------------------------------------------------

    def _work(self):
        lazy = _LazyDb(self.app.db_path)
        lazy.warm()
        try:
            while True:
                taken = self._jobs.get()
                if taken is None:
                    return
                job, own = taken
                try:
                    if self._run(job, lazy):
                        self._worker_faults.cleared()
                except Exception as exc:  # the worker stays; its connection is let go
                    self._worker_faults.happened(exc)
                    self._let_go(job[0], b"", WorkerFault("a worker's fault"))
                finally:
                    self._jobs.done(own)
                # A fault that keeps coming (the database gone) slows the
                # worker down rather than spinning a core.
                pause = self._worker_faults.pause()
                if pause:
                    time.sleep(pause)
        finally:
            lazy.close()

    def _let_go(self, conn, reply, after):
        """Hands a connection back to the loop with its reply; `after` says
        what comes next (the next frame, a reason to close, or None)."""
        self._done.put((conn, reply, after))
        self._wake()

    def _run(self, job, lazy):
        """Answers a connection's request, then the frames it sent after it
        and that are read already, up to RUN_BYTES of replies: the next
        command starts as soon as one ends, as on a thread of its own. The
        loop leaves the connection's buffer alone while it is busy. A fault
        here ends the request with an error answer where one can be made,
        and the connection is closed after it. True when no fault came."""
        conn, cmd, text, req = job
        produced = 0
        while True:
            try:
                reply = conn.answer(cmd, text, req, lazy)
            except Exception as exc:
                self._worker_faults.happened(exc)
                try:
                    reply = self.app.signer.error_frame(cmd, "服务器出错了", CODE_INTERNAL)
                except Exception:
                    reply = b""
                self._let_go(conn, reply, WorkerFault("a worker's fault"))
                return False
            produced += len(reply)
            after = None
            if produced < RUN_BYTES and not conn.closed:
                try:
                    frame = conn.next_frame()
                    if frame is not None:
                        after = (frame[0],) + parse_payload(frame[1])
                except BadFrame as exc:
                    after = exc
                except Exception as exc:
                    self._worker_faults.happened(exc)
                    after = WorkerFault("a worker's fault")
            self._let_go(conn, reply, after)
            if not isinstance(after, tuple):
                return not isinstance(after, WorkerFault)
            cmd, text, req = after
