"""Turns: a few places handed out first come, first served, with the
server's own user's askers ahead of everyone else's."""
import collections
import contextlib
import threading


class Turns:
    """`n` places handed out in the order they were asked for; an asker
    marked `first` (a process of the server's own user: the player) goes
    before every other waiter. A release hands the place straight to the
    next waiter, so nobody who comes later can take it first."""

    def __init__(self, n):
        self._mutex = threading.Lock()
        self._free = n
        self._waiting = (collections.deque(), collections.deque())

    def acquire(self, timeout, first=False):
        """True once a place is held; False when none came within timeout."""
        with self._mutex:
            if self._free:
                self._free -= 1
                return True
            turn = threading.Lock()
            turn.acquire()
            line = self._waiting[0 if first else 1]
            line.append(turn)
        if turn.acquire(timeout=timeout):
            return True
        with self._mutex:
            try:
                line.remove(turn)
            except ValueError:
                return True  # handed over just as the wait ran out: ours after all
        return False

    def try_acquire(self):
        """True when a place was free and is now held; never waits."""
        with self._mutex:
            if self._free:
                self._free -= 1
                return True
            return False

    def release(self):
        with self._mutex:
            for line in self._waiting:
                if line:
                    line.popleft().release()
                    return
            self._free += 1

    @contextlib.contextmanager
    def held(self, timeout, first=False):
        """A block with a place held; yields False (and holds none) when no
        place came within timeout."""
        got = self.acquire(timeout, first)
        try:
            yield got
        finally:
            if got:
                self.release()

    def waiting(self):
        with self._mutex:
            return len(self._waiting[0]) + len(self._waiting[1])


class Budget:
    """So many bytes at once, taken first come, first served: a taker
    waits until it is the oldest waiter and enough is left."""

    def __init__(self, total):
        self.total = total
        self._left = total
        self._cond = threading.Condition()
        self._line = collections.deque()

    def take(self, n, timeout):
        """True once n bytes are taken; False when they were not within timeout."""
        n = min(n, self.total)
        ticket = object()
        with self._cond:
            self._line.append(ticket)
            try:
                got = self._cond.wait_for(lambda: self._line[0] is ticket and self._left >= n, timeout)
                if got:
                    self._left -= n
                return got
            finally:
                self._line.remove(ticket)
                self._cond.notify_all()

    def taken(self):
        """The bytes taken and not given back."""
        with self._cond:
            return self.total - self._left

    def give(self, n):
        with self._cond:
            self._left += min(n, self.total)
            self._cond.notify_all()
