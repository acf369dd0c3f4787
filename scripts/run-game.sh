#!/usr/bin/env bash
# What `make run` runs once the game is built: this user's local stand-in of
# the game server and web API (the one already running on this user's
# server folder, or this user's server already answering on the game's
# ports, or one started there, or on free ports when another program holds
# those), then the game in a window, or headless when there is no display
# or no window can be opened on it, told where its server is for this run.
# The server stops by itself once the last game that plays on it ends; a
# signal to this script (TERM, INT, HUP) ends its game at once. The steps
# it shares with the installed launcher are in scripts/game-settings.sh.
#
# Usage: scripts/run-game.sh BUILD_DIR SHOTS_DIR
# ARGS and SERVER_ARGS (from make) hold further options of the game and of
# the server, split as a shell splits a command line.
set -u

build_dir=$1
shots_dir=$2
top=$(cd "$(dirname "$0")/.." && pwd)
game="$build_dir/app/tarnwick"
# The executable's status when it can open no window.
no_window=3

eval "game_args=(${ARGS:-})"
eval "server_args=(${SERVER_ARGS:-})"

# The game's options and settings, read as the game reads them (shared with
# the installed launcher).
. "$top/scripts/game-settings.sh" || { echo "make run: cannot read $top/scripts/game-settings.sh" >&2; exit 1; }
# given NAME: prints the value ARGS give option NAME (nothing for a switch)
# and succeeds when ARGS give it.
given() { option_value "$1" ${game_args[@]+"${game_args[@]}"}; }
# The headless run's options: each default (NAME VALUE...) unless ARGS give
# an option of that name, whose value then stands, then ARGS themselves (the
# game refuses an option given twice). A window run takes ARGS alone.
run_args=()
with_default() {
  given "$1" > /dev/null || run_args+=("$@")
}

# The server the game will talk to is the one its settings name: the built-in
# ones (cmake/server-defaults.conf) with this user's ports, replaced by
# settings.conf in the game's data folder (ARGS' --data-dir, else the game's
# default folder). This user's server is started there, so that the game
# finds it; the game asks the web API for the game server's port.
tw_prefix="make run: "
# A run that plays nothing needs no server, and --help is no headless run.
if plays_nothing ${game_args[@]+"${game_args[@]}"}; then exec "$game" ${game_args[@]+"${game_args[@]}"}; fi
data_folders ${game_args[@]+"${game_args[@]}"} || exit 1
server_settings "$top/cmake/server-defaults.conf" ${game_args[@]+"${game_args[@]}"}
crash_log_state

# The server's ports and address are the game's settings: SERVER_ARGS cannot
# choose them (argparse also takes a name's unique start, and NAME=VALUE).
for a in ${server_args[@]+"${server_args[@]}"}; do
  name=${a%%=*}
  for opt in --game-port --web-port --listen --data-dir; do
    case $opt in
      "$name"*)
        if [ "${#name}" -ge 3 ]; then
          case $opt in
            --listen) echo "make run: the server's address cannot be chosen in SERVER_ARGS ($a): the game looks for it on 127.0.0.1." >&2 ;;
            --data-dir) echo "make run: the server's data folder cannot be chosen in SERVER_ARGS ($a): it is this user's $server_data." >&2 ;;
            *) echo "make run: the ports cannot be chosen in SERVER_ARGS ($a): the game would not look there." >&2 ;;
          esac
          echo "The server is started on 127.0.0.1 and the ports the game's settings name; to choose others, put" >&2
          echo "web_api_host=http://127.0.0.1:PORT and game_server_port=PORT in $settings_file" >&2
          echo "(README, \"The local game server\")." >&2
          exit 2
        fi
        ;;
    esac
  done
done

tw_server=$top/server/tarnwick_server.py
tw_server_log=$build_dir/tarnwick-server.log
stop_game_at_exit
local_server ${server_args[@]+"${server_args[@]}"}
case $server_state in
  remote) echo "The game's settings name the web API $web_api, not one on this machine: no local server is started" ;;
  running | found) echo "This user's game server already answers on 127.0.0.1 (game port $game_port, web API $web_port): using it" ;;
  started) echo "Local game server started (listening on 127.0.0.1: game port $game_port, web API $web_port; log: $tw_server_log)" ;;
esac

why="No display found"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  run_game "$game" ${game_args[@]+"${game_args[@]}"}
  crash_line
  if [ "$game_status" -ne "$no_window" ]; then exit "$game_status"; fi
  why="No window could be opened on the display"
fi
with_default --headless
with_default --frames 300
with_default --screenshot "$shots_dir/frame.png"
with_default --screenshot-every 60
# What the run will write: with --screenshot-every E, frames E, 2E, ...
# (none when the frames are fewer than E).
frames=$(given --frames) || frames=300
every=$(given --screenshot-every) || every=60
shot=$(given --screenshot) || shot="$shots_dir/frame.png"
line="$why: running headless for $frames frames"
# Numbers the game refuses (it says why) get the line without the files.
case $frames$every in
  '' | *[!0-9]*) every=0 ;;
  *) frames=$((10#$frames)) every=$((10#$every)) ;;
esac
if [ "$every" -gt 0 ]; then
  shots=$((frames / every))
  # The game's numbering: "-000060" before the last dot of the file's name,
  # or "-000060.png" after a name without one.
  case ${shot##*/} in
    *.*) first=$(printf '%s-%06d.%s' "${shot%.*}" "$every" "${shot##*.}") ;;
    *) first=$(printf '%s-%06d.png' "$shot" "$every") ;;
  esac
  if [ "$shots" -eq 0 ]; then
    line="$line; no screenshot is written (one every $every frames)"
  elif [ "$shots" -eq 1 ]; then
    line="$line, a screenshot at frame $every: $first"
  else
    line="$line, a screenshot every $every frames: $first and $((shots - 1)) more"
  fi
  if [ "$shots" -gt 0 ] && ! given --screenshot > /dev/null; then mkdir -p "$shots_dir"; fi
fi
echo "$line"
run_game "$game" ${run_args[@]+"${run_args[@]}"} ${game_args[@]+"${game_args[@]}"}
crash_line
exit "$game_status"
