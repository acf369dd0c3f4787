"""Error answers of the game server: {"data": "", "desc": text, "code": n}.
The game shows the text followed by "#", the command and the code. Also
what tells a full disk, a read-only data folder and a damaged database from
other failures, for both listeners."""
import errno
import sqlite3

from .util import Tally

CODE_SESSION = 1        # no open session, or not this connection's
CODE_BAD_REQUEST = 2    # a field missing or out of range
CODE_AUTH = 3           # the account's token does not match
CODE_REFUSED = 4        # a rule of the hill refuses it
CODE_UNKNOWN_COMMAND = 5
CODE_BUSY = 6           # the database stayed locked
CODE_INTERNAL = 7
CODE_DISK_FULL = 8      # the data folder cannot take the write: its disk (or quota) is full, or it is read-only
CODE_DAMAGED = 9        # the database is damaged
DISK_FULL_TEXT = "服务器存储空间已满, 请联系服务器管理员"
READ_ONLY_TEXT = "服务器的数据文件夹无法写入, 请联系服务器管理员"
DAMAGED_TEXT = "服务器的数据库已损坏, 请联系服务器管理员"

# SQLite's primary result codes (the low byte of an extended code).
_SQLITE_READONLY = 8
_SQLITE_CORRUPT = 11
_SQLITE_FULL = 13
_SQLITE_NOTADB = 26


def _sqlite_code(exc):
    code = getattr(exc, "sqlite_errorcode", None) if isinstance(exc, sqlite3.Error) else None
    return None if code is None else code & 0xFF


class SpaceKept(OSError):
    """Another user's write that would leave less free space on the data
    folder's disk than keep_free_mb: refused as a full disk."""

    def __init__(self):
        super().__init__(errno.ENOSPC, "the free space is kept for the server's own user")


class FolderReadOnly(OSError):
    """A write while the data folder is on a read-only mount."""

    def __init__(self):
        super().__init__(errno.EROFS, "the data folder is read-only")


def disk_full(exc):
    """True when exc says the disk is full: SQLite's SQLITE_FULL, or an
    OSError of ENOSPC or EDQUOT (a file written beside the database)."""
    if isinstance(exc, OSError):
        return exc.errno in (errno.ENOSPC, errno.EDQUOT)
    return _sqlite_code(exc) == _SQLITE_FULL


def read_only(exc):
    """True when exc says the data folder (or the database) cannot be
    written: EROFS, or SQLite's SQLITE_READONLY."""
    if isinstance(exc, OSError):
        return exc.errno == errno.EROFS
    return _sqlite_code(exc) == _SQLITE_READONLY


def unwritable(exc):
    """True when exc says the data folder takes no write now: a full disk,
    the space kept for the player, or a read-only folder (reads go on)."""
    return disk_full(exc) or read_only(exc)


def damaged(exc):
    """True when SQLite found a damaged page (or no database at all)."""
    return _sqlite_code(exc) in (_SQLITE_CORRUPT, _SQLITE_NOTADB)


# A kind of storage fault can come with every request while it lasts: one
# line when it first comes, then a line per interval with the count.
_TALLIES = {kind: Tally() for kind in ("kept", "full", "read-only", "damaged")}
_LINES = {
    "kept": "another user's write refused: it would leave less free space on the data folder's disk than "
            "keep_free_mb",
    "full": "the data folder's disk is full; its writes are refused while the disk is full",
    "read-only": "the data folder cannot be written (read-only); the write is refused",
    "damaged": "the database is damaged; the request is refused (stop the server and restore server.db)",
}


def storage_refusal(exc, where):
    """(code, text) of the answer to a request that met a storage fault,
    with its counted log line, or None for any other failure."""
    if isinstance(exc, SpaceKept):
        kind, code, text = "kept", CODE_DISK_FULL, DISK_FULL_TEXT
    elif disk_full(exc):
        kind, code, text = "full", CODE_DISK_FULL, DISK_FULL_TEXT
    elif read_only(exc):
        kind, code, text = "read-only", CODE_DISK_FULL, READ_ONLY_TEXT
    elif damaged(exc):
        kind, code, text = "damaged", CODE_DAMAGED, DAMAGED_TEXT
    else:
        return None
    _TALLIES[kind].note("%s: %s" % (where, _LINES[kind]))
    return code, text


def flush_tallies():
    for tally in _TALLIES.values():
        tally.flush()


class Refusal(Exception):
    def __init__(self, code, desc):
        super().__init__(desc)
        self.code = code
        self.desc = desc
