#!/usr/bin/env python3
"""A small HTTP server for the network tests, bound to 127.0.0.1 only.

Prints its port on the first line of standard output, then serves until
terminated. Answers are fixed or echo what was sent, as JSON."""
import hashlib
import json
import os
import sys
import threading
import email.parser
import email.policy
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit, parse_qsl

STOP = threading.Event()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, ctype="application/json; charset=utf-8", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def send_json(self, obj, status=200):
        self.send(status, json.dumps(obj, ensure_ascii=False).encode("utf-8"))

    def body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n)

    def do_GET(self):
        url = urlsplit(self.path)
        if url.path == "/text":
            self.send(200, "你好, tarnwick".encode("utf-8"), "text/plain; charset=utf-8")
        elif url.path == "/bin":
            self.send(200, bytes(range(256)) * 1000, "application/octet-stream")
        elif url.path == "/big":
            self.send(200, b"x" * (2 * 1024 * 1024), "application/octet-stream")
        elif url.path == "/echo":
            self.send_json({"method": "GET", "query": parse_qsl(url.query, keep_blank_values=True),
                            "agent": self.headers.get("User-Agent"), "x": self.headers.get("X-Test")})
        elif url.path == "/ads/beta":
            # The advertising configuration: one network without a weight,
            # and keys the game must not take from it.
            self.send_json({"Gdt": {"Appid": "1105", "Banner": "b-7", "Interstitial": "i-7", "Video": "v-7"},
                            "age18": True, "priDoc": False, "Csj": {"Appid": "x" * 10000}})
        elif url.path == "/ads/notjson":
            self.send(200, b"<html>", "text/html")
        elif url.path == "/status/404":
            self.send(404, b'{"msg":"missing"}')
        elif url.path == "/redirect":
            self.send(302, b"", "text/plain", [("Location", "/text")])
        elif url.path == "/hops":
            # A redirect whose own fields are not the answer's.
            self.send(302, b"", "text/plain", [("Location", "/hops-end"), ("X-Hop", "first"),
                                                ("X-First-Only", "1")])
        elif url.path == "/hops-end":
            # Written out whole: an interim answer, a field folded over two
            # lines, and a field after the body (a trailer).
            self.close_connection = True
            self.wfile.write(b"HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n"
                             b"HTTP/1.1 200 OK\r\nX-Hop: last\r\nX-Folded: one\r\n  two\r\n"
                             b"Content-Type: text/plain\r\nTransfer-Encoding: chunked\r\nTrailer: X-Trailer\r\n"
                             b"Connection: close\r\n\r\n5\r\nhello\r\n0\r\nX-Trailer: after\r\n\r\n")
        elif url.path == "/redirect-file":
            self.send(302, b"", "text/plain", [("Location", "file:///etc/hostname")])
        elif url.path == "/stall":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"partial")
            self.wfile.flush()
            STOP.wait(30)
        else:
            self.send(404, b"{}")

    def do_POST(self):
        url = urlsplit(self.path)
        data = self.body()
        ctype = self.headers.get("Content-Type", "")
        if url.path == "/form":
            self.send_json({"method": "POST", "type": ctype, "query": parse_qsl(url.query, keep_blank_values=True),
                            "fields": parse_qsl(data.decode("utf-8"), keep_blank_values=True)})
        elif url.path == "/raw":
            self.send_json({"type": ctype, "body": data.decode("utf-8")})
        elif url.path == "/upload":
            msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + ctype.encode() + b"\r\n\r\n" + data)
            fields, files = [], []
            for part in msg.iter_parts():
                name = part.get_param("name", header="content-disposition")
                payload = part.get_payload(decode=True)
                if part.get_filename() is None:
                    fields.append([name, payload.decode("utf-8")])
                else:
                    files.append({"field": name, "filename": part.get_filename(), "size": len(payload),
                                  "sha256": hashlib.sha256(payload).hexdigest()})
            self.send_json({"fields": fields, "files": files, "code": 0})
        elif url.path == "/load":
            self.send(200, bytes(range(256)) * 40, "application/octet-stream")
        else:
            self.send(404, b"{}")


def exit_with_parent(parent):
    # The test that started this server may die without stopping it.
    while os.getppid() == parent:
        STOP.wait(0.5)
    os._exit(0)


def serve(handler_class):
    """Serves on 127.0.0.1 on a free port (printed first) until the parent dies."""
    threading.Thread(target=exit_with_parent, args=(os.getppid(),), daemon=True).start()
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler_class)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    finally:
        STOP.set()


def main():
    serve(Handler)


if __name__ == "__main__":
    sys.exit(main())
