#!/usr/bin/env python3
"""A fake game server for the tests, bound to 127.0.0.1 only.

Two listeners: the web API's server-address query (HTTP, GET /v1/?c=gs&app_key=K)
and the game server itself (TCP frames: command u16, total length u16, flag u8,
then a u16-prefixed UTF-8 JSON text). Prints "HTTP_PORT GAME_PORT" on the first
line of standard output, then one JSON line per request it receives:
  {"conn": n, "cmd": c, "flag": f, "req": {...}, "md_ok": bool, "s_ok": bool}
and {"http": path} for address queries.

Replies are signed as MD5(data + MD5(request text + request key) + key1 + key2).
How a command is answered is scripted with --script, a JSON object from command
number (as text) to a list of actions used one per request (then the normal
answer). --vip-time, --diamond and --login-value (the value of func 101) take
JSON, so that hostile values can be sent; --omit NAME leaves a field out of
the 301 and 302 replies. A number past the double range (1e400) in a body or
one of these options is sent as it is written. Actions:
  {"mode": "normal" | "error" | "baddigest" | "silence" | "split41" | "join" |
            "len3" | "empty-before" | "close" | "badutf8" | "flood",
   "body": {...} (replaces the normal body), "desc": "...", "code": 3,
   "cmd": 999, "count": 800 (flood)}
"join" holds the reply back and sends it with the next reply in one write;
"split41" sends 4 header bytes, waits, then the rest; "len3" sends a frame whose
length field is 3; "badutf8" puts the bytes FF FE (no UTF-8) into a text of the
signed reply; "flood" sends "count" replies of command "cmd" (which nobody
asked for) before the normal reply. The address answer can be replaced:
--address-body TEXT (as it stands), --address-size N (the normal answer padded
to N bytes), --address-deep N (N opening brackets).
GET /_clock?now=S on the HTTP port sets the server's clock to S seconds from
then on (a test whose game has run for weeks); it is not logged."""
import argparse
import hashlib
import json
import socket
import struct
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit, parse_qsl

LOCK = threading.Lock()
OUT_LOCK = threading.Lock()


class RawNumber(str):
    """A JSON number kept as its text (1e400, which Python reads as inf and
    would write as the invalid Infinity)."""


def load_json(text):
    """json.loads that keeps numbers past the double range as their text."""
    def number(t):
        f = float(t)
        return RawNumber(t) if f in (float("inf"), float("-inf")) else f
    return json.loads(text, parse_float=number)


def dump_json(obj):
    """Compact JSON (UTF-8 text kept), with RawNumbers written as they came."""
    raws = []

    def mark(o):
        if isinstance(o, RawNumber):
            raws.append(str(o))
            return "@@RAW%d@@" % (len(raws) - 1)
        if isinstance(o, dict):
            return {k: mark(v) for k, v in o.items()}
        if isinstance(o, list):
            return [mark(v) for v in o]
        return o

    text = json.dumps(mark(obj), ensure_ascii=False, separators=(",", ":"))
    for i, r in enumerate(raws):
        text = text.replace('"@@RAW%d@@"' % i, r)
    return text


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def log(obj):
    with OUT_LOCK:
        sys.stdout.write(json.dumps(obj, ensure_ascii=False) + "\n")
        sys.stdout.flush()


