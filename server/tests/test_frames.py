"""Frames the server cannot read close their own connection only."""
import random
import socket
import struct
import threading

from harness import IO_TIMEOUT, KEYS, GameClient, ServerTest, md5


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
