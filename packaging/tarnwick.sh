#!/bin/bash
# Starts Tarnwick as an installed game: the local game server first, on the
# ports the game's settings name (unless one already answers there, or the
# settings name a web API on another machine), the game with the options
# given, and the server stopped again when the last game that uses it ends.
# Without a server, fighting stops for good on the fourth day.
#
# Everything is found from this script's own place (ROOT/games/tarnwick), so
# a package extracted under another root runs from there too.
set -u

root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
game=$root/lib/games/tarnwick/tarnwick
share=$root/share/games/tarnwick
server=$share/server/tarnwick_server.py
# The server the game will talk to is the one its settings name: the built-in
# ones (server-defaults.conf, installed from the build's defaults), replaced
# by settings.conf in the game's data folder (the options' --data-dir, else
# the game's default folder), read as make run reads them. The local server
# is started on the ports they name, so that the game finds it.
. "$share/game-settings.sh" || exit 1
server_settings "$share/server-defaults.conf" "$@"
# A relative XDG_DATA_HOME is to be ignored.
data_home=${XDG_DATA_HOME:-}
case $data_home in /*) ;; *) data_home=$HOME/.local/share ;; esac
server_data=$data_home/tarnwick-server
server_log=$server_data/server.log

say() { printf 'tarnwick: %s\n' "$*" >&2; }
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Two locks per port, in the player's runtime folder (else the server's
# data folder): "start" lets one launcher at a time check for a server and
# start one; "play" is held shared by every game that uses the server and
# taken whole by the launcher that started it before stopping it. A game
# whose web API is on another machine needs neither.
lock_dir=
if is_port "$web_port"; then
  for d in "${XDG_RUNTIME_DIR:-}" "$server_data"; do
    if [ -n "$d" ] && mkdir -p -m 700 "$d" 2>/dev/null && (: >> "$d/tarnwick-$game_port.start") 2>/dev/null &&
       (: >> "$d/tarnwick-$game_port.play") 2>/dev/null; then
      lock_dir=$d
      break
    fi
  done
fi
if [ -n "$lock_dir" ]; then
  exec 8>> "$lock_dir/tarnwick-$game_port.start" 9>> "$lock_dir/tarnwick-$game_port.play"
  flock 8
  flock -s 9
fi

server_pid=
stop_server_at_exit

start_server() {
  if ! mkdir -p -m 700 "$server_data" 2>/dev/null || ! (: > "$server_log") 2>/dev/null; then
    say "the local game server cannot start ($server_data cannot be written); the game runs without it"
    return
  fi
  # The locks are the launchers' own, not the server's. Debian's Python
  # (the package's dependency), writing no byte code into the package's
  # folders: files there that no package owns would outlive its removal.
  /usr/bin/python3 -B "$server" serve --data-dir "$server_data" --game-port "$game_port" --web-port "$web_port" \
    --exit-with-parent > "$server_log" 2>&1 8>&- 9>&- &
  server_pid=$!
  # Its first line says it listens; a server that cannot start says why.
  for _ in $(seq 200); do
    if grep -q '^tarnwick-server ready' "$server_log" 2>/dev/null; then return; fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  local reason
  reason=$(grep -v '^tarnwick-server ready' "$server_log" 2>/dev/null | tail -n 1)
  say "the local game server did not start (${reason:-no answer}; log: $server_log); the game runs without it"
  stop_server
}

if ! is_port "$web_port"; then
  say "the game's settings name the web API $web_api, not one on this machine: no local server is started"
else
  listening "$game_port" || start_server
fi
[ -n "$lock_dir" ] && flock -u 8

status=0
"$game" "$@" 8>&- || status=$?

if [ -n "$server_pid" ] && [ -n "$lock_dir" ]; then
  flock -u 9
  if ! flock -n 9; then
    say "another game still uses the local server; it stops when that game ends"
    flock 9
  fi
fi
stop_server
exit "$status"
