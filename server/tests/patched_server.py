"""The real server, started with one change made from the test's side (the
shipped server has no switch for any of them), then its own entry point:

    patched_server.py [--hold N --gap-file F [--split]] [--no-busy-wait] [--thread-fault]
                      [--hold-transfers DIR] [--web-head-seconds S] [--late-handlers S] [--slow-part-removal] [--held-event-locks]
                      [--tally-seconds S] -- serve ...

--hold N      the N-th purchase of this run stops between taking the
              diamonds and recording the goods (inside its transaction),
              creates F and waits there to be killed.
--split       the same purchase first commits the diamonds alone: the fault
              the kill test must see.
--no-busy-wait  every database connection gets a busy timeout of 0, so a
              writer that would have waited in SQLite's busy handler fails
              at once instead (answered as "database busy", code 6).
--thread-fault  as the game server starts serving, a thread of the server
              dies of a fault nobody catches (its message: FAULT_TEXT).
--answer-fault CMD  a worker meets a fault (RuntimeError, FAULT_TEXT) that
              no command handling catches, in place of answering CMD.
--loop-fault  every turn of the game server's connection loop meets a
              fault (RuntimeError, FAULT_TEXT) where it would wait for
              events, so that going round again at once spins.
--slow CMD --gap-file F  a worker answering CMD creates F, waits 1 s, then
              answers; F gets "answered" once the answer is made.
--small-disk BYTES  the data folder is a disk of its own that holds BYTES
              (a tmpfs in a mount namespace of the server's own, gone with
              it; the test reaches it through /proc/PID/root). Needs root;
              exits with status 3 when it cannot be made.
--hold-transfers DIR  a save or download that asks for a transfer slot
              creates DIR/asked-N (DIR/queued-N when none is free); one
              that has its slot creates DIR/inside-N and waits there until
              DIR/release exists.
--web-head-seconds S  the web API gives a request's head S seconds
              instead of 5, so that a test can fill its places at leisure.
--late-handlers S  each web connection's handler thread waits S seconds
              before it starts, as a server taking a flood in at once
              starts its last handlers late.
--slow-part-removal  removing a save's part file waits 1 s first, so
              that a test sees whether an answer goes out before it.
--held-event-locks  the server's events (cli's) keep their lock 1 s each
              time the main thread waits on one, so that a stop signal
              lands while that thread holds it.
--log-bytes N  the log (stderr, where it is a file) is rotated once it
              passes N bytes instead of 8 MB.
--tally-seconds S  a line that comes in floods (a connection closed at a
              cap) is counted for S seconds after it is logged instead of
              10, so that a test sees the count without waiting the
              shipped interval out.
--no-start-check  the start does not check the database, so that a test
              sees what a request meets on a damaged page.
--own-mounts  the server runs in a mount namespace of its own, so that a
              test can mount over its data folder (nsenter -t PID -m)
              without touching the machine's. Needs root; exits with
              status 3 when it cannot be made."""
import ctypes
import argparse
import functools
import os
import sqlite3
import sys
import threading
import time

SERVER_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, SERVER_DIR)

from twserver import backups, cli, game, store, util, webhttp, webroutes  # noqa: E402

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


def answer_fault(cmd):
    answer = game.Connection.answer

    def faulty(self, got, *args):
        if got == cmd:
            raise RuntimeError(FAULT_TEXT)
        return answer(self, got, *args)
    game.Connection.answer = faulty


def loop_fault():
    init = game.GameServer.__init__

    def select(timeout=None):
        raise RuntimeError(FAULT_TEXT)

    def faulty_init(self, *args, **kwargs):
        init(self, *args, **kwargs)
        self._sel.select = select
    game.GameServer.__init__ = faulty_init


def slow(cmd, gap_file):
    answer = game.Connection.answer

    def slowly(self, got, *args):
        if got != cmd:
            return answer(self, got, *args)
        with open(gap_file, "w") as f:
            f.write("started\n")
        time.sleep(1)
        reply = answer(self, got, *args)
        with open(gap_file, "a") as f:
            f.write("answered\n")
        return reply
    game.Connection.answer = slowly


CLONE_NEWNS = 0x00020000
MS_REC = 0x4000
MS_PRIVATE = 0x40000


def small_disk(size, data_dir):
    libc = ctypes.CDLL(None, use_errno=True)
    os.makedirs(data_dir, mode=0o700, exist_ok=True)
    options = ("size=%d,mode=0700" % size).encode()
    if libc.unshare(CLONE_NEWNS) != 0 or libc.mount(b"none", b"/", None, MS_REC | MS_PRIVATE, None) != 0 \
            or size and libc.mount(b"tmpfs", data_dir.encode(), b"tmpfs", 0, options) != 0:
        sys.stderr.write("patched_server: cannot make a disk of its own: %s\n" % os.strerror(ctypes.get_errno()))
        sys.exit(3)


def slow_part_removal():
    remove = backups._remove

    def slow(folder_path, name):
        if name.endswith(".part"):
            time.sleep(1)
        remove(folder_path, name)
    backups._remove = slow


def late_handlers(seconds):
    setup = webhttp.HttpHandler.setup

    def late_setup(self):
        time.sleep(seconds)
        setup(self)
    webhttp.HttpHandler.setup = late_setup


def held_event_locks():
    """The server's events keep their lock 1 s each time the main thread
    waits on one, as a thread paused inside one on a loaded machine does."""
    class Held(threading.Event):
        def wait(self, timeout=None):
            if threading.current_thread() is threading.main_thread():
                with self._cond:
                    time.sleep(1)
            return super().wait(timeout if timeout is None else min(timeout, 0.01))

    class Threading:
        """The threading module as cli sees it, with Held for its events."""
        Event = Held

        def __getattr__(self, name):
            return getattr(threading, name)

        def __setattr__(self, name, value):
            setattr(threading, name, value)
    cli.threading = Threading()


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
    p.add_argument("--late-handlers", type=float)
    p.add_argument("--slow-part-removal", action="store_true")
    p.add_argument("--answer-fault", type=int)
    p.add_argument("--loop-fault", action="store_true")
    p.add_argument("--slow", type=int)
    p.add_argument("--small-disk", type=int)
    p.add_argument("--log-bytes", type=int)
    p.add_argument("--tally-seconds", type=float)
    p.add_argument("--no-start-check", action="store_true")
    p.add_argument("--own-mounts", action="store_true")
    p.add_argument("--held-event-locks", action="store_true")
    args = p.parse_args(argv[:cut])
    if args.small_disk or args.own_mounts:
        rest = argv[cut + 1:]
        small_disk(args.small_disk or 0, rest[rest.index("--data-dir") + 1])
    if args.no_start_check:
        store.check = lambda conn, path: None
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
    if args.slow_part_removal:
        slow_part_removal()
    if args.late_handlers:
        late_handlers(args.late_handlers)
    if args.answer_fault:
        answer_fault(args.answer_fault)
    if args.loop_fault:
        loop_fault()
    if args.slow:
        slow(args.slow, args.gap_file)
    if args.held_event_locks:
        held_event_locks()
    if args.log_bytes:
        util.LOG_BYTES = args.log_bytes
    if args.tally_seconds:
        # The tallies the server makes from here on (the ports' caps).
        util.Tally.__init__.__defaults__ = (args.tally_seconds,)
    return cli.main(argv[cut + 1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
