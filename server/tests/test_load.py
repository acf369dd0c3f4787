"""The server under hostile peers and load: sockets that send nothing or
send slowly never keep the player out, every request has a deadline,
a full cap of connections at once is served, and memory stays under the
bound server/README.md states."""
import hashlib
import http.client
import json
import os
import random
import select
import signal
import socket
import struct
import threading
import time
import unittest
import urllib.parse

from harness import (APP_KEY, IO_TIMEOUT, KEYS, PATCHED, GameClient, TempDirTest, raise_open_files, read_to_end,
                     wait_for)
from test_peers import ROOT_ONLY, forked, nobody

# The bounds server/README.md states.
GAME_PLACES = 256
WEB_PLACES = 256
FRAME_SECONDS = 5
MEMORY_BOUND_MB = 256
# What a password hash in flight takes (4 at once), what 8 transfers in
# flight may add, and what a web connection takes at most.
HASH_MB = 16
HASHES_AT_ONCE = 4
TRANSFER_GROWTH_MB = 16
WEB_CONN_KB = 150
SAVE_MB = 30
# The longest a request waits for a turn before it is answered busy.
BUSY_SECONDS = 5
QUEUE_SECONDS = 30
MAX_PASSWORD_DELAY = 5


def setUpModule():
    raise_open_files()


def connect(port):
    s = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
    s.setblocking(False)
    return s


def state(sock):
    """'open' while the server keeps the connection, 'closed' once it has
    closed it (EOF or reset); data the server sent is read and dropped."""
    try:
        while True:
            data = sock.recv(65536)
            if not data:
                return "closed"
    except BlockingIOError:
        return "open"
    except OSError:
        return "closed"


def trickle_until(sock, chunk, done, what):
    """Sends chunk() on sock once a second, a sender that never stops but is
    too slow, until done() holds."""
    last = [time.monotonic()]

    def check():
        if time.monotonic() - last[0] >= 1:
            last[0] = time.monotonic()
            try:
                sock.send(chunk())
            except OSError:
                pass
        return done()
    wait_for(check, what, timeout=4 * FRAME_SECONDS)


