"""Command line: serve (the default), grant and accounts."""
import argparse
import errno
import fcntl
import ipaddress
import os
import pwd
import signal
import socket
import sqlite3
import stat
import sys
import threading
import time

from . import account, errors, game, store, web
from .clock import Clock, FixedOffsetClock
from .conf import Catalogue, ConfigError, HillConfig, Settings
from .hill import Hill
from .shop import GiftCodes
from .util import INT32_MAX, MAX_BALANCE, ascii_int, log
from .wire import Signer

PROG = "tarnwick-server"
DEFAULT_GAME_PORT = 36542
DEFAULT_WEB_PORT = 36543
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class StartError(Exception):
    status = 1


class InUse(StartError):
    """Another server holds the data folder's lock (exit status 3, which
    the launcher tells from other failures)."""
    status = 3


# Held (flock) by the one server of a data folder for as long as it runs;
# once both listeners are bound it holds LOCK_LINE, so that a second
# server can say whose the folder is.
LOCK_FILE = "server.lock"
LOCK_LINE = "pid=%d listen=%s game_port=%d web_port=%d\n"


class _Parser(argparse.ArgumentParser):
    def error(self, message):
        # One plain line, as every start-up failure.
        sys.stderr.write("%s: %s\n" % (PROG, message))
        sys.exit(2)


def default_data_dir():
    """The data folder's rule, as the game's and the scripts' have it:
    $XDG_DATA_HOME when absolute (the base directory specification ignores
    a relative one), else $HOME/.local/share when HOME is absolute, else the
    home the password database gives the real user; None when none of them
    is an absolute path."""
    base = os.environ.get("XDG_DATA_HOME", "")
    if not os.path.isabs(base):
        home = os.environ.get("HOME", "")
        if not os.path.isabs(home):
            try:
                home = pwd.getpwuid(os.getuid()).pw_dir
            except KeyError:
                home = ""
        if not os.path.isabs(home):
            return None
        base = home.rstrip("/") + "/.local/share"
    # "/" and "//" are the root, as for the game: "/tarnwick-server".
    return base.rstrip("/") + "/tarnwick-server"


def _port(text):
    value = ascii_int(text, 0, 65535)
    if value is None:
        raise argparse.ArgumentTypeError("not a port number from 0 to 65535: %r" % text)
    return value


# The game reads the server's time as a signed 32-bit number, which ends at
# 2147483647 (2038-01-19): a clock started later than two years (of 366
# days) before that would pass it while the server runs.
CLOCK_ROOM_SECONDS = 2 * 366 * 86400
CLOCK_MAX = INT32_MAX - CLOCK_ROOM_SECONDS


def _clock(text):
    value = ascii_int(text, 0, CLOCK_MAX)
    if value is None:
        raise argparse.ArgumentTypeError("not a whole number of seconds from 0 to %d (two years before the game's "
                                         "32-bit times end): %r" % (CLOCK_MAX, text))
    return value


def _parsers():
    p = _Parser(prog="tarnwick_server.py", description="Local stand-in of Tarnwick's game server and web API.")
    sub = p.add_subparsers(dest="command", parser_class=_Parser)
    s = sub.add_parser("serve", help="run the server in the foreground (the default)")
    s.add_argument("--data-dir", default=None, help="state folder (default $XDG_DATA_HOME/tarnwick-server)")
    s.add_argument("--clock", type=_clock, default=None, help="start the server's clock at S Unix seconds")
    s.add_argument("--listen", default="127.0.0.1", help="address of both listeners (default 127.0.0.1)")
    s.add_argument("--game-port", type=_port, default=DEFAULT_GAME_PORT, help="0 picks a free port")
    s.add_argument("--web-port", type=_port, default=DEFAULT_WEB_PORT, help="0 picks a free port")
    s.add_argument("--config", default=os.path.join(HERE, "server.conf"), help="settings file")
    s.add_argument("--exit-with-parent", action="store_true", help="stop when the parent process ends")
    s.add_argument("--games-lock", default=None, metavar="FILE",
                   help="stop once no process holds a shared flock on FILE (the launchers' games hold it)")
    g = sub.add_parser("grant", help="give diamonds to a game account")
    g.add_argument("account")
    g.add_argument("n")
    g.add_argument("--data-dir", default=None)
    a = sub.add_parser("accounts", help="list the game accounts")
    a.add_argument("--data-dir", default=None)
    a.add_argument("--grants", action="store_true", help="list the operator's grants instead")
    return p


