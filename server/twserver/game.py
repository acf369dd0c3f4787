"""The game server: framed TCP, one thread per connection, replies in the
order of the requests. A session belongs to the connection that opened
it; every command but 300 and 301 must carry that session's id and key."""
import hmac
import socket
import socketserver
import sqlite3
import threading

from . import account, shop, store
from .errors import (CODE_BAD_REQUEST, CODE_BUSY, CODE_INTERNAL, CODE_SESSION, CODE_UNKNOWN_COMMAND,
                     Refusal)
from .util import Listener, as_int, log
from .wire import HEADER, HEADER_SIZE, BadFrame, ReplyTooLarge, parse_payload

# The game closes an idle connection after 40 seconds; this is only for
# connections nobody closes.
IDLE_SECONDS = 300
MAX_CONNECTIONS = 256


class Context:
    """What a command handler sees: the server, this connection's database
    connection and the account of its session."""

    def __init__(self, app, db):
        self.app = app
        self.db = db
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


class Connection:
    def __init__(self, app, sock, peer):
        self.app = app
        self.sock = sock
        self.peer = peer
        self.buf = bytearray()
        self.session = None  # (account id, session key)
        self.db = None

    def _read(self, n):
        while len(self.buf) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                return None
            self.buf += chunk
        data = bytes(self.buf[:n])
        del self.buf[:n]
        return data

    def run(self):
        try:
            while True:
                header = self._read(HEADER_SIZE)
                if header is None:
                    return
                cmd, total, _flag = HEADER.unpack(header)
                if total < HEADER_SIZE + 2:
                    log("game %s: frame length %d refused; connection closed" % (self.peer, total))
                    return
                payload = self._read(total - HEADER_SIZE)
                if payload is None:
                    return
                try:
                    text, req = parse_payload(payload)
                except BadFrame as exc:
                    log("game %s: %s; connection closed" % (self.peer, exc))
                    return
                self.sock.sendall(self.answer(cmd, text, req))
        except socket.timeout:
            log("game %s: idle; connection closed" % self.peer)
        except OSError:
            pass
        finally:
            if self.db is not None:
                self.db.close()

    def answer(self, cmd, text, req):
        signer = self.app.signer
        digest = signer.request_digest(text)
        account_id = None
        try:
            if self.db is None:
                self.db = store.connect(self.app.db_path)
            if cmd == 300:
                body = account.cmd_token(self.app, self.db, req)
                account_id = body.get("id") or None
            elif cmd == 301:
                body, account_id = account.cmd_session(self.app, self.db, req)
                if account_id is not None:
                    self.session = (account_id, body["session"])
            else:
                handler = self.app.commands.get(cmd)
                if handler is None:
                    raise Refusal(CODE_UNKNOWN_COMMAND, "未知的请求")
                account_id = self._check_session(req)
                ctx = Context(self.app, self.db)
                ctx.account = account_id
                body = handler(ctx, req)
            frame = signer.reply_frame(cmd, body, digest)
            log("game %s: cmd %d account %s ok" % (self.peer, cmd, account_id or "-"))
            return frame
        except Refusal as r:
            log("game %s: cmd %d account %s refused (%d)" % (self.peer, cmd, account_id or "-", r.code))
            return signer.error_frame(cmd, r.desc, r.code)
        except sqlite3.OperationalError as exc:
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


class _Handler(socketserver.BaseRequestHandler):
    def handle(self):
        server = self.server
        if not server.slots.acquire(blocking=False):
            log("game: too many connections; one refused")
            return
        try:
            self.request.settimeout(IDLE_SECONDS)
            peer = "%s:%s" % self.client_address[:2]
            Connection(server.app, self.request, peer).run()
        finally:
            server.slots.release()


class GameServer(Listener, socketserver.ThreadingTCPServer):
    def __init__(self, address, family, app):
        self.address_family = family
        self.app = app
        self.slots = threading.BoundedSemaphore(MAX_CONNECTIONS)
        super().__init__(address, _Handler)
