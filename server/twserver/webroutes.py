"""The web API's routes: the game server's address, the cloud backup of
save slots (login, list, save, load) and the small pages the game opens in
a browser.

Answers are JSON {"code": n, "msg": text, ...}; code 0 is success. Errors
the game shows to the player (a wrong password, a missing backup) come with
HTTP status 200, since the game reads the "msg" of those only; requests
that are not HTTP the API speaks (too large, no length, unknown path) get a
4xx status with the same JSON form. An account comes to exist at its first
login: a user name nobody has used yet is registered with the password
given. Passwords are kept as salted scrypt hashes and compared in constant
time; session keys are random and kept as SHA-256 hashes."""
import collections
import contextlib
import hashlib
import hmac
import html
import secrets
import sqlite3
import threading
import time
import unicodedata
from urllib.parse import parse_qsl

from . import store
from .backups import BackupMissing, Part, ShareFull, Stopping, free_bytes, open_backup, store_backup
from .errors import SpaceKept, storage_refusal, unwritable
from .multipart import MultipartSplitter, multipart_boundary
from .passwords import KDF, password_hash
from .util import log, peer_gone
from .webhttp import BUSY_ANSWER, Answered, ClientGone, HttpHandler

FORM_BOUND = 64 * 1024
# A save file is at most a few MB; the bound leaves room for any save.
SAVE_BOUND = 32 * 1024 * 1024
MAX_NAME_CHARS = 32
MAX_PASSWORD_CHARS = 128
MAX_DESC_CHARS = 256
SESSION_IDLE_SECONDS = 30 * 86400
# A save or a download takes a chunk buffer, its database connection's
# cache and a temporary file.
TRANSFERS_AT_ONCE = 8
# Other users' saves being received hold at most this much disk in their
# part files.
SPOOL_BYTES = TRANSFERS_AT_ONCE * SAVE_BOUND
QUEUE_SECONDS = 30
TOO_MANY_USERS = "新账号创建过多, 请稍后再试"
# Sessions kept per account: a login past them ends the one used longest
# ago, so that logins again and again add no rows.
SESSIONS_PER_USER = 8
# Another user's save past the disk share of other users (their backups
# together, or the free space kept for the server's own user).
OTHERS_FULL_TEXT = "服务器留给其他用户的存储空间已满, 请联系服务器管理员"

OK = 0
E_PASSWORD = 1
E_INPUT = 2
E_FILE = 4
E_NO_BACKUP = 5
E_DISK_FULL = 8
E_APP_KEY = 10
E_SESSION = 11


def session_hash(key):
    return hashlib.sha256(key.encode("utf-8")).digest()


def plain_text(value, limit):
    """Text without control characters, 1 to limit characters; else None."""
    if not isinstance(value, str) or not 0 < len(value) <= limit:
        return None
    if any(unicodedata.category(ch) in ("Cc", "Cs") for ch in value):
        return None
    return value


def page(title, paragraphs):
    body = "".join("<p>%s</p>" % html.escape(p) for p in paragraphs)
    return ('<!DOCTYPE html>\n<html lang="zh-CN"><head><meta charset="utf-8">'
            '<meta name="viewport" content="width=device-width, initial-scale=1">'
            '<title>%s</title></head><body><h1>%s</h1>%s</body></html>\n'
            % (html.escape(title), html.escape(title), body)).encode("utf-8")


# The pages the game opens in a browser: behind the login dialog's "注册",
# the settings screen's "前往获取礼品码?" and the rest; they need no key or
# session.
PAGES = {
    "/register": page("注册云存档账号", [
        "云存档账号不用另外注册：第一次用一个新的用户名登录时，服务器就用这次输入的密码为它创建账号。",
        "以后用这个用户名登录，都要输入同一个密码。用户名1到32个字，密码1到128个字。",
    ]),
    "/gift": page("获取礼品码", [
        "礼品码由这台服务器的管理员发放：管理员把礼品码写进服务器数据文件夹里的 gift_codes.txt 文件。",
        "在游戏的设定界面输入礼品码即可领取奖励；每个账号每个礼品码只能使用一次。",
    ]),
    # The other pages the game opens: places outside the local game, named
    # here so that its buttons lead somewhere on this machine.
    "/forum": page("玩家论坛", [
        "这里本是玩家论坛：玩家们交流心得、分享攻略、反馈问题的地方。",
        "玩家论坛不属于本地游戏，这台本地服务器没有论坛。",
    ]),
    "/platform": page("游戏发布平台主页", [
        "这里本是游戏在发布平台上的主页：游戏介绍、评分和评论都在那里。",
        "发布平台的主页不属于本地游戏，这台本地服务器没有它。",
    ]),
    "/chat": page("玩家交流群", [
        "这里本是玩家交流群：玩家们聊天、组队、互相帮助的群。",
        "玩家交流群不属于本地游戏，这台本地服务器没有交流群。",
    ]),
    "/update": page("游戏更新", [
        "这里本是游戏的更新页面：新版本的下载和更新说明都在那里。",
        "游戏更新页面不属于本地游戏，这台本地服务器不提供更新。",
    ]),
}


