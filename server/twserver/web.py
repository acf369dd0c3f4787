"""The web API: the game server's address and the cloud backup of save
slots (login, list, save, load).

Answers are JSON {"code": n, "msg": text, ...}; code 0 is success. Errors
the game shows to the player (a wrong password, a missing backup) come with
HTTP status 200, since the game reads the "msg" of those only; requests
that are not HTTP the API speaks (too large, no length, unknown path) get a
4xx status with the same JSON form. An account comes to exist at its first
login: a user name nobody has used yet is registered with the password
given. Passwords are kept as salted scrypt hashes and compared in constant
time; session keys are random and kept as SHA-256 hashes."""
import email.parser
import email.policy
import hashlib
import hmac
import json
import secrets
import socketserver
import sqlite3
import unicodedata
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

from . import store
from .util import Listener, log

FORM_BOUND = 64 * 1024
# A save file is at most a few MB; the bound leaves room for any save.
SAVE_BOUND = 32 * 1024 * 1024
MAX_NAME_CHARS = 32
MAX_PASSWORD_CHARS = 128
MAX_DESC_CHARS = 256
SESSION_IDLE_SECONDS = 30 * 86400
SCRYPT = {"n": 1 << 14, "r": 8, "p": 1}
KDF = "scrypt:%d:%d:%d" % (SCRYPT["n"], SCRYPT["r"], SCRYPT["p"])

OK = 0
E_PASSWORD = 1
E_INPUT = 2
E_FILE = 4
E_NO_BACKUP = 5
E_APP_KEY = 10
E_SESSION = 11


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


class _Answered(Exception):
    """The request has been answered already."""


