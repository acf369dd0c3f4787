"""The cloud backup's bytes: a file per backup in the data folder's
`backups` folder, its row (slot, description, times, the file's name) in
the database. So the one writer is held for a row, never for a save's
bytes, and nobody holds a whole save in memory.

A save is written to a part file as it arrives, then synced, renamed to
its final name and the folder synced, and only then is its row committed;
the file it replaces is removed after the commit. A kill at any moment
leaves either the old row and its file or the new ones; a file no row
names (a part file, a renamed file whose row was never committed, a
replaced file not yet removed) is an orphan, removed at a later start.

A download opens the file its row names and reads it from there: a save
that replaces it meanwhile removes only the name, so the download gets the
bytes it asked for.

Databases of older servers hold the bytes in the row itself (`data`); at
the start they are moved out into files, a row at a time."""
import os
import re
import secrets
import sqlite3
import tempfile
import threading
import time

from . import store
from .util import log

FOLDER = "backups"
CHUNK = 64 * 1024
# A file of these names is the server's; anything else in the folder is
# left alone.
_NAME = re.compile(r"^[0-9a-f]{32}\.(bak|part)$")
# An orphan is removed once it is this old: a part file being received is
# written to every few seconds, and a renamed file gets its row within
# moments, so a second server on the same folder loses nothing to it.
ORPHAN_SECONDS = 600
# Once the bytes of older servers' rows are out, the pages they held are
# free; the database is rebuilt (VACUUM) when at least this much, and half
# of its pages, is free, so that the disk does not hold every moved backup
# twice.
RECLAIM_BYTES = 1 << 20
# A download that finds its row's file replaced between reading the row
# and opening the file reads the row again, at most this often.
OPEN_TRIES = 3


class BackupMissing(Exception):
    """A row names a file that is not there."""


class ShareFull(Exception):
    """Another user's save that would take its users' backups past their
    bound, or the disk's free space below what is kept for the player."""


def free_bytes(path):
    """The bytes an unprivileged writer may still put on the disk of path."""
    st = os.statvfs(path)
    return st.f_bavail * st.f_frsize


def others_stored(db):
    """The bytes of the backups other users' processes stored."""
    return db.execute("SELECT COALESCE(SUM(size), 0) FROM backups WHERE by_other = 1").fetchone()[0]


def folder(data_dir):
    path = os.path.join(data_dir, FOLDER)
    os.makedirs(path, mode=0o700, exist_ok=True)
    return path


def _sync_dir(path):
    fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
    try:
        os.fsync(fd)
    finally:
        os.close(fd)


class Stopping(Exception):
    """The server is stopping: a save it cut off is not stored."""


class _Live:
    """The part files open in this process, so that a clean stop removes
    those of the saves it cuts off before it exits (their threads never
    get to). A part renamed into place by then is let finish its row."""

    def __init__(self):
        self.lock = threading.Condition()
        self.parts = set()
        self.stopping = False

    def cut(self, seconds):
        """Removes every part file not yet renamed into place and refuses
        new ones; then waits up to `seconds` for the saves being committed."""
        with self.lock:
            self.stopping = True
            for part in self.parts:
                if not part.stored:
                    part.cut = True
                    _remove(part.folder, part.name + ".part")
            self.lock.wait_for(lambda: all(p.cut for p in self.parts), seconds)


LIVE = _Live()


