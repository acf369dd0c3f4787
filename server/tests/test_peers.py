"""Telling the user at the other end of a loopback connection from the
kernel's socket table: the peers are real processes, of this user and of
another one."""
import encodings.idna  # noqa: F401 - loaded before a fork: a child as another user may not read the library
import json
import os
import pwd
import select
import socket
import sys
import unittest
from unittest import mock

from harness import IO_TIMEOUT, SERVER_DIR

sys.path.insert(0, SERVER_DIR)
from twserver import peers  # noqa: E402

ROOT_ONLY = "starting a process as another user needs root"


def nobody():
    return pwd.getpwnam("nobody")


class Forked:
    """A child process, forked from the test (so that no interpreter needs
    to be readable by its user), that runs fn(keep) as the user given,
    reports what it returns (JSON), and holds whatever it put in `keep`
    (its connections) until release()."""

    def __init__(self, fn, user=None):
        rd, wr = os.pipe()
        hold_r, self._hold_w = os.pipe()
        pid = os.fork()
        if pid == 0:  # pragma: no cover - the child
            code = 0
            try:
                os.close(rd)
                os.close(self._hold_w)
                if user is not None:
                    os.setgroups([])
                    os.setgid(user.pw_gid)
                    os.setuid(user.pw_uid)
                keep = []
                out = {"result": fn(keep)}
            except BaseException as exc:
                out, code = {"error": "%s: %s" % (type(exc).__name__, exc)}, 1
            try:
                os.write(wr, json.dumps(out).encode() + b"\n")
                os.read(hold_r, 1)
            finally:
                os._exit(code)
        os.close(wr)
        os.close(hold_r)
        self.pid = pid
        self._out = os.fdopen(rd, "rb")

    def result(self, timeout=IO_TIMEOUT * 3):
        if not select.select([self._out], [], [], timeout)[0]:
            raise AssertionError("the forked peer said nothing in %d s" % timeout)
        out = json.loads(self._out.readline() or b'{"error": "the forked peer died"}')
        if "error" in out:
            raise AssertionError("the forked peer failed: " + out["error"])
        return out["result"]

    def release(self):
        if self._hold_w is not None:
            os.close(self._hold_w)
            self._hold_w = None
            os.waitpid(self.pid, 0)
            self._out.close()


def forked(test, fn, user=None):
    """A Forked peer released when the test ends."""
    peer = Forked(fn, user)
    test.addCleanup(peer.release)
    return peer


def connect_to(port, host="127.0.0.1"):
    def fn(keep):
        keep.append(socket.create_connection((host, port), timeout=IO_TIMEOUT))
        return "in"
    return fn


def has_ipv6_loopback():
    try:
        with socket.socket(socket.AF_INET6) as s:
            s.bind(("::1", 0))
        return True
    except OSError:
        return False


def table_only():
    """The server's lookup without sock_diag: /proc/net/tcp{,6} read."""
    def unavailable(*_args):
        raise peers.Unavailable()
    return mock.patch.object(peers, "_diag_uid", unavailable)


@unittest.skipUnless(os.path.exists("/proc/net/tcp"), "needs Linux's /proc/net/tcp")
class SameUserTest(unittest.TestCase):
    """Each case both ways the kernel's table is read: asked over sock_diag
    for the one socket, and read whole from /proc."""

    def both_ways(self, check):
        check()
        with table_only():
            check()

    def test_sock_diag_is_asked(self):
        """Not always falling back to /proc where netlink is there."""
        lst = self.listener()
        client = socket.create_connection(lst.getsockname())
        self.addCleanup(client.close)
        sock = self.accepted(lst)
        try:
            peers._diag_uid(peers._ipv6(client.getsockname()), 1, peers._ipv6(sock.getsockname()), 1)
        except peers.Unavailable:
            self.skipTest("no netlink sock_diag here")
        with mock.patch.object(peers, "TABLES", ()):
            self.assertTrue(peers.same_user(sock))
    def listener(self, family=socket.AF_INET, host="127.0.0.1"):
        s = socket.socket(family)
        self.addCleanup(s.close)
        s.bind((host, 0))
        s.listen(8)
        s.settimeout(20)
        return s

    def accepted(self, listener):
        sock, _ = listener.accept()
        self.addCleanup(sock.close)
        return sock

    def test_a_connection_from_this_user_in_each_family(self):
        cases = [(socket.AF_INET, "127.0.0.1", socket.AF_INET, "127.0.0.1"),
                 # An IPv6 socket reaching an IPv4 listener through the mapped address.
                 (socket.AF_INET, "127.0.0.1", socket.AF_INET6, "::ffff:127.0.0.1")]
        if has_ipv6_loopback():
            cases.append((socket.AF_INET6, "::1", socket.AF_INET6, "::1"))
        for lfamily, lhost, cfamily, chost in cases:
            with self.subTest(listener=lhost, client=chost):
                lst = self.listener(lfamily, lhost)
                client = socket.socket(cfamily)
                self.addCleanup(client.close)
                client.connect((chost, lst.getsockname()[1]))
                server_side = self.accepted(lst)

                def check():
                    self.assertTrue(peers.same_user(server_side))
                    self.assertTrue(peers.same_user(client))
                    self.assertEqual(peers.peer_uid(server_side), os.geteuid())
                self.both_ways(check)

    def test_another_process_of_this_user(self):
        lst = self.listener()
        self.assertEqual(forked(self, connect_to(lst.getsockname()[1])).result(), "in")
        sock = self.accepted(lst)
        self.both_ways(lambda: self.assertTrue(peers.same_user(sock)))

    @unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
    def test_a_process_of_another_user(self):
        lst = self.listener()
        self.assertEqual(forked(self, connect_to(lst.getsockname()[1]), nobody()).result(), "in")
        sock = self.accepted(lst)

        def check():
            self.assertEqual(peers.peer_uid(sock), nobody().pw_uid)
            self.assertFalse(peers.same_user(sock))
        self.both_ways(check)

    def test_unknown_ends_are_not_this_user(self):
        """A peer that has closed its socket (no process holds it now), and
        a socket that is not TCP."""
        lst = self.listener()
        client = socket.create_connection(lst.getsockname())
        sock = self.accepted(lst)
        client.close()

        def check():
            self.assertIsNone(peers.peer_uid(sock))
            self.assertFalse(peers.same_user(sock))
        self.both_ways(check)
        a, b = socket.socketpair()
        self.addCleanup(a.close)
        self.addCleanup(b.close)
        self.assertFalse(peers.same_user(a))
        unconnected = socket.socket()
        self.addCleanup(unconnected.close)
        self.assertFalse(peers.same_user(unconnected))


if __name__ == "__main__":
    unittest.main()