class MemorySessions:
    """Sessions of right passwords that the data folder could not take (a
    full disk, the space kept for the player, a read-only folder), kept in
    memory so that the player can still list and download backups: the
    case where a restore matters most. Gone at a restart. Each account
    keeps SESSIONS_PER_USER of them; the server's own user's and other
    users' are bounded apart (the oldest ending first), so that other
    users' logins never end the player's."""
    MOST = {True: 1024, False: 4096}

    def __init__(self):
        self._lock = threading.Lock()
        self._kept = {True: collections.OrderedDict(), False: collections.OrderedDict()}  # key hash -> [uid, used]

    def add(self, key_hash, uid, now, own):
        with self._lock:
            kept = self._kept[own]
            mine = [k for k, (u, _used) in kept.items() if u == uid]
            for k in mine[:max(0, len(mine) - (SESSIONS_PER_USER - 1))]:
                del kept[k]
            kept[key_hash] = [uid, now]
            while len(kept) > self.MOST[own]:
                kept.popitem(last=False)

    def user(self, key_hash, now):
        """The account of a session kept here and not idle past
        SESSION_IDLE_SECONDS (its use recorded), else None."""
        with self._lock:
            for kept in self._kept.values():
                entry = kept.get(key_hash)
                if entry is None:
                    continue
                if entry[1] < now - SESSION_IDLE_SECONDS:
                    del kept[key_hash]
                    return None
                entry[1] = max(entry[1], now)
                kept.move_to_end(key_hash)
                return entry[0]
        return None


class _LazyDb:
    """A request's database connection, opened at its first use; close()
    gives it up until the next use, so that a request waiting for its turn
    or for its body holds no connection (and its page cache)."""

    def __init__(self, path):
        self._path = path
        self._conn = None

    def __getattr__(self, name):
        if self._conn is None:
            self._conn = store.connect(self._path)
        return getattr(self._conn, name)

    def close(self):
        if self._conn is not None:
            self._conn.close()
            self._conn = None