class Part:
    """A backup being received: a part file of a fresh random name (no
    outside input in any path), removed unless stored."""

    def __init__(self, folder_path):
        self.folder = folder_path
        self.name = secrets.token_hex(16)
        self.path = os.path.join(folder_path, self.name + ".part")
        self.stored = False
        self.cut = False
        with LIVE.lock:
            if LIVE.stopping:
                raise Stopping()
            fd = os.open(self.path, os.O_RDWR | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o600)
            LIVE.parts.add(self)
        self.file = os.fdopen(fd, "w+b")

    # The splitter's sink.
    def write(self, data):
        self.file.write(data)

    def seek(self, pos):
        self.file.seek(pos)

    def truncate(self):
        self.file.truncate()

    def put_in_place(self):
        """Synced, renamed to its final name, the folder synced; the name."""
        self.file.flush()
        os.fsync(self.file.fileno())
        final = self.name + ".bak"
        with LIVE.lock:
            if self.cut:
                raise Stopping()
            os.rename(self.path, os.path.join(self.folder, final))
            self.stored = True
        _sync_dir(self.folder)
        return final

    def close(self):
        self.file.close()
        with LIVE.lock:
            if not self.stored and not self.cut:
                _remove(self.folder, self.name + ".part")
            LIVE.parts.discard(self)
            LIVE.lock.notify_all()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def store_backup(db, part, uid, k, desc, now, index, size, share=None):
    """Makes the received part (`size` bytes) the slot's backup: synced and
    renamed, then its row committed (replacing the slot's row), then the
    file replaced removed. share: for another user's save, (the bound on
    other users' backups together, the free space kept): past either,
    ShareFull and nothing is stored. The bound is checked in the writer's
    turn, so saves at once cannot pass it together."""
    if share is not None and free_bytes(part.folder) < share[1]:
        raise ShareFull("the disk's free space is kept for the server's own user")
    final = part.put_in_place()
    try:
        with store.transaction(db):
            row = db.execute("SELECT file, size, by_other FROM backups WHERE user_id = ? AND k = ?",
                             (uid, k)).fetchone()
            if share is not None:
                replaced = row[1] if row is not None and row[2] else 0
                if others_stored(db) - replaced + size > share[0]:
                    raise ShareFull("other users' backups would pass their %d MB" % (share[0] >> 20))
            if row is None:
                db.execute("INSERT INTO backups (user_id, k, descr, save_time, load_time, idx, data, file, size, "
                           "by_other) VALUES (?, ?, ?, ?, 0, ?, x'', ?, ?, ?)",
                           (uid, k, desc, now, index, final, size, int(share is not None)))
            else:
                db.execute("UPDATE backups SET descr = ?, save_time = ?, idx = ?, data = x'', file = ?, size = ?, "
                           "by_other = ? WHERE user_id = ? AND k = ?",
                           (desc, now, index, final, size, int(share is not None), uid, k))
    except BaseException:
        _remove(part.folder, final)
        raise
    if row is not None and row[0]:
        _remove(part.folder, row[0])


def _remove(folder_path, name):
    try:
        os.unlink(os.path.join(folder_path, name))
    except FileNotFoundError:
        pass


def open_backup(db, folder_path, uid, k):
    """The slot's backup as (an open file, its size), or None when the
    slot has none."""
    for _ in range(OPEN_TRIES):
        row = db.execute("SELECT file FROM backups WHERE user_id = ? AND k = ?", (uid, k)).fetchone()
        if row is None:
            return None
        if row[0] is None:
            return _copy_out(db, folder_path, uid, k)
        try:
            f = open(os.path.join(folder_path, row[0]), "rb")
        except FileNotFoundError:
            continue  # replaced since the row was read: read it again
        return f, os.fstat(f.fileno()).st_size
    raise BackupMissing("the file of backup %d of user %d is missing" % (k, uid))


def _copy_out(db, folder_path, uid, k):
    """A backup still in the database (its move out failed at the start):
    copied in chunks into an unnamed file, from one snapshot."""
    tmp = tempfile.TemporaryFile(dir=folder_path)
    try:
        db.execute("BEGIN")
        try:
            row = db.execute("SELECT rowid FROM backups WHERE user_id = ? AND k = ?", (uid, k)).fetchone()
            if row is None:
                tmp.close()
                return None
            with db.blobopen("backups", "data", row[0], readonly=True) as blob:
                _copy_blob(blob, tmp)
        finally:
            db.execute("COMMIT")
    except BaseException:
        tmp.close()
        raise
    size = tmp.tell()
    tmp.seek(0)
    return tmp, size


