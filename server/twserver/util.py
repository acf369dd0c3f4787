"""Small helpers shared by the server's parts."""
import ctypes
import errno
import io
import math
import os
import resource
import socket
import stat
import sys
import threading
import time
import unicodedata

INT32_MAX = 2147483647
INT64_MAX = 2 ** 63 - 1
# The game reads balances, times and ids as signed 32-bit integers.
MAX_BALANCE = INT32_MAX

_LOG_LOCK = threading.Lock()
# The log goes to stderr. Where that is a file (`make run` sends it to
# build/tarnwick-server.log), it is rotated once it passes LOG_BYTES: its
# lines are moved to the file's name with ".1" (the one before replaced)
# and it starts again, so the two take at most twice LOG_BYTES whatever
# clients do. LOG_CHECK_BYTES: how much is written between looks at the
# file's size.
LOG_BYTES = 8 << 20
LOG_CHECK_BYTES = 64 << 10
_log_written = [0]
# What ECMAScript trims from a number's text (str.strip() also takes \x1c-\x1f and leaves U+FEFF).
JS_SPACE = "\t\n\v\f\r \u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a" \
    "\u2028\u2029\u202f\u205f\u3000\ufeff"


def log(line):
    """One short line on stderr. Callers never pass tokens, sessions,
    passwords or request paths."""
    text = "tarnwick-server: " + line + "\n"
    with _LOG_LOCK:
        try:
            sys.stderr.write(text)
            sys.stderr.flush()
        except (OSError, ValueError):
            return
        _log_written[0] += len(text)
        if _log_written[0] >= min(LOG_CHECK_BYTES, LOG_BYTES):
            _log_written[0] = 0
            _rotate_log()


def _rotate_log():
    """Under the log's lock: when stderr is a file past LOG_BYTES, its lines
    go to NAME.1 and it is emptied (the next line lands at its start, also
    when the shell opened it without O_APPEND)."""
    try:
        fd = sys.stderr.fileno()
        st = os.fstat(fd)
        if not stat.S_ISREG(st.st_mode) or st.st_size < LOG_BYTES:
            return
        path = os.readlink("/proc/self/fd/%d" % fd)
        kept = None
        if os.path.isabs(path) and not path.endswith(" (deleted)"):
            try:
                _copy_file(path, path + ".1")
                kept = path + ".1"
            except OSError:
                pass  # emptied all the same: the bound holds
        os.ftruncate(fd, 0)
        os.lseek(fd, 0, os.SEEK_SET)
        sys.stderr.write("tarnwick-server: the log passed %d KB; its lines before are in %s\n"
                         % (LOG_BYTES >> 10, kept or "no file (none could be written)"))
        sys.stderr.flush()
    except (OSError, ValueError, io.UnsupportedOperation):
        pass  # a log that cannot be looked at (a pipe, a closed stream) is left as it is


def _copy_file(src, dst):
    """src's bytes as dst (mode 0600), replaced whole."""
    part = dst + ".part"
    try:
        with open(src, "rb") as f, open(os.open(part, os.O_WRONLY | os.O_CREAT | os.O_TRUNC | os.O_CLOEXEC, 0o600),
                                        "wb") as out:
            while True:
                chunk = f.read(1 << 20)
                if not chunk:
                    break
                out.write(chunk)
        os.replace(part, dst)
    except OSError:
        try:
            os.unlink(part)
        except OSError:
            pass
        raise


class Tally:
    """A line that can come thousands of times a second (a connection
    refused at a cap): logged at once, then at most once per `seconds`,
    with how many came since the last line, so that a flood of them costs
    a line per interval, not one each. flush() logs a count still waiting
    once its interval is over (the loops call it)."""

    def __init__(self, seconds=10):
        self.seconds = seconds
        self._lock = threading.Lock()
        self._unlogged = 0
        self._line = None
        self._logged_at = None

    def note(self, line):
        with self._lock:
            now = time.monotonic()
            if self._logged_at is not None and now - self._logged_at < self.seconds:
                self._unlogged += 1
                self._line = line
                return
            more, self._unlogged, self._line, self._logged_at = self._unlogged, 0, None, now
        log(line + self._since(more))

    def flush(self):
        with self._lock:
            if not self._unlogged or time.monotonic() - self._logged_at < self.seconds:
                return
            line, more = self._line, self._unlogged
            self._unlogged, self._line, self._logged_at = 0, None, time.monotonic()
        log("%s%s" % (line, self._since(more - 1)))

    @staticmethod
    def _since(more):
        return " (and %d more like it since the last such line)" % more if more else ""


def ascii_int(text, low, high):
    """The whole number written in ASCII digits alone (no sign, space or
    other script's digits, which int() would take), when it lies from low
    to high; else None."""
    if not isinstance(text, str) or not 0 < len(text) <= 20 or any(ch not in "0123456789" for ch in text):
        return None
    value = int(text)
    return value if low <= value <= high else None


def as_int(value):
    """A JSON integer as the game writes it (an integral number, not a
    Boolean), else None."""
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, float) and math.isfinite(value) and value.is_integer():
        return int(value)
    return None


def to_number(value):
    """ECMAScript ToNumber for the values a JSON text can hold (a missing
    field is undefined: NaN)."""
    if value is None:
        return 0.0
    if isinstance(value, bool):
        return 1.0 if value else 0.0
    if isinstance(value, float):
        return value
    if isinstance(value, int):
        try:
            return float(value)
        except OverflowError:  # an integer past the double range reads as Infinity
            return math.inf if value > 0 else -math.inf
    if not isinstance(value, str):
        return math.nan
    text = value.strip(JS_SPACE)
    if text == "":
        return 0.0
    if text in ("Infinity", "+Infinity"):
        return math.inf
    if text == "-Infinity":
        return -math.inf
    low = text.lower()
    try:
        if low[:2] in ("0x", "0o", "0b"):
            # Digits of the base alone: int() would also take a sign, "_" and spaces.
            base = {"x": 16, "o": 8, "b": 2}[low[1]]
            if not text[2:] or any(ch not in "0123456789abcdef"[:base] for ch in low[2:]):
                return math.nan
            return float(int(text[2:], base))
        if any(ch not in "0123456789+-.eE" for ch in text):
            return math.nan
        return float(text)
    except (ValueError, OverflowError):
        return math.nan


