#!/bin/bash
# Starts Tarnwick as an installed game: this user's own local game server
# first, on the ports the game's settings name (this user's built-in ports
# unless settings.conf names others), unless this user's server already
# answers there or the settings name a web API on another machine; then the
# game with the options given; the server is stopped again when the last
# game that uses it ends. Anything else on those ports gets one line, and
# the game runs without a server (fighting then stops for good on the
# fourth day). When this script is killed, the game and the server end with
# it. The shared steps are in game-settings.sh (docs/decisions/launcher.md).
#
# Everything is found from this script's own place (ROOT/games/tarnwick), so
# a package extracted under another root runs from there too.
set -u

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
game=$root/lib/games/tarnwick/tarnwick
share=$root/share/games/tarnwick
tw_prefix="tarnwick: "
. "$share/game-settings.sh" || exit 1

# A run that plays nothing (--help, --contact-sheet) needs no server.
if plays_nothing "$@"; then exec "$game" "$@"; fi

data_folders || exit 1
server_settings "$share/server-defaults.conf" "$@"
# Run by Debian's Python (the package's dependency) with -B: byte code in
# the package's folders would outlive its removal.
tw_server=$share/server/tarnwick_server.py
tw_server_log=$server_data/server.log

stop_server_at_exit
if ! is_port "$web_port"; then
  tw_note "the game's settings name the web API $web_api, not one on this machine: no local server is started"
elif ! take_start_lock; then
  tw_note "the local game server cannot start ($server_data cannot be written); the game runs without it"
else
  find_server
  case $? in
    1)
      if running_server; then
        say_running_server
      elif ! start_server; then
        tw_note "the local game server did not start ($server_failure; log: $tw_server_log); the game runs without it"
      fi
      ;;
  esac
  drop_start_lock
fi

run_game "$game" "$@"
crash_line

finish_server
exit "$game_status"