def proc_status(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise AssertionError("no %s in /proc/%d/status" % (field, pid))


class LoadTest(TempDirTest):
    def sockets(self, port, n):
        socks = []
        for _ in range(n):
            socks.append(connect(port))
        self.addCleanup(lambda: [s.close() for s in socks])
        return socks

    @staticmethod
    def peek(sock):
        try:
            return sock.recv(4096, socket.MSG_PEEK)
        except BlockingIOError:
            return b""

    def assert_clean_log(self, server):
        self.assertNotIn("Traceback", server.log_text())

    # ---- game port ----------------------------------------------------------

    def test_idle_and_slow_sockets_never_keep_the_player_out(self):
        """256 sockets that send nothing, one that sends a byte a second
        (never a whole frame) and an HTTP request sent to the game port: a
        real client still gets 300, 301 and 302 at once, and the others are
        closed by the frame deadline, though the slow one never stops
        sending."""
        server = self.start()
        idle = self.sockets(server.game, GAME_PLACES)
        slow = connect(server.game)
        self.addCleanup(slow.close)
        # The head of a frame of 65535 bytes, then a byte a second.
        trickle = iter(struct.pack(">HHB", 302, 0xFFFF, 0) + b"x" * 100)
        slow.send(bytes([next(trickle)]))
        stray_http = connect(server.game)
        self.addCleanup(stray_http.close)
        stray_http.sendall(b"GET /v1/?c=gs HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")

        player = self.client(server)
        player.login()
        self.assertIn("diamond", player.ask(302))
        # Room was made by closing the oldest connections without a session,
        # not by waiting for deadlines: nearly all idle sockets are still open.
        states = [state(s) for s in idle]
        self.assertEqual(states[:3], ["closed"] * 3)
        self.assertGreaterEqual(states.count("open"), GAME_PLACES - 10)

        trickle_until(slow, lambda: bytes([next(trickle)]),
                      lambda: all(state(s) == "closed" for s in idle + [slow, stray_http]),
                      "the frame deadline to close every socket without a whole frame")
        # The player's session outlives the frame deadline.
        self.assertIn("diamond", player.ask(302))
        log = server.log_text()
        self.assertIn("no whole frame within %d s" % FRAME_SECONDS, log)
        self.assertIn("the oldest connection without a session closed", log)
        self.assert_clean_log(server)

    def test_a_cap_of_connections_at_once_is_served_on_both_ports(self):
        server = self.start()
        n = 200
        barrier = threading.Barrier(2 * n)
        results, errors = [], []
        lock = threading.Lock()

        def game(seed):
            try:
                barrier.wait(IO_TIMEOUT)
                c = GameClient(server.game, random.Random(seed))
                try:
                    c.login()
                    body = c.ask(302)
                finally:
                    c.close()
                with lock:
                    results.append(("game", body["diamond"]))
            except Exception as exc:
                with lock:
                    errors.append("game: %r" % exc)

        def web():
            try:
                barrier.wait(IO_TIMEOUT)
                status, r = server.web_json("GET", "/v1/?c=gs&app_key=" + APP_KEY)
                with lock:
                    results.append(("web", (status, r["code"])))
            except Exception as exc:
                with lock:
                    errors.append("web: %r" % exc)

        threads = [threading.Thread(target=game, args=(i,)) for i in range(n)]
        threads += [threading.Thread(target=web) for _ in range(n)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(3 * IO_TIMEOUT)
        self.assertEqual(errors, [])
        self.assertEqual(sorted(results), sorted([("game", 0)] * n + [("web", (200, 0))] * n))
        self.assert_clean_log(server)

    def test_the_backlog_holds_a_full_cap_arriving_at_once(self):
        """With the server stopped (SIGSTOP), the kernel completes only as
        many connections as a listener's backlog holds; the rest wait in
        their SYN. Each listener must hold a full cap."""
        server = self.start()
        with open("/proc/sys/net/core/somaxconn") as f:
            kernel_cap = int(f.read())
        server.proc.send_signal(signal.SIGSTOP)
        try:
            for name, port, places in (("game", server.game, GAME_PLACES), ("web", server.web, WEB_PLACES)):
                with self.subTest(name):
                    socks = []
                    try:
                        for _ in range(places + 20):
                            sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                            socks.append(sock)
                            sock.setblocking(False)
                            sock.connect_ex(("127.0.0.1", port))
                        # A window long enough for every handshake the
                        # backlog takes, shorter than the first SYN retry (1 s).
                        time.sleep(0.5)
                        poll = select.poll()
                        for sock in socks:
                            poll.register(sock, select.POLLOUT)
                        writable = {fd for fd, _ in poll.poll(0)}
                        done = [x for x in socks if x.fileno() in writable
                                and x.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0]
                        self.assertGreaterEqual(len(done), min(places, kernel_cap))
                    finally:
                        for sock in socks:
                            sock.close()
        finally:
            server.proc.send_signal(signal.SIGCONT)
        c = self.client(server)
        self.assertEqual(c.login()["state"], 0)

    def test_a_full_server_of_sessions_refuses_the_newcomer(self):
        """Connections that hold sessions are never closed to make room:
        with every place taken by one, a new connection is closed unanswered."""
        server = self.start()
        # Each logs in as it connects: a connection without a session has
        # 5 s for its first frame, less than 256 logins take on a loaded machine.
        players = []
        for n in range(GAME_PLACES):
            players.append(self.client(server, seed=n))
            players[-1].login()
        late = connect(server.game)
        self.addCleanup(late.close)
        wait_for(lambda: state(late) == "closed", "the newcomer to be refused")
        self.assertIn("diamond", players[0].ask(302))
        self.assertIn("diamond", players[-1].ask(302))
        self.assertIn("all %d places hold sessions; connection refused" % GAME_PLACES, server.log_text())
        self.assert_clean_log(server)

    def test_frames_sent_ahead_are_answered_in_order(self):
        """300 requests in one write are answered in their order (each
        reply's digest binds it to its own request), and a frame that cannot
        be read after them closes the connection once they are answered."""
        server = self.start()
        c = self.client(server)
        c.login()
        cmds = [(302, 401, 501)[n % 3] for n in range(300)]
        data = b""
        for cmd in cmds:
            extra = {"func_id": 7, "value": len(data)} if cmd == 501 else None
            text = json.dumps(c.fields(extra), separators=(",", ":")).encode()
            c.pending[cmd].append(hashlib.md5(text + KEYS["net_request_key"].encode()).hexdigest())
            data += GameClient.frame(cmd, text)
        c.sock.sendall(data + struct.pack(">HHB", 302, 3, 0))
        self.assertEqual([c.recv()[0] for _ in cmds], cmds)
        with self.assertRaises(ConnectionError):
            c.recv()
        self.assertIn("frame length 3 refused; connection closed", server.log_text())

    # ---- web API ----------------------------------------------------------------

    def test_slowloris_connections_end_at_their_deadline(self):
        """400 connections whose headers never end (a byte a second): the
        oldest make room for newer ones, the rest are closed by the
        deadline for the head, a real request is served meanwhile, and the
        server's threads stay within the cap."""
        server = self.start()
        slow = self.sockets(server.web, 400)
        for s in slow:
            s.send(b"GET /v1/?c=gs&app_key=" + APP_KEY.encode() + b" HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ")
        status, r = server.web_json("GET", "/v1/?c=gs&app_key=" + APP_KEY)
        self.assertEqual((status, r["code"]), (200, 0))
        self.assertLessEqual(proc_status(server.proc.pid, "Threads"), WEB_PLACES + 32)
        last_byte = time.monotonic()

        def all_closed():
            nonlocal last_byte
            if time.monotonic() - last_byte >= 1:
                last_byte = time.monotonic()
                for s in slow:
                    try:
                        s.send(b"x")
                    except OSError:
                        pass
            return all(state(s) == "closed" for s in slow)
        wait_for(all_closed, "the head deadline to close every slow connection", timeout=4 * FRAME_SECONDS)
        log = server.log_text()
        self.assertIn("no request line and headers within", log)
        self.assertIn("the oldest connection waiting for a request closed", log)
        self.assert_clean_log(server)

    def test_a_full_web_api_closes_its_oldest_waiting_connection(self):
        """With every place taken by a connection whose request head has
        not all come, a newcomer closes the oldest of them: that one's peer
        sees the close, and the second oldest and the newest are served
        when they finish their heads. (Heads get a minute here, from the
        test's side, so that filling the places cannot meet the deadline.)"""
        server = self.start(entry=[PATCHED, "--web-head-seconds", "60", "--"])
        head = ("GET /v1/?c=gs&app_key=%s HTTP/1.1\r\n" % APP_KEY).encode()
        waiting = self.sockets(server.web, WEB_PLACES)
        for sock in waiting:
            sock.send(head)
        newcomer = connect(server.web)
        self.addCleanup(newcomer.close)
        wait_for(lambda: state(waiting[0]) == "closed", "the oldest waiting connection to be closed")
        for sock in (waiting[1], waiting[-1], newcomer):
            sock.setblocking(True)
            sock.sendall((head if sock is newcomer else b"") + b"Host: 127.0.0.1\r\nConnection: close\r\n\r\n")
            self.assertTrue(read_to_end(sock).startswith(b"HTTP/1.1 200 "))
        self.assertEqual(sum(state(sock) == "closed" for sock in waiting[2:-1]), 0)
        self.assert_clean_log(server)

    def test_a_web_api_busy_in_every_place_answers_503(self):
        """With every place reading a request's body, a new connection gets
        a 503 answer; once the bodies stop coming, their places are freed."""
        server = self.start()
        busy = self.sockets(server.web, WEB_PLACES)
        for s in busy:
            s.send(("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\nExpect: 100-continue\r\n"
                    "Content-Type: multipart/form-data; boundary=b\r\n\r\n" % self.url("save", "f" * 32)).encode())
        # Every place past its head (told to send its body): none waits for a request.
        for s in busy:
            wait_for(lambda: b" 100 " in self.peek(s), "a request's head to be read")
        status, _ctype, body = server.http("GET", "/v1/?c=gs&app_key=" + APP_KEY)
        self.assertEqual((status, json.loads(body)["code"]), (503, 503))
        wait_for(lambda: all(state(s) == "closed" for s in busy), "the pace to close the stalled bodies",
                 timeout=4 * FRAME_SECONDS)
        status, r = server.web_json("GET", "/v1/?c=gs&app_key=" + APP_KEY)
        self.assertEqual((status, r["code"]), (200, 0))
        self.assertIn("have a request under way; connection refused", server.log_text())
        self.assert_clean_log(server)

    def session(self, server, user):
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": user, "password": "pw-" + user})
        self.assertEqual((status, r["code"]), (200, 0), r)
        return r["data"]["session_key"]

    def slow_reader(self, server, session, rcvbuf):
        """A connection that asks for backup 1 and reads nothing of the
        answer, with a receive buffer of rcvbuf bytes."""
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.addCleanup(sock.close)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, rcvbuf)
        sock.connect(("127.0.0.1", server.web))
        sock.sendall(("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Content-Length: 3\r\n\r\nk=1" % self.url("load", session)).encode())
        return sock

    @staticmethod
    def url(action, session):
        return "/v1/?c=archive&a=%s&app_key=%s&session_key=%s" % (action, APP_KEY, session)

    def test_slow_bodies_and_unread_answers_are_closed(self):
        """A body that trickles in, and a download nobody reads, are closed
        when they fall below the pace; the server goes on serving."""
        server = self.start()
        s = self.session(server, "pace")
        backup = random.Random(3).randbytes(8 * 1024 * 1024)
        self.save(server, s, 1, backup)
        trickle = connect(server.web)
        self.addCleanup(trickle.close)
        trickle.sendall(("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                         "Content-Length: 1000000\r\n\r\n--b\r\n" % self.url("save", s)).encode())
        stalled = self.slow_reader(server, s, 4096)
        trickle_until(trickle, lambda: b"x", lambda: state(trickle) == "closed", "the pace to close a trickling body")
        # The stalled download was closed before all of it was sent.
        wait_for(lambda: server.log_text().count("fewer than 64 KB in 5 s; connection closed") >= 2,
                 "the pace to close an unread answer", timeout=4 * FRAME_SECONDS)
        stalled.setblocking(False)
        got = 0
        try:
            while True:
                data = stalled.recv(1 << 20)
                if not data:
                    break
                got += len(data)
        except (BlockingIOError, ConnectionResetError):
            pass
        self.assertLess(got, len(backup))
        status, ctype, data = self.load(server, s, 1)
        self.assertEqual(data, backup)
        self.assert_clean_log(server)

    def test_slow_bodies_and_slow_readers_hold_no_transfer_slot(self):
        """Eight saves whose bodies trickle in and eight downloads read
        slowly, each at the pace the README allows, do not keep the
        player's save and download waiting: a slot is held only for the
        database's part of a transfer."""
        server = self.start()
        s = self.session(server, "slots")
        backup = random.Random(4).randbytes(8 * 1024 * 1024)
        self.save(server, s, 1, backup)
        tricklers = self.sockets(server.web, 8)
        for sock in tricklers:
            sock.send(("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                       "Content-Length: %d\r\n\r\n--b\r\n" % (self.url("save", s), 32 * 1024 * 1024)).encode())
        readers = []
        for _ in range(8):
            sock = self.slow_reader(server, s, 32768)
            sock.setblocking(False)
            readers.append(sock)
        stop = threading.Event()

        def keep_pace():
            # Up to 32 KB each way every quarter of a second: ten times the
            # pace the README asks, far slower than the server can send.
            while not stop.wait(0.25):
                for sock in tricklers:
                    try:
                        sock.send(b"x" * 32768)
                    except OSError:
                        pass
                for sock in readers:
                    try:
                        sock.recv(32768)
                    except OSError:
                        pass
        pacer = threading.Thread(target=keep_pace)
        pacer.start()
        try:
            self.save(server, s, 2, b"the player's save")
            status, _ctype, data = self.load(server, s, 1)
            self.assertEqual((status, data), (200, backup))
        finally:
            stop.set()
            pacer.join(IO_TIMEOUT)
        self.assertNotIn("no slot free", server.log_text())
        self.assert_clean_log(server)

    def test_no_more_than_8_transfers_at_once(self):
        """With 8 transfers in their database part (held there from the
        test's side), the ninth and tenth wait for a slot; released, all
        are answered."""
        folder = os.path.join(self.tmp, "held")
        os.mkdir(folder)
        server = self.start(entry=[PATCHED, "--hold-transfers", folder, "--"])
        s = self.session(server, "eight")
        release = os.path.join(folder, "release")
        with open(release, "w"):
            pass
        self.save(server, s, 1, b"to be read")
        for name in os.listdir(folder):
            os.unlink(os.path.join(folder, name))
        marks = lambda kind: sum(1 for name in os.listdir(folder) if name.startswith(kind + "-"))
        answers, lock = [], threading.Lock()

        def transfer(i):
            try:
                if i % 2:
                    status, _ctype, body = self.load(server, s, 1)
                    answer = (status, body == b"to be read")
                else:
                    status, r = server.web_json("POST", self.url("save", s), body=self.multipart(2, b"%d" % i),
                                                headers={"Content-Type": "multipart/form-data; boundary=tw-bound"})
                    answer = (status, r["code"] == 0)
            except Exception as exc:
                answer = repr(exc)
            with lock:
                answers.append(answer)
        threads = [threading.Thread(target=transfer, args=(i,)) for i in range(10)]
        for t in threads[:8]:
            t.start()
        wait_for(lambda: marks("inside") == 8, "8 transfers to be in their slots")
        for t in threads[8:]:
            t.start()
        wait_for(lambda: marks("queued") == 2, "the ninth and tenth transfers to wait for a slot")
        self.assertEqual(marks("inside"), 8)
        with open(release, "w"):
            pass
        for t in threads:
            t.join(3 * IO_TIMEOUT)
        self.assertEqual(answers, [(200, True)] * 10)
        self.assertEqual(marks("inside"), 10)
        self.assert_clean_log(server)

    @unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
    def test_another_user_cannot_keep_the_player_out_of_the_web_api(self):
        """Another user's process fills every place open to it with
        requests under way, each keeping the rules: saves whose bodies
        trickle in at twice the pace asked, and wrong passwords for the
        player's own name. The player (this user) still logs in with the
        right password, after at most the longest delay, then saves and
        restores."""
        server = self.start()
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": "player", "password": "right"})
        self.assertEqual((status, r["code"]), (200, 0), r)
        s = r["data"]["session_key"]
        backup = random.Random(5).randbytes(1 << 20)
        self.save(server, s, 1, backup)
        port, save_url = server.web, self.url("save", s)
        guess = "user_name=player&password=guess"

        login = ("POST /?c=account&a=login&app_key=%s HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n\r\n%s"
                 % (APP_KEY, len(guess), guess)).encode()

        def hostile(keep):
            # A run of five wrong passwords first: every guess after them waits 3.2 s and more.
            for _ in range(5):
                with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as sock:
                    sock.sendall(login.replace(b"HTTP/1.1\r\n", b"HTTP/1.1\r\nConnection: close\r\n", 1))
                    read_to_end(sock)
            # As many as the server has places: those past the other users' share are refused.
            bodies = []
            for n in range(WEB_PLACES):
                sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
                keep.append(sock)
                try:
                    if n % 6 == 0:
                        sock.sendall(login)
                    else:
                        sock.sendall(("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; "
                                      "boundary=b\r\nContent-Length: %d\r\n\r\n--b\r\n"
                                      % (save_url, 32 << 20)).encode())
                        bodies.append(sock)
                except OSError:
                    pass
                sock.setblocking(False)

            def trickle():
                for _ in range(240):
                    time.sleep(0.25)
                    for sock in bodies:
                        try:
                            sock.send(b"x" * 16384)
                        except OSError:
                            pass
            threading.Thread(target=trickle, daemon=True).start()
            # Every place open to this user is taken: more are refused.
            late = []
            for _ in range(4):
                with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as sock:
                    late.append(read_to_end(sock).split(b"\r\n")[0].decode())
            return late
        refused = forked(self, hostile, nobody()).result()
        self.assertEqual([line.split()[1] for line in refused], ["503"] * 4, refused)
        start = time.monotonic()
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": "player", "password": "right"})
        self.assertEqual((status, r["code"]), (200, 0), r)
        self.assertLess(time.monotonic() - start, MAX_PASSWORD_DELAY + IO_TIMEOUT / 4)
        self.save(server, r["data"]["session_key"], 2, b"saved while another user filled the server")
        status, _ctype, data = self.load(server, r["data"]["session_key"], 1)
        self.assertEqual((status, data), (200, backup))
        self.assertIn("places open to other users have a request under way; connection refused", server.log_text())
        self.assert_clean_log(server)

    def save(self, server, session, k, data):
        status, r = server.web_json("POST", self.url("save", session), body=self.multipart(k, data),
                                    headers={"Content-Type": "multipart/form-data; boundary=tw-bound"})
        self.assertEqual((status, r["code"]), (200, 0), r)

    @staticmethod
    def multipart_parts(k, data):
        head = ("--tw-bound\r\nContent-Disposition: form-data; name=\"index\"\r\n\r\n1\r\n"
                "--tw-bound\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\n%d\r\n"
                "--tw-bound\r\nContent-Disposition: form-data; name=\"desc\"\r\n\r\n存档\r\n"
                "--tw-bound\r\nContent-Disposition: form-data; name=\"v\"; filename=\"tw.db\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" % k).encode()
        return head, data, b"\r\n--tw-bound--\r\n"

    def multipart(self, k, data):
        return b"".join(self.multipart_parts(k, data))

    def load(self, server, session, k):
        return server.http("POST", self.url("load", session), body=("k=%d" % k).encode(),
                           headers={"Content-Type": "application/x-www-form-urlencoded"})

    def clear_peak(self, server):
        """The resident size now, from which VmHWM counts the peak (the
        kernel resets it to the present size)."""
        with open("/proc/%d/clear_refs" % server.proc.pid, "w") as f:
            f.write("5")
        return proc_status(server.proc.pid, "VmRSS")

    def big_upload(self, server, session, k, prefix, payload):
        """A save of prefix + payload sent in pieces of 1 MB; the answer."""
        head, _data, tail = self.multipart_parts(k, payload)
        body_len = len(head) + len(prefix) + len(payload) + len(tail)
        sock = socket.create_connection(("127.0.0.1", server.web), timeout=3 * IO_TIMEOUT)
        try:
            sock.sendall(("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                          "Content-Type: multipart/form-data; boundary=tw-bound\r\nContent-Length: %d\r\n\r\n"
                          % (self.url("save", session), body_len)).encode() + head + prefix)
            view = memoryview(payload)
            for start in range(0, len(view), 1 << 20):
                sock.sendall(view[start:start + (1 << 20)])
            sock.sendall(tail)
            return read_to_end(sock)
        finally:
            sock.close()

    def big_download(self, server, session, k):
        """(status, SHA-256) of a download read as it comes."""
        conn = http.client.HTTPConnection("127.0.0.1", server.web, timeout=3 * IO_TIMEOUT)
        try:
            conn.request("POST", self.url("load", session), body=("k=%d" % k).encode(),
                         headers={"Content-Type": "application/x-www-form-urlencoded"})
            resp = conn.getresponse()
            h = hashlib.sha256()
            while True:
                chunk = resp.read(1 << 20)
                if not chunk:
                    break
                h.update(chunk)
            return resp.status, h.digest()
        finally:
            conn.close()

    @staticmethod
    def run_all(jobs):
        """Runs the jobs (callables) at once; the errors they raised."""
        errors, lock = [], threading.Lock()
        barrier = threading.Barrier(len(jobs))

        def run(name, job):
            try:
                barrier.wait(IO_TIMEOUT)
                job()
            except Exception as exc:
                with lock:
                    errors.append("%s: %r" % (name, exc))
        threads = [threading.Thread(target=run, args=(name, job)) for name, job in jobs]
        for t in threads:
            t.start()
        for t in threads:
            t.join(4 * QUEUE_SECONDS)
        return errors

    def assert_login_answer(self, status, r, took, wanted):
        """A login's answer: the one wanted, or the busy answer once it
        has waited what the README allows (5 s for the writer's turn, 30 s
        for a password's turn or hashing)."""
        if (status, r["code"]) == (200, wanted):
            return
        if (status, r) == (503, {"code": 503, "msg": "服务器繁忙, 请稍后再试"}) and took >= BUSY_SECONDS:
            return
        raise AssertionError("login answered %s %r after %.1f s" % (status, r, took))

    def timed_login(self, server, user, password, pad=0):
        """(status, answer, seconds) of a login, given the time the README
        lets it wait (30 s for its turn or for hashing) and more."""
        form = {"user_name": user, "password": password}
        if pad:
            form["pad"] = "x" * pad
        start = time.monotonic()
        conn = http.client.HTTPConnection("127.0.0.1", server.web, timeout=3 * QUEUE_SECONDS)
        try:
            conn.request("POST", "/?c=account&a=login&app_key=" + APP_KEY, body=urllib.parse.urlencode(form),
                         headers={"Content-Type": "application/x-www-form-urlencoded"})
            resp = conn.getresponse()
            status, r = resp.status, json.loads(resp.read().decode("utf-8"))
        finally:
            conn.close()
        return status, r, time.monotonic() - start

    def test_memory_stays_bounded_under_big_saves_and_many_logins(self):
        """8 saves of 30 MB and 50 logins at once keep the server's peak
        resident memory under the bound, and add only what is in flight
        (the hashes being made, the transfers' buffers, each connection's
        share), never a save; so do 8 downloads at once, and every save
        comes back byte for byte."""
        server = self.start()
        sessions = [self.session(server, "big%d" % i) for i in range(8)]
        payload = random.Random(8).randbytes(SAVE_MB * 1024 * 1024)
        before = self.clear_peak(server)

        def upload(i):
            answer = self.big_upload(server, sessions[i], 1, b"slot-of-%d;" % i, payload)
            if b'"code": 0' not in answer:
                raise AssertionError(answer[:300])

        def login(i):
            self.assert_login_answer(*self.timed_login(server, "many%d" % i, "pw%d" % i), wanted=0)
        errors = self.run_all([("save %d" % i, lambda i=i: upload(i)) for i in range(8)] +
                              [("login %d" % i, lambda i=i: login(i)) for i in range(50)])
        self.assertEqual(errors, [])
        peak = proc_status(server.proc.pid, "VmHWM")
        self.assertLess(peak, MEMORY_BOUND_MB * 1024)
        # The hashes in flight are given back after each login, so no
        # warm-up can put them in `before`: the bound counts them.
        self.assertLess(peak - before, (HASHES_AT_ONCE * HASH_MB + TRANSFER_GROWTH_MB) * 1024 + 58 * WEB_CONN_KB)
        # The eight downloads at once, each read as it comes.
        before = self.clear_peak(server)
        digests = {}

        def download(i):
            digests[i] = self.big_download(server, sessions[i], 1)
        errors = self.run_all([("load %d" % i, lambda i=i: download(i)) for i in range(8)])
        self.assertEqual(errors, [])
        for i in range(8):
            self.assertEqual(digests[i], (200, hashlib.sha256(b"slot-of-%d;" % i + payload).digest()))
        peak = proc_status(server.proc.pid, "VmHWM")
        self.assertLess(peak, MEMORY_BOUND_MB * 1024)
        self.assertLess(peak - before, TRANSFER_GROWTH_MB * 1024 + 8 * WEB_CONN_KB)
        self.assert_clean_log(server)

    def test_memory_stays_bounded_under_the_worst_mix(self):
        """Every web place busy at once: 240 wrong-password logins with
        forms of 60 KB (at 48 accounts, so that they wait their turns and
        delays), 8 saves of 32 MB and 8 downloads of 32 MB. The peak stays
        under the README's bound and within its figures for what is in
        flight."""
        server = self.start()
        accounts = ["mix%d" % i for i in range(48)]
        def register(name):
            status, r, _took = self.timed_login(server, name, "pw")
            if (status, r["code"]) != (200, 0):
                raise AssertionError(r)
        errors = self.run_all([(name, lambda name=name: register(name)) for name in accounts])
        self.assertEqual(errors, [])
        sessions = [self.session(server, "io%d" % i) for i in range(8)]
        payload = random.Random(9).randbytes(32 * 1024 * 1024 - 4096)
        for i in range(8):
            upload = self.big_upload(server, sessions[i], 1, b"%d;" % i, payload)
            self.assertIn(b'"code": 0', upload)
        before = self.clear_peak(server)
        digests = {}

        def guess(i):
            self.assert_login_answer(*self.timed_login(server, accounts[i % 48], "wrong%d" % i, pad=60000),
                                     wanted=1)

        def upload(i):
            answer = self.big_upload(server, sessions[i], 2, b"%d;" % i, payload)
            if b'"code": 0' not in answer:
                raise AssertionError(answer[:300])

        def download(i):
            digests[i] = self.big_download(server, sessions[i], 1)
        errors = self.run_all([("guess %d" % i, lambda i=i: guess(i)) for i in range(240)] +
                              [("save %d" % i, lambda i=i: upload(i)) for i in range(8)] +
                              [("load %d" % i, lambda i=i: download(i)) for i in range(8)])
        self.assertEqual(errors, [])
        for i in range(8):
            self.assertEqual(digests[i], (200, hashlib.sha256(b"%d;" % i + payload).digest()))
        peak = proc_status(server.proc.pid, "VmHWM")
        self.assertLess(peak, MEMORY_BOUND_MB * 1024)
        self.assertLess(peak - before, (HASHES_AT_ONCE * HASH_MB + 2 * TRANSFER_GROWTH_MB) * 1024 +
                        WEB_PLACES * WEB_CONN_KB)
        self.assert_clean_log(server)