def main(argv):
    os.umask(0o077)
    if not argv or argv[0] not in ("serve", "grant", "accounts", "-h", "--help"):
        argv = ["serve"] + list(argv)
    args = _parsers().parse_args(argv)
    data_dir = args.data_dir or default_data_dir()
    if data_dir is None:
        sys.stderr.write("%s: no data folder: neither XDG_DATA_HOME nor HOME nor this user's home in the password "
                         "database is an absolute path; give one with --data-dir\n" % PROG)
        return 1
    data_dir = os.path.abspath(data_dir)
    if args.command == "grant":
        return grant(data_dir, args.account, args.n)
    if args.command == "accounts":
        return accounts(data_dir, args.grants)
    try:
        return serve(args, data_dir)
    except (StartError, ConfigError, store.StoreError) as exc:
        sys.stderr.write("%s: %s\n" % (PROG, exc))
        return getattr(exc, "status", 1)
    except sqlite3.Error as exc:
        # What the start's check did not see (the database met a damaged
        # page, or could not be written): one line, as every start-up failure.
        path = store.db_path(data_dir)
        if errors.damaged(exc):
            sys.stderr.write("%s: %s\n" % (PROG, store.damaged_line(path, exc)))
        else:
            sys.stderr.write("%s: cannot start on the database %s: %s\n" % (PROG, path, " ".join(str(exc).split())))
        return 1
    except OSError as exc:
        sys.stderr.write("%s: cannot start: %s\n" % (PROG, " ".join(str(exc).split())))
        return 1
    except Exception as exc:  # a value of the data folder nobody foresaw: still one line
        sys.stderr.write("%s: cannot start: %s: %s\n" % (PROG, type(exc).__name__, " ".join(str(exc).split())[:200]))
        return 1


# ---- serve ------------------------------------------------------------------


class App:
    """Everything the request handlers share."""

    def __init__(self, settings, data_dir, clock):
        self.settings = settings
        self.data_dir = data_dir
        self.clock = clock
        self.signer = Signer(settings.request_key, settings.reply_key1, settings.reply_key2)
        self.catalogue = Catalogue(settings.catalogue_path)
        self.hill = Hill(HillConfig(settings.hill_path), clock)
        self.gifts = GiftCodes(data_dir)
        self.db_path = store.db_path(data_dir)
        self.commands = game.commands(self)
        self.new_accounts = account.NewAccounts()
        # What every request's writes are checked against (store.Guard).
        self.guard = store.Guard(data_dir, settings.keep_free_bytes)
        self.public_host = None
        self.game_port = 0


def _prepare_data_dir(data_dir):
    try:
        if not os.path.isdir(data_dir):
            os.makedirs(data_dir, mode=0o700)
            os.chmod(data_dir, 0o700)
    except OSError as exc:
        raise StartError("cannot create the data folder %s: %s" % (data_dir, exc.strerror))
    # Whoever can write the folder can swap the gift codes or the database.
    mode = stat.S_IMODE(os.stat(data_dir).st_mode)
    if mode & (stat.S_IWGRP | stat.S_IWOTH):
        try:
            os.chmod(data_dir, 0o700)
        except OSError as exc:
            raise StartError("the data folder %s can be written by others (mode %04o) and cannot be made private: %s"
                             % (data_dir, mode, exc.strerror))
        log("the data folder %s could be written by others (mode %04o); made 0700" % (data_dir, mode))
    if not os.access(data_dir, os.W_OK | os.X_OK):
        raise StartError("the data folder %s is not writable" % data_dir)


