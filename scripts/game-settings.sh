# Which server a run of the game will talk to, read as the game reads it.
# Sourced (bash) by `make run` (scripts/run-game.sh) and by the installed
# launcher (/usr/games/tarnwick, which finds it in /usr/share/games/tarnwick/),
# so that both start the local server where the game will look, and stop
# the one they started in the same way.

# The game's options that take a value (the word after them is that value,
# never an option of its own).
valued=" --frames --seed --screenshot --screenshot-every --contact-sheet --suspend --param --input --dump-stage --data-dir "

# option_value NAME ARG...: prints the value the game's options ARG... give
# option NAME (nothing for a switch) and succeeds when they give it.
option_value() {
  local name=$1
  shift
  while [ "$#" -gt 0 ]; do
    if [ "$1" = "$name" ]; then
      case $valued in *" $1 "*) [ "$#" -gt 1 ] && printf '%s' "$2" ;; esac
      return 0
    fi
    case $valued in *" $1 "*) [ "$#" -gt 1 ] && shift ;; esac
    shift
  done
  return 1
}

is_port() { case $1 in '' | *[!0-9]* | 0*) return 1 ;; esac; [ "$1" -le 65535 ]; }

# server_settings DEFAULTS ARG...: the server of a game run with options
# ARG...: its settings are the built-in ones (the file DEFAULTS, from
# cmake/server-defaults.conf), replaced by settings.conf in its data folder
# (ARG...'s --data-dir, else the game's default folder). Sets settings_file,
# web_api (web_api_host), web_port (the web API's port when it is on this
# machine over HTTP, 80 when none is named; empty when it is elsewhere) and
# game_port (game_server_port; 0, any free port, when it names none). The
# game asks the web API for the game server's port, so the web port is the
# one that must agree.
server_settings() {
  local defaults=$1 data_dir hostport
  shift
  data_dir=$(option_value --data-dir "$@") || data_dir=
  if [ -z "$data_dir" ]; then
    # A relative XDG_DATA_HOME is to be ignored.
    case ${XDG_DATA_HOME:-} in
      /*) data_dir=${XDG_DATA_HOME%/}/tarnwick ;;
      *) data_dir=${HOME:-/tmp}/.local/share/tarnwick ;;
    esac
  fi
  settings_file="$data_dir/settings.conf"
  web_api=$(setting web_api_host "$defaults" "$settings_file")
  game_port=$(setting game_server_port "$defaults" "$settings_file")
  web_port=
  case $web_api in
    http://127.0.0.1 | http://127.0.0.1:* | http://127.0.0.1/* | http://localhost | http://localhost:* | http://localhost/*)
      hostport=${web_api#http://}
      hostport=${hostport%%/*}
      case $hostport in *:*) web_port=${hostport#*:} ;; *) web_port=80 ;; esac
      ;;
  esac
  is_port "$game_port" || game_port=0
}

# setting NAME FILE...: the value the game takes for NAME from the files
# (key=value lines; a later line wins, as in the game; carriage returns and
# blanks around the name and the value do not count). A file may be named
# like an option ("--data-dir -x").
setting() {
  local name=$1
  shift
  cat -- "$@" 2>/dev/null | tr -d '\r' |
    sed -n "s/^[[:space:]]*$name[[:space:]]*=[[:space:]]*//p" | tail -n 1 | sed 's/[[:space:]]*$//'
}

# stop_server: stops the server whose process is $server_pid, if any.
stop_server() {
  if [ -n "${server_pid:-}" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=
  fi
}

# stop_server_at_exit: however the script ends (its end, Ctrl-C, a kill),
# the server it started ends with it.
stop_server_at_exit() {
  trap stop_server EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
