#!/usr/bin/env python3
"""Local stand-in of Tarnwick's game server and web API.

    tarnwick_server.py [serve] [--data-dir DIR] [--clock S] [--listen ADDR]
                       [--game-port N] [--web-port N] [--config FILE]
                       [--exit-with-parent]
    tarnwick_server.py grant ACCOUNT N [--data-dir DIR]
    tarnwick_server.py accounts [--grants] [--data-dir DIR]

See server/README.md."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from twserver.cli import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