class Handler(HttpHandler):
    """A request of the web API."""

    def _bound(self):
        _path, q = self._query()
        return SAVE_BOUND if q and q.get("a") == "save" else FORM_BOUND

    def _form(self):
        data = self._read_whole()
        try:
            # Strict UTF-8, also inside %-escapes: two different byte
            # strings never read as the same password.
            return dict(parse_qsl(data.decode("utf-8"), keep_blank_values=True, max_num_fields=10,
                                  encoding="utf-8", errors="strict"))
        except (UnicodeError, ValueError):
            self._fail(E_INPUT, "请求数据无效")

    @contextlib.contextmanager
    def _slot(self):
        """One of the transfer slots, for a transfer's part in the database
        and the backups' folder alone: a body is received before, an answer
        sent after."""
        with self.server.transfers.held(QUEUE_SECONDS, self.place.own) as got:
            if not got:
                log("web %s %s: no slot free within %d s" % (self.client_address[0], self._route_name,
                                                             QUEUE_SECONDS))
                self.close_connection = True
                self._fail(503, BUSY_ANSWER["msg"], 503)
            yield

    @contextlib.contextmanager
    def _spool_room(self):
        """Room on disk for the body's part file: other users' saves share
        SPOOL_BYTES, so that their bodies cannot fill the disk; the server's
        own user's (the player's) are bounded by their places alone."""
        budget = None if self.place.own else self.server.spool
        n = self._unread
        if budget is None:
            yield lambda: None
            return
        # Refused before its body when what it would spool, with the other
        # users' saves being received, would eat into the space kept free.
        if free_bytes(self.server.backups) - n - budget.taken() < self.server.app.settings.keep_free_bytes:
            self._refuse_share("the disk's free space is kept for the server's own user")
        if not budget.take(n, QUEUE_SECONDS):
            log("web %s %s: no room for a save's body within %d s" % (self.client_address[0], self._route_name,
                                                                      QUEUE_SECONDS))
            self.close_connection = True
            self._fail(503, BUSY_ANSWER["msg"], 503)
        held = [n]

        def release():
            # Once the whole body is in its part file, the disk shows it:
            # the room it held would count it twice when it is stored.
            budget.give(held[0])
            held[0] = 0
        try:
            yield release
        finally:
            release()

    def _refuse_share(self, why):
        # A body not read yet is read and dropped first (it takes no disk),
        # so that the client reads why.
        log("web %s %s: another user's save refused: %s" % (self.client_address[0], self._route_name, why))
        self._fail(E_DISK_FULL, OTHERS_FULL_TEXT)

    def _hash(self, fn, placed=False):
        digest = self.server.kdf.run(fn, QUEUE_SECONDS, self.place.own, placed)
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
            db = _LazyDb(app.db_path)
            with store.writes_for(app.guard, self.place.own):
                handler(app, db, q)
        except Answered:
            pass
        except ClientGone:
            self.close_connection = True
            if not self.place.dropped:
                log("web %s %s: the client left before the end of its body" % (self.client_address[0],
                                                                                self._route_name or "-"))
        except Stopping:
            log("web %s %s: the server is stopping; the save is not stored" % (self.client_address[0],
                                                                                self._route_name))
            self._answer_failure(503, BUSY_ANSWER)
        except Exception as exc:
            refusal = storage_refusal(exc, "web " + (self._route_name or "-"))
            if refusal is not None:
                # A full or read-only data folder, or a damaged database:
                # nothing was kept (a part file goes with its request); the
                # player reads why.
                self._answer_failure(200, {"code": refusal[0], "msg": refusal[1]})
            elif isinstance(exc, sqlite3.OperationalError):
                log("web %s: database busy or failing: %s" % (self._route_name, exc))
                self._answer_failure(503, BUSY_ANSWER)
            elif peer_gone(exc):
                raise
            else:
                # A fault here: the client hears of it.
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
                         (session_hash(key),)).fetchone() if key else None
        if row is None:
            uid = self.server.memory_sessions.user(session_hash(key), now) if key else None
            if uid is None:
                self._fail(E_SESSION, "请先登录")
            return uid
        if row[1] < now - SESSION_IDLE_SECONDS:
            self._fail(E_SESSION, "请先登录")
        if row[1] < now - 3600:
            try:
                with store.transaction(db):
                    db.execute("UPDATE web_sessions SET last_used = ? WHERE key_hash = ?", (now, session_hash(key)))
            except (OSError, sqlite3.Error) as exc:
                # A read goes on where the data folder takes no writes.
                if not unwritable(exc):
                    raise
                storage_refusal(exc, "web %s (the session's use not recorded)" % self._route_name)
        return row[0]

    def _login(self, app, db, q):
        form = self._form()
        name = plain_text(form.get("user_name"), MAX_NAME_CHARS)
        password = plain_text(form.get("password"), MAX_PASSWORD_CHARS)
        del form  # the rest of a 64 KB form is not kept while the login waits
        if name is None or password is None:
            self._fail(E_INPUT, "请输入用户名(1-32字)和密码(1-128字)")
        now = app.clock.now()
        server = self.server
        row = db.execute("SELECT id, kdf, salt, hash FROM web_users WHERE name = ?", (name,)).fetchone()
        own = self.place.own
        allowance = server.new_users[own]
        # Another user's allowance is looked at before its hash and taken
        # with the name's row.
        allowed = row is not None or (allowance.take() if own else allowance.available(db))
        db.close()
        created = False
        if row is None:
            if not allowed:
                self._too_many_users()
            salt = secrets.token_bytes(16)
            digest = self._hash(lambda: password_hash(password, salt))
            past = False
            try:
                with store.transaction(db):
                    # Answered after the transaction, which never waits for the network.
                    past = not own and not allowance.take(db)
                    if not past:
                        cur = db.execute("INSERT INTO web_users (name, kdf, salt, hash, created) "
                                         "VALUES (?, ?, ?, ?, ?)", (name, KDF, salt, digest, now))
                        uid = cur.lastrowid
                created = not past
            except sqlite3.IntegrityError:  # registered by a login at the same moment
                row = db.execute("SELECT id, kdf, salt, hash FROM web_users WHERE name = ?", (name,)).fetchone()
            if past:
                self._too_many_users()
        if not created:
            db.close()
            uid, kdf, salt, digest = row
            delay = None
            with server.password_delay.turn(uid, self.place.own, QUEUE_SECONDS, server.kdf.places) as attempt:
                if attempt is None:
                    log("web %s %s: no turn to try a password within %d s" % (self.client_address[0],
                                                                             self._route_name, QUEUE_SECONDS))
                    self.close_connection = True
                    self._fail(503, BUSY_ANSWER["msg"], 503)
                if hmac.compare_digest(self._hash(lambda: password_hash(password, salt, kdf), attempt.placed),
                                       digest):
                    attempt.passed()
                else:
                    delay = attempt.failed()
            if delay is not None:
                # Waited out after the turn, which the next try takes at once
                # to wait for the same moment.
                time.sleep(delay)
                self._fail(E_PASSWORD, "用户名或密码错误")
        key = secrets.token_hex(16)
        try:
            with store.transaction(db):
                db.execute("DELETE FROM web_sessions WHERE last_used < ?", (now - SESSION_IDLE_SECONDS,))
                db.execute("DELETE FROM web_sessions WHERE user_id = ? AND key_hash NOT IN (SELECT key_hash FROM "
                           "web_sessions WHERE user_id = ? ORDER BY last_used DESC, created DESC, rowid DESC "
                           "LIMIT ?)", (uid, uid, SESSIONS_PER_USER - 1))
                db.execute("INSERT INTO web_sessions (key_hash, user_id, created, last_used) VALUES (?, ?, ?, ?)",
                           (session_hash(key), uid, now, now))
        except (OSError, sqlite3.Error) as exc:
            # A right password: the player can still list and restore, with
            # a session kept in memory. (A new name whose row could not be
            # written was refused above.)
            if not unwritable(exc):
                raise
            storage_refusal(exc, "web %s (the session kept in memory)" % self._route_name)
            server.memory_sessions.add(session_hash(key), uid, now, self.place.own)
        self._send(200, {"code": OK, "data": {"session_key": key}, "msg": "新账号已创建" if created else "登录成功"})

    def _too_many_users(self):
        log("web %s %s: new accounts past their allowance; refused" % (self.client_address[0], self._route_name))
        self._fail(503, TOO_MANY_USERS, 503)

    def _mark_loaded(self, app, db, uid, k):
        """Sets the backup's load_time, kept beside its row (which a
        download never rewrites). On a full disk the download goes on
        without it: a restore matters most when something is wrong."""
        try:
            with store.transaction(db):
                db.execute("INSERT INTO backup_loads (user_id, k, load_time) VALUES (?, ?, ?) "
                           "ON CONFLICT (user_id, k) DO UPDATE SET load_time = excluded.load_time",
                           (uid, k, app.clock.now()))
        except (OSError, sqlite3.Error) as exc:
            if not unwritable(exc):
                raise
            storage_refusal(exc, "web %s (the download goes on, its time not recorded)" % self._route_name)

    def _list(self, app, db, q):
        uid = self._user_of(app, db, q)
        rows = db.execute("SELECT b.k, b.descr, b.save_time, MAX(b.load_time, COALESCE(l.load_time, 0)), b.idx "
                          "FROM backups b LEFT JOIN backup_loads l ON l.user_id = b.user_id AND l.k = b.k "
                          "WHERE b.user_id = ? ORDER BY b.k", (uid,)).fetchall()
        data = [{"k": k, "desc": d, "save_time": s, "load_time": lt, "index": i} for k, d, s, lt, i in rows]
        self._send(200, {"code": OK, "data": data})

    def _save(self, app, db, q):
        uid = self._user_of(app, db, q)
        db.close()
        boundary = multipart_boundary(self.headers.get("Content-Type", ""))
        if boundary is None:
            self._fail(E_INPUT, "上传数据无效")
        with self._answer_after(), self._spool_room() as release, Part(self.server.backups) as part:
            # Received before the slot: a body that trickles in holds none.
            splitter = MultipartSplitter(boundary, "v", part)
            self._read_body(splitter.feed)
            release()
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
            settings = app.settings
            share = None if self.place.own else (settings.others_backup_bytes, settings.keep_free_bytes)
            with self._slot():
                try:
                    store_backup(db, part, uid, int(k), desc, app.clock.now(), int(index), size, share)
                except (ShareFull, SpaceKept) as exc:
                    self._refuse_share(exc)
        self._send(200, {"code": OK, "msg": "备份成功"})

    def _load(self, app, db, q):
        uid = self._user_of(app, db, q)
        k = self._form().get("k")
        if k not in ("1", "2", "3"):
            self._fail(E_INPUT, "存档位置无效")
        try:
            with self._slot():
                found = open_backup(db, self.server.backups, uid, int(k))
                if found is not None:
                    try:
                        self._mark_loaded(app, db, uid, int(k))
                    except BaseException:
                        found[0].close()
                        raise
        except BackupMissing as exc:
            log("web %s: %s" % (self._route_name, exc))
            self._fail(500, "服务器出错了", 500)
        if found is None:
            self._fail(E_NO_BACKUP, "该位置没有备份")
        f, size = found
        with f:
            # Sent after the slot: a reader that takes its answer slowly holds none.
            self._send(200, stream=f, length=size, ctype="application/octet-stream")
