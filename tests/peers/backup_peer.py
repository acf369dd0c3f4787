#!/usr/bin/env python3
"""A fake of the cloud-backup web API for the tests, bound to 127.0.0.1 only.

Usage: backup_peer.py APP_KEY. Prints its port on the first line, then
serves: login ("ana" / "pw1" gives the session "S1"; "nodata" / any gives
code 0 without data; anything else code 3), list, save (multipart, file
field "v") and load of the account's backups. The tests steer it through
POST /_ctl (JSON: "now" seconds for new backups, "put": {k: hex bytes} to
replace a backup's file, "reset": true to forget every backup, "load_time" and "save_time": {k: seconds}, "index": {k: file-name
variant}, "status": HTTP status of the next load, "date": false to send no Date from then on, true to send it again)
and read what it saw at GET /_seen. A download sets the backup's "load_time" to "now", as the stand-in server records
it; every answer's Date is "now" too, the peer's clock."""
import email.parser
import email.policy
import json
import os
import sys
import threading
from urllib.parse import urlsplit, parse_qs, parse_qsl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import http_peer  # noqa: E402  (its answer helpers and its watch of the parent)

KEY = sys.argv[1] if len(sys.argv) > 1 else ""
LOCK = threading.Lock()
STATE = {"now": 0, "backups": {}, "seen": [], "status": 200, "date": True}


class Handler(http_peer.Handler):
    def date_time_string(self, timestamp=None):
        return super().date_time_string(STATE["now"] if timestamp is None else timestamp)

    def send_header(self, keyword, value):
        if keyword == "Date" and not STATE["date"]:
            return
        super().send_header(keyword, value)

    def do_GET(self):
        url = urlsplit(self.path)
        q = parse_qs(url.query)
        with LOCK:
            if url.path == "/_seen":
                return self.send_json(STATE["seen"])
            STATE["seen"].append({"method": "GET", "path": self.path})
            if q.get("app_key") != [KEY] or q.get("session_key") != ["S1"]:
                return self.send_json({"code": 9, "msg": "无权访问"})
            if q.get("a") == ["list"]:
                data = [{"k": k, "desc": b["desc"], "save_time": b["save_time"], "load_time": b.get("load_time"),
                         "index": b.get("index", 1)} for k, b in sorted(STATE["backups"].items())]
                return self.send_json({"code": 0, "data": data})
        self.send(404, b"{}")

    def do_POST(self):
        url = urlsplit(self.path)
        q = parse_qs(url.query)
        data = self.body()
        ctype = self.headers.get("Content-Type", "")
        with LOCK:
            if url.path == "/_ctl":
                ctl = json.loads(data.decode("utf-8"))
                if ctl.get("reset"):
                    STATE["backups"], STATE["status"], STATE["date"] = {}, 200, True
                if "now" in ctl:
                    STATE["now"] = ctl["now"]
                for k, hexbytes in ctl.get("put", {}).items():
                    b = STATE["backups"].setdefault(k, {"desc": "x", "save_time": 0})
                    b["file"] = bytes.fromhex(hexbytes)
                for k, t in ctl.get("load_time", {}).items():
                    STATE["backups"][k]["load_time"] = t
                for k, t in ctl.get("save_time", {}).items():
                    STATE["backups"][k]["save_time"] = t
                for k, i in ctl.get("index", {}).items():
                    STATE["backups"][k]["index"] = i
                if "status" in ctl:
                    STATE["status"] = ctl["status"]
                if "date" in ctl:
                    STATE["date"] = bool(ctl["date"])
                return self.send_json({"code": 0})
            seen = {"method": "POST", "path": self.path, "type": ctype}
            STATE["seen"].append(seen)
            if q.get("app_key") != [KEY]:
                return self.send_json({"code": 9, "msg": "无权访问"})
            if q.get("a") == ["login"]:
                f = dict(parse_qsl(data.decode("utf-8")))
                if f.get("user_name") == "ana" and f.get("password") == "pw1":
                    return self.send_json({"code": 0, "data": {"session_key": "S1"}, "msg": "ok"})
                if f.get("user_name") == "nodata":
                    return self.send_json({"code": "0", "msg": "ok"})
                return self.send_json({"code": 3, "msg": "<b>密码错误</b>"})
            if q.get("session_key") != ["S1"]:
                return self.send_json({"code": 9, "msg": "请先登录"})
            if q.get("a") == ["save"]:
                msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                    b"Content-Type: " + ctype.encode() + b"\r\n\r\n" + data)
                fields, blob = {}, None
                for part in msg.iter_parts():
                    name = part.get_param("name", header="content-disposition")
                    payload = part.get_payload(decode=True)
                    if part.get_filename() is None:
                        fields[name] = payload.decode("utf-8")
                    elif name == "v":
                        blob = payload
                seen["fields"] = fields
                if blob is None or fields.get("k") not in ("1", "2", "3"):
                    return self.send_json({"code": 4, "msg": "文件缺失"})
                seen["size"] = len(blob)
                STATE["backups"][fields["k"]] = {"desc": fields.get("desc"), "save_time": STATE["now"],
                                                 "file": blob}
                return self.send_json({"code": 0, "msg": "ok"})
            if q.get("a") == ["load"]:
                k = dict(parse_qsl(data.decode("utf-8"))).get("k")
                b = STATE["backups"].get(k)
                if not b or "file" not in b:
                    return self.send_json({"code": 5, "msg": "没有备份"})
                status, STATE["status"] = STATE["status"], 200
                # As the stand-in server: the download is what it records.
                if status == 200:
                    b["load_time"] = STATE["now"]
                return self.send(status, b["file"], "application/octet-stream")
        self.send(404, b"{}")

def main():
    http_peer.serve(Handler)


if __name__ == "__main__":
    sys.exit(main())
