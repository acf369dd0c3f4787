"""The server's one SQLite database (server.db in the data folder).

Every request that changes state runs in one transaction; a purchase takes
the diamonds and records the goods in the same commit. Write-ahead log,
synchronous=FULL (a commit the player was told about survives a power
cut), and a busy timeout so that the operator commands can run beside the
server.

One writer at a time: a transaction of this process first waits for its
turn in a first-come, first-served queue (WRITER), the server's own user's
writers ahead of other users', and only then begins (BEGIN IMMEDIATE, so
that two writers never interleave a read and a write).
No request of the server waits in SQLite's busy handler, whose growing
sleeps let a late writer in before one that has waited for a second; only
the operator commands, which run in processes of their own, can still meet
it. Readers do not queue: the write-ahead log lets them read beside the
writer.

A request's whole wait to write, in the queue and then in BEGIN IMMEDIATE,
is BUSY_TIMEOUT_MS. When the writer at the head of the queue has waited in
BEGIN for STALL_SECONDS (only another process holding the write lock makes
it wait: this one's writers take turns), the writers behind it give up at
once instead of each holding a worker thread for the rest of the wait, so
that readers still find workers free.

A request's writes are checked in the writer's turn against its Guard
(writes_for): none while the data folder is on a read-only mount, and
none of another user's request that would leave less free space than
keep_free_mb. The free space is read in the turn, so that writes at once
cannot pass the bound together."""
import collections
import contextlib
import os
import secrets
import sqlite3
import struct
import threading
import time

from . import errors
from .util import log

DB_NAME = "server.db"
SCHEMA_VERSION = 5
BUSY_TIMEOUT_MS = 5000
# A BEGIN of this process waits for other processes alone (the operator's
# commands take milliseconds); this long, and the lock is held outside.
STALL_SECONDS = 0.5
# How often a waiting writer looks whether the head has stalled.
STALL_CHECK_SECONDS = 0.05
FIRST_ACCOUNT_ID = 10001


def first_account_id():
    """Where a new database starts giving out game ids: 10001 plus a random
    multiple of 10000 below 2e9. A save keeps its id for good; if the data
    folder is wiped, the new database's ids are unlikely to meet those of
    the old one, so an old save is registered again under its own id
    instead of finding it taken."""
    return FIRST_ACCOUNT_ID + 10000 * secrets.randbelow(200000)

SCHEMA = """
CREATE TABLE IF NOT EXISTS meta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    token_salt BLOB NOT NULL,
    token_hash BLOB NOT NULL,
    adopted INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    diamonds INTEGER NOT NULL DEFAULT 0 CHECK (diamonds >= 0 AND diamonds <= 2147483647),
    vip_end INTEGER NOT NULL DEFAULT 0,
    hill_milli INTEGER NOT NULL DEFAULT 0 CHECK (hill_milli >= 0),
    robber TEXT,
    exchange_opened INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS funcs (
    account_id INTEGER NOT NULL,
    func_id INTEGER NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (account_id, func_id)
);
CREATE TABLE IF NOT EXISTS gift_redeemed (
    account_id INTEGER NOT NULL,
    code TEXT NOT NULL,
    time INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    subtype INTEGER NOT NULL,
    val INTEGER NOT NULL,
    PRIMARY KEY (account_id, code)
);
CREATE TABLE IF NOT EXISTS purchases (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL,
    merchandise_id INTEGER NOT NULL,
    price INTEGER NOT NULL,
    time INTEGER NOT NULL,
    content TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS purchases_account ON purchases (account_id);
CREATE TABLE IF NOT EXISTS grants (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL,
    diamonds INTEGER NOT NULL,
    time INTEGER NOT NULL,
    balance INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS grants_account ON grants (account_id);
CREATE TABLE IF NOT EXISTS hill_places (
    holder INTEGER PRIMARY KEY,
    seat TEXT NOT NULL,
    taken INTEGER NOT NULL,
    settled INTEGER NOT NULL,
    name TEXT NOT NULL,
    snapshot TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS hill_places_seat ON hill_places (seat, taken);
CREATE TABLE IF NOT EXISTS hill_battles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    challenger INTEGER NOT NULL,
    target INTEGER NOT NULL,
    seat TEXT NOT NULL,
    created INTEGER NOT NULL,
    name TEXT NOT NULL,
    snapshot TEXT NOT NULL,
    by_other INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS web_users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    kdf TEXT NOT NULL,
    salt BLOB NOT NULL,
    hash BLOB NOT NULL,
    created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS web_sessions (
    key_hash BLOB PRIMARY KEY,
    user_id INTEGER NOT NULL,
    created INTEGER NOT NULL,
    last_used INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS backups (
    user_id INTEGER NOT NULL,
    k INTEGER NOT NULL,
    descr TEXT NOT NULL,
    save_time INTEGER NOT NULL,
    load_time INTEGER NOT NULL DEFAULT 0,
    idx INTEGER NOT NULL,
    data BLOB NOT NULL,
    file TEXT,
    size INTEGER NOT NULL DEFAULT 0,
    by_other INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, k)
);
CREATE INDEX IF NOT EXISTS backups_by_other ON backups (by_other);
CREATE INDEX IF NOT EXISTS web_sessions_user ON web_sessions (user_id, last_used);
CREATE TABLE IF NOT EXISTS backup_loads (
    user_id INTEGER NOT NULL,
    k INTEGER NOT NULL,
    load_time INTEGER NOT NULL,
    PRIMARY KEY (user_id, k)
);
"""


