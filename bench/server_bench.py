#!/usr/bin/env python3
"""Requests a second and latency of the local server (server/): command 302
(a read of the account) and 402 (a purchase: a write transaction committed
with synchronous=FULL) with 1 and with 50 clients at once; then the
player's web login and purchase beside 256 hostile connections that keep
every documented rule (run as the user nobody when the bench runs as root,
so that they are another user's, as the server's promise has it); then the
player's connection (game: connect and 301; web: connect and the address
query) alone and beside one, three and eight processes of another user
that connect to the same port flat out, with the player's open session on
the game port (302 in a closed loop) beside it, and beside eight that do
not wait for the handshake. Then the player's open session alone and
beside another user's 200 game sessions storing values (501) flat out, on
a server of its own. Last, the database's growth under another
user's worst mix of writes, per day of its allowances, and the server's
start (with its check of the database) on a day and on a week of that
growth.

The real server is started on 127.0.0.1 with free ports and a temporary
data folder. Every client is a connection of its own with an account of its
own, sending its next request when the answer to the last one is in (a
closed loop); the clients run in several processes so that the measuring
side is not held up by one interpreter lock. Each case runs for a warm-up,
then is measured for --seconds.

    python3 bench/server_bench.py [--seconds S] [--clients N ...] [--only requests writers growth]
"""
import argparse
import collections
import encodings.idna  # noqa: F401 - loaded before a fork: a child as another user may not read the library
import errno
import http.client
import json
import multiprocessing
import os
import pwd
import random
import selectors
import shutil
import socket
import sqlite3
import statistics
import struct
import sys
import tempfile
import threading
import time
import urllib.parse

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# No byte code of the server's modules written into the tree.
sys.dont_write_bytecode = True
# The server tests' own client and server process (digests checked, as the
# game does).
sys.path.insert(0, os.path.join(REPO, "server", "tests"))
from harness import APP_KEY, GameClient, Server  # noqa: E402
from test_hill import role_data  # noqa: E402

GIFT = "BENCHDIAMONDS"
# The cheapest good (rider training finished at once, 10 diamonds): the
# gift's diamonds last for every purchase the run makes.
GOOD = 9
WARMUP_S = 0.5
# The goal the server's writer keeps: the purchase tail under 50 clients.
TAIL_GOAL = 10


