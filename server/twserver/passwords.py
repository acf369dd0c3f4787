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
    """A login's try at an account's password, in its turn. `placed`: the
    try holds a place of the hashing pool already (another user's try,
    which takes the account's turn only once its hash can start)."""

    def __init__(self, delay, account, placed=False):
        self._delay = delay
        self._account = account
        self.placed = placed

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
    hashed meanwhile and can start a new delay. Another user's try takes
    the turn only once it holds a place of the hashing pool, so its hash
    starts at once and it never holds the turn while its hash waits behind
    other users' hashes: a right password waits for at most the try being
    hashed and one delay (CAP), however busy other users keep the hashing.
    A right password ends the run. Runs are forgotten FORGET seconds after
    their last wrong password (and at a restart)."""
    BASE = 0.1
    CAP = 5.0
    FORGET = 900
    MAX_ACCOUNTS = 10000

    def __init__(self):
        self._lock = threading.Lock()
        self._accounts = collections.OrderedDict()  # user id -> _Account, least recently wronged first

    @contextlib.contextmanager
    def turn(self, uid, own, timeout, hashing=None):
        """A block in the account's turn, once the running delay is over;
        yields a Try, or None when the turn did not come within timeout.
        hashing: the hashing pool's places (Turns); another user's try
        holds one of them before it takes the turn, and through the block
        (Try.placed)."""
        account = self._enter(uid)
        placed = False
        try:
            deadline = time.monotonic() + timeout
            while True:
                if own or hashing is None:
                    if not account.turn.acquire(max(0.0, deadline - time.monotonic()), own):
                        yield None
                        return
                elif not self._placed_turn(account, hashing, deadline):
                    yield None
                    return
                else:
                    placed = True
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
                if placed:
                    hashing.release()
                    placed = False
                if left <= 0:
                    yield None
                    return
                time.sleep(left)
            try:
                yield Try(self, account, placed)
            finally:
                account.turn.release()
        finally:
            if placed:
                hashing.release()
            self._leave(account)

    @staticmethod
    def _placed_turn(account, hashing, deadline):
        """Another user's way to the turn: a hashing place first, then the
        turn only if it is free at once. When it is not, the place is given
        back and the try waits for the turn to come round without holding
        either, then asks again. True with both held."""
        while True:
            if not hashing.acquire(max(0.0, deadline - time.monotonic())):
                return False
            if account.turn.try_acquire():
                return True
            hashing.release()
            if not account.turn.acquire(max(0.0, deadline - time.monotonic())):
                return False
            # Handed on at once: to the player's try first, if one waits.
            account.turn.release()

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
    flight (16 MB each) are bounded however many logins wait. A hash first
    takes one of as many places as there are threads (`places`), first
    come, first served, the server's own user's before other users'; with
    a place its job starts at once."""

    def __init__(self, threads):
        self._cond = threading.Condition()
        self._jobs = (collections.deque(), collections.deque())  # other users', the own user's
        self._stopped = False
        self.places = Turns(threads)
        for _ in range(threads):
            threading.Thread(target=self._work, daemon=True).start()

    def run(self, fn, timeout, first=False, placed=False):
        """fn() on a pool thread; None when no place came within timeout.
        placed: the caller holds a place already (and keeps it)."""
        if not placed and not self.places.acquire(timeout, first):
            return None
        try:
            job = {"done": threading.Event(), "result": None, "error": None}
            with self._cond:
                self._jobs[bool(first)].append((fn, job))
                self._cond.notify()
            # With a place a thread is free: the hash runs now, and ends.
            job["done"].wait()
        finally:
            if not placed:
                self.places.release()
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
            try:
                job["result"] = fn()
            except Exception as exc:  # handed to the waiting request
                job["error"] = exc
            job["done"].set()