# What each older schema needs to reach the next one. exchange_opened: the
# server time of the hill exchange's accepted opening fee (0: none open);
# grants: the operator's grants, beside the purchases; backup_loads: a
# backup's last download, kept off its row so that marking it reads no save;
# file: the backup's file in the backups folder (NULL: its bytes are still
# in data, to be moved out at the start, backups.settle); size and by_other:
# the file's bytes and whether another user's process stored it (other
# users' backups share a bound; rows of older servers count as the
# player's, their sizes filled in at the start); hill_battles.by_other:
# whether another user's process made the battle (theirs share a bound).
UPGRADES = {
    1: ["ALTER TABLE accounts ADD COLUMN exchange_opened INTEGER NOT NULL DEFAULT 0",
        "CREATE TABLE IF NOT EXISTS grants (id INTEGER PRIMARY KEY, account_id INTEGER NOT NULL, "
        "diamonds INTEGER NOT NULL, time INTEGER NOT NULL, balance INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS grants_account ON grants (account_id)",
        "CREATE TABLE IF NOT EXISTS backup_loads (user_id INTEGER NOT NULL, k INTEGER NOT NULL, "
        "load_time INTEGER NOT NULL, PRIMARY KEY (user_id, k))"],
    2: ["ALTER TABLE backups ADD COLUMN file TEXT"],
    3: ["ALTER TABLE backups ADD COLUMN size INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE backups ADD COLUMN by_other INTEGER NOT NULL DEFAULT 0",
        "CREATE INDEX IF NOT EXISTS backups_by_other ON backups (by_other)",
        "CREATE INDEX IF NOT EXISTS web_sessions_user ON web_sessions (user_id, last_used)"],
    4: ["ALTER TABLE hill_battles ADD COLUMN by_other INTEGER NOT NULL DEFAULT 0"],
}


class StoreError(Exception):
    pass


class WriterBusy(sqlite3.OperationalError):
    """No turn to write within the busy timeout; answered as the database
    being busy."""


class WriterQueue:
    """A lock handed over in the order it was asked for, the server's own
    user's askers (`first`) before every other waiter, so that other users'
    writers queued by the hundred never hold the player's write back for
    more than the transaction under way. The holder's release passes it
    straight to the oldest waiter of the first line that has one, so nobody
    who comes later in a line can take it first. A holder marks the time it
    spends beginning its transaction (beginning()/begun()); past
    STALL_SECONDS of it, the waiters and newcomers give up (WriterBusy)
    rather than wait on."""

    def __init__(self):
        self._mutex = threading.Lock()
        self._waiting = (collections.deque(), collections.deque())  # the own user's, other users'
        self._owner = None
        self._beginning_since = None

    def _stalled(self):
        since = self._beginning_since
        return since is not None and time.monotonic() - since >= STALL_SECONDS

    def waiters(self):
        with self._mutex:
            return len(self._waiting[0]) + len(self._waiting[1])

    def acquire(self, timeout, first=False):
        me = threading.get_ident()
        deadline = time.monotonic() + timeout
        with self._mutex:
            if self._owner is None:
                self._owner = me
                return
            if self._owner == me:
                raise RuntimeError("a write transaction inside another one")
            if self._stalled():
                raise WriterBusy("the database is locked by another process")
            turn = threading.Lock()
            turn.acquire()
            entry = (turn, me)
            line = self._waiting[0 if first else 1]
            line.append(entry)
        while True:
            left = deadline - time.monotonic()
            if left > 0 and turn.acquire(timeout=min(left, STALL_CHECK_SECONDS)):
                return
            with self._mutex:
                if left > 0 and not self._stalled():
                    continue
                try:
                    line.remove(entry)
                except ValueError:
                    return  # handed over just as the wait ran out: ours after all
            raise WriterBusy("no turn to write within %d ms" % BUSY_TIMEOUT_MS)

    def beginning(self):
        self._beginning_since = time.monotonic()

    def begun(self):
        self._beginning_since = None

    def release(self):
        with self._mutex:
            self._beginning_since = None
            for line in self._waiting:
                if line:
                    turn, self._owner = line.popleft()
                    turn.release()
                    return
            self._owner = None


