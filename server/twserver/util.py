"""Small helpers shared by the server's parts."""
import ctypes
import errno
import math
import resource
import sys
import threading
import time
import unicodedata

INT32_MAX = 2147483647
INT64_MAX = 2 ** 63 - 1
# The game reads balances, times and ids as signed 32-bit integers.
MAX_BALANCE = INT32_MAX

_LOG_LOCK = threading.Lock()
# What ECMAScript trims from a number's text (str.strip() also takes \x1c-\x1f and leaves U+FEFF).
JS_SPACE = "\t\n\v\f\r \u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a" \
    "\u2028\u2029\u202f\u205f\u3000\ufeff"


def log(line):
    """One short line on stderr. Callers never pass tokens, sessions,
    passwords or request paths."""
    with _LOG_LOCK:
        try:
            sys.stderr.write("tarnwick-server: " + line + "\n")
            sys.stderr.flush()
        except (OSError, ValueError):
            pass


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
        return self.max_connections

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