def worker(port, conns, cmd, seconds, seed, ready, go, start_at, results):
    """conns connections in threads of this process; puts the latencies (s)
    of the requests made within the measured window on results."""
    rng = random.Random(seed)
    clients = []
    for _ in range(conns):
        c = GameClient(port, rng)
        c.login()
        if cmd == 402:
            c.ask(303, {"code": GIFT})
        clients.append(c)
    ready.put(seed)
    go.wait()
    begin = start_at.value + WARMUP_S
    end = begin + seconds
    lat = [[] for _ in clients]
    extra = {"merchandise_id": GOOD} if cmd == 402 else None

    def run(i, c):
        mine = lat[i]
        while True:
            t0 = time.monotonic()
            if t0 >= end:
                return
            body = c.ask(cmd, extra)
            if cmd == 402 and body.get("state") != 0:
                raise RuntimeError("purchase refused: %r" % body)
            if t0 >= begin:
                mine.append(time.monotonic() - t0)

    threads = [threading.Thread(target=run, args=(i, c)) for i, c in enumerate(clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for c in clients:
        c.close()
    results.put([x for one in lat for x in one])


def measure(port, cmd, clients, seconds):
    procs_n = min(clients, max(1, min(10, (os.cpu_count() or 2) // 2)))
    per = [clients // procs_n + (1 if i < clients % procs_n else 0) for i in range(procs_n)]
    ctx = multiprocessing.get_context("fork")
    ready, results, go = ctx.Queue(), ctx.Queue(), ctx.Event()
    start_at = ctx.Value("d", 0.0)
    procs = [ctx.Process(target=worker, args=(port, n, cmd, seconds, 1000 * cmd + 100 * clients + i, ready, go,
                                              start_at, results)) for i, n in enumerate(per)]
    for p in procs:
        p.start()
    for _ in procs:
        ready.get(timeout=120)
    start_at.value = time.monotonic()
    go.set()
    lat = []
    for _ in procs:
        lat.extend(results.get(timeout=120 + seconds))
    for p in procs:
        p.join()
        if p.exitcode != 0:
            raise RuntimeError("a client process failed")
    lat.sort()
    return {"rate": len(lat) / seconds, "median": statistics.median(lat) * 1000,
            "p99": lat[min(len(lat) - 1, int(len(lat) * 0.99))] * 1000, "max": lat[-1] * 1000, "n": len(lat)}


HOSTILE_WEB_BODIES = 96
HOSTILE_WEB_GUESSES = 32
HOSTILE_GAME = 128
PLAYER = ("player", "the-right-password")


def web_request(port, method, path, body=b"", ctype="application/x-www-form-urlencoded"):
    """(status, JSON answer) of one request on a connection of its own."""
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    try:
        conn.request(method, path, body=body, headers={"Content-Type": ctype})
        resp = conn.getresponse()
        return resp.status, json.loads(resp.read().decode("utf-8"))
    finally:
        conn.close()


def login_body(user, password):
    return urllib.parse.urlencode({"user_name": user, "password": password}).encode()


def hostile(web_port, game_port, session, stop_r):
    """Keeps HOSTILE_WEB_BODIES + HOSTILE_WEB_GUESSES + HOSTILE_GAME
    connections in place, each keeping the documented rules: saves whose
    bodies trickle in at twice the pace asked, wrong passwords for the
    player's name (a new one as each is answered), game connections that
    hold sessions. Runs until stop_r is readable (or closed)."""
    login_path = "/?c=account&a=login&app_key=" + APP_KEY
    save_path = "/v1/?c=archive&a=save&app_key=%s&session_key=%s" % (APP_KEY, session)
    guess = login_body(PLAYER[0], "a-guess")
    guess_req = ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                 "Content-Length: %d\r\n\r\n" % (login_path, len(guess))).encode() + guess
    body_req = ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                "Content-Length: %d\r\n\r\n--b\r\n" % (save_path, 32 << 20)).encode()
    sel = selectors.DefaultSelector()
    sel.register(stop_r, selectors.EVENT_READ, "stop")

    def open_web(kind):
        try:
            sock = socket.create_connection(("127.0.0.1", web_port), timeout=5)
            sock.sendall(guess_req if kind == "guess" else body_req)
            sock.setblocking(False)
            sel.register(sock, selectors.EVENT_READ, kind)
        except OSError:
            pass

    for _ in range(HOSTILE_WEB_BODIES):
        open_web("body")
    for _ in range(HOSTILE_WEB_GUESSES):
        open_web("guess")
    games = []
    first = None
    for i in range(HOSTILE_GAME):
        try:
            c = GameClient(game_port, random.Random(i))
            if i % 4 == 0:
                c.new_account()
                first = c
            else:
                c.open_session(first.id, first.token)
            if i % 4 == 0:
                c.open_session()
            games.append(c)
        except Exception:
            pass
    last = time.monotonic()
    while True:
        for key, _mask in sel.select(0.25):
            if key.data == "stop":
                return
            sock = key.fileobj
            try:
                data = sock.recv(65536)
            except OSError:
                data = b""
            if not data:  # answered and closed, or closed at a deadline: back in place
                sel.unregister(sock)
                sock.close()
                open_web(key.data)
        if time.monotonic() - last >= 0.25:
            last = time.monotonic()
            for key in list(sel.get_map().values()):
                if key.data == "body":
                    try:
                        key.fileobj.send(b"x" * 16384)
                    except OSError:
                        pass
            for c in games:
                if time.monotonic() - getattr(c, "asked", 0) > 20:
                    c.asked = time.monotonic()
                    try:
                        c.ask(302)
                    except Exception:
                        pass


def as_other_user():
    """Drops to the user nobody when running as root, so that the hostile
    peers are another user's processes, as the server's promise has it;
    the label of the rows."""
    if os.geteuid() != 0:
        return "this user"
    user = pwd.getpwnam("nobody")
    os.setgroups([])
    os.setgid(user.pw_gid)
    os.setuid(user.pw_uid)
    return "another user"


def player_beside(web_port, game_port, seconds, hostile_session=None):
    """The player's logins (web, right password) and purchases (402), each
    in a closed loop of its own for `seconds`, with the hostile peers in
    place when hostile_session is given; their latencies."""
    stop_r, stop_w = os.pipe()
    child = None
    if hostile_session is not None:
        label_r, label_w = os.pipe()
        child = os.fork()
        if child == 0:  # pragma: no cover - the hostile peers
            code = 0
            try:
                os.close(stop_w)
                os.write(label_w, as_other_user().encode())
                os.close(label_w)
                hostile(web_port, game_port, hostile_session, stop_r)
            except BaseException:
                code = 1
            os._exit(code)
        os.close(label_w)
        label = os.read(label_r, 100).decode()
        os.close(label_r)
        time.sleep(2)  # the places taken
    else:
        label = "none"
    lat = {"login": [], "402": []}
    player = GameClient(game_port, random.Random(77))
    player.login()
    player.ask(303, {"code": GIFT})
    end = time.monotonic() + seconds
    errors = []

    def logins():
        while time.monotonic() < end:
            t0 = time.monotonic()
            status, r = web_request(web_port, "POST", "/?c=account&a=login&app_key=" + APP_KEY, login_body(*PLAYER))
            if (status, r["code"]) != (200, 0):
                errors.append(r)
            lat["login"].append(time.monotonic() - t0)

    def purchases():
        while time.monotonic() < end:
            t0 = time.monotonic()
            if player.ask(402, {"merchandise_id": GOOD}).get("state") != 0:
                errors.append("purchase refused")
            lat["402"].append(time.monotonic() - t0)
    threads = [threading.Thread(target=logins), threading.Thread(target=purchases)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    player.close()
    os.close(stop_w)
    if child is not None:
        os.waitpid(child, 0)
    os.close(stop_r)
    if errors:
        raise RuntimeError("the player was refused: %r" % errors[:3])
    return label, lat


# How long the player's connection may take to count as got in.
GOT_IN_S = 3.0
# Flat-out flooders beside the player's connection and open session; the
# goal of the open session's p99 beside the most of them, as a multiple of
# its median alone.
FLOODERS = (0, 1, 3, 8)
SESSION_GOAL = 10


class QuickClient(GameClient):
    """A game connection whose connect and reads give up after `timeout`."""

    def __init__(self, port, rng, timeout):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.buf = b""
        self.pending = collections.defaultdict(collections.deque)
        self.rng = rng
        self.id = self.token = self.session = None


# Connections each flooder holds open, the oldest closed as it makes a
# new one: the server meets them alive at its accept (owner, place and
# all), not closed before it (which costs it a system call).
FLOOD_HELD = 128
# A flooder's connect waits for its handshake (1 s at most: a SYN dropped
# at a full backlog holds it back); a "syn" flooder does not wait, and
# sends SYNs as fast as it can make sockets, past what the kernel's queue
# holds (its rate counts the connects sent).
SYN_FLOODERS = 8


def flooder(port, stop_r, count_w, waits=True):
    """Connects to port flat out, holding the last FLOOD_HELD connections,
    until stop_r is readable; writes how many connections it made. Each is
    reset as it closes, so that the flood leaves no TIME_WAIT behind to use
    up the machine's local ports (which would refuse the player's connect
    on this side)."""
    as_other_user()
    made = 0
    sel = selectors.DefaultSelector()
    sel.register(stop_r, selectors.EVENT_READ)
    reset = struct.pack("ii", 1, 0)
    held = collections.deque()
    while True:
        for _ in range(64):
            sock = socket.socket()
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, reset)
            if waits:
                sock.settimeout(1)
            else:
                sock.setblocking(False)
            if sock.connect_ex(("127.0.0.1", port)) in (0, errno.EINPROGRESS):
                made += 1
                held.append(sock)
            else:
                sock.close()
            if len(held) > FLOOD_HELD:
                held.popleft().close()
        if sel.select(0):
            break
    for sock in held:
        sock.close()
    os.write(count_w, b"%d\n" % made)


def open_session(c, end, lat, errors):
    """The player's open session `c` on the game port: 302 in a closed loop
    until `end`, each reply's latency in lat."""
    try:
        while time.monotonic() < end:
            t0 = time.monotonic()
            c.ask(302)
            lat.append(time.monotonic() - t0)
    except Exception as exc:
        errors.append(exc)
    finally:
        c.close()


def player_connects(what, port, game_port, flooders, seconds, account, session_lat=None, waits=True):
    """The player's connections to port, one after the other for
    `seconds`, beside `flooders` processes connecting to it flat out:
    (tries, got in within GOT_IN_S, latencies of those, the flood's
    connections a second). With session_lat, the player's session on the
    game port, opened before the flood, runs beside them, its replies'
    latencies put there."""
    session = None
    if session_lat is not None:
        session = GameClient(game_port, random.Random(6))
        session.login()  # an account of its own: the connects' 301s do not count against its sessions
    stop_r, stop_w = os.pipe()
    count_r, count_w = os.pipe()
    children = []
    for _ in range(flooders):
        pid = os.fork()
        if pid == 0:  # pragma: no cover - a flooder
            code = 0
            try:
                os.close(stop_w)
                flooder(port, stop_r, count_w, waits)
            except BaseException:
                code = 1
            os._exit(code)
        children.append(pid)
    os.close(count_w)
    time.sleep(0.5 if flooders else 0)
    rng = random.Random(5)
    tries, lat = 0, []
    began = time.monotonic()
    end = began + seconds
    session_errors = []
    if session is not None:
        session = threading.Thread(target=open_session, args=(session, end, session_lat, session_errors))
        session.start()
    while time.monotonic() < end:
        tries += 1
        t0 = time.monotonic()
        try:
            if what == "game":
                c = QuickClient(game_port, rng, GOT_IN_S)
                try:
                    ok = c.open_session(*account).get("state") == 0
                finally:
                    c.close()
            else:
                conn = http.client.HTTPConnection("127.0.0.1", port, timeout=GOT_IN_S)
                try:
                    conn.request("GET", "/v1/?c=gs&app_key=" + APP_KEY)
                    ok = json.loads(conn.getresponse().read().decode("utf-8")).get("code") == 0
                finally:
                    conn.close()
        except (OSError, ValueError):
            ok = False
        took = time.monotonic() - t0
        if ok and took <= GOT_IN_S:
            lat.append(took)
    if session is not None:
        session.join()
    flood_s = time.monotonic() - began + (0.5 if flooders else 0)
    os.close(stop_w)
    made = 0
    for pid in children:
        os.waitpid(pid, 0)
    while True:
        chunk = os.read(count_r, 4096)
        if not chunk:
            break
        made += sum(int(x) for x in chunk.decode().split() if x.isdigit())
    os.close(count_r)
    os.close(stop_r)
    if session_errors:
        raise RuntimeError("the player's open session failed: %r" % session_errors[0])
    return tries, lat, made / flood_s


def summary(lat):
    lat = sorted(lat)
    return (len(lat), statistics.median(lat) * 1000, lat[min(len(lat) - 1, int(len(lat) * 0.99))] * 1000,
            lat[-1] * 1000)


# Another user's game sessions storing values (501) flat out beside the
# player's open session, in processes of their own; the goal of the open
# session's p99 beside them, as a multiple of its median alone.
OTHER_WRITERS = 200
WRITER_PROCS = 8
WRITERS_GOAL = 5


def writers(port, sessions, stop_r, ready_w, count_w):
    """As another user: `sessions` game sessions, four on each account it
    makes (another user's allowance of new accounts is 60 at once), each
    sending 501 in a closed loop until stop_r is readable; writes how many
    were answered."""
    as_other_user()
    clients = []
    while len(clients) < sessions:
        first = GameClient(port, random.Random(len(clients)))
        first.login()
        clients.append(first)
        for _ in range(min(3, sessions - len(clients))):
            c = GameClient(port, random.Random(len(clients)))
            c.open_session(first.id, first.token)
            clients.append(c)
    os.write(ready_w, b"r")
    stop = threading.Event()
    done = [0] * len(clients)

    def run(i, c):
        value = 0
        try:
            while not stop.is_set():
                value += 1
                c.ask(501, {"func_id": 1 + i % 16, "value": value})
                done[i] += 1
        except Exception:
            pass
    threads = [threading.Thread(target=run, args=(i, c)) for i, c in enumerate(clients)]
    for t in threads:
        t.start()
    sel = selectors.DefaultSelector()
    sel.register(stop_r, selectors.EVENT_READ)
    sel.select()
    stop.set()
    for t in threads:
        t.join()
    os.write(count_w, b"%d\n" % sum(done))


def session_beside_writers(port, seconds, n_writers):
    """The player's open session (302 in a closed loop) for `seconds`,
    beside n_writers sessions of another user storing values flat out
    (none: alone); its latencies and the writers' answers a second."""
    session = GameClient(port, random.Random(6))
    session.login()
    stop_r, stop_w = os.pipe()
    ready_r, ready_w = os.pipe()
    count_r, count_w = os.pipe()
    children = []
    procs = min(WRITER_PROCS, n_writers)
    for i in range(procs):
        pid = os.fork()
        if pid == 0:  # pragma: no cover - the other user's writers
            code = 0
            try:
                os.close(stop_w)
                writers(port, n_writers // procs + (1 if i < n_writers % procs else 0), stop_r, ready_w, count_w)
            except BaseException:
                code = 1
            os._exit(code)
        children.append(pid)
    os.close(ready_w)
    os.close(count_w)
    for _ in children:
        if os.read(ready_r, 1) != b"r":
            raise RuntimeError("the other user's writers did not start")
    os.close(ready_r)
    time.sleep(WARMUP_S if children else 0)
    lat, errors = [], []
    began = time.monotonic()
    open_session(session, began + seconds, lat, errors)
    took = time.monotonic() - began
    os.close(stop_w)
    for pid in children:
        os.waitpid(pid, 0)
    answered = 0
    while True:
        chunk = os.read(count_r, 4096)
        if not chunk:
            break
        answered += sum(int(x) for x in chunk.decode().split() if x.isdigit())
    os.close(count_r)
    os.close(stop_r)
    if errors:
        raise RuntimeError("the player's open session failed: %r" % errors[0])
    return lat, answered / took


def requests(args):
    """302 and 402 with 1 and 50 clients; the player beside a hostile mix;
    the player's connection and open session beside connection flooders."""
    tmp = tempfile.mkdtemp(prefix="tw-server-bench-")
    data_dir = os.path.join(tmp, "data")
    server = None
    try:
        server = Server(data_dir)
        port = server.game
        with open(os.path.join(data_dir, "gift_codes.txt"), "a", encoding="utf-8") as f:
            f.write("%s 100 0 2000000000\n" % GIFT)
        print("server_bench: the local server on 127.0.0.1, data in a temporary folder; %.1f s a case" % args.seconds)
        print("%-4s %7s %10s %10s %10s %10s" % ("cmd", "clients", "req/s", "median_ms", "p99_ms", "max_ms"))
        tail = None
        for cmd in (302, 402):
            for clients in args.clients:
                r = measure(port, cmd, clients, args.seconds)
                print("%-4d %7d %10.0f %10.2f %10.2f %10.2f" % (cmd, clients, r["rate"], r["median"], r["p99"],
                                                                  r["max"]), flush=True)
                if cmd == 402 and clients == 50:
                    tail = r["p99"] / r["median"]
        if tail is not None:
            print("402 with 50 clients: p99 / median = %.1f (goal at most %d)" % (tail, TAIL_GOAL))
        # The player beside a hostile mix of 256 connections.
        web_request(server.web, "POST", "/?c=account&a=login&app_key=" + APP_KEY, login_body(*PLAYER))
        status, r = web_request(server.web, "POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                login_body("hostile", "pw"))
        hostile_session = r["data"]["session_key"]
        print("the player beside %d hostile connections (web: %d trickling saves, %d guesses at the player's "
              "password; game: %d sessions)" % (HOSTILE_WEB_BODIES + HOSTILE_WEB_GUESSES + HOSTILE_GAME,
                                                 HOSTILE_WEB_BODIES, HOSTILE_WEB_GUESSES, HOSTILE_GAME))
        print("%-6s %-13s %6s %10s %10s %10s" % ("what", "hostile", "n", "median_ms", "p99_ms", "max_ms"))
        for session in (None, hostile_session):
            label, lat = player_beside(server.web, server.game, max(args.seconds, 3.0), session)
            for what in ("login", "402"):
                n, median, p99, most = summary(lat[what])
                print("%-6s %-13s %6d %10.2f %10.2f %10.2f" % (what, label, n, median, p99, most), flush=True)
        # The player's connection beside flat-out flooders of another user.
        player = GameClient(server.game, random.Random(78))
        player.new_account()
        account = (player.id, player.token)
        player.close()
        print("the player's connection beside processes of %s connecting to the same port flat out "
              "(got in: within %.0f s); on the game port, the player's open session (302 in a closed loop) "
              "beside it" % ("another user" if os.geteuid() == 0 else "this user", GOT_IN_S))
        print("%-5s %-8s %8s %6s %7s %10s %10s %10s %12s" % ("port", "what", "flooders", "tries", "got_in",
                                                            "median_ms", "p99_ms", "max_ms", "flood_conn/s"))
        alone, worst = None, {}
        cases = [(what, port, flooders, True) for what, port in (("game", server.game), ("web", server.web))
                 for flooders in FLOODERS]
        cases.insert(len(FLOODERS), ("game", server.game, SYN_FLOODERS, False))
        for what, port, flooders, waits in cases:
            session_lat = [] if what == "game" else None
            tries, lat, rate = player_connects(what, port, server.game, flooders, max(args.seconds, 3.0), account,
                                               session_lat, waits)
            label = "%d" % flooders if waits else "%d syn" % flooders
            n, median, p99, most = summary(lat) if lat else (0, 0.0, 0.0, 0.0)
            print("%-5s %-8s %8s %6d %7d %10.2f %10.2f %10.2f %12.0f" % (what, "connect", label, tries, n, median,
                                                                        p99, most, rate), flush=True)
            if session_lat is not None:
                n, median, p99, most = summary(session_lat)
                print("%-5s %-8s %8s %6d %7s %10.2f %10.2f %10.2f %12.0f" % (what, "session", label, n, "-", median,
                                                                            p99, most, rate), flush=True)
                if flooders == 0:
                    alone = median, p99
                elif flooders == FLOODERS[-1] or not waits:
                    worst[label] = p99
        for label, p99 in worst.items():
            print("open session beside %s flooders: p99 / median alone = %.1f (goal at most %d; its p99 alone was "
                  "%.1f times its median)" % (label, p99 / alone[0], SESSION_GOAL, alone[1] / alone[0]))
    finally:
        if server is not None:
            server.stop()
        shutil.rmtree(tmp, ignore_errors=True)


def writers_case(args):
    """The player's open session alone and beside another user's writers,
    on a server of its own (another user's allowance of accounts is the
    server's, across its data folder)."""
    tmp = tempfile.mkdtemp(prefix="tw-server-bench-writers-")
    server = None
    try:
        server = Server(os.path.join(tmp, "data"))
        seconds = max(args.seconds, 3.0)
        print("the player's open session (302 in a closed loop) alone and beside %d game sessions of %s storing "
              "values (501) flat out" % (OTHER_WRITERS, "another user" if os.geteuid() == 0 else "this user"))
        print("%-14s %6s %10s %10s %10s %12s" % ("beside", "n", "median_ms", "p99_ms", "max_ms", "their_501/s"))
        alone = None
        for n_writers in (0, OTHER_WRITERS):
            lat, rate = session_beside_writers(server.game, seconds, n_writers)
            n, median, p99, most = summary(lat)
            print("%-14s %6d %10.2f %10.2f %10.2f %12.0f" % ("%d writers" % n_writers if n_writers else "none", n,
                                                             median, p99, most, rate), flush=True)
            if not n_writers:
                alone = median, p99
            else:
                print("open session beside %d writers: p99 / median alone = %.1f (goal at most %d; its p99 alone "
                      "was %.1f times its median)" % (n_writers, p99 / alone[0], WRITERS_GOAL, alone[1] / alone[0]),
                      flush=True)
    finally:
        if server is not None:
            server.stop()
        shutil.rmtree(tmp, ignore_errors=True)


CASES = {"requests": requests, "writers": writers_case, "growth": lambda args: growth()}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--seconds", type=float, default=3.0, help="measured time of each case (default 3)")
    p.add_argument("--clients", type=int, nargs="+", default=[1, 50], help="numbers of clients (default 1 50)")
    p.add_argument("--only", nargs="+", choices=sorted(CASES), help="run these parts alone (default all: "
                   "requests, writers, growth)")
    args = p.parse_args()
    for name in args.only or ["requests", "writers", "growth"]:
        CASES[name](args)
    return 0


# Another user's allowance a day: 60 at once, then 10 a minute (accounts on
# the game port and names on the web API alike).
OTHERS_A_DAY = 60 + 10 * 24 * 60
GROWTH_BURST = 60
RING = 2  # the hill's seat of one place: its holder is fought, so challenges keep battles


def in_use(path):
    """Bytes of the database's pages in use (its file less its free pages)."""
    db = sqlite3.connect(path)
    try:
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        pages, free, size = (db.execute("PRAGMA %s" % p).fetchone()[0] for p in ("page_count", "freelist_count",
                                                                                   "page_size"))
        return (pages - free) * size
    finally:
        db.close()


def big_role(name):
    """A hill snapshot of about 30,000 bytes, the most the server takes."""
    data = role_data(name)
    data["role"]["pad"] = ""
    size = len(json.dumps(data, ensure_ascii=False, separators=(",", ":")).encode("utf-8"))
    data["role"]["pad"] = "x" * (29990 - size)
    return data


def worst_mix(game_port, web_port, measure):
    """As another user (nobody, as root), the writes that grow the database
    most, each as far as its allowance goes, in phases: new accounts with
    all 16 stored values; new names with 8 sessions each (a login past
    them replaces the oldest); a challenge of the hill's ring with a
    30,000-byte snapshot from each account. measure(phase) runs after each."""
    done_r, done_w = os.pipe()
    go_r, go_w = os.pipe()
    pid = os.fork()
    if pid == 0:  # pragma: no cover - the other user
        code = 0
        try:
            as_other_user()

            def phase_done():
                os.write(done_w, b"x")
                os.read(go_r, 1)
            clients = []
            for n in range(GROWTH_BURST):
                c = GameClient(game_port, random.Random(n))
                c.login()
                # Ids and values of 32 bits: the most bytes SQLite gives them.
                for f in range(1, 17):
                    c.ask(501, {"func_id": 2 ** 31 - f, "value": -2 ** 31})
                c.close()
                clients.append((c.id, c.token))
            phase_done()
            path = "/?c=account&a=login&app_key=" + APP_KEY
            for n in range(GROWTH_BURST):
                # 32 characters of 3 bytes each, the longest name.
                name = "名" * 28 + "".join(chr(0x4E00 + (n >> 4 * i & 15)) for i in range(4))
                for _ in range(9):
                    status, r = web_request(web_port, "POST", path, login_body(name, "p" * 128))
                    if r.get("code") != 0:
                        raise RuntimeError(r)
            phase_done()
            for n, account in enumerate(clients):
                c = GameClient(game_port, random.Random(n))
                c.open_session(*account)
                try:
                    c.ask(202, {"role_data": big_role("另一个用户的角色名字" + str(n)), "idx": RING})
                except Exception:
                    pass  # past the bound of their battles
                c.close()
            phase_done()
        except BaseException as exc:
            sys.stderr.write("server_bench: the other user's writes failed: %s\n" % exc)
            code = 1
        os._exit(code)
    os.close(done_w)
    os.close(go_r)
    for phase in ("accounts", "names", "battles"):
        if os.read(done_r, 1) != b"x":
            break
        measure(phase)
        os.write(go_w, b"x")
    os.close(go_w)
    os.close(done_r)
    _pid, status = os.waitpid(pid, 0)
    if status:
        raise RuntimeError("the other user's writes failed")


def grow_to_days(path, days):
    """The database as `days` days of that mix would leave it: the rows
    the server wrote for the burst's accounts, values, names and sessions,
    copied with new ids and keys until each table holds `days` days of the
    allowance."""
    db = sqlite3.connect(path, isolation_level=None)
    try:
        db.execute("BEGIN")
        want = OTHERS_A_DAY * days
        base = db.execute("SELECT MAX(id) FROM accounts").fetchone()[0] + 1
        copies = (want - GROWTH_BURST) // GROWTH_BURST + 1
        for i in range(1, copies):
            off = i * 1000000
            db.execute("INSERT INTO accounts (id, token_salt, token_hash, adopted, created, name, diamonds, vip_end, "
                       "hill_milli, robber, exchange_opened) SELECT id + ?, randomblob(16), randomblob(32), adopted, "
                       "created, name, diamonds, vip_end, hill_milli, robber, exchange_opened FROM accounts "
                       "WHERE id < ?", (off, base))
            db.execute("INSERT INTO funcs (account_id, func_id, value) SELECT account_id + ?, func_id, value "
                       "FROM funcs WHERE account_id < ?", (off, base))
        users = db.execute("SELECT MAX(id) FROM web_users").fetchone()[0]
        for i in range(1, copies):
            db.execute("INSERT INTO web_users (name, kdf, salt, hash, created) SELECT name || ?, kdf, randomblob(16), "
                       "randomblob(32), created FROM web_users WHERE id <= ?", ("#%d" % i, users))
            db.execute("INSERT INTO web_sessions (key_hash, user_id, created, last_used) SELECT randomblob(32), "
                       "user_id + ?, created, last_used FROM web_sessions WHERE user_id <= ?", (i * users, users))
        db.execute("COMMIT")
    finally:
        db.close()


def growth(days=(1, 7)):
    """The database's growth under another user's worst mix, per day of
    its allowances, and the start (with its check of the database) on
    databases of so many such days."""
    tmp = tempfile.mkdtemp(prefix="tw-server-bench-growth-")
    data_dir = os.path.join(tmp, "data")
    path = os.path.join(data_dir, "server.db")
    try:
        server = Server(data_dir)
        try:
            holder = GameClient(server.game, random.Random(1))
            holder.login()
            holder.ask(202, {"role_data": big_role("擂主"), "idx": RING})
            holder.close()
            size, last = {}, [in_use(path)]

            def measure(phase):
                now = in_use(path)
                size[phase], last[0] = now - last[0], now
            worst_mix(server.game, server.web, measure)
        finally:
            server.stop()
        who = "another user" if os.geteuid() == 0 else "this user (not root: the server's own allowances)"
        per_account, per_name = size["accounts"] / GROWTH_BURST, size["names"] / GROWTH_BURST
        day = OTHERS_A_DAY * (per_account + per_name)
        print("the database under the worst mix of %s (%d accounts with 16 values, %d names with 8 sessions, "
              "%d challenges with 30,000-byte snapshots)" % (who, GROWTH_BURST, GROWTH_BURST, GROWTH_BURST))
        print("%-34s %12s %14s" % ("rows", "bytes_each", "MB_a_day"))
        print("%-34s %12.0f %14.1f" % ("account with 16 values", per_account, OTHERS_A_DAY * per_account / 1e6))
        print("%-34s %12.0f %14.1f" % ("name with 8 sessions", per_name, OTHERS_A_DAY * per_name / 1e6))
        print("%-34s %12.0f %14s" % ("battles (all of them, bounded)", size["battles"], "-"))
        print("%-34s %12s %14.1f" % ("a day of the allowances", "-", day / 1e6))
        for n in days:
            folder = os.path.join(tmp, "days%d" % n)
            shutil.copytree(data_dir, folder)
            grown = os.path.join(folder, "server.db")
            grow_to_days(grown, n)
            db = sqlite3.connect(grown)
            t0 = time.monotonic()
            db.execute("PRAGMA quick_check(1)").fetchall()
            check_ms = (time.monotonic() - t0) * 1000
            db.close()
            t0 = time.monotonic()
            server = Server(folder)
            start_ms = (time.monotonic() - t0) * 1000
            server.stop()
            print("a database of %d such day%s (%.0f MB): quick_check %.0f ms, the server's start to its ready line "
                  "%.0f ms" % (n, "s" if n > 1 else "", os.path.getsize(grown) / 1e6, check_ms, start_ms), flush=True)
            shutil.rmtree(folder, ignore_errors=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
