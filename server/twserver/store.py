"""The server's one SQLite database (server.db in the data folder).

Every request that changes state runs in one transaction (BEGIN IMMEDIATE,
so that two writers never interleave a read and a write); a purchase takes
the diamonds and records the goods in the same commit. Write-ahead log,
synchronous=FULL (a commit the player was told about survives a power
cut), and a busy timeout so that the operator commands can run beside the
server."""
import contextlib
import os
import secrets
import sqlite3

DB_NAME = "server.db"
SCHEMA_VERSION = 1
BUSY_TIMEOUT_MS = 5000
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
    robber TEXT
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
    snapshot TEXT NOT NULL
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
    PRIMARY KEY (user_id, k)
);
CREATE TABLE IF NOT EXISTS backup_loads (
    user_id INTEGER NOT NULL,
    k INTEGER NOT NULL,
    load_time INTEGER NOT NULL,
    PRIMARY KEY (user_id, k)
);
"""


class StoreError(Exception):
    pass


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
    """One write transaction: committed when the block ends, rolled back
    when it raises."""
    conn.execute("BEGIN IMMEDIATE")
    try:
        yield conn
    except BaseException:
        conn.execute("ROLLBACK")
        raise
    conn.execute("COMMIT")


def create(data_dir):
    """Creates the database (mode 0600) or brings an existing one to this
    schema; returns its path."""
    path = db_path(data_dir)
    try:
        fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o600)
        os.close(fd)
        os.chmod(path, 0o600)
        conn = connect(path)
    except (OSError, sqlite3.Error) as exc:
        raise StoreError("cannot open the database %s: %s" % (path, getattr(exc, "strerror", None) or exc)) from exc
    try:
        # Every statement of the schema is idempotent; the first start's
        # values go in one transaction after it.
        conn.executescript(SCHEMA)
        with transaction(conn):
            row = conn.execute("SELECT value FROM meta WHERE key = 'schema'").fetchone()
            if row is None:
                conn.execute("INSERT INTO meta (key, value) VALUES ('schema', ?)", (str(SCHEMA_VERSION),))
                conn.execute("INSERT INTO meta (key, value) VALUES ('next_account', ?)", (str(first_account_id()),))
            elif row[0] != str(SCHEMA_VERSION):
                raise StoreError("the database %s has schema %s; this server knows %d" % (path, row[0], SCHEMA_VERSION))
    except sqlite3.Error as exc:
        raise StoreError("cannot set up the database %s: %s" % (path, exc)) from exc
    finally:
        conn.close()
    return path


def open_existing(data_dir):
    """The database of an existing data folder (operator commands)."""
    path = db_path(data_dir)
    if not os.path.isfile(path):
        raise StoreError("no server database in %s" % data_dir)
    try:
        conn = connect(path)
        row = conn.execute("SELECT value FROM meta WHERE key = 'schema'").fetchone()
    except sqlite3.Error as exc:
        raise StoreError("cannot open the database %s: %s" % (path, exc)) from exc
    if row is None or row[0] != str(SCHEMA_VERSION):
        conn.close()
        raise StoreError("the database %s is not one this server knows" % path)
    return conn


def set_meta(conn, key, value):
    conn.execute("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                 (key, str(value)))


def get_meta(conn, key, default=None):
    row = conn.execute("SELECT value FROM meta WHERE key = ?", (key,)).fetchone()
    return row[0] if row else default
