#!/bin/bash
# Starts Tarnwick as an installed game: this user's own local game server
# first (the one already running on this user's server folder, or one
# started on the ports the game's settings name, or on free ports when
# another program holds those), unless the settings name a web API on
# another machine; then the game with the options given, told where its
# server is for this run. The server stops by itself once the last game
# that plays on it ends, whichever launcher started it. When this script is
# killed, its game ends with it. The shared steps are in game-settings.sh
# (docs/decisions/launcher.md).
#
# Everything is found from this script's own place (ROOT/games/tarnwick), so
# a package extracted under another root runs from there too.
set -u

# (readlink only for a link to it: the one process it costs counts).
self=$0
[[ $self == /* ]] || self=$PWD/$self
if [ -L "$self" ]; then self=$(readlink -f -- "$self"); fi
root=${self%/*}
root=${root%/*}
game=$root/lib/games/tarnwick/tarnwick
share=$root/share/games/tarnwick
tw_prefix="tarnwick: "
. "$share/game-settings.sh" || { echo "tarnwick: cannot read $share/game-settings.sh" >&2; exit 1; }

# A run that plays nothing (--help, --contact-sheet) needs no server.
if plays_nothing "$@"; then exec "$game" "$@"; fi

data_folders "$@" || exit 1
server_settings "$share/server-defaults.conf" "$@"
crash_log_state
# Run by Debian's Python (the package's dependency) with -B: byte code in
# the package's folders would outlive its removal.
tw_server=$share/server/tarnwick_server.py
tw_server_log=$server_data/server.log

stop_game_at_exit
local_server
if [ "$server_state" = remote ]; then
  tw_note "the game's settings name the web API $web_api, not one on this machine: no local server is started"
fi

run_game "$game" "$@"
crash_line
exit "$game_status"
