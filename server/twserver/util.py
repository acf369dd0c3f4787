"""Small helpers shared by the server's parts."""
import errno
import math
import resource
import sys
import threading
import unicodedata

INT32_MAX = 2147483647
# The game reads balances, times and ids as signed 32-bit integers.
MAX_BALANCE = INT32_MAX

_LOG_LOCK = threading.Lock()


def log(line):
    """One short line on stderr. Callers never pass tokens, sessions,
    passwords or request paths."""
    with _LOG_LOCK:
        try:
            sys.stderr.write("tarnwick-server: " + line + "\n")
            sys.stderr.flush()
        except (OSError, ValueError):
            pass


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
    if isinstance(value, (int, float)):
        return float(value)
    if not isinstance(value, str):
        return math.nan
    text = value.strip()
    if text == "":
        return 0.0
    if text in ("Infinity", "+Infinity"):
        return math.inf
    if text == "-Infinity":
        return -math.inf
    low = text.lower()
    try:
        if low[:2] in ("0x", "0o", "0b"):
            return float(int(text[2:], {"x": 16, "o": 8, "b": 2}[low[1]]))
        if any(ch not in "0123456789+-.eE" for ch in text):
            return math.nan
        return float(text)
    except (ValueError, OverflowError):
        return math.nan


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


def peer_gone(exc):
    """True for the errors a client causes by leaving early."""
    return isinstance(exc, (ConnectionError, TimeoutError)) or \
        (isinstance(exc, OSError) and exc.errno in (errno.EPIPE, errno.ECONNRESET, errno.ENOTCONN, errno.EBADF))


class Listener:
    """What both listeners share: a cap on connections, a listen backlog
    that holds a full cap of connections arriving at once, and the port
    they are bound to (0 at start picks a free one)."""
    max_connections = 256

    @property
    def request_queue_size(self):
        return self.max_connections

    @property
    def port(self):
        return self.server_address[1]