# The one queue of this process's writers.
WRITER = WriterQueue()


# Room one write of another user's request may take beside what a
# checkpoint may move from the write-ahead log into the database: a battle
# snapshot of 30,000 bytes is 8 pages, written to the log and later to the
# database, with the pages of its table and indexes.
WRITE_BYTES = 128 << 10

_request = threading.local()


class Guard:
    """What the writes of requests are checked against: the data folder
    and the free space kept for the server's own user (keep_free bytes),
    less `reserved()` (what other users' saves being received may still
    write)."""

    def __init__(self, data_dir, keep_free):
        self.data_dir = data_dir
        self.wal = db_path(data_dir) + "-wal"
        self.keep_free = keep_free
        self.reserved = lambda: 0

    def check(self, own):
        """Raises FolderReadOnly or, for another user's write, SpaceKept."""
        st = os.statvfs(self.data_dir)
        if st.f_flag & os.ST_RDONLY:
            raise errors.FolderReadOnly()
        if own or not self.keep_free:
            return
        try:
            # A checkpoint moves at most the log's pages into the database.
            wal = os.stat(self.wal).st_size
        except OSError:
            wal = 0
        if st.f_bavail * st.f_frsize - WRITE_BYTES - wal - self.reserved() < self.keep_free:
            raise errors.SpaceKept()


@contextlib.contextmanager
def writes_for(guard, own):
    """The writes of this thread's request are checked against guard
    (own: the request is of the server's own user)."""
    _request.guard = (guard, own)
    try:
        yield
    finally:
        _request.guard = None


def db_path(data_dir):
    return os.path.join(data_dir, DB_NAME)


def connect(path):
    conn = sqlite3.connect(path, timeout=BUSY_TIMEOUT_MS / 1000, isolation_level=None,
                           check_same_thread=True)
    conn.execute("PRAGMA busy_timeout = %d" % BUSY_TIMEOUT_MS)
    conn.execute("PRAGMA journal_mode = WAL")
    conn.execute("PRAGMA synchronous = FULL")
    conn.execute("PRAGMA foreign_keys = ON")
    return conn


@contextlib.contextmanager
def transaction(conn):
    """One write transaction, in its turn: committed when the block ends,
    rolled back when it (or the commit) fails. The turn and the BEGIN
    together wait at most BUSY_TIMEOUT_MS."""
    deadline = time.monotonic() + BUSY_TIMEOUT_MS / 1000
    guarded = getattr(_request, "guard", None)
    WRITER.acquire(BUSY_TIMEOUT_MS / 1000, first=guarded is not None and guarded[1])
    try:
        if guarded is not None:
            guarded[0].check(guarded[1])
        # The connection's own busy timeout, cut to what is left of the wait.
        own_ms = conn.execute("PRAGMA busy_timeout").fetchone()[0]
        left_ms = max(1, int((deadline - time.monotonic()) * 1000))
        conn.execute("PRAGMA busy_timeout = %d" % min(own_ms, left_ms))
        WRITER.beginning()
        try:
            conn.execute("BEGIN IMMEDIATE")
        finally:
            WRITER.begun()
            conn.execute("PRAGMA busy_timeout = %d" % own_ms)
        try:
            yield conn
            conn.execute("COMMIT")
        except BaseException:
            if conn.in_transaction:
                conn.execute("ROLLBACK")
            raise
    finally:
        WRITER.release()


@contextlib.contextmanager
def reading(conn):
    """One read transaction: what the block reads is one snapshot of the
    database, and nothing is written, so that it is answered whatever the
    disk (full, read-only or under what is kept free). It takes no turn:
    the write-ahead log lets it read beside the writer."""
    conn.execute("BEGIN")
    try:
        yield conn
    finally:
        if conn.in_transaction:
            conn.execute("ROLLBACK")