class State:
    def __init__(self, args):
        self.args = args
        self.script = {k: list(v) for k, v in load_json(args.script).items()}
        self.conn_count = 0
        self.next_id = 1001
        self.tokens = {}
        self.sessions = 0
        self.login_value = args.login_value
        self.started = time.time()
        self.clock_now = None

    def action(self, cmd):
        with LOCK:
            lst = self.script.get(str(cmd))
            if lst:
                return lst.pop(0)
        return {"mode": "normal"}

    def timestamp(self):
        if self.clock_now is not None:
            return self.clock_now
        if self.args.timestamp is not None:
            return self.args.timestamp
        if self.args.clock_start is not None:
            return self.args.clock_start + int(time.time() - self.started)
        return int(time.time())

    def omit(self, body):
        for name in self.args.omit:
            body.pop(name, None)
        return body

    def body(self, cmd, req):
        a = self.args
        if cmd == 300:
            if a.too_old:
                return {"id": 0}
            with LOCK:
                pid = self.next_id
                self.next_id += 1
                tok = "tok%d" % pid
                self.tokens[pid] = tok
            return {"id": pid, "token2": tok}
        if cmd == 301:
            with LOCK:
                self.sessions += 1
                ses = "ses%d" % self.sessions
            body = {"state": a.session_state, "session": ses, "dbver": a.dbver,
                    "timestamp": self.timestamp(), "vip_time": a.vip_time, "diamond": a.diamond,
                    "funcs": [{"func_id": 101, "value": self.login_value}]}
            if a.notice:
                body["notice"] = a.notice
            return self.omit(body)
        if cmd == 302:
            return self.omit({"timestamp": self.timestamp(), "vip_time": a.vip_time, "diamond": a.diamond})
        if cmd == 501:
            with LOCK:
                self.login_value = req.get("value", 0)
            return {"state": 0}
        return {"state": 0, "cmd": cmd}


def frame(cmd, payload_bytes, length=None):
    total = len(payload_bytes) + 5 if length is None else length
    return struct.pack(">HHB", cmd, total, 0) + payload_bytes


