"""Command line: serve (the default), grant and accounts."""
import argparse
import ipaddress
import os
import signal
import socket
import sqlite3
import sys
import threading
import time

from . import game, store, web
from .clock import Clock, FixedOffsetClock
from .conf import Catalogue, ConfigError, HillConfig, Settings
from .hill import Hill
from .shop import GiftCodes
from .util import MAX_BALANCE, log
from .wire import Signer

PROG = "tarnwick-server"
DEFAULT_GAME_PORT = 36542
DEFAULT_WEB_PORT = 36543
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class StartError(Exception):
    pass


class _Parser(argparse.ArgumentParser):
    def error(self, message):
        # One plain line, as every start-up failure.
        sys.stderr.write("%s: %s\n" % (PROG, message))
        sys.exit(2)


def default_data_dir():
    base = os.environ.get("XDG_DATA_HOME", "")
    if not base or not os.path.isabs(base):
        base = os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "tarnwick-server")


def _port(text):
    try:
        value = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError("not a port number: %r" % text)
    if not 0 <= value <= 65535:
        raise argparse.ArgumentTypeError("port out of range: %d" % value)
    return value


def _clock(text):
    try:
        value = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError("not a whole number of seconds: %r" % text)
    if not 0 <= value <= 2 ** 31 - 1:
        raise argparse.ArgumentTypeError("clock out of range: %d" % value)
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
    g = sub.add_parser("grant", help="give diamonds to a game account")
    g.add_argument("account")
    g.add_argument("n")
    g.add_argument("--data-dir", default=None)
    a = sub.add_parser("accounts", help="list the game accounts")
    a.add_argument("--data-dir", default=None)
    return p


def main(argv):
    os.umask(0o077)
    if not argv or argv[0] not in ("serve", "grant", "accounts", "-h", "--help"):
        argv = ["serve"] + list(argv)
    args = _parsers().parse_args(argv)
    data_dir = os.path.abspath(args.data_dir or default_data_dir())
    if args.command == "grant":
        return grant(data_dir, args.account, args.n)
    if args.command == "accounts":
        return accounts(data_dir)
    try:
        return serve(args, data_dir)
    except (StartError, ConfigError, store.StoreError) as exc:
        sys.stderr.write("%s: %s\n" % (PROG, exc))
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
        self.public_host = None
        self.game_port = 0


def _prepare_data_dir(data_dir):
    try:
        if not os.path.isdir(data_dir):
            os.makedirs(data_dir, mode=0o700)
            os.chmod(data_dir, 0o700)
    except OSError as exc:
        raise StartError("cannot create the data folder %s: %s" % (data_dir, exc.strerror))
    if not os.access(data_dir, os.W_OK | os.X_OK):
        raise StartError("the data folder %s is not writable" % data_dir)


def _family(listen):
    try:
        ip = ipaddress.ip_address(listen)
    except ValueError:
        raise StartError("--listen needs an IP address, not %r" % listen)
    return (socket.AF_INET6 if ip.version == 6 else socket.AF_INET), ip.is_unspecified


def _bind(cls, listen, port, family, app, what):
    try:
        return cls((listen, port), family, app)
    except OSError as exc:
        raise StartError("cannot listen for the %s on %s port %d: %s" % (what, listen, port, exc.strerror or exc))


def serve(args, data_dir):
    settings = Settings(args.config)
    family, wildcard = _family(args.listen)
    _prepare_data_dir(data_dir)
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
            store.set_meta(conn, "clock_offset", clock.offset())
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

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    if args.exit_with_parent:
        _watch_parent(stop)
    threads = [threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
               for s in (game_server, web_server)]
    for t in threads:
        t.start()
    sys.stdout.write("tarnwick-server ready web=%d game=%d\n" % (web_server.port, game_server.port))
    sys.stdout.flush()
    log("serving %s (game %d, web %d), data in %s" % (args.listen, game_server.port, web_server.port, data_dir))
    while not stop.wait(0.5):
        pass
    for s in (game_server, web_server):
        s.shutdown()
        s.server_close()
    log("stopped")
    return 0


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


def grant(data_dir, account_text, n_text):
    if not account_text.isdigit() or not 1 <= int(account_text) <= 2 ** 31 - 1:
        sys.stderr.write("%s: not an account id: %s\n" % (PROG, account_text))
        return 2
    if not n_text.isdigit() or not 1 <= int(n_text) <= MAX_BALANCE:
        sys.stderr.write("%s: the number of diamonds must be a positive whole number, not %s\n" % (PROG, n_text))
        return 2
    aid, n = int(account_text), int(n_text)
    db = _operator_db(data_dir)
    if db is None:
        return 2
    try:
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
    except sqlite3.Error as exc:
        sys.stderr.write("%s: database error: %s\n" % (PROG, exc))
        return 1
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


def accounts(data_dir):
    db = _operator_db(data_dir)
    if db is None:
        return 2
    try:
        offset = int(store.get_meta(db, "clock_offset", "0"))
        now = FixedOffsetClock(offset).now()
        try:
            hill = Hill(HillConfig(Settings(os.path.join(HERE, "server.conf")).hill_path), None)
        except ConfigError:
            hill = None
        rows = db.execute("SELECT a.id, a.diamonds, a.vip_end, a.hill_milli, p.seat, a.name FROM accounts a "
                          "LEFT JOIN hill_places p ON p.holder = a.id ORDER BY a.id").fetchall()
        print("%-10s %10s  %-10s  %-12s %8s  %s" % ("account", "diamonds", "vip_left", "hill_seat", "points", "name"))
        for aid, diamonds, vip_end, milli, seat, name in rows:
            if hill is not None and seat is not None:
                milli += hill.pending_milli(db, aid, now)
                seat = hill.config.by_key[seat].name if seat in hill.config.by_key else seat
            print("%-10d %10d  %-10s  %-12s %8d  %s" % (aid, diamonds, _duration(vip_end - now), seat or "-",
                                                         milli // 1000, name or "-"))
    except sqlite3.Error as exc:
        sys.stderr.write("%s: database error: %s\n" % (PROG, exc))
        return 1
    finally:
        db.close()
    return 0
