"""Frames the server cannot read close their own connection only; a
worker's fault costs only its own request; replies and sessions keep their
deadlines."""
import os
import random
import socket
import struct
import sys
import threading
import time
import unittest
from unittest import mock

from harness import (IO_TIMEOUT, KEYS, PATCHED, SERVER_DIR, GameClient, ServerError, ServerTest, TempDirTest, md5,
                     read_to_end, wait_for)

sys.path.insert(0, SERVER_DIR)
from twserver import game  # noqa: E402

# The README's figures.
WORKERS = 8
FRAME_SECONDS = 5
IDLE_SECONDS = 60
FAULT_LOG_SECONDS = 10
# patched_server.py's fault message.
FAULT_TEXT = "the fault's own words, which may quote a request"


def closed_by_server(sock):
    """True when the server has closed the connection (reads EOF or a
    reset) without answering."""
    sock.settimeout(IO_TIMEOUT)
    try:
        return sock.recv(1) == b""
    except ConnectionResetError:
        return True


class FrameTest(ServerTest):
    def raw(self):
        s = socket.create_connection(("127.0.0.1", self.server.game), timeout=IO_TIMEOUT)
        self.addCleanup(s.close)
        return s

    def test_bad_frames_close_only_their_connection(self):
        keeper = self.logged_in()
        obj = b'{"id":1}'
        cases = {
            "length below the header": struct.pack(">HHB", 302, 3, 0),
            "length of the header alone": struct.pack(">HHB", 302, 5, 0),
            "length field of 6": struct.pack(">HHBB", 302, 6, 0, 0),
            "text length past the frame": struct.pack(">HHBH", 302, 7 + len(obj), 0, len(obj) + 1) + obj,
            "text length short of the frame": struct.pack(">HHBH", 302, 7 + len(obj), 0, len(obj) - 1) + obj,
            "not UTF-8": GameClient.frame(302, b'{"a":"\xff\xfe"}'),
            "not JSON": GameClient.frame(302, b"{id:1}"),
            "a JSON array": GameClient.frame(302, b"[1,2]"),
            "a JSON text": GameClient.frame(302, b'"x"'),
            "NaN": GameClient.frame(302, b'{"a":NaN}'),
            "a number past the double range": GameClient.frame(302, b'{"a":1e999}'),
            "nested too deeply": GameClient.frame(302, b'{"a":' + b"[" * 100 + b"]" * 100 + b"}"),
            "a lone surrogate": GameClient.frame(302, b'{"a":"\\ud800"}'),
        }
        for name, data in cases.items():
            with self.subTest(name):
                s = self.raw()
                s.sendall(data)
                self.assertTrue(closed_by_server(s))
                self.assertIn("diamond", keeper.ask(302))

    def test_a_frame_in_pieces_is_answered(self):
        c = self.logged_in()
        text = ('{"id":%d,"session":"%s","stamp":7}' % (c.id, c.session)).encode()
        data = GameClient.frame(302, text)
        c.pending[302].append(md5(text + KEYS["net_request_key"].encode()))
        for piece in (data[:4], data[4:5], data[5:9], data[9:]):
            c.sock.sendall(piece)
        self.assertIn("diamond", c.recv()[1])

    def test_many_connections_at_once(self):
        results = []
        lock = threading.Lock()

        def one(seed):
            c = GameClient(self.server.game, random.Random(seed))
            try:
                c.login()
                for _ in range(3):
                    body = c.ask(302)
                with lock:
                    results.append((c.id, body["diamond"]))
            finally:
                c.close()

        threads = [threading.Thread(target=one, args=(i,)) for i in range(40)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(IO_TIMEOUT)
        self.assertEqual(len(results), 40)
        self.assertEqual(len({aid for aid, _ in results}), 40)

    def test_a_closed_client_leaves_the_server_serving(self):
        c = self.logged_in()
        c.send(302, c.fields())
        c.close()
        self.assertIn("diamond", self.logged_in(2).ask(302))


class _SlowSocket:
    """A connection's socket that takes `pace` bytes a send: a reader that
    trickles, or takes all at once. Its descriptor is a real socket's, for
    the selector."""

    def __init__(self, test, pace=100):
        self.real, other = socket.socketpair()
        test.addCleanup(other.close)
        self.pace = pace
        self.taken = 0

    def fileno(self):
        return self.real.fileno()

    def send(self, data):
        self.taken += min(self.pace, len(data))
        return min(self.pace, len(data))

    def close(self):
        self.real.close()


class DeadlineTest(unittest.TestCase):
    """The server's own loop and connections, in this process, on a clock of
    the test's: the deadlines to the tenth of a second."""

    def setUp(self):
        self.server = game.GameServer(("127.0.0.1", 0), socket.AF_INET, None)
        self.addCleanup(self.server.server_close)
        self.now = [1000.0]
        self.logged = []
        for patch in (mock.patch.object(game.time, "monotonic", lambda: self.now[0]),
                      mock.patch.object(game, "log", self.logged.append)):
            patch.start()
            self.addCleanup(patch.stop)

    def open_after(self, after_reply, session):
        """A connection with or without a session, its reply taken whole at
        once at 1000, and whether it is still open at each of the times
        after it."""
        server = self.server
        self.now[0] = 1000.0
        conn = game.Connection(None, _SlowSocket(self, pace=1 << 20), "test", self.now[0])
        server._conns[conn.sock] = conn
        conn.session = session
        conn.busy = True
        server._done.put((conn, b"r" * 100, None))
        server._take_replies()
        self.assertEqual(conn.sock.taken, 100)
        opened = []
        for at in after_reply:
            self.now[0] = 1000.0 + at
            server._expire(self.now[0])
            opened.append(not conn.closed)
        return opened

    def test_between_frames_a_session_waits_60_s_and_no_session_5_s(self):
        cases = [("a session", (1, "k"), IDLE_SECONDS, "session idle for 60 s"),
                 ("no session", None, FRAME_SECONDS, "no whole frame within 5 s")]
        for name, session, allowed, why in cases:
            with self.subTest(name):
                self.assertEqual(self.open_after((allowed - 0.1, allowed + 0.1), session), [True, False])
                self.assertEqual(self.logged[-1], "game test: %s; connection closed" % why)

    def test_bytes_taken_do_not_move_a_replys_5_s_on(self):
        server, sock = self.server, _SlowSocket(self)
        conn = game.Connection(None, sock, "test", self.now[0])
        server._conns[sock] = conn
        conn.busy = True
        # A reply of 1,000 bytes made at 1000, taken 100 bytes a turn.
        server._done.put((conn, b"r" * 1000, None))
        server._take_replies()
        for at in (1001.0, 1002.0, 1003.0, 1004.0, 1004.9):
            self.now[0] = at
            server._write(conn)
            server._expire(at)
            self.assertFalse(conn.closed, at)
        self.assertEqual(sock.taken, 600)
        self.now[0] = 1005.1
        server._expire(self.now[0])
        self.assertTrue(conn.closed)
        self.assertEqual(self.logged, ["game test: reply not taken within 5 s; connection closed"])


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class WorkerFaultTest(TempDirTest):
    """Faults no command's handling catches, planted from the test's side
    (patched_server.py)."""

    def test_a_worker_fault_costs_only_its_request(self):
        """Three times as many faults as workers: each faulty request gets
        an error answer and its connection is closed; every other request,
        on connections old and new, is answered after them."""
        s = self.start(entry=[PATCHED, "--answer-fault", "401", "--"])
        keeper = self.client(s, 1)
        keeper.login()
        began = time.monotonic()
        for n in range(3 * WORKERS):
            with self.subTest(fault=n):
                c = self.client(s, 10 + n)
                c.login()
                c.send(401, c.fields())
                with self.assertRaises(ServerError) as err:
                    c.recv()
                self.assertEqual(err.exception.code, 7)
                self.assertEqual(read_to_end(c.sock), b"")
        self.assertIn("diamond", keeper.ask(302))
        # Every worker still answers: as many requests at once as workers.
        clients = [self.client(s, 100 + n) for n in range(2 * WORKERS)]
        for c in clients:
            c.login()
        for c in clients:
            c.send(302, c.fields())
        for c in clients:
            self.assertIn("diamond", c.recv()[1])
        log = s.log_text()
        self.assertNotIn(FAULT_TEXT, log)
        # One line for the first fault, then one at most in each
        # FAULT_LOG_SECONDS with a count: not a line each.
        self.assertLessEqual(log.count("RuntimeError in a worker"),
                             1 + (time.monotonic() - began) // FAULT_LOG_SECONDS)
        self.assertIn("a worker's fault; connection closed", log)

    def test_a_lasting_loop_fault_slows_the_loop(self):
        """A fault on every turn, where the loop would wait: it pauses
        longer each time instead of spinning a core, logs it once in
        FAULT_LOG_SECONDS, and still stops at once when told."""
        s = self.start(entry=[PATCHED, "--loop-fault", "--"])
        wait_for(lambda: "RuntimeError in the connection loop" in s.log_text(), "the loop's fault line")
        before, began = cpu_seconds(s.proc.pid), time.monotonic()
        time.sleep(3)
        used, spent = cpu_seconds(s.proc.pid) - before, time.monotonic() - began
        # A spinning loop takes about a whole core; a pausing one next to none.
        self.assertLess(used, 0.25 * spent)
        self.assertLessEqual(s.log_text().count("RuntimeError in the connection loop"), 1)
        self.assertEqual(s.stop(), 0)

    def test_stopping_waits_for_the_workers(self):
        """SIGTERM while a command runs: the command ends before the server
        does."""
        gap = os.path.join(self.tmp, "gap")
        s = self.start(entry=[PATCHED, "--slow", "302", "--gap-file", gap, "--"])
        c = self.client(s)
        c.login()
        c.send(302, c.fields())
        wait_for(lambda: os.path.exists(gap), "the slow command to start")
        self.assertEqual(s.stop(), 0)
        with open(gap) as f:
            self.assertEqual(f.read(), "started\nanswered\n")
