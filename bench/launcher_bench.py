#!/usr/bin/env python3
"""What the installed launcher adds to the game's first frame while this
user's server runs: a headless run of one frame, the executable alone beside
the same run through the launcher (packaging/tarnwick.sh laid out as the
package lays it out, around the executable of BUILD_DIR). The server is
started beforehand on free ports, on the home's server folder, and held as
a game holds it (the games' lock), so every launch finds it running: the
launcher's own path with a server up (one read of the settings, one stat,
its two locks and a read of the kernel's lock table). The two kinds of run
alternate; each row is the median of --runs, and the difference is what
the launcher costs (goal: at most 30 ms).

    python3 bench/launcher_bench.py [--build-dir build-bench] [--runs N]
"""
import argparse
import fcntl
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOAL_MS = 30.0


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def lay_out(root, build_dir):
    """The package's layout under root, around the build's executable."""
    games = os.path.join(root, "games")
    private = os.path.join(root, "lib", "games", "tarnwick")
    share = os.path.join(root, "share", "games", "tarnwick")
    for d in (games, private, share):
        os.makedirs(d)
    shutil.copy(os.path.join(TOP, "packaging", "tarnwick.sh"), os.path.join(games, "tarnwick"))
    os.symlink(os.path.abspath(os.path.join(build_dir, "app", "tarnwick")), os.path.join(private, "tarnwick"))
    shutil.copy(os.path.join(TOP, "scripts", "game-settings.sh"), share)
    with open(os.path.join(TOP, "cmake", "server-defaults.conf")) as f, \
            open(os.path.join(share, "server-defaults.conf"), "w") as out:
        out.writelines(line for line in f if line.split("=")[0] in ("web_api_host", "game_server_port", "app_key"))
    os.symlink(os.path.join(TOP, "server"), os.path.join(share, "server"))
    return os.path.join(games, "tarnwick")


def timed(cmd, env, cwd):
    start = time.perf_counter()
    r = subprocess.run(cmd, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    ms = (time.perf_counter() - start) * 1000
    if r.returncode != 0 or r.stderr:
        raise SystemExit("launcher_bench: %s: status %d: %s" % (cmd[0], r.returncode, r.stderr.strip()))
    return ms


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build-dir", default=os.path.join(TOP, "build-bench"))
    ap.add_argument("--runs", type=int, default=21)
    args = ap.parse_args()
    args.build_dir = os.path.abspath(args.build_dir)
    if not os.access(os.path.join(args.build_dir, "app", "tarnwick"), os.X_OK):
        raise SystemExit("launcher_bench: no executable in %s/app" % args.build_dir)
    tmp = tempfile.mkdtemp(prefix="tw-launcher-bench-")
    server = None
    try:
        launcher = lay_out(os.path.join(tmp, "root"), args.build_dir)
        home = os.path.join(tmp, "home")
        data = os.path.join(home, ".local", "share")
        game_port, web_port = free_port(), free_port()
        os.makedirs(os.path.join(data, "tarnwick"))
        with open(os.path.join(data, "tarnwick", "settings.conf"), "w") as f:
            f.write("web_api_host=http://127.0.0.1:%d\ngame_server_port=%d\n" % (web_port, game_port))
        server_data = os.path.join(data, "tarnwick-server")
        os.makedirs(server_data, mode=0o700)
        # Held as a game holds it, so that the server serves the whole bench.
        games = os.open(os.path.join(server_data, "launcher.play"), os.O_RDWR | os.O_CREAT, 0o600)
        fcntl.flock(games, fcntl.LOCK_SH)
        server = subprocess.Popen([sys.executable, "-B", os.path.join(TOP, "server", "tarnwick_server.py"), "serve",
                                   "--data-dir", server_data, "--game-port", str(game_port), "--web-port",
                                   str(web_port), "--games-lock", os.path.join(server_data, "launcher.play")],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if not server.stdout.readline().startswith("tarnwick-server ready"):
            raise SystemExit("launcher_bench: the server did not start")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "LANG": "C.UTF-8"}
        run = ["--headless", "--frames", "1"]
        alone = [os.path.join(args.build_dir, "app", "tarnwick"), *run]
        through = [launcher, *run]
        # The game alone is told the server as the launcher tells it.
        alone_env = dict(env, TARNWICK_LOCAL_SERVER="web=%d game=%d" % (web_port, game_port))
        timed(alone, alone_env, tmp)
        timed(through, env, tmp)
        rows = {"alone": [], "launcher": []}
        for _ in range(args.runs):
            rows["alone"].append(timed(alone, alone_env, tmp))
            rows["launcher"].append(timed(through, env, tmp))
        a, b = statistics.median(rows["alone"]), statistics.median(rows["launcher"])
        print("%-52s %9s" % ("first frame, headless (median of %d)" % args.runs, "ms"))
        print("%-52s %9.1f" % ("the executable alone", a))
        print("%-52s %9.1f" % ("through the launcher, this user's server running", b))
        print("%-52s %9.1f  (goal <= %.0f ms: %s)" % ("the launcher's cost", b - a, GOAL_MS,
                                                      "met" if b - a <= GOAL_MS else "missed"))
    finally:
        if server is not None:
            server.terminate()
            server.wait(30)
            server.stdout.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
