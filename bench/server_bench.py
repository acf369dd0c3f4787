#!/usr/bin/env python3
"""Requests a second and latency of the local server (server/): command 302
(a read of the account) and 402 (a purchase: a write transaction committed
with synchronous=FULL) with 1 and with 50 clients at once.

The real server is started on 127.0.0.1 with free ports and a temporary
data folder. Every client is a connection of its own with an account of its
own, sending its next request when the answer to the last one is in (a
closed loop); the clients run in several processes so that the measuring
side is not held up by one interpreter lock. Each case runs for a warm-up,
then is measured for --seconds.

    python3 bench/server_bench.py [--seconds S] [--clients N ...]
"""
import argparse
import multiprocessing
import os
import random
import shutil
import statistics
import sys
import tempfile
import threading
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The server tests' own client and server process (digests checked, as the
# game does).
sys.path.insert(0, os.path.join(REPO, "server", "tests"))
from harness import GameClient, Server  # noqa: E402

GIFT = "BENCHDIAMONDS"
# The cheapest good (rider training finished at once, 10 diamonds): the
# gift's diamonds last for every purchase the run makes.
GOOD = 9
WARMUP_S = 0.5
# The goal the server's writer keeps: the purchase tail under 50 clients.
TAIL_GOAL = 10


def worker(port, conns, cmd, seconds, seed, ready, go, start_at, results):
    """conns connections in threads of this process; puts the latencies (s)
    of the requests made within the measured window on results."""
    rng = random.Random(seed)
    clients = []
    for _ in range(conns):
        c = GameClient(port, rng)
        c.login()
        if cmd == 402:
            c.ask(303, {"code": GIFT})
        clients.append(c)
    ready.put(seed)
    go.wait()
    begin = start_at.value + WARMUP_S
    end = begin + seconds
    lat = [[] for _ in clients]
    extra = {"merchandise_id": GOOD} if cmd == 402 else None

    def run(i, c):
        mine = lat[i]
        while True:
            t0 = time.monotonic()
            if t0 >= end:
                return
            body = c.ask(cmd, extra)
            if cmd == 402 and body.get("state") != 0:
                raise RuntimeError("purchase refused: %r" % body)
            if t0 >= begin:
                mine.append(time.monotonic() - t0)

    threads = [threading.Thread(target=run, args=(i, c)) for i, c in enumerate(clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for c in clients:
        c.close()
    results.put([x for one in lat for x in one])


def measure(port, cmd, clients, seconds):
    procs_n = min(clients, max(1, min(10, (os.cpu_count() or 2) // 2)))
    per = [clients // procs_n + (1 if i < clients % procs_n else 0) for i in range(procs_n)]
    ctx = multiprocessing.get_context("fork")
    ready, results, go = ctx.Queue(), ctx.Queue(), ctx.Event()
    start_at = ctx.Value("d", 0.0)
    procs = [ctx.Process(target=worker, args=(port, n, cmd, seconds, 1000 * cmd + 100 * clients + i, ready, go,
                                              start_at, results)) for i, n in enumerate(per)]
    for p in procs:
        p.start()
    for _ in procs:
        ready.get(timeout=120)
    start_at.value = time.monotonic()
    go.set()
    lat = []
    for _ in procs:
        lat.extend(results.get(timeout=120 + seconds))
    for p in procs:
        p.join()
        if p.exitcode != 0:
            raise RuntimeError("a client process failed")
    lat.sort()
    return {"rate": len(lat) / seconds, "median": statistics.median(lat) * 1000,
            "p99": lat[min(len(lat) - 1, int(len(lat) * 0.99))] * 1000, "max": lat[-1] * 1000, "n": len(lat)}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--seconds", type=float, default=3.0, help="measured time of each case (default 3)")
    p.add_argument("--clients", type=int, nargs="+", default=[1, 50], help="numbers of clients (default 1 50)")
    args = p.parse_args()
    tmp = tempfile.mkdtemp(prefix="tw-server-bench-")
    data_dir = os.path.join(tmp, "data")
    server = None
    try:
        server = Server(data_dir)
        port = server.game
        with open(os.path.join(data_dir, "gift_codes.txt"), "a", encoding="utf-8") as f:
            f.write("%s 100 0 2000000000\n" % GIFT)
        print("server_bench: the local server on 127.0.0.1, data in a temporary folder; %.1f s a case" % args.seconds)
        print("%-4s %7s %10s %10s %10s %10s" % ("cmd", "clients", "req/s", "median_ms", "p99_ms", "max_ms"))
        tail = None
        for cmd in (302, 402):
            for clients in args.clients:
                r = measure(port, cmd, clients, args.seconds)
                print("%-4d %7d %10.0f %10.2f %10.2f %10.2f" % (cmd, clients, r["rate"], r["median"], r["p99"],
                                                                  r["max"]), flush=True)
                if cmd == 402 and clients == 50:
                    tail = r["p99"] / r["median"]
        if tail is not None:
            print("402 with 50 clients: p99 / median = %.1f (goal at most %d)" % (tail, TAIL_GOAL))
    finally:
        if server is not None:
            server.stop()
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
