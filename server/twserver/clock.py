"""The server's clock: the machine's, or one that starts at a given Unix
second (--clock) and runs on in real time."""
import time


class Clock:
    def __init__(self, start=None):
        self._base = float(start) if start is not None else None
        self._mono = time.monotonic()

    def now(self):
        """Whole seconds since 1970-01-01 UTC on the server's clock."""
        if self._base is None:
            return int(time.time())
        return int(self._base + (time.monotonic() - self._mono))

    def offset(self):
        """The server's clock minus the machine's, in seconds (kept for the
        operator commands, which run in another process)."""
        return self.now() - int(time.time())


class FixedOffsetClock:
    """The machine's clock moved by a stored offset (operator commands)."""

    def __init__(self, offset):
        self._offset = int(offset)

    def now(self):
        return int(time.time()) + self._offset