def parse_multipart(body, content_type):
    """Fields (text) and files (bytes) of a multipart/form-data body; None
    when it is not one."""
    header = email.parser.HeaderParser(policy=email.policy.HTTP).parsestr("Content-Type: %s\r\n\r\n" % content_type)
    if header.get_content_type() != "multipart/form-data":
        return None
    boundary = header.get_param("boundary")
    if not boundary or len(boundary) > 200:
        return None
    delimiter = b"\r\n--" + boundary.encode("latin-1")
    chunks = (b"\r\n" + body).split(delimiter)
    if len(chunks) < 3 or len(chunks) > 12 or not chunks[-1].startswith(b"--"):
        return None
    fields, files = {}, {}
    for chunk in chunks[1:-1]:
        if not chunk.startswith(b"\r\n"):
            return None
        head, sep, content = chunk[2:].partition(b"\r\n\r\n")
        if not sep:
            return None
        part = email.parser.BytesHeaderParser(policy=email.policy.HTTP).parsebytes(head + b"\r\n\r\n")
        name = part.get_param("name", header="content-disposition")
        if not name:
            return None
        if part.get_filename() is not None:
            files[name] = content
        else:
            try:
                fields[name] = content.decode("utf-8")
            except UnicodeError:
                return None
    return fields, files


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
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

    def send_error(self, code, message=None, explain=None):
        self.close_connection = True
        try:
            self._send(code, {"code": code, "msg": "请求无效"})
        except OSError:
            pass

    def _send(self, status, obj=None, raw=None, ctype="application/json; charset=utf-8"):
        body = raw if raw is not None else json.dumps(obj, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        if self.close_connection:
            self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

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
        if self.headers.get("Transfer-Encoding"):
            return None
        text = self.headers.get("Content-Length")
        if text is None or not text.strip().isdigit():
            return None
        return int(text)

    def handle_expect_100(self):
        # Refused before the client sends the body.
        length = self._length()
        if length is not None and length > self._bound():
            self.close_connection = True
            self._route_name = "too-large"
            self._send(413, {"code": 413, "msg": "请求数据过大"})
            return False
        return super().handle_expect_100()

    def _body(self):
        length = self._length()
        if length is None:
            self.close_connection = True
            self._fail(411, "缺少Content-Length", 411)
        if length > self._bound():
            self.close_connection = True
            self._fail(413, "请求数据过大", 413)
        data = self.rfile.read(length)
        if len(data) != length:
            self.close_connection = True
            raise _Answered()
        return data

    def _form(self, body):
        try:
            return dict(parse_qsl(body.decode("utf-8"), keep_blank_values=True, max_num_fields=10))
        except (UnicodeError, ValueError):
            self._fail(E_INPUT, "请求数据无效")

    # ---- routing ---------------------------------------------------------

    def do_GET(self):
        self._dispatch("GET")

    def do_POST(self):
        self._dispatch("POST")

    def _dispatch(self, method):
        app = self.server.app
        self._route_name = None
        db = None
        try:
            path, q = self._query()
            body = self._body() if method == "POST" else b""
            if method == "GET" and self._length():
                self.close_connection = True  # a body nobody reads: not reusable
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
            handler(app, db, q, body)
        except _Answered:
            pass
        except sqlite3.OperationalError as exc:
            log("web %s: database busy or failing: %s" % (self._route_name, exc))
            self.close_connection = True
            self._send(503, {"code": 503, "msg": "服务器繁忙, 请稍后再试"})
        finally:
            if db is not None:
                db.close()

    # ---- requests --------------------------------------------------------

    def _address(self, app, db, q, body):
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

    def _login(self, app, db, q, body):
        form = self._form(body)
        name = _plain_text(form.get("user_name"), MAX_NAME_CHARS)
        password = _plain_text(form.get("password"), MAX_PASSWORD_CHARS)
        if name is None or password is None:
            self._fail(E_INPUT, "请输入用户名(1-32字)和密码(1-128字)")
        now = app.clock.now()
        row = db.execute("SELECT id, kdf, salt, hash FROM web_users WHERE name = ?", (name,)).fetchone()
        created = False
        if row is None:
            salt = secrets.token_bytes(16)
            digest = _password_hash(password, salt)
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
            if not hmac.compare_digest(_password_hash(password, salt, kdf), digest):
                self._fail(E_PASSWORD, "用户名或密码错误")
        key = secrets.token_hex(16)
        with store.transaction(db):
            db.execute("DELETE FROM web_sessions WHERE last_used < ?", (now - SESSION_IDLE_SECONDS,))
            db.execute("INSERT INTO web_sessions (key_hash, user_id, created, last_used) VALUES (?, ?, ?, ?)",
                       (_session_hash(key), uid, now, now))
        self._send(200, {"code": OK, "data": {"session_key": key}, "msg": "新账号已创建" if created else "登录成功"})

    def _list(self, app, db, q, body):
        uid = self._user_of(app, db, q)
        rows = db.execute("SELECT k, descr, save_time, load_time, idx FROM backups WHERE user_id = ? ORDER BY k",
                          (uid,)).fetchall()
        data = [{"k": k, "desc": d, "save_time": s, "load_time": lt, "index": i} for k, d, s, lt, i in rows]
        self._send(200, {"code": OK, "data": data})

    def _save(self, app, db, q, body):
        uid = self._user_of(app, db, q)
        parsed = parse_multipart(body, self.headers.get("Content-Type", ""))
        if parsed is None:
            self._fail(E_INPUT, "上传数据无效")
        fields, files = parsed
        k = fields.get("k")
        index = fields.get("index", "1")
        desc = fields.get("desc", "")
        blob = files.get("v")
        if k not in ("1", "2", "3") or index not in ("0", "1"):
            self._fail(E_INPUT, "存档位置无效")
        if not isinstance(desc, str) or len(desc) > MAX_DESC_CHARS:
            self._fail(E_INPUT, "存档说明过长")
        if not blob:
            self._fail(E_FILE, "存档文件缺失")
        with store.transaction(db):
            db.execute("INSERT INTO backups (user_id, k, descr, save_time, load_time, idx, data) "
                       "VALUES (?, ?, ?, ?, 0, ?, ?) ON CONFLICT (user_id, k) DO UPDATE SET "
                       "descr = excluded.descr, save_time = excluded.save_time, idx = excluded.idx, data = excluded.data",
                       (uid, int(k), desc, app.clock.now(), int(index), blob))
        self._send(200, {"code": OK, "msg": "备份成功"})

    def _load(self, app, db, q, body):
        uid = self._user_of(app, db, q)
        k = self._form(body).get("k")
        if k not in ("1", "2", "3"):
            self._fail(E_INPUT, "存档位置无效")
        with store.transaction(db):
            row = db.execute("SELECT data FROM backups WHERE user_id = ? AND k = ?", (uid, int(k))).fetchone()
            if row is not None:
                db.execute("UPDATE backups SET load_time = ? WHERE user_id = ? AND k = ?",
                           (app.clock.now(), uid, int(k)))
        if row is None:
            self._fail(E_NO_BACKUP, "该位置没有备份")
        self._send(200, raw=bytes(row[0]), ctype="application/octet-stream")


class WebServer(Listener, ThreadingHTTPServer):
    def __init__(self, address, family, app):
        self.address_family = family
        self.app = app
        socketserver.TCPServer.__init__(self, address, _Handler)

    def server_bind(self):
        # HTTPServer.server_bind looks the host name up; nothing here needs it.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]
