"""Accounts and sessions: 300, 301, 302, 501 and who may use a session."""
import json
import struct

from harness import CLIENT_KEY, KEYS, GameClient, ServerError, ServerTest, md5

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
