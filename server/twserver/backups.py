"""The cloud backup's bytes in the database, copied in chunks, so that no
request holds a whole save in memory."""
from . import store

CHUNK = 64 * 1024

def store_backup(db, uid, k, desc, now, index, src, size):
    """Writes `size` bytes from the file `src` as the slot's backup, in one
    transaction: the row gets a blob of zeros of the right length, filled
    in chunks, so the save is never held in memory whole."""
    with store.transaction(db):
        cur = db.execute("UPDATE backups SET descr = ?, save_time = ?, idx = ?, data = zeroblob(?) "
                         "WHERE user_id = ? AND k = ?", (desc, now, index, size, uid, k))
        if cur.rowcount == 0:
            db.execute("INSERT INTO backups (user_id, k, descr, save_time, load_time, idx, data) "
                       "VALUES (?, ?, ?, ?, 0, ?, zeroblob(?))", (uid, k, desc, now, index, size))
        (rowid,) = db.execute("SELECT rowid FROM backups WHERE user_id = ? AND k = ?", (uid, k)).fetchone()
        src.seek(0)
        with db.blobopen("backups", "data", rowid) as blob:
            while True:
                chunk = src.read(CHUNK)
                if not chunk:
                    break
                blob.write(chunk)


def copy_backup(db, uid, k, dst):
    """Copies the slot's backup into the file `dst` in chunks, from one
    snapshot of the database; its size, or None when there is none."""
    db.execute("BEGIN")
    try:
        row = db.execute("SELECT rowid FROM backups WHERE user_id = ? AND k = ?", (uid, k)).fetchone()
        if row is None:
            return None
        with db.blobopen("backups", "data", row[0], readonly=True) as blob:
            size = len(blob)
            while True:
                chunk = blob.read(CHUNK)
                if not chunk:
                    break
                dst.write(chunk)
        return size
    finally:
        db.execute("COMMIT")

