"""Accounts and sessions: 300, 301, 302, 501 and who may use a session."""
import json
import os
import random
import socket
import struct
import time
import unittest

from harness import (CLIENT_KEY, IO_TIMEOUT, KEYS, GameClient, ServerError, ServerTest, TempDirTest, md5,
                     read_to_end, wait_for)
from test_peers import ROOT_ONLY, forked, nobody

# The answers server/README.md gives for the bounds on sessions and accounts.
TOO_MANY_SESSIONS = "该账号的连接过多, 请稍后再试"
TOO_MANY_ACCOUNTS = "新账号创建过多, 请稍后再试"
UNKNOWN_ID = "该账号不在这台服务器上, 无法登录"

CLOCK = 1_700_000_000


class SessionTest(ServerTest):
    server_clock = CLOCK

    def test_new_account_session_and_server_data(self):
        c = self.client()
        token = c.new_account()
        self.assertGreaterEqual(token["id"], 1)
        self.assertRegex(token["token2"], r"^[0-9a-f]{32}$")
        s = c.open_session()
        self.assertEqual(s["state"], 0)
        self.assertEqual(s["dbver"], 0)
        self.assertEqual((s["vip_time"], s["diamond"]), (0, 0))
        self.assertEqual(s["funcs"], [{"func_id": 101, "value": 0}])
        self.assertIsInstance(s["session"], str)
        self.assertGreaterEqual(s["timestamp"], CLOCK)
        # The clock runs on from --clock, far from the machine's.
        self.assertLess(s["timestamp"], CLOCK + 3600)
        data = c.ask(302)
        self.assertEqual(set(data), {"timestamp", "vip_time", "diamond"})
        self.assertGreaterEqual(data["timestamp"], s["timestamp"])
        self.assertEqual((data["vip_time"], data["diamond"]), (0, 0))

    def test_two_new_accounts_differ(self):
        a, b = self.client(1), self.client(2)
        ida, idb = a.new_account(), b.new_account()
        self.assertNotEqual(ida["id"], idb["id"])
        self.assertNotEqual(ida["token2"], idb["token2"])

    def test_reply_digest_binds_the_request(self):
        """The digest is over the exact bytes sent: a request whose text
        differs only in spacing gets a reply signed for that text."""
        c = self.logged_in()
        text = ('{"id": %d, "session": "%s", "stamp": 12345}' % (c.id, c.session)).encode()
        c.sock.sendall(GameClient.frame(302, text))
        c.pending[302].append(md5(text + KEYS["net_request_key"].encode()))
        _cmd, body = c.recv()
        self.assertIn("diamond", body)

    def test_outdated_or_foreign_client(self):
        c = self.client()
        for req in ({"key": CLIENT_KEY, "version": 154}, {"key": "other", "version": 155},
                    {"version": 155}, {"key": CLIENT_KEY, "version": "155"}):
            with self.subTest(req=req):
                self.assertEqual(c.call(300, dict(req, stamp=1)), {"id": 0})
        c.new_account()
        self.assertEqual(c.open_session(version=154)["state"], 1)

    def test_upload_value_comes_back_with_the_next_session(self):
        c = self.logged_in()
        self.assertEqual(c.ask(501, {"func_id": 101, "value": CLOCK + 5}), {"state": 0})
        for bad in ({"func_id": 0, "value": 1}, {"func_id": 101, "value": 2 ** 31}, {"func_id": 101},
                    {"func_id": "101", "value": 1}):
            with self.subTest(bad=bad):
                self.assertEqual(c.ask(501, bad), {"state": 1})
        d = self.client(2)
        s = d.open_session(c.id, c.token)
        self.assertEqual(s["funcs"], [{"func_id": 101, "value": CLOCK + 5}])

    def test_session_checks(self):
        a = self.logged_in(1)
        b = self.logged_in(2)
        fresh = self.client(3)
        cases = [
            ("no session on this connection", fresh, {"id": a.id, "session": a.session, "stamp": 1}),
            ("another connection's session", b, {"id": a.id, "session": a.session, "stamp": 1}),
            ("wrong session", a, {"id": a.id, "session": "0" * 32, "stamp": 1}),
            ("missing id", a, {"session": a.session, "stamp": 1}),
            ("missing session", a, {"id": a.id, "stamp": 1}),
            ("other id", a, {"id": b.id, "session": a.session, "stamp": 1}),
        ]
        for name, conn, req in cases:
            with self.subTest(name):
                with self.assertRaises(ServerError) as err:
                    conn.call(302, req)
                self.assertEqual(err.exception.code, 1)
        # The connections still work with their own sessions.
        self.assertIn("diamond", a.ask(302))
        self.assertIn("diamond", b.ask(302))

    def test_unknown_id_is_adopted_with_its_token(self):
        c = self.client()
        s = c.open_session(2_000_000_123, "token-from-another-server")
        self.assertEqual(s["state"], 0)
        self.assertIn("diamond", c.ask(302))
        # The same id and token again: the same account.
        again = self.client(2)
        self.assertEqual(again.open_session(2_000_000_123, "token-from-another-server")["state"], 0)
        # Ids given out later never take an adopted one.
        self.assertNotEqual(self.client(3).new_account()["id"], 2_000_000_123)

    def test_held_id_with_another_token_is_refused(self):
        owner = self.logged_in()
        thief = self.client(2)
        with self.assertRaises(ServerError) as err:
            thief.open_session(owner.id, "guessed-token")
        self.assertEqual(err.exception.code, 3)
        with self.assertRaises(ServerError):
            thief.call(302, {"id": owner.id, "session": owner.session, "stamp": 1})
        self.assertEqual(self.client(3).open_session(owner.id, owner.token)["state"], 0)

    def test_bad_session_requests(self):
        c = self.client()
        c.new_account()
        stamp = 4242
        good = {"id": c.id, "token": c.token, "key": CLIENT_KEY, "version": 155, "stamp": stamp,
                "s": md5(c.token + "155" + str(stamp))}
        cases = {
            "wrong signature": dict(good, s=md5(c.token + "155" + "1")),
            "no token": dict(good, token=None, s=md5("155" + str(stamp))),
            "empty token": dict(good, token="", s=md5("155" + str(stamp))),
            "id zero": dict(good, id=0),
            "id beyond 32 bits": dict(good, id=2 ** 31),
            "id as text": dict(good, id=str(c.id)),
            "no stamp": {k: v for k, v in good.items() if k != "stamp"},
        }
        for name, req in cases.items():
            with self.subTest(name):
                with self.assertRaises(ServerError):
                    c.call(301, req)
        self.assertEqual(c.call(301, good)["state"], 0)

    def test_unknown_command_is_an_error_answer(self):
        c = self.logged_in()
        for cmd in (0, 999, 305, 65535):
            with self.subTest(cmd=cmd):
                with self.assertRaises(ServerError) as err:
                    c.ask(cmd)
                self.assertEqual(err.exception.code, 5)
        self.assertIn("diamond", c.ask(302))

    def test_replies_come_in_request_order(self):
        """Requests sent back to back: each reply verifies against its own
        request's digest (kept first in, first out per command)."""
        c = self.logged_in()
        c.send(302, c.fields())
        c.send(501, c.fields({"func_id": 7, "value": 1}))
        c.send(302, c.fields())
        c.send(401, c.fields())
        got = [c.recv()[0] for _ in range(4)]
        self.assertEqual(got, [302, 501, 302, 401])

    def test_log_holds_no_secrets(self):
        c = self.logged_in()
        c.ask(302)
        log = self.server.log_text()
        self.assertNotIn(c.token, log)
        self.assertNotIn(c.session, log)
        self.assertIn("cmd 302", log)

    def test_error_answer_form(self):
        c = self.client()
        text = json.dumps({"id": 1}).encode()
        c.sock.sendall(GameClient.frame(302, text))
        cmd, total, _ = struct.unpack(">HHB", c._recv_exact(5))
        env = json.loads(c._recv_exact(total - 5)[2:].decode())
        self.assertEqual(cmd, 302)
        self.assertEqual(env["data"], "")
        self.assertIsInstance(env["desc"], str)
        self.assertEqual(env["code"], 1)