def _schema_version(conn):
    if not conn.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta'").fetchone():
        return None
    row = conn.execute("SELECT value FROM meta WHERE key = 'schema'").fetchone()
    return row[0] if row else None


def _bring_up_to_date(conn, path, create):
    """Creates the schema (create) or upgrades an older one, in one
    transaction; an upgrade killed half-way leaves the database as it was."""
    with transaction(conn):
        version = _schema_version(conn)
        if version is None:
            if not create:
                raise StoreError("the database %s is not one this server knows" % path)
            for statement in SCHEMA.split(";"):
                if statement.strip():
                    conn.execute(statement)
            set_meta(conn, "schema", SCHEMA_VERSION)
            conn.execute("INSERT OR IGNORE INTO meta (key, value) VALUES ('next_account', ?)",
                         (str(first_account_id()),))
            return
        known = [str(v) for v in range(1, SCHEMA_VERSION + 1)]
        if version not in known:
            raise StoreError("the database %s has schema %s; this server knows %d" % (path, version, SCHEMA_VERSION))
        for v in range(int(version), SCHEMA_VERSION):
            for statement in UPGRADES[v]:
                conn.execute(statement)
        set_meta(conn, "schema", SCHEMA_VERSION)


def create(data_dir):
    """Creates the database (mode 0600) or brings an existing one to this
    schema; returns its path. A write-ahead log that SQLite will drop
    whole (its header or its first frame fails its checksum) is one line
    in the log, once the database itself is checked whole."""
    path = db_path(data_dir)
    wal = wal_damage(path)
    try:
        fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o600)
        os.close(fd)
        os.chmod(path, 0o600)
        conn = connect(path)
    except (OSError, sqlite3.Error) as exc:
        if errors.damaged(exc):
            raise StoreError(damaged_line(path, exc)) from exc
        raise StoreError("cannot open the database %s: %s" % (path, getattr(exc, "strerror", None) or exc)) from exc
    try:
        check(conn, path)
        _bring_up_to_date(conn, path, create=True)
    except sqlite3.Error as exc:
        if errors.damaged(exc):
            raise StoreError(damaged_line(path, exc)) from exc
        raise StoreError("cannot set up the database %s: %s" % (path, exc)) from exc
    finally:
        conn.close()
    if wal is not None:
        log(wal_line(path, wal))
    return path


# The write-ahead log's file format (SQLite's "Database File Format",
# "The Write-Ahead Log"): a 32-byte header, then frames of a 24-byte header
# and a page. The magic's low bit gives the byte order of the checksums'
# 32-bit words (1: big-endian).
WAL_MAGIC = (0x377F0682, 0x377F0683)
WAL_VERSION = 3007000
WAL_HEADER = struct.Struct(">8I")
WAL_FRAME = struct.Struct(">6I")


