"""Web passwords: salted scrypt hashes made on a few threads of their own
(KdfPool), and the delay that slows wrong passwords per account
(PasswordDelay)."""
import collections
import hashlib
import queue
import threading
import time

SCRYPT = {"n": 1 << 14, "r": 8, "p": 1}
KDF = "scrypt:%d:%d:%d" % (SCRYPT["n"], SCRYPT["r"], SCRYPT["p"])
# scrypt takes 16 MB for each login in flight.
LOGINS_AT_ONCE = 4


def password_hash(password, salt, kdf=KDF):
    _name, n, r, p = kdf.split(":")
    return hashlib.scrypt(password.encode("utf-8"), salt=salt, n=int(n), r=int(r), p=int(p), dklen=32)


class PasswordDelay:
    """Wrong passwords slow an account down: after the n-th wrong one in a
    row its answer waits BASE * 2^(n-1) seconds, at most CAP, and every try
    of that account waits until then. A right password ends the run, and
    is itself never kept waiting more than CAP. Runs are forgotten after
    FORGET seconds without a wrong password (and at a restart)."""
    BASE = 0.1
    CAP = 5.0
    FORGET = 900
    MAX_ACCOUNTS = 10000

    def __init__(self):
        self._lock = threading.Lock()
        self._runs = collections.OrderedDict()  # user id -> (wrong in a row, not before, last wrong)

    def wait(self, uid):
        with self._lock:
            run = self._runs.get(uid)
        if run is not None:
            left = run[1] - time.monotonic()
            if left > 0:
                time.sleep(min(left, self.CAP))

    def failed(self, uid):
        """Counts a wrong password; the seconds its answer waits."""
        now = time.monotonic()
        with self._lock:
            while self._runs:
                oldest = next(iter(self._runs.values()))
                if oldest[2] >= now - self.FORGET and len(self._runs) < self.MAX_ACCOUNTS:
                    break
                self._runs.popitem(last=False)
            wrong = self._runs.pop(uid, (0, 0, 0))[0] + 1
            delay = min(self.BASE * 2 ** min(wrong - 1, 16), self.CAP)
            self._runs[uid] = (wrong, now + delay, now)
        return delay

    def passed(self, uid):
        with self._lock:
            self._runs.pop(uid, None)


# ---- password hashing ----------------------------------------------------------


class KdfPool:
    """scrypt runs on a few threads of its own. Each hash takes 16 MB; the
    allocator keeps a freed block of that size in the arena of the thread
    that used it, so hashing on every connection's thread would keep 16 MB
    for each thread that ever logged someone in."""

    def __init__(self, threads):
        self._jobs = queue.SimpleQueue()
        for _ in range(threads):
            threading.Thread(target=self._work, daemon=True).start()

    def run(self, fn, timeout):
        """fn() on a pool thread; None when no thread took it within timeout."""
        job = {"done": threading.Event(), "cancelled": False, "result": None, "error": None}
        self._jobs.put((fn, job))
        if not job["done"].wait(timeout):
            job["cancelled"] = True
            if not job["done"].is_set():
                return None
        if job["error"] is not None:
            raise job["error"]
        return job["result"]

    def stop(self):
        self._jobs.put(None)

    def _work(self):
        while True:
            item = self._jobs.get()
            if item is None:
                self._jobs.put(None)  # the next thread stops too
                return
            fn, job = item
            if job["cancelled"]:
                continue
            try:
                job["result"] = fn()
            except Exception as exc:  # handed to the waiting request
                job["error"] = exc
            job["done"].set()