def refused(port):
    """True when the server closes a new connection without answering a
    whole request sent on it at once (it answers every request of a
    connection it keeps, within its 5 s)."""
    sock = socket.create_connection(("127.0.0.1", port), timeout=IO_TIMEOUT)
    try:
        try:
            sock.sendall(GameClient.frame(302, b'{"id":1,"session":"x","stamp":1}'))
        except OSError:
            return True
        return read_to_end(sock) == b""
    finally:
        sock.close()


def error_code(call):
    try:
        call()
    except ServerError as err:
        return err.code, err.desc
    return None


class PlacesTest(TempDirTest):
    """The bounds on sessions and new accounts, and the places kept for the
    server's own user, against real peers of this user and of another."""

    def test_an_account_holds_four_sessions_at_once(self):
        s = self.start()
        first = self.client(s, 1)
        first.login()
        others = [self.client(s, n) for n in range(2, 5)]
        for c in others:
            self.assertEqual(c.open_session(first.id, first.token)["state"], 0)
        # A connection opening its own account's session again holds one place.
        self.assertEqual(first.open_session()["state"], 0)
        fifth = self.client(s, 5)
        self.assertEqual(error_code(lambda: fifth.open_session(first.id, first.token)), (6, TOO_MANY_SESSIONS))
        # Another account is not held back by it.
        self.assertEqual(fifth.login()["state"], 0)
        # A closed connection gives its place back.
        others[0].close()
        wait_for(lambda: error_code(lambda: self.client(s, 6).open_session(first.id, first.token)) is None,
                 "the closed connection's session place to come free")

    def test_the_server_own_user_makes_600_accounts_at_once(self):
        s = self.start()
        c = self.client(s)
        made, began = 0, time.monotonic()
        while made < 700:
            refused = error_code(c.new_account)
            if refused:
                break
            made += 1
        # 600 at once, and one a second more meanwhile.
        self.assertGreaterEqual(made, 600)
        self.assertLessEqual(made, 601 + (time.monotonic() - began))
        self.assertEqual(refused, (6, TOO_MANY_ACCOUNTS))
        # An id new here is an account made too; a known one opens as ever.
        self.assertEqual(error_code(lambda: c.open_session(2_000_000_123, "token")), (6, TOO_MANY_ACCOUNTS))
        self.assertEqual(c.open_session()["state"], 0)

    @unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
    def test_only_the_server_own_user_registers_an_id_new_here(self):
        """After a wiped data folder the player's saves come back with ids
        the new server never gave out: another user's process that learnt
        them (its own ids come in order beside them) cannot register them
        first with tokens of its own; its own accounts work as ever."""
        s = self.start()
        port = s.game
        player_ids = [2_000_000_201, 2_000_000_202, 2_000_000_203]

        def squat(keep):
            c = GameClient(port, random.Random(9))
            keep.append(c)
            refusals = [list(error_code(lambda: c.open_session(aid, "squatter-token")) or []) for aid in player_ids]
            c.login()
            return {"refusals": refusals, "own": c.ask(302)["diamond"], "id": c.id, "token": c.token}

        hostile = forked(self, squat, nobody()).result()
        self.assertEqual(hostile["refusals"], [[3, UNKNOWN_ID]] * 3)
        self.assertEqual(hostile["own"], 0)
        # The player's saves register their ids with their own tokens.
        for n, aid in enumerate(player_ids):
            c = self.client(s, 20 + n)
            self.assertEqual(c.open_session(aid, "player-token-%d" % n)["state"], 0)
            self.assertIn("diamond", c.ask(302))
        # The other user's account, made by a 300, is its own: it opens again.
        def reopen(keep):
            keep.append(GameClient(port))
            return keep[-1].open_session(hostile["id"], hostile["token"])["state"]
        self.assertEqual(forked(self, reopen, nobody()).result(), 0)

    @unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
    def test_another_users_sessions_never_keep_the_player_out(self):
        """Another user's process keeps every rule: 60 accounts (its
        allowance) with four sessions each fill the 240 places open to it.
        It can make no 61st account nor get a 241st place, and the player
        still gets in, several times, while it holds them."""
        s = self.start()
        port = s.game

        def fill(keep):
            made = []
            began = time.monotonic()
            for n in range(60):
                c = GameClient(port, random.Random(n))
                keep.append(c)
                if c.new_account()["id"]:
                    made.append(c.id)
                c.open_session()
                for m in range(3):
                    more = GameClient(port, random.Random(1000 + n * 3 + m))
                    keep.append(more)
                    more.open_session(c.id, c.token)
            # A 61st account, asked on a connection that holds a place. On
            # loaded cores the filling may take long enough for the
            # allowance to grow (one a 6 s): those accounts are allowed.
            late = 0
            answer = error_code(keep[-1].new_account)
            while answer is None and late < 10:
                late += 1
                answer = error_code(keep[-1].new_account)
            return {"made": made, "late": late, "seconds": time.monotonic() - began,
                    "refusal": list(answer or []), "late refused": refused(port), "held": len(keep)}

        hostile = forked(self, fill, nobody()).result()
        self.assertEqual(len(hostile["made"]), 60)
        self.assertLessEqual(hostile["late"], hostile["seconds"] / 6 + 1)
        self.assertEqual(hostile["refusal"], [6, TOO_MANY_ACCOUNTS])
        self.assertEqual(hostile["held"], 240)
        self.assertTrue(hostile["late refused"])
        self.assertTrue("the 240 places open to other users hold sessions" in s.log_text())

        # The player's connection waits without a session while another
        # user's connection comes: it is not the one closed for it.
        player = self.client(s, 7)
        self.assertTrue(forked(self, lambda keep: refused(port), nobody()).result())
        self.assertEqual(player.login()["state"], 0)
        self.assertIn("diamond", player.ask(302))
        # Three save slots, three accounts, each of its own connection.
        for slot in range(3):
            c = self.client(s, 100 + slot)
            self.assertEqual(c.login()["state"], 0)
            self.assertIn("diamond", c.ask(302))