def wal_checksum(data, big_endian, s0=0, s1=0):
    """SQLite's checksum of the log over data (a multiple of 8 bytes),
    going on from (s0, s1)."""
    words = struct.unpack("%s%dI" % (">" if big_endian else "<", len(data) // 4), data)
    for i in range(0, len(words), 2):
        s0 = (s0 + words[i] + s1) & 0xFFFFFFFF
        s1 = (s1 + words[i + 1] + s0) & 0xFFFFFFFF
    return s0, s1


def _page_size(path):
    """The page size the database file's header gives, None when it gives none."""
    try:
        with open(path, "rb") as f:
            head = f.read(100)
    except OSError:
        return None
    if len(head) < 100 or not head.startswith(b"SQLite format 3\0"):
        return None
    size = struct.unpack_from(">H", head, 16)[0]
    return 65536 if size == 1 else size


def _valid_page_size(size):
    return 512 <= size <= 65536 and size & (size - 1) == 0


def wal_damage(path):
    """What makes SQLite drop the whole write-ahead log beside the database
    at path at its next open, where the server can tell (its header, or its
    first frame of this log, fails its checksum), while the log holds a
    whole frame; None for a log that is whole, absent or holds no frame.
    Frames after the first are not looked at: a bad one there is also what
    a writer killed mid-transaction leaves, whose writes nobody was told
    of. The caller holds the data folder's lock: no server writes it."""
    try:
        with open(path + "-wal", "rb") as f:
            head = f.read(WAL_HEADER.size)
            first = f.read(WAL_FRAME.size + 65536)
    except OSError:
        return None
    if len(head) < WAL_HEADER.size:
        return None  # no header yet: no frame either
    magic, version, page, _seq, salt1, salt2, c1, c2 = WAL_HEADER.unpack(head)
    header_ok = magic in WAL_MAGIC and version == WAL_VERSION and _valid_page_size(page)
    if not header_ok:
        page = _page_size(path) or 512
    if len(first) < WAL_FRAME.size + page:
        return None  # not a whole frame: nothing a writer committed
    if not header_ok:
        return "its header is not one of a write-ahead log"
    big = bool(magic & 1)
    if wal_checksum(head[:24], big) != (c1, c2):
        return "its header fails its checksum"
    number, _size, fsalt1, fsalt2, f1, f2 = WAL_FRAME.unpack_from(first)
    if (fsalt1, fsalt2) != (salt1, salt2):
        return None  # a frame of the log before this one: this one holds none yet
    sums = wal_checksum(first[:8], big, c1, c2)
    sums = wal_checksum(first[WAL_FRAME.size:WAL_FRAME.size + page], big, *sums)
    if number == 0 or sums != (f1, f2):
        return "its first frame fails its checksum"
    return None


def wal_line(path, what):
    return ("the write-ahead log %s-wal is damaged (%s): SQLite drops it, and the writes it held that were not yet "
            "in the database are lost; the server goes on with the database as it was before them (to keep "
            "them, stop the server and restore the data folder from a copy)" % (path, what))


def damaged_line(path, what):
    return ("the database %s is damaged (%s); the server does not start on it: stop anything using it, then "
            "restore it from a copy, or move it and its -wal and -shm files out of the data folder to start with "
            "an empty one" % (path, " ".join(str(what).split())[:200]))


def failure_line(path, exc, other):
    """The line for a failure of the database at path: the start's line
    with what to do where it is damaged, else `other` % (path, exc)."""
    if errors.damaged(exc):
        return damaged_line(path, exc)
    return other % (path, " ".join(str(exc).split()))


def check(conn, path):
    """SQLite's quick_check of every page of the database (its b-trees,
    their pages and the free list; not whether each index matches its
    table, which would read every row again): StoreError when damaged."""
    rows = conn.execute("PRAGMA quick_check(1)").fetchall()
    if rows != [("ok",)]:
        raise StoreError(damaged_line(path, "quick_check: " + " ".join(str(r[0]) for r in rows)))


def open_existing(data_dir):
    """The database of an existing data folder (operator commands), brought
    to this schema when an older server made it."""
    path = db_path(data_dir)
    if not os.path.isfile(path):
        raise StoreError("no server database in %s" % data_dir)
    try:
        conn = connect(path)
    except sqlite3.Error as exc:
        raise StoreError(failure_line(path, exc, "cannot open the database %s: %s")) from exc
    try:
        _bring_up_to_date(conn, path, create=False)
    except sqlite3.Error as exc:
        conn.close()
        raise StoreError(failure_line(path, exc, "cannot open the database %s: %s")) from exc
    except StoreError:
        conn.close()
        raise
    return conn


def set_meta(conn, key, value):
    conn.execute("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                 (key, str(value)))


def get_meta(conn, key, default=None):
    row = conn.execute("SELECT value FROM meta WHERE key = ?", (key,)).fetchone()
    return row[0] if row else default


class StoredAllowance:
    """So many at once, then `per_minute` more a minute (a token bucket),
    its state a row of meta written in the transaction that writes what it
    allows: a restart gives no new burst, and a kill between the two cannot
    lose a take. Counted on the machine's clock; a clock set back gives
    nothing until it is past the last take again."""

    def __init__(self, key, burst, per_minute, clock=time.time):
        self.key = key
        self.burst = burst
        self.rate = per_minute / 60.0
        self._clock = clock

    def _state(self, db, now):
        try:
            left, at = (float(x) for x in get_meta(db, self.key).split())
        except (AttributeError, ValueError):  # none yet (or unreadable): a full burst
            return float(self.burst), now
        return min(float(self.burst), left + max(0.0, now - at) * self.rate), max(at, now)

    def available(self, db):
        """Whether one may be taken now (a read; take() decides)."""
        return self._state(db, self._clock())[0] >= 1

    def take(self, db):
        """Inside a write transaction: takes one, False when none is left."""
        left, at = self._state(db, self._clock())
        if left < 1:
            return False
        set_meta(db, self.key, "%r %r" % (left - 1, at))
        return True
