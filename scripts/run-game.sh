#!/usr/bin/env bash
# What `make run` runs once the game is built: the local stand-in of the
# game server and web API (unless one already answers on its port), then the
# game in a window, or headless when there is no display or no window can be
# opened on it. A server started here is stopped when the game ends.
#
# Usage: scripts/run-game.sh BUILD_DIR SHOTS_DIR
# ARGS and SERVER_ARGS (from make) hold further options of the game and of
# the server, split as a shell splits a command line.
set -u

build_dir=$1
shots_dir=$2
top=$(cd "$(dirname "$0")/.." && pwd)
game="$build_dir/app/tarnwick"
server_log="$build_dir/tarnwick-server.log"
# The ports the game's built-in settings name (cmake/server-defaults.conf).
game_port=${TW_SERVER_GAME_PORT:-36542}
web_port=${TW_SERVER_WEB_PORT:-36543}
# The executable's status when it can open no window.
no_window=3

eval "game_args=(${ARGS:-})"
eval "server_args=(${SERVER_ARGS:-})"

# The game's options that take a value (the word after them is that value,
# never an option of its own).
valued=" --frames --seed --screenshot --screenshot-every --contact-sheet --suspend --param --input --dump-stage --data-dir "
# given NAME: prints the value ARGS give option NAME (nothing for a switch)
# and succeeds when ARGS give it.
given() {
  local i=0 n=${#game_args[@]} a
  while [ "$i" -lt "$n" ]; do
    a=${game_args[$i]}
    if [ "$a" = "$1" ]; then
      case $valued in *" $a "*) [ $((i + 1)) -lt "$n" ] && printf '%s' "${game_args[$((i + 1))]}" ;; esac
      return 0
    fi
    case $valued in *" $a "*) i=$((i + 2)) ;; *) i=$((i + 1)) ;; esac
  done
  return 1
}
# The headless run's options: each default (NAME VALUE...) unless ARGS give
# an option of that name, whose value then stands, then ARGS themselves (the
# game refuses an option given twice). A window run takes ARGS alone.
run_args=()
with_default() {
  given "$1" > /dev/null || run_args+=("$@")
}

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=
  fi
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if listening "$game_port"; then
  echo "The game server already answers on 127.0.0.1:$game_port: using it"
else
  python3 "$top/server/tarnwick_server.py" serve --game-port "$game_port" --web-port "$web_port" \
    --exit-with-parent ${server_args[@]+"${server_args[@]}"} > "$server_log" 2>&1 &
  server_pid=$!
  # Its first line says it listens; a server that cannot start says why.
  for _ in $(seq 100); do
    if grep -q '^tarnwick-server ready' "$server_log" 2>/dev/null; then break; fi
    if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if grep -q '^tarnwick-server ready' "$server_log" 2>/dev/null; then
    echo "Local game server started (127.0.0.1:$game_port, web API $web_port; log: $server_log)"
  else
    echo "The local game server did not start; the game runs without it. Its log ($server_log):" >&2
    tail -n 5 "$server_log" >&2
    stop_server
  fi
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$game" ${game_args[@]+"${game_args[@]}"} || status=$?
  [ "$status" -eq "$no_window" ] || exit "$status"
fi
with_default --headless
with_default --frames 300
with_default --screenshot "$shots_dir/frame.png"
with_default --screenshot-every 60
frames=$(given --frames) || frames=300
if given --screenshot > /dev/null; then
  echo "No display found: running headless for $frames frames"
else
  echo "No display found: running headless for $frames frames, screenshots in $shots_dir"
  mkdir -p "$shots_dir"
fi
"$game" ${run_args[@]+"${run_args[@]}"} ${game_args[@]+"${game_args[@]}"}
