"""The real server, watched or held from the test's side (the shipped server
has no switch for any of this), then its own entry point:

    watched_server.py [--record FILE] [--fail-backup-commit N] [--hold DIR] -- serve ...

--record FILE  every fsync, fdatasync, rename, replace and unlink in the
              data folder's backups folder, and every statement that writes
              a backup's row and the COMMIT or ROLLBACK that ends its
              transaction, is a line of FILE, in the order they happened:
              "fsync PATH SIZE", "rename SRC DST", "unlink PATH",
              "sql UPDATE", "sql COMMIT" ...
--fail-backup-commit N  the N-th COMMIT of a transaction that wrote a
              backup's row fails (sqlite3.OperationalError) instead of
              committing.
--hold DIR    the web API's queues held, so that a test can fill them
              and see who is served next. A password hash creates
              DIR/hash-N (holding the MD5 of the password hashed) and
              waits until DIR/go-N or DIR/go-all exists; a save that has
              its transfer slot creates DIR/inside-N (holding the save's
              description) and waits until DIR/release-N or
              DIR/release-all exists. Each ask for hashing, for a
              password's turn or for a transfer slot creates
              DIR/asked-hash-N, DIR/asked-turn-N or DIR/asked-slot-N first.
--hold-command CMD  with --hold DIR: a worker of the game server that
              answers CMD creates DIR/command-N and waits until
              DIR/release-commands exists."""
import argparse
import contextlib
import hashlib
import os
import sqlite3
import sys
import threading
import time

SERVER_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, SERVER_DIR)

from twserver import cli, game, passwords, webroutes  # noqa: E402

_BACKUP_ROW = ("INSERT INTO BACKUPS", "UPDATE BACKUPS", "DELETE FROM BACKUPS")


class _Lines:
    """Lines appended to a file, each written through at once."""

    def __init__(self, path):
        self._lock = threading.Lock()
        self._f = open(path, "a", encoding="utf-8")

    def add(self, line):
        with self._lock:
            self._f.write(line + "\n")
            self._f.flush()


def _backup_sql(sql):
    return sql.lstrip().upper().startswith(_BACKUP_ROW)


def watch_backups(record, fail_commit):
    """Records the backups folder's file calls and the backup rows' commits
    (record: a path or None); fails the fail_commit-th such commit."""
    lines = _Lines(record) if record else None
    commits = [0]
    count_lock = threading.Lock()

    def note(line):
        if lines is not None:
            lines.add(line)

    def mine(path):
        return os.sep + "backups" in os.fsdecode(path)

    def fd_path(fd):
        try:
            return os.readlink("/proc/self/fd/%d" % fd)
        except OSError:
            return "?"

    def syncing(name, real):
        def sync(fd):
            path = fd_path(fd)
            if mine(path):
                note("%s %s %d" % (name, path, os.fstat(fd).st_size))
            return real(fd)
        return sync

    def moving(name, real):
        def move(src, dst, *args, **kwargs):
            result = real(src, dst, *args, **kwargs)
            if mine(dst):
                note("%s %s %s" % (name, os.fsdecode(src), os.fsdecode(dst)))
            return result
        return move

    def removing(name, real):
        def remove(path, *args, **kwargs):
            result = real(path, *args, **kwargs)
            if mine(path):
                note("unlink %s" % os.fsdecode(path))
            return result
        return remove

    os.fsync = syncing("fsync", os.fsync)
    os.fdatasync = syncing("fdatasync", os.fdatasync)
    os.rename = moving("rename", os.rename)
    os.replace = moving("replace", os.replace)
    os.unlink = removing("unlink", os.unlink)
    os.remove = removing("unlink", os.remove)

    class Watched(sqlite3.Connection):
        backup_row = False

        def execute(self, sql, *args):
            if _backup_sql(sql):
                self.backup_row = True
                note("sql " + sql.split()[0].upper())
            elif self.backup_row and sql.strip().upper() in ("COMMIT", "ROLLBACK", "END"):
                self.backup_row = False
                word = sql.strip().upper()
                if word != "ROLLBACK":
                    with count_lock:
                        commits[0] += 1
                        fail = commits[0] == fail_commit
                    if fail:
                        note("sql COMMIT failed")
                        raise sqlite3.OperationalError("disk I/O error (planted by the test)")
                result = super().execute(sql, *args)
                note("sql " + word)
                return result
            return super().execute(sql, *args)

        def commit(self):
            if self.backup_row:
                return self.execute("COMMIT")
            return super().commit()

    connect = sqlite3.connect

    def watched_connect(*args, **kwargs):
        kwargs.setdefault("factory", Watched)
        return connect(*args, **kwargs)
    sqlite3.connect = watched_connect


def hold_queues(folder, command=None):
    lock = threading.Lock()
    counts = {}

    def mark(what, text=""):
        with lock:
            counts[what] = counts.get(what, 0) + 1
            n = counts[what]
        # Whole when it appears: written aside, then renamed into place.
        name = os.path.join(folder, "%s-%d" % (what, n))
        with open(name + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.rename(name + ".tmp", name)
        return n

    def until(*names):
        while not any(os.path.exists(os.path.join(folder, name)) for name in names):
            time.sleep(0.02)

    real_hash = passwords.password_hash

    def held_hash(password, *args, **kwargs):
        n = mark("hash", hashlib.md5(password.encode("utf-8")).hexdigest())
        until("go-%d" % n, "go-all")
        return real_hash(password, *args, **kwargs)
    passwords.password_hash = held_hash
    if getattr(webroutes, "password_hash", None) is real_hash:
        webroutes.password_hash = held_hash

    run = passwords.KdfPool.run

    def asked_hash(self, *args, **kwargs):
        mark("asked-hash")
        return run(self, *args, **kwargs)
    passwords.KdfPool.run = asked_hash

    turn = passwords.PasswordDelay.turn

    @contextlib.contextmanager
    def asked_turn(self, *args, **kwargs):
        mark("asked-turn")
        with turn(self, *args, **kwargs) as attempt:
            yield attempt
    passwords.PasswordDelay.turn = asked_turn

    slot = webroutes.Handler._slot

    def asked_slot(self):
        mark("asked-slot")
        return slot(self)
    webroutes.Handler._slot = asked_slot

    store_backup = webroutes.store_backup

    def inside(db, part, uid, k, desc, *args, **kwargs):
        n = mark("inside", desc)
        until("release-%d" % n, "release-all")
        return store_backup(db, part, uid, k, desc, *args, **kwargs)
    webroutes.store_backup = inside

    answer = game.Connection.answer

    def held_answer(self, cmd, *args):
        if cmd == command:
            mark("command")
            until("release-commands")
        return answer(self, cmd, *args)
    game.Connection.answer = held_answer


def main(argv):
    cut = argv.index("--")
    p = argparse.ArgumentParser(prog="watched_server.py")
    p.add_argument("--record")
    p.add_argument("--fail-backup-commit", type=int, default=0)
    p.add_argument("--hold")
    p.add_argument("--hold-command", type=int)
    args = p.parse_args(argv[:cut])
    if args.record or args.fail_backup_commit:
        watch_backups(args.record, args.fail_backup_commit)
    if args.hold:
        hold_queues(args.hold, args.hold_command)
    return cli.main(argv[cut + 1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
