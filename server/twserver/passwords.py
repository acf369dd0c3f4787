"""Web passwords: salted scrypt hashes made on a few threads of their own
(KdfPool), and the delay that slows wrong passwords per account
(PasswordDelay)."""
import collections
import contextlib
import hashlib
import threading
import time

from .turns import Turns

SCRYPT = {"n": 1 << 14, "r": 8, "p": 1}
KDF = "scrypt:%d:%d:%d" % (SCRYPT["n"], SCRYPT["r"], SCRYPT["p"])
# scrypt takes 16 MB for each login in flight.
LOGINS_AT_ONCE = 4


def password_hash(password, salt, kdf=KDF):
    _name, n, r, p = kdf.split(":")
    return hashlib.scrypt(password.encode("utf-8"), salt=salt, n=int(n), r=int(r), p=int(p), dklen=32)


class _Account:
    """One account's tries: its turn (one try at a time) and its run of
    wrong passwords."""
    __slots__ = ("uid", "turn", "wrong", "not_before", "users", "last_wrong")

    def __init__(self, uid):
        self.uid = uid
        self.turn = Turns(1)
        self.wrong = 0
        self.not_before = 0.0  # monotonic
        self.users = 0
        self.last_wrong = None


class Try:
    """A login's try at an account's password, in its turn."""

    def __init__(self, delay, account):
        self._delay = delay
        self._account = account

    def failed(self):
        """Counts a wrong password; the seconds its answer waits."""
        return self._delay._failed(self._account)

    def passed(self):
        self._delay._passed(self._account)


class PasswordDelay:
    """Wrong passwords slow an account down: after the n-th wrong one in a
    row its answer waits BASE * 2^(n-1) seconds, at most CAP, and every try
    of that account waits until then. Tries at one account go one at a
    time, so guesses from many connections at once stay at one per delay.
    The server's own user's tries (the player's) go before other users'
    and keep the turn while they wait out the delay, so no other try is
    hashed meanwhile and can start a new delay: a right password waits for
    at most the try being hashed and one delay (CAP). A right password ends
    the run. Runs are forgotten FORGET seconds after their last wrong
    password (and at a restart)."""
    BASE = 0.1
    CAP = 5.0
    FORGET = 900
    MAX_ACCOUNTS = 10000

    def __init__(self):
        self._lock = threading.Lock()
        self._accounts = collections.OrderedDict()  # user id -> _Account, least recently wronged first

    @contextlib.contextmanager
    def turn(self, uid, own, timeout):
        """A block in the account's turn, once the running delay is over;
        yields a Try, or None when the turn did not come within timeout."""
        account = self._enter(uid)
        try:
            deadline = time.monotonic() + timeout
            while True:
                if not account.turn.acquire(max(0.0, deadline - time.monotonic()), own):
                    yield None
                    return
                with self._lock:
                    left = account.not_before - time.monotonic()
                if left <= 0:
                    break
                left = min(left, self.CAP, deadline - time.monotonic())
                if own:
                    # Waited out in the turn: no other try starts a new delay meanwhile.
                    time.sleep(max(0.0, left))
                    break
                # Waited out without it, so that the player's try can take it.
                account.turn.release()
                if left <= 0:
                    yield None
                    return
                time.sleep(left)
            try:
                yield Try(self, account)
            finally:
                account.turn.release()
        finally:
            self._leave(account)

    def _enter(self, uid):
        now = time.monotonic()
        with self._lock:
            account = self._accounts.get(uid)
            if account is None:
                self._forget(now)
                account = self._accounts[uid] = _Account(uid)
            account.users += 1
            return account

    def _leave(self, account):
        with self._lock:
            account.users -= 1

    def _forget(self, now):
        """Drops runs no try uses that are old, or the oldest past MAX_ACCOUNTS."""
        for uid, account in list(self._accounts.items()):
            young = account.last_wrong is not None and account.last_wrong >= now - self.FORGET
            if young and len(self._accounts) < self.MAX_ACCOUNTS:
                break
            if account.users == 0:
                del self._accounts[uid]

    def _failed(self, account):
        now = time.monotonic()
        with self._lock:
            account.wrong += 1
            delay = min(self.BASE * 2 ** min(account.wrong - 1, 16), self.CAP)
            account.not_before = now + delay
            account.last_wrong = now
            self._accounts.move_to_end(account.uid)
        return delay

    def _passed(self, account):
        with self._lock:
            account.wrong = 0
            account.not_before = 0.0


# ---- password hashing ----------------------------------------------------------


class KdfPool:
    """scrypt runs on a few threads of its own, so that the hashes in
    flight (16 MB each) are bounded however many logins wait. Jobs are
    taken first come, first served, the server's own user's before other
    users'."""

    def __init__(self, threads):
        self._cond = threading.Condition()
        self._jobs = (collections.deque(), collections.deque())  # other users', the own user's
        self._stopped = False
        for _ in range(threads):
            threading.Thread(target=self._work, daemon=True).start()

    def run(self, fn, timeout, first=False):
        """fn() on a pool thread; None when no thread took it within timeout."""
        job = {"done": threading.Event(), "cancelled": False, "result": None, "error": None}
        with self._cond:
            self._jobs[bool(first)].append((fn, job))
            self._cond.notify()
        if not job["done"].wait(timeout):
            job["cancelled"] = True
            if not job["done"].is_set():
                return None
        if job["error"] is not None:
            raise job["error"]
        return job["result"]

    def stop(self):
        with self._cond:
            self._stopped = True
            self._cond.notify_all()

    def _next(self):
        with self._cond:
            while True:
                if self._stopped:
                    return None
                for line in (self._jobs[1], self._jobs[0]):
                    if line:
                        return line.popleft()
                self._cond.wait()

    def _work(self):
        while True:
            item = self._next()
            if item is None:
                return
            fn, job = item
            if job["cancelled"]:
                continue
            try:
                job["result"] = fn()
            except Exception as exc:  # handed to the waiting request
                job["error"] = exc
            job["done"].set()
