"""The real server, started with one change made from the test's side (the
shipped server has no switch for any of them), then its own entry point:

    patched_server.py [--hold N --gap-file F [--split]] [--no-busy-wait] [--thread-fault]
                      [--hold-transfers DIR] [--web-head-seconds S] -- serve ...

--hold N      the N-th purchase of this run stops between taking the
              diamonds and recording the goods (inside its transaction),
              creates F and waits there to be killed.
--split       the same purchase first commits the diamonds alone: the fault
              the kill test must see.
--no-busy-wait  every database connection gets a busy timeout of 0, so a
              writer that would have waited in SQLite's busy handler fails
              at once instead (answered as "database busy", code 6).
--thread-fault  as the game server starts serving, a thread of the server
              dies of a fault nobody catches (its message: FAULT_TEXT)."""
import argparse
import functools
import os
import sqlite3
import sys
import threading
import time

SERVER_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, SERVER_DIR)

from twserver import cli, game, store, webhttp, webroutes  # noqa: E402

FAULT_TEXT = "the fault's own words, which may quote a request"


def hold_purchases(number, gap_file, split):
    count = [0]
    lock = threading.Lock()

    class Held(sqlite3.Connection):
        def execute(self, sql, *args):
            if sql.startswith("INSERT INTO purchases"):
                with lock:
                    count[0] += 1
                    mine = count[0]
                if mine == number:
                    if split:
                        super().execute("COMMIT")
                    with open(gap_file, "w") as f:
                        f.write("in the gap\n")
                    time.sleep(120)
            return super().execute(sql, *args)

    sqlite3.connect = functools.partial(sqlite3.connect, factory=Held)


def no_busy_wait():
    connect = store.connect

    def immediate(path):
        conn = connect(path)
        conn.execute("PRAGMA busy_timeout = 0")
        return conn
    store.connect = immediate


def thread_fault():
    serve = game.GameServer.serve_forever

    def die():
        raise RuntimeError(FAULT_TEXT)

    def serve_forever(self, *args, **kwargs):
        threading.Thread(target=die, name="faulty").start()
        return serve(self, *args, **kwargs)
    game.GameServer.serve_forever = serve_forever


def hold_transfers(folder):
    lock = threading.Lock()
    count = {"asked": 0, "queued": 0, "inside": 0}

    def mark(what):
        with lock:
            count[what] += 1
            n = count[what]
        with open(os.path.join(folder, "%s-%d" % (what, n)), "w"):
            pass

    slot = webroutes.Handler._slot

    def asking(self):
        # A test starts the askers that should wait only once the slots are all taken.
        mark("queued" if self.server.transfers._free == 0 else "asked")
        return slot(self)
    webroutes.Handler._slot = asking

    def held(fn):
        def inside(*args, **kwargs):
            mark("inside")
            while not os.path.exists(os.path.join(folder, "release")):
                time.sleep(0.02)
            return fn(*args, **kwargs)
        return inside
    webroutes.store_backup = held(webroutes.store_backup)
    webroutes.open_backup = held(webroutes.open_backup)


def main(argv):
    cut = argv.index("--")
    p = argparse.ArgumentParser(prog="patched_server.py")
    p.add_argument("--hold", type=int)
    p.add_argument("--gap-file")
    p.add_argument("--split", action="store_true")
    p.add_argument("--no-busy-wait", action="store_true")
    p.add_argument("--thread-fault", action="store_true")
    p.add_argument("--hold-transfers")
    p.add_argument("--web-head-seconds", type=float)
    args = p.parse_args(argv[:cut])
    if args.hold:
        hold_purchases(args.hold, args.gap_file, args.split)
    if args.no_busy_wait:
        no_busy_wait()
    if args.thread_fault:
        thread_fault()
    if args.hold_transfers:
        hold_transfers(args.hold_transfers)
    if args.web_head_seconds:
        webhttp.HEAD_SECONDS = args.web_head_seconds
    return cli.main(argv[cut + 1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
