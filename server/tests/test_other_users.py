"""What other users' processes can do to the player through what they
store, how fast they connect and how busy they keep the hashing: each case
runs the other user as `nobody` (so it needs root, which CI is) and the
player as this process's user, against the bounds server/README.md gives."""
import hashlib
import os
import socket
import sqlite3
import time
import unittest
import urllib.parse

from harness import APP_KEY, IO_TIMEOUT, TempDirTest, read_to_end, wait_for
from test_peers import ROOT_ONLY, forked, nobody

LOGIN_PATH = "/?c=account&a=login&app_key=" + APP_KEY


def login_request(user, password, close=False):
    form = urllib.parse.urlencode({"user_name": user, "password": password})
    return ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\n%sContent-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: %d\r\n\r\n%s" % (LOGIN_PATH, "Connection: close\r\n" if close else "", len(form),
                                              form)).encode()


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class OtherUsersTest(TempDirTest):

    def login(self, server, user, password):
        return server.web_json("POST", LOGIN_PATH, form={"user_name": user, "password": password})

    def test_a_guess_never_holds_the_players_turn_while_its_hash_waits(self):
        """Another user keeps the hashing busy (200 wrong passwords at
        accounts of its own, all at once) and guesses at the player's name
        behind them. The guess takes the account's turn only once its hash
        can start, so the player's right password is hashed next, while
        most of the other user's hashes still wait; a guess that held the
        turn from its arrival kept the player behind all of them."""
        server = self.start()
        self.assertEqual(self.login(server, "player", "right")[1]["code"], 0)
        salt = b"s" * 16
        digest = hashlib.scrypt(b"pw", salt=salt, n=16384, r=8, p=1, dklen=32)
        db = sqlite3.connect(os.path.join(server.data_dir, "server.db"), timeout=IO_TIMEOUT)
        with db:
            db.executemany("INSERT INTO web_users (name, kdf, salt, hash, created) VALUES (?, 'scrypt:16384:8:1', ?, ?, 0)",
                           [("filler%d" % n, salt, digest) for n in range(200)])
        db.close()
        port = server.web

        def busy(keep):
            with socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT) as sock:
                sock.sendall(login_request("player", "guess-1", close=True))
                first = read_to_end(sock)
            for n in range(200):
                sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
                keep.append(sock)
                sock.sendall(login_request("filler%d" % n, "wrong"))
            sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
            keep.append(sock)
            sock.sendall(login_request("player", "guess-2"))
            return first.split(b"\r\n")[0].decode()

        def answered():
            return server.log_text().count(" account/login 200")

        before = answered()
        self.assertEqual(forked(self, busy, nobody()).result(), "HTTP/1.1 200 OK")
        # The other user's hashing under way (its requests all read by then).
        wait_for(lambda: answered() >= before + 5, "the other user's first hashes")
        status, r = self.login(server, "player", "right")
        self.assertEqual((status, r["code"]), (200, 0), r)
        done = answered() - before - 2  # its first guess and the player's login
        self.assertLess(done, 100, "the player's login waited for %d of the other user's 200 hashes" % done)


if __name__ == "__main__":
    unittest.main()
