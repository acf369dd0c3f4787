"""Error answers of the game server: {"data": "", "desc": text, "code": n}.
The game shows the text followed by "#", the command and the code. Also
what tells a full disk from other failures, for both listeners."""
import errno
import sqlite3

CODE_SESSION = 1        # no open session, or not this connection's
CODE_BAD_REQUEST = 2    # a field missing or out of range
CODE_AUTH = 3           # the account's token does not match
CODE_REFUSED = 4        # a rule of the hill refuses it
CODE_UNKNOWN_COMMAND = 5
CODE_BUSY = 6           # the database stayed locked
CODE_INTERNAL = 7
CODE_DISK_FULL = 8      # the data folder's disk (or quota) is full
DISK_FULL_TEXT = "服务器存储空间已满, 请联系服务器管理员"

# SQLite's primary result code for a full disk (the low byte of an
# extended code).
_SQLITE_FULL = 13


def disk_full(exc):
    """True when exc says the disk is full: SQLite's SQLITE_FULL, or an
    OSError of ENOSPC or EDQUOT (a file written beside the database)."""
    if isinstance(exc, OSError):
        return exc.errno in (errno.ENOSPC, errno.EDQUOT)
    if isinstance(exc, sqlite3.Error):
        code = getattr(exc, "sqlite_errorcode", None)
        return code is not None and code & 0xFF == _SQLITE_FULL
    return False


class Refusal(Exception):
    def __init__(self, code, desc):
        super().__init__(desc)
        self.code = code
        self.desc = desc