def fits_double(value):
    """False when a JSON tree holds an integer past the double range (10^400
    written out), which no number of the game can hold."""
    stack = [value]
    while stack:
        item = stack.pop()
        if isinstance(item, int) and not isinstance(item, bool):
            try:
                float(item)
            except OverflowError:
                return False
        elif isinstance(item, dict):
            stack.extend(item.values())
        elif isinstance(item, list):
            stack.extend(item)
    return True


def to_int32(number):
    """ECMAScript ToInt32."""
    if not math.isfinite(number):
        return 0
    n = int(number) & 0xFFFFFFFF
    return n - 0x100000000 if n >= 0x80000000 else n


def clean_name(value, limit=20, fallback="无名氏"):
    """A player's name as the server repeats it to others: text without
    control characters, at most `limit` characters."""
    if not isinstance(value, str):
        return fallback
    text = "".join(ch for ch in value if unicodedata.category(ch)[0] != "C")
    text = text.strip()[:limit]
    return text or fallback


def raise_file_limit():
    """Lifts the soft limit on open files to the hard one, so that both
    listeners' connection caps fit whatever limit the shell started with."""
    try:
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        if hard == resource.RLIM_INFINITY or soft < hard:
            resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    except (ValueError, OSError):
        pass  # the caps still hold; connections past the limit are refused by accept


# glibc's mallopt parameters (malloc.h).
_M_MMAP_THRESHOLD = -3
_M_ARENA_MAX = -8


def bound_allocator():
    """Has glibc's allocator give back what the server's threads free. By
    default each thread that meets another in malloc gets an arena of its
    own (up to 8 per core), which keeps what that thread freed, and a freed
    block of 16 MB (a password hash) raises the size from which blocks are
    mapped on their own, so later hashes stay in the arenas: with a thread
    per web connection that kept 16 MB per hashing thread and a form's
    64 KB per connection thread. Two arenas, and blocks from 1 MB mapped
    on their own and unmapped when freed. Where the C library has no
    mallopt, nothing changes."""
    try:
        libc = ctypes.CDLL(None)
        libc.mallopt(_M_MMAP_THRESHOLD, 1 << 20)
        libc.mallopt(_M_ARENA_MAX, 2)
    except (OSError, AttributeError):
        pass


def peer_gone(exc):
    """True for the errors a client causes by leaving early."""
    return isinstance(exc, (ConnectionError, TimeoutError)) or \
        (isinstance(exc, OSError) and exc.errno in (errno.EPIPE, errno.ECONNRESET, errno.ENOTCONN, errno.EBADF))


def gone_already(sock):
    """True when the peer of a connection just accepted has closed or
    reset it without sending anything: nothing to answer, so it is closed
    at once, costing no lookup of its owner, no place and no thread (a
    flood of connects that close at once)."""
    try:
        return sock.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b""
    except (BlockingIOError, InterruptedError):
        return False
    except OSError:
        return True


def pending(listening, most, what, until=None):
    """The connections pending on the non-blocking listening socket, at
    most `most` (a full backlog, so that a flood cannot hold a loop from
    the connections it serves), and none taken once the monotonic clock
    reaches `until`, as (socket, address); those gone already are closed
    on the way."""
    for _ in range(most):
        if until is not None and time.monotonic() >= until:
            return
        try:
            sock, addr = listening.accept()
        except (BlockingIOError, InterruptedError):
            return
        except OSError as exc:
            log("%s: cannot accept a connection: %s" % (what, exc.strerror or exc))
            return
        if gone_already(sock):
            sock.close()
            continue
        yield sock, addr


class Listener:
    """What both listeners share: a cap on connections, a listen backlog
    that holds a full cap of connections arriving at once, and the port
    they are bound to (0 at start picks a free one). Of the places,
    `own_user_places` are kept for processes of the server's own user (the
    player runs the game and the server alike): other users' connections
    share the rest, so they can never fill the server for the player."""
    max_connections = 256
    own_user_places = 16

    @property
    def request_queue_size(self):
        """As deep as the kernel allows (net.core.somaxconn caps what
        listen() is given; 4096 by default), and at least the cap: a flood
        of connections waits there, not in SYNs the kernel drops."""
        try:
            with open("/proc/sys/net/core/somaxconn") as f:
                kernel = int(f.read())
        except (OSError, ValueError):
            kernel = socket.SOMAXCONN
        return max(self.max_connections, kernel)

    @property
    def shared_places(self):
        """The places other users' connections may hold between them."""
        return self.max_connections - self.own_user_places

    @property
    def port(self):
        return self.server_address[1]


class Allowance:
    """So many at once, then `per_minute` more a minute (a token bucket):
    take() says whether one more may go now. Safe across threads."""

    def __init__(self, burst, per_minute, clock=time.monotonic):
        self.burst = burst
        self.rate = per_minute / 60.0
        self._clock = clock
        self._left = float(burst)
        self._at = clock()
        self._lock = threading.Lock()

    def take(self):
        with self._lock:
            now = self._clock()
            self._left = min(float(self.burst), self._left + (now - self._at) * self.rate)
            self._at = now
            if self._left < 1.0:
                return False
            self._left -= 1.0
            return True