def _lock_data_dir(data_dir):
    """The data folder's lock, taken before its database is opened (two
    servers on one folder would each count its allowances and write its
    backups as if alone); the open file, kept for the server's life."""
    path = os.path.join(data_dir, LOCK_FILE)
    try:
        fd = os.open(path, os.O_RDWR | os.O_CREAT | os.O_CLOEXEC | os.O_NOFOLLOW, 0o600)
    except OSError as exc:
        raise StartError("cannot open %s: %s" % (path, exc.strerror))
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError as exc:
        holder = _lock_holder(fd)
        os.close(fd)
        if exc.errno not in (errno.EWOULDBLOCK, errno.EAGAIN):
            raise StartError("cannot lock %s: %s" % (path, exc.strerror))
        raise InUse("the data folder %s is in use by another server (%s)" % (data_dir, holder))
    # What a server before this one wrote is not this one's.
    _write_line(fd, b"pid=%d\n" % os.getpid())
    return fd


def _lock_holder(fd):
    """The holder of the lock as its line tells it."""
    try:
        text = os.pread(fd, 512, 0).decode("ascii", "replace")
    except OSError:
        text = ""
    fields = dict(f.split("=", 1) for f in text.split() if "=" in f)
    pid = fields.get("pid", "unknown")
    if "game_port" not in fields:
        return "pid %s, still starting" % pid
    return "pid %s, game port %s, web port %s" % (pid, fields["game_port"], fields.get("web_port", "?"))


def _write_line(fd, line):
    # Written, then cut to its length: a reader never finds it empty.
    os.pwrite(fd, line, 0)
    os.ftruncate(fd, len(line))


def _family(listen):
    """The address family, whether the address is a wildcard, and whether
    only this machine can reach it."""
    try:
        ip = ipaddress.ip_address(listen)
    except ValueError:
        raise StartError("--listen needs an IP address, not %r" % listen)
    loopback = (ip.ipv4_mapped or ip).is_loopback if ip.version == 6 else ip.is_loopback
    return (socket.AF_INET6 if ip.version == 6 else socket.AF_INET), ip.is_unspecified, loopback


def listen_warning(listen):
    """The line said when the listeners can be reached from other machines."""
    if _family(listen)[2]:
        return None
    return ("warning: listening on %s, which other machines may reach: no TLS, and anyone who reaches it can "
            "create accounts" % listen)


def _bind(cls, listen, port, family, app, what):
    try:
        return cls((listen, port), family, app)
    except OSError as exc:
        raise StartError("cannot listen for the %s on %s port %d: %s" % (what, listen, port, exc.strerror or exc))


def serve(args, data_dir):
    settings = Settings(args.config)
    family, wildcard, loopback = _family(args.listen)
    _prepare_data_dir(data_dir)
    lock = _lock_data_dir(data_dir)
    games = _open_games_lock(args.games_lock) if args.games_lock else None
    store.create(data_dir)
    clock = Clock(args.clock)
    app = App(settings, data_dir, clock)
    try:
        app.gifts.ensure_file()
    except OSError as exc:
        raise StartError("cannot write %s: %s" % (app.gifts.path, exc.strerror))
    conn = store.connect(app.db_path)
    try:
        with store.transaction(conn):
            _record_start(conn, clock, settings)
    finally:
        conn.close()
    app.public_host = None if wildcard else args.listen
    game_server = _bind(game.GameServer, args.listen, args.game_port, family, app, "game server")
    try:
        web_server = _bind(web.WebServer, args.listen, args.web_port, family, app, "web API")
    except StartError:
        game_server.server_close()
        raise
    app.game_port = game_server.port
    _write_line(lock, (LOCK_LINE % (os.getpid(), args.listen, game_server.port, web_server.port)).encode("ascii"))
    if not loopback:
        log(listen_warning(args.listen))

    threading.excepthook = _thread_fault
    stop = threading.Event()
    # A closed terminal (HUP) stops it as cleanly as a TERM or a Ctrl-C.
    # The handler runs in the main thread between any two of its bytecodes,
    # also inside the lock of the event that thread waits on: it takes no
    # lock, it only records the signal, which the loop below reads.
    signalled = []
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, lambda signum, _frame: signalled.append(signum))
    if args.exit_with_parent:
        _watch_parent(stop)
    if games is not None:
        _watch_games(games, stop)
    threads = [threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
               for s in (game_server, web_server)]
    for t in threads:
        t.start()
    sys.stdout.write("tarnwick-server ready web=%d game=%d\n" % (web_server.port, game_server.port))
    sys.stdout.flush()
    log("serving %s (game %d, web %d), data in %s" % (args.listen, game_server.port, web_server.port, data_dir))
    while not signalled and not stop.wait(0.5):
        pass
    stop.set()
    for s in (game_server, web_server):
        s.shutdown()
        s.server_close()
    log("stopped")
    return 0


