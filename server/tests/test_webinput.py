"""The web API's answers to inputs it must not take: lengths that are not
ASCII digits or disagree, forms that are not UTF-8, heads past their bound,
clients that leave early; the pages behind the game's register and gift
buttons; and the delay that grows with wrong passwords."""
import json
import re
import socket
import struct
import threading
import time

from harness import APP_KEY, IO_TIMEOUT, ServerTest, wait_for

LOGIN = "/?c=account&a=login&app_key=" + APP_KEY
# The delays server/README.md states: the n-th wrong password in a row
# waits 0.1 * 2^(n-1) seconds, at most 5.
FIRST_DELAY = 0.1
MAX_DELAY = 5.0


class WebInputTest(ServerTest):
    def login(self, user, password):
        return self.server.web_json("POST", LOGIN, form={"user_name": user, "password": password})

    def test_lengths_and_heads_that_cannot_be_read(self):
        form = b"user_name=len&password=pw"
        start = ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\n" % LOGIN).encode()
        cases = [
            ("a superscript two", b"Content-Length: \xc2\xb2\r\n", 400),
            ("Arabic-Indic digits", "Content-Length: ١٢\r\n".encode(), 400),
            ("a sign", b"Content-Length: +25\r\n", 400),
            ("a negative length", b"Content-Length: -1\r\n", 400),
            ("a list", b"Content-Length: 25, 25\r\n", 400),
            ("two different lengths", b"Content-Length: 25\r\nContent-Length: 24\r\n", 400),
            ("a length of 5000 digits", b"Content-Length: " + b"9" * 5000 + b"\r\n", 413),
            ("a bad length asking to continue", b"Content-Length: \xc2\xb2\r\nExpect: 100-continue\r\n", 400),
            ("headers past 16 KB", b"".join(b"X-Pad-%d: %s\r\n" % (i, b"p" * 1000) for i in range(17)) +
             b"Content-Length: 25\r\n", 431),
            ("two equal lengths", b"Content-Length: 25\r\nContent-Length: 25\r\n", 200),
        ]
        for name, headers, status in cases:
            with self.subTest(name):
                line, body = self.server.raw_web(start + headers + b"\r\n" + form)
                self.assertIn(" %d " % status, line + " ")
                answer = json.loads(body.decode("utf-8"))
                self.assertEqual(answer["code"], 0 if status == 200 else status)
        line, _ = self.server.raw_web(b"GET /" + b"a" * 17000 + b" HTTP/1.1\r\nHost: x\r\n\r\n")
        self.assertIn(" 414 ", line)
        self.assertNotIn("Traceback", self.server.log_text())

    def test_a_body_the_server_does_not_read_is_never_a_request(self):
        """A body the server does not read (a GET's, a chunked one) may
        hold the text of another request: it is answered once and the
        connection closes, so the text is never served as a request."""
        inner = ("GET /v1/?c=gs&app_key=%s HTTP/1.1\r\nHost: x\r\n\r\n" % APP_KEY).encode()
        chunked = b"%x\r\n%s\r\n0\r\n\r\n" % (len(inner), inner)
        address = ("GET /v1/?c=gs&app_key=%s HTTP/1.1\r\nHost: x\r\n" % APP_KEY).encode()
        cases = [
            ("a GET with a chunked body", address + b"Transfer-Encoding: chunked\r\n\r\n" + chunked, 200),
            ("a GET whose chunked body is the request alone",
             address + b"Transfer-Encoding: chunked\r\n\r\n" + inner, 200),
            ("a GET with a length", address + b"Content-Length: %d\r\n\r\n" % len(inner) + inner, 200),
            ("a POST with a chunked body", ("POST %s HTTP/1.1\r\nHost: x\r\n" % LOGIN).encode() +
             b"Transfer-Encoding: chunked\r\n\r\n" + chunked, 411),
        ]
        for name, request, status in cases:
            with self.subTest(name):
                answers = self.server.web_answers(request)
                # One answer, and nothing after its body.
                head, _, body = answers.partition(b"\r\n\r\n")
                self.assertTrue(head.startswith(b"HTTP/1.1 %d " % status), answers)
                length = re.search(rb"\r\nContent-Length: (\d+)", head)
                self.assertEqual(len(body), int(length.group(1)), answers)

    def test_a_login_form_must_be_utf8(self):
        """Bytes that are no UTF-8 never become U+FFFD: two different
        invalid passwords cannot open one account."""
        for name, body in (("escaped FF FF", b"user_name=raw&password=%FF%FF"),
                           ("escaped FE 80", b"user_name=raw&password=%FE%80"),
                           ("a raw FF byte", b"user_name=raw&password=\xff"),
                           ("a user name of escaped FF", b"user_name=%FF&password=pw")):
            with self.subTest(name):
                status, r = self.server.web_json("POST", LOGIN, body=body,
                                                 headers={"Content-Type": "application/x-www-form-urlencoded"})
                self.assertEqual((status, r["code"]), (200, 2))
        # None of them made the account.
        self.assertEqual(self.login("raw", "pw")[1]["msg"], "新账号已创建")

    def test_the_pages_the_game_opens(self):
        for path, phrases in (("/register", ("第一次", "创建账号", "同一个密码")),
                              ("/gift", ("gift_codes.txt", "管理员", "只能使用一次")),
                              ("/gift?from=game", ("gift_codes.txt",)),
                              ("/forum", ("玩家论坛", "不属于本地游戏")),
                              ("/platform", ("发布平台", "不属于本地游戏")),
                              ("/chat", ("玩家交流群", "不属于本地游戏")),
                              ("/update", ("更新", "不属于本地游戏"))):
            with self.subTest(path):
                status, ctype, body = self.server.http("GET", path)
                self.assertEqual((status, ctype), (200, "text/html; charset=utf-8"))
                text = body.decode("utf-8")
                self.assertTrue(text.startswith("<!DOCTYPE html>"))
                for phrase in phrases:
                    self.assertIn(phrase, text)
        for path in ("/register", "/forum"):
            self.assertEqual(self.server.http("POST", path, body=b"")[0], 404)

    def session(self, user):
        status, r = self.login(user, "pw-" + user)
        self.assertEqual(r["code"], 0)
        return r["data"]["session_key"]

    def url(self, action, session):
        return "/v1/?c=archive&a=%s&app_key=%s&session_key=%s" % (action, APP_KEY, session)

    def test_a_client_that_leaves_early_is_one_quiet_line(self):
        s = self.session("gone")
        data = bytes(range(256)) * (16 * 1024)  # 4 MB
        body = (b"--b\r\nContent-Disposition: form-data; name=\"k\"\r\n\r\n1\r\n"
                b"--b\r\nContent-Disposition: form-data; name=\"v\"; filename=\"f\"\r\n\r\n" + data + b"\r\n--b--\r\n")
        status, r = self.server.web_json("POST", self.url("save", s), body=body,
                                         headers={"Content-Type": "multipart/form-data; boundary=b"})
        self.assertEqual(r["code"], 0)
        # A download whose client resets the connection once the answer
        # has begun (a small receive buffer keeps the rest in the server).
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        sock.settimeout(IO_TIMEOUT)
        sock.connect(("127.0.0.1", self.server.web))
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        sock.sendall(("POST %s HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Content-Length: 3\r\n\r\nk=1" % self.url("load", s)).encode())
        self.assertTrue(sock.recv(12).startswith(b"HTTP/1.1"))
        sock.close()
        # A save whose client leaves halfway through its body.
        sock = socket.create_connection(("127.0.0.1", self.server.web), timeout=IO_TIMEOUT)
        sock.sendall(("POST %s HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; boundary=b\r\n"
                      "Content-Length: %d\r\n\r\n" % (self.url("save", s), len(body))).encode() + body[:len(body) // 2])
        sock.close()
        wait_for(lambda: "archive/load: the client left before its answer" in self.server.log_text(),
                 "the log line of the download left early")
        wait_for(lambda: "archive/save: the client left before the end of its body" in self.server.log_text(),
                 "the log line of the save left early")
        log = self.server.log_text()
        self.assertEqual(log.count("archive/load: the client left before its answer"), 1)
        self.assertNotIn("Traceback", log)
        self.assertNotIn("Error", log)
        # The backup is the first save's, whole.
        status, _ctype, got = self.server.http("POST", self.url("load", s), body=b"k=1",
                                               headers={"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual(got, data)

    def timed_login(self, user, password):
        start = time.monotonic()
        _status, r = self.login(user, password)
        return r["code"], time.monotonic() - start

    def test_wrong_passwords_slow_down_and_the_right_one_still_logs_in(self):
        self.assertEqual(self.login("kim", "right")[1]["code"], 0)
        times = [self.timed_login("kim", "wrong%d" % n) for n in range(4)]
        self.assertEqual([code for code, _ in times], [1] * 4)
        for n, (_code, took) in enumerate(times):
            self.assertGreaterEqual(took, FIRST_DELAY * 2 ** n, times)
        # A fifth wrong password (1.6 s), and while its delay runs, the
        # right one from another connection: it gets in, after at most the
        # longest delay.
        fifth = []
        sent = time.monotonic()
        guesser = threading.Thread(target=lambda: fifth.append(self.timed_login("kim", "wrong4")))
        guesser.start()
        time.sleep(1.0)
        code, took = self.timed_login("kim", "right")
        self.assertEqual(code, 0)
        self.assertLess(took, MAX_DELAY + IO_TIMEOUT / 4)
        # It was held until the fifth one's delay was over.
        self.assertGreaterEqual(time.monotonic() - sent, FIRST_DELAY * 2 ** 4)
        guesser.join(IO_TIMEOUT)
        self.assertEqual(fifth[0][0], 1)
        # The good login ended the run: the next wrong password waits one
        # of the first delays again, not the sixth (3.2 s).
        code, took = self.timed_login("kim", "wrong-again")
        self.assertEqual(code, 1)
        self.assertLess(took, FIRST_DELAY * 2 ** 5)

    def test_parallel_guesses_each_count_in_the_run(self):
        """Guesses at one account from many connections at once are tried
        one at a time: each wrong one counts, and the next is tried only
        once its delay is over, so they stay at one guess per delay."""
        self.assertEqual(self.login("max", "right")[1]["code"], 0)
        for n in range(2):
            self.assertEqual(self.timed_login("max", "wrong%d" % n)[0], 1)
        results = []

        def guess(n):
            results.append(self.timed_login("max", "parallel%d" % n))
        threads = [threading.Thread(target=guess, args=(n,)) for n in range(3)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(IO_TIMEOUT)
        self.assertEqual([code for code, _ in results], [1] * 3)
        # The third, fourth and fifth wrong passwords of the run, each
        # tried after the delay before it: 0.4, then 0.4 + 0.8, then 0.4 + 0.8 + 1.6.
        for took, delay in zip(sorted(took for _, took in results), (0.4, 1.2, 2.8)):
            self.assertGreaterEqual(took, delay, results)