def _copy_blob(blob, dst):
    while True:
        chunk = blob.read(CHUNK)
        if not chunk:
            return
        dst.write(chunk)


def settle(data_dir, db_path):
    """At the start: moves the bytes of rows an older server kept in the
    database out into files, then removes the orphans a killed server left
    behind. Returns the folder."""
    path = folder(data_dir)
    db = store.connect(db_path)
    try:
        moved = 0
        for (rowid,) in db.execute("SELECT rowid FROM backups WHERE file IS NULL").fetchall():
            try:
                moved += _move_out(db, path, rowid)
            except (OSError, sqlite3.Error) as exc:  # it stays in the database and is served from there
                log("backups: one could not be moved out of the database: %s" % exc)
        if moved:
            log("backups: %d moved out of the database into %s" % (moved, FOLDER))
        _give_space_back(db)
        _fill_sizes(db, path)
        named = {f for (f,) in db.execute("SELECT file FROM backups WHERE file IS NOT NULL")}
    finally:
        db.close()
    now = time.time()
    for name in os.listdir(path):
        if not _NAME.match(name) or name in named:
            continue
        full = os.path.join(path, name)
        try:
            if now - os.stat(full).st_mtime >= ORPHAN_SECONDS:
                os.unlink(full)
        except FileNotFoundError:
            pass
    return path


def _fill_sizes(db, folder_path):
    """The sizes of the files of rows an older server stored (which kept
    none), read from the files."""
    sizes = []
    for rowid, name in db.execute("SELECT rowid, file FROM backups WHERE size = 0 AND file IS NOT NULL").fetchall():
        try:
            sizes.append((os.path.getsize(os.path.join(folder_path, name)), rowid))
        except OSError:
            pass
    if sizes:
        with store.transaction(db):
            db.executemany("UPDATE backups SET size = ? WHERE rowid = ?", sizes)


def _give_space_back(db):
    """Rebuilds the database when most of it is free pages (the moved
    backups' bytes). It runs at the start, before either listener serves,
    in the writer's turn; the rebuild copies what is left (rows, no
    backup's bytes), so it holds the writer for moments. A failure (a full
    disk: the copy needs room for what is left) leaves it as it was."""
    page_size = db.execute("PRAGMA page_size").fetchone()[0]
    pages = db.execute("PRAGMA page_count").fetchone()[0]
    free = db.execute("PRAGMA freelist_count").fetchone()[0]
    if free * page_size < RECLAIM_BYTES or free * 2 < pages:
        return
    store.WRITER.acquire(store.BUSY_TIMEOUT_MS / 1000)
    try:
        db.execute("VACUUM")
        # The rebuilt pages leave the write-ahead log for the file, which
        # shrinks to them.
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)").fetchall()
    except sqlite3.Error as exc:
        log("backups: the database's free space could not be given back: %s" % exc)
        return
    finally:
        store.WRITER.release()
    after = db.execute("PRAGMA page_count").fetchone()[0]
    log("backups: the database rebuilt, %d MB given back" % ((pages - after) * page_size >> 20))


def _move_out(db, folder_path, rowid):
    """One row's bytes from the database into a file (synced and renamed
    before the row names it); 1 when moved."""
    with Part(folder_path) as part:
        db.execute("BEGIN")
        try:
            row = db.execute("SELECT save_time FROM backups WHERE rowid = ? AND file IS NULL", (rowid,)).fetchone()
            if row is None:
                return 0
            with db.blobopen("backups", "data", rowid, readonly=True) as blob:
                _copy_blob(blob, part)
        finally:
            db.execute("COMMIT")
        final = part.put_in_place()
        with store.transaction(db):
            cur = db.execute("UPDATE backups SET file = ?, data = x'', size = ? WHERE rowid = ? AND file IS NULL "
                             "AND save_time = ?", (final, os.path.getsize(os.path.join(folder_path, final)), rowid,
                                                   row[0]))
        if cur.rowcount == 0:
            _remove(folder_path, final)
            return 0
        return 1