def payload(obj):
    text = json.dumps(obj, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    return struct.pack(">H", len(text)) + text


def serve_client(state, conn, number):
    a = state.args
    buf = b""
    held = b""
    try:
        while True:
            while len(buf) < 5:
                chunk = conn.recv(65536)
                if not chunk:
                    return
                buf += chunk
            cmd, total, flag = struct.unpack(">HHB", buf[:5])
            while len(buf) < total:
                chunk = conn.recv(65536)
                if not chunk:
                    return
                buf += chunk
            body = buf[5:total]
            buf = buf[total:]
            n = struct.unpack(">H", body[:2])[0]
            text = body[2:2 + n].decode("utf-8")
            req = json.loads(text)
            md = md5(text + a.request_key)
            entry = {"conn": number, "cmd": cmd, "flag": flag, "len": total, "req": req}
            if cmd == 301:
                tok = state.tokens.get(req.get("id"), req.get("token"))
                entry["s_ok"] = req.get("s") == md5(str(req.get("token")) + "155" + str(req.get("stamp")))
                entry["token_ok"] = req.get("token") == tok
            log(entry)
            act = state.action(cmd)
            mode = act.get("mode", "normal")
            if mode == "silence":
                continue
            if mode == "close":
                return
            if mode == "len3":
                conn.sendall(frame(cmd, b"", length=3))
                continue
            if mode == "flood":
                stray = frame(act.get("cmd", 999), payload({"data": "{}", "d": "0" * 32}))
                conn.sendall(stray * act.get("count", 800))
            if mode == "badutf8":
                body = dict(act.get("body", state.body(cmd, req)))
                body["note"] = "@@BAD@@"
                data = dump_json(body).encode("utf-8")
                data = data.replace(b"@@BAD@@", b"\xff\xfe")
                d = hashlib.md5(data + (md + a.reply_key1 + a.reply_key2).encode("utf-8")).hexdigest()
                # The envelope quotes the data's bytes as they are (a \u escape
                # would be valid UTF-8 again).
                env_text = b'{"data":"' + data.replace(b"\\", b"\\\\").replace(b'"', b'\\"') + b'","d":"' + d.encode() + b'"}'
                conn.sendall(frame(cmd, struct.pack(">H", len(env_text)) + env_text))
                continue
            if mode == "error":
                env = {"data": "", "desc": act.get("desc", "出错了"), "code": act.get("code", 3)}
            else:
                data = dump_json(act.get("body", state.body(cmd, req)))
                d = md5(data + md + a.reply_key1 + a.reply_key2)
                if mode == "baddigest":
                    d = md5(data + "x" + a.reply_key1 + a.reply_key2)
                env = {"data": data, "d": d}
            out = frame(cmd, payload(env))
            if mode == "empty-before":
                out = frame(cmd, b"") + out
            if mode == "join":
                held += out
                continue
            out = held + out
            held = b""
            if mode == "split41":
                conn.sendall(out[:4])
                time.sleep(0.3)
                conn.sendall(out[4:])
            else:
                conn.sendall(out)
    except (OSError, ValueError, UnicodeDecodeError, struct.error):
        return
    finally:
        try:
            conn.close()
        except OSError:
            pass


def game_server(state, lsock):
    while True:
        conn, _ = lsock.accept()
        with LOCK:
            state.conn_count += 1
            number = state.conn_count
        threading.Thread(target=serve_client, args=(state, conn, number), daemon=True).start()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--request-key", required=True)
    p.add_argument("--reply-key1", required=True)
    p.add_argument("--reply-key2", required=True)
    p.add_argument("--app-key", default="")
    p.add_argument("--script", default="{}")
    p.add_argument("--timestamp", type=int, default=None)
    # The server's clock starts here and runs on with real time (the game's
    # clock in the tests starts at a fixed date, and the game refuses a
    # server clock far from its own).
    p.add_argument("--clock-start", type=int, default=None)
    p.add_argument("--dbver", type=int, default=155)
    p.add_argument("--session-state", type=int, default=0)
    p.add_argument("--too-old", action="store_true")
    p.add_argument("--notice", default="")
    # The server-held values of the 301 and 302 replies are JSON, so that a
    # test can send hostile ones ("abc", -5, 1e20, 1.5); --omit drops a
    # field of both replies (repeatable).
    p.add_argument("--vip-time", type=load_json, default=0)
    p.add_argument("--diamond", type=load_json, default=88)
    p.add_argument("--login-value", type=load_json, default=0)
    p.add_argument("--omit", action="append", default=[])
    # The address query: fails with 500, or names this port instead.
    p.add_argument("--address-error", action="store_true")
    p.add_argument("--address-port", type=int, default=0)
    p.add_argument("--address-body", default=None)
    p.add_argument("--address-size", type=int, default=0)
    p.add_argument("--address-deep", type=int, default=0)
    args = p.parse_args()
    state = State(args)

    lsock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    lsock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    lsock.bind(("127.0.0.1", 0))
    lsock.listen(8)
    game_port = lsock.getsockname()[1]

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def do_GET(self):
            url = urlsplit(self.path)
            q = dict(parse_qsl(url.query))
            if url.path == "/_clock":
                with LOCK:
                    state.clock_now = int(q["now"])
                self.send_response(200)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            log({"http": url.path, "query": q})
            if args.address_error or url.path != "/v1/" or q.get("c") != "gs" or \
                    (args.app_key and q.get("app_key") != args.app_key):
                body = b"{}"
                self.send_response(500)
            else:
                port = args.address_port or game_port
                body = json.dumps({"data": {"host": "127.0.0.1", "port": port}}).encode()
                if args.address_size > len(body):
                    pad = args.address_size - len(body) - len(',"pad":""')
                    body = body[:-1] + b',"pad":"' + b"x" * pad + b'"}'
                if args.address_deep:
                    body = b"[" * args.address_deep
                if args.address_body is not None:
                    body = args.address_body.encode("utf-8")
                self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the client stopped reading (an answer over its limit)

    httpd = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=game_server, args=(state, lsock), daemon=True).start()
    log_line = "%d %d" % (httpd.server_address[1], game_port)
    with OUT_LOCK:
        sys.stdout.write(log_line + "\n")
        sys.stdout.flush()
    httpd.serve_forever()


if __name__ == "__main__":
    main()