def _thread_fault(args):
    """A thread that dies of a fault nobody caught is one line in the log,
    never a traceback beside it; the fault's message may quote request
    data, so only its kind is named."""
    name = args.thread.name if args.thread is not None else "?"
    log("%s in thread %s; the thread ended" % (args.exc_type.__name__, name))


def _record_start(conn, clock, settings):
    """What the operator commands, in processes of their own, need to see the
    hill as this server does: its clock's offset from the machine's, its
    time zone (the TZ it runs with, empty for the machine's own, and the
    UTC offset that gave at the start) and its seats."""
    machine = int(time.time())
    store.set_meta(conn, "clock_offset", clock.offset())
    store.set_meta(conn, "time_zone", os.environ.get("TZ", ""))
    store.set_meta(conn, "utc_offset", time.localtime(machine).tm_gmtoff)
    store.set_meta(conn, "started", machine)
    store.set_meta(conn, "hill_config", settings.hill_path)


def _use_server_zone(db):
    """Local time in this process as the server has it: its TZ, or, where
    that TZ does not give the UTC offset the server had (a zone this machine
    does not know), that fixed offset."""
    zone = store.get_meta(db, "time_zone")
    if zone is None:  # a server that recorded none ran with this machine's zone
        return
    if zone:
        os.environ["TZ"] = zone
    else:
        os.environ.pop("TZ", None)
    time.tzset()
    try:
        offset, started = int(store.get_meta(db, "utc_offset")), int(store.get_meta(db, "started"))
    except (TypeError, ValueError):
        return
    if time.localtime(started).tm_gmtoff != offset:
        # POSIX TZ counts west of UTC: UTC+8 is "<SRV>-08:00:00".
        sign = "-" if offset >= 0 else "+"
        a = abs(offset)
        os.environ["TZ"] = "<SRV>%s%02d:%02d:%02d" % (sign, a // 3600, a % 3600 // 60, a % 60)
        time.tzset()


def _open_games_lock(path):
    try:
        return os.open(path, os.O_RDWR | os.O_CREAT | os.O_CLOEXEC | os.O_NOFOLLOW, 0o600)
    except OSError as exc:
        raise StartError("cannot open the games' lock %s: %s" % (path, exc.strerror))


def _watch_games(fd, stop):
    """Each game that plays on this server holds a shared lock on the file
    (through its launcher) for as long as it runs: the exclusive lock is
    granted once the last of them has ended, however it ended. It is kept
    until the process exits, so that a launcher coming meanwhile waits for
    this server to be gone and starts its own."""
    def watch():
        fcntl.flock(fd, fcntl.LOCK_EX)
        if not stop.is_set():
            log("no game plays on this server any more; stopping")
            stop.set()
    threading.Thread(target=watch, name="games", daemon=True).start()


def _watch_parent(stop):
    parent = os.getppid()

    def watch():
        while not stop.wait(0.5):
            if os.getppid() != parent:
                log("parent process gone; stopping")
                stop.set()
    threading.Thread(target=watch, daemon=True).start()


# ---- operator commands --------------------------------------------------------


def _operator_db(data_dir):
    try:
        return store.open_existing(data_dir)
    except store.StoreError as exc:
        sys.stderr.write("%s: %s\n" % (PROG, exc))
        return None


def _database_error(data_dir, exc):
    """One line for a database failure of an operator command (the start's
    line, with what to do, where the database is damaged); status 1."""
    sys.stderr.write("%s: %s\n" % (PROG, store.failure_line(store.db_path(data_dir), exc, "database error in %s: %s")))
    return 1


def grant(data_dir, account_text, n_text):
    aid = ascii_int(account_text, 1, INT32_MAX)
    if aid is None:
        sys.stderr.write("%s: not an account id: %r\n" % (PROG, account_text))
        return 2
    n = ascii_int(n_text, 1, MAX_BALANCE)
    if n is None:
        sys.stderr.write("%s: the number of diamonds must be a whole number from 1 to %d in digits 0-9, not %r\n"
                         % (PROG, MAX_BALANCE, n_text))
        return 2
    db = _operator_db(data_dir)
    if db is None:
        return 2
    try:
        now = FixedOffsetClock(int(store.get_meta(db, "clock_offset", "0"))).now()
        with store.transaction(db):
            row = db.execute("SELECT diamonds FROM accounts WHERE id = ?", (aid,)).fetchone()
            if row is None:
                sys.stderr.write("%s: no account %d\n" % (PROG, aid))
                return 2
            balance = row[0] + n
            if balance > MAX_BALANCE:
                sys.stderr.write("%s: account %d would hold more than %d diamonds\n" % (PROG, aid, MAX_BALANCE))
                return 2
            db.execute("UPDATE accounts SET diamonds = ? WHERE id = ?", (balance, aid))
            # Beside the purchases, so that every balance can be accounted for.
            db.execute("INSERT INTO grants (account_id, diamonds, time, balance) VALUES (?, ?, ?, ?)",
                       (aid, n, now, balance))
    except sqlite3.Error as exc:
        return _database_error(data_dir, exc)
    finally:
        db.close()
    # The new balance alone, for scripts.
    print(balance)
    return 0


def _duration(seconds):
    if seconds <= 0:
        return "-"
    days, rest = divmod(seconds, 86400)
    hours, rest = divmod(rest, 3600)
    return "%dd%02dh%02dm" % (days, hours, rest // 60)


def _local(t):
    return time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(t))


def accounts(data_dir, grants=False):
    db = _operator_db(data_dir)
    if db is None:
        return 2
    try:
        _use_server_zone(db)
        if grants:
            return _list_grants(db)
        now = FixedOffsetClock(int(store.get_meta(db, "clock_offset", "0"))).now()
        hill_path = store.get_meta(db, "hill_config")
        try:
            if hill_path is None:
                hill_path = Settings(os.path.join(HERE, "server.conf")).hill_path
            hill = Hill(HillConfig(hill_path), None)
        except ConfigError as exc:
            sys.stderr.write("%s: hill seats and points not counted: %s\n" % (PROG, exc))
            hill = None
        rows = db.execute("SELECT a.id, a.diamonds, a.vip_end, a.hill_milli, p.seat, a.name FROM accounts a "
                          "LEFT JOIN hill_places p ON p.holder = a.id ORDER BY a.id").fetchall()
        print("%-10s %10s  %-10s  %-12s %8s  %s" % ("account", "diamonds", "vip_left", "hill_seat", "points", "name"))
        for aid, diamonds, vip_end, milli, seat, name in rows:
            if hill is not None and seat is not None:
                # As the server's next hill request will count it: a place
                # whose clearing has come is free, its points counted to it.
                held, pending = hill.pending(db, aid, now)
                milli += pending
                seat = held.name if held is not None else None
            print("%-10d %10d  %-10s  %-12s %8d  %s" % (aid, diamonds, _duration(vip_end - now), seat or "-",
                                                         milli // 1000, name or "-"))
    except sqlite3.Error as exc:
        return _database_error(data_dir, exc)
    finally:
        db.close()
    return 0


def _list_grants(db):
    """The operator's grants, oldest first, in the server's local time."""
    print("%-19s  %-10s %10s %10s" % ("time", "account", "diamonds", "balance"))
    for t, aid, n, balance in db.execute("SELECT time, account_id, diamonds, balance FROM grants ORDER BY id"):
        print("%-19s  %-10d %10d %10d" % (_local(t), aid, n, balance))
    return 0
