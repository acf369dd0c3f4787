# The one piece of shell behind both launchers: `make run`
# (scripts/run-game.sh) and the installed /usr/games/tarnwick (which finds
# it in /usr/share/games/tarnwick/). Sourced by bash. It reads which server
# a run of the game will talk to, as the game reads it, finds whether this
# user's own server already answers there, starts one and waits for it, and
# stops the one it started (docs/decisions/launcher.md).
#
# The caller sets tw_prefix (the start of its lines on stderr) and, before
# start_server, tw_server (the server's program) and tw_server_log.

# The game's options that take a value (the word after them is that value,
# never an option of its own).
valued=" --frames --seed --screenshot --screenshot-every --contact-sheet --suspend --param --input --dump-stage --data-dir "

tw_prefix=${tw_prefix:-tarnwick: }
tw_note() { printf '%s%s\n' "$tw_prefix" "$*" >&2; }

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

# plays_nothing ARG...: whether the options only print or write something
# and end (--help, --contact-sheet): such a run needs no server.
plays_nothing() {
  option_value --help "$@" > /dev/null || option_value -h "$@" > /dev/null ||
    option_value --contact-sheet "$@" > /dev/null
}

is_port() { case $1 in '' | *[!0-9]* | 0*) return 1 ;; esac; [ "$1" -le 65535 ]; }

# data_folders: the base of the data folders, as the game and the server
# find it: $XDG_DATA_HOME when set and absolute, else $HOME/.local/share
# when HOME is set and absolute, else the password database's home of the
# user running this + /.local/share. Sets data_base, game_data
# (base/tarnwick) and server_data (base/tarnwick-server); with no absolute
# base it says so in one line and fails.
data_folders() {
  local home
  data_base=
  case ${XDG_DATA_HOME:-} in
    /*) data_base=${XDG_DATA_HOME%/} ;;
    *)
      case ${HOME:-} in
        /*) data_base=${HOME%/}/.local/share ;;
        *)
          home=$(getent passwd "$UID" | cut -d: -f6)
          case $home in /*) data_base=${home%/}/.local/share ;; esac
          ;;
      esac
      ;;
  esac
  if [ -z "$data_base" ]; then
    tw_note "no data folder: XDG_DATA_HOME and HOME are unset or not absolute and the password database names no absolute home for user $UID"
    return 1
  fi
  game_data=$data_base/tarnwick
  server_data=$data_base/tarnwick-server
}

# Each user of a computer has ports of their own: the built-in local ports
# (the web API's, which every built-in page shares, and the game server's)
# moved up by twice the user id modulo 4096, as the game moves its built-in
# settings (src/mod/core/GameSettings.cpp). A settings.conf that names
# ports keeps them.
user_port_shift() { echo $((2 * ($UID % 4096))); }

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

# has_setting NAME FILE: whether FILE names NAME at all.
has_setting() { { tr -d '\r' < "$2"; } 2>/dev/null | grep -q "^[[:space:]]*$1[[:space:]]*="; }

# local_port URL: the port of a web address on this machine over HTTP (80
# when it names none); fails for any other address.
local_port() {
  local hostport
  case $1 in
    http://127.0.0.1 | http://127.0.0.1:* | http://127.0.0.1/* | http://localhost | http://localhost:* | http://localhost/*)
      hostport=${1#http://}
      hostport=${hostport%%/*}
      case $hostport in *:*) printf '%s' "${hostport#*:}" ;; *) printf 80 ;; esac
      ;;
    *) return 1 ;;
  esac
}

# server_settings DEFAULTS ARG...: the server of a game run with options
# ARG...: its settings are the built-in ones (the file DEFAULTS, from
# cmake/server-defaults.conf) with this user's ports, replaced by
# settings.conf in its data folder (ARG...'s --data-dir, else the game's
# default folder). Needs data_folders first. Sets game_dir, settings_file,
# web_api (web_api_host), web_port (the web API's port when it is on this
# machine over HTTP, 80 when none is named; empty when it is elsewhere),
# game_port (game_server_port; 0, any free port, when it names none) and
# app_key. The game asks the web API for the game server's port, so the web
# port is the one that must agree.
server_settings() {
  local defaults=$1 shift_by port
  shift
  game_dir=$(option_value --data-dir "$@") || game_dir=$game_data
  settings_file="$game_dir/settings.conf"
  shift_by=$(user_port_shift)
  web_api=$(setting web_api_host "$defaults")
  if port=$(local_port "$web_api") && is_port "$port" && [[ $web_api == *":$port"* ]]; then
    web_api=${web_api%":$port"*}:$((port + shift_by))${web_api#*":$port"}
  fi
  game_port=$(setting game_server_port "$defaults")
  is_port "$game_port" && game_port=$((game_port + shift_by))
  has_setting web_api_host "$settings_file" && web_api=$(setting web_api_host "$settings_file")
  has_setting game_server_port "$settings_file" && game_port=$(setting game_server_port "$settings_file")
  app_key=$(setting app_key "$defaults" "$settings_file")
  web_port=$(local_port "$web_api") || web_port=
  is_port "$game_port" || game_port=0
}

# listener_uids PORT: the user ids of the programs listening on PORT where
# a connection to 127.0.0.1 lands (127.0.0.1, any IPv4 address, any IPv6
# address), one a line, read from the kernel's socket tables.
listener_uids() {
  local hex
  hex=$(printf '%04X' "$1")
  cat /proc/net/tcp /proc/net/tcp6 2>/dev/null | awk -v p=":$hex" '
    $4 == "0A" && substr($2, length($2) - 4) == p {
      a = substr($2, 1, length($2) - 5)
      if (a == "0100007F" || a ~ /^0+$/ || a == "0000000000000000FFFF00000100007F") print $8
    }' | sort -u
}

# listener_pids PORT: this user's processes holding a socket that listens
# on PORT ("PID (NAME)"), as far as /proc shows them.
listener_pids() {
  local hex inodes fd pid link
  hex=$(printf '%04X' "$1")
  inodes=$(cat /proc/net/tcp /proc/net/tcp6 2>/dev/null |
    awk -v p=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == p { print "socket:[" $10 "]" }')
  [ -n "$inodes" ] || return 0
  for fd in /proc/[0-9]*/fd/*; do
    link=$(readlink "$fd" 2>/dev/null) || continue
    case " $inodes " in
      *" $link "* | *"$link"*)
        pid=${fd#/proc/}
        pid=${pid%%/*}
        printf '%s (%s)\n' "$pid" "$(cat "/proc/$pid/comm" 2>/dev/null)"
        ;;
    esac
  done | sort -u
}

# holder PORT: who holds PORT, in words.
holder() {
  local uids uid others="" who
  uids=$(listener_uids "$1")
  for uid in $uids; do
    if [ "$uid" = "$UID" ]; then
      who=$(listener_pids "$1" | head -n 1)
      others="${others:+$others, }a program of this user${who:+ (pid $who)}"
    else
      who=$(getent passwd "$uid" | cut -d: -f1)
      others="${others:+$others, }a program of ${who:+user $who (}uid $uid${who:+)}"
    fi
  done
  printf '%s' "${others:-a program}"
}

# served_game_port WEB_PORT: the game server's port that a Tarnwick web API
# on 127.0.0.1:WEB_PORT names (the game's own first question to it, with
# its key), or failure when what answers there is no Tarnwick web API.
served_game_port() {
  local fd line reply="" n=0
  exec {fd}<> "/dev/tcp/127.0.0.1/$1" || return 1
  printf 'GET /v1/?c=gs&app_key=%s HTTP/1.0\r\nHost: 127.0.0.1:%s\r\n\r\n' "$app_key" "$1" >&"$fd"
  # The answer is a few short lines; a program that sends more, or
  # nothing, is no Tarnwick web API.
  while [ "$n" -lt 64 ] && IFS= read -r -t 3 -n 4096 -u "$fd" line; do
    reply+=$line$'\n'
    n=$((n + 1))
  done
  reply+=$line
  exec {fd}>&-
  case $reply in "HTTP/1."?" 200 "*) ;; *) return 1 ;; esac
  line=$(printf '%s' "$reply" | sed -n 's/.*"code": *0,.*"port": *\([0-9][0-9]*\).*/\1/p' | tail -n 1)
  [ -n "$line" ] && printf '%s' "$line"
}

# find_server: whether this user's own server answers on the game's ports,
# the web API's first (the game asks it first). Succeeds when it does (the
# game uses it); fails with status 1 when nothing listens on either port
# (one may be started), and with status 2 after one line naming the port
# and what holds it when something else does (then nothing is started).
find_server() {
  local uids served
  uids=$(listener_uids "$web_port")
  if [ -n "$uids" ]; then
    if [ "$uids" != "$UID" ]; then
      tw_note "port $web_port (the web API's) is held by $(holder "$web_port"), not by this user's game server; the game runs without it"
      return 2
    fi
    if ! served=$(served_game_port "$web_port" 2> /dev/null); then
      tw_note "port $web_port (the web API's) is held by $(holder "$web_port"), which does not answer as a Tarnwick server; the game runs without it"
      return 2
    fi
    uids=$(listener_uids "$served")
    if [ "$uids" != "$UID" ]; then
      tw_note "the web API on port $web_port names the game server port $served, which is held by ${uids:+$(holder "$served")}${uids:-no program}, not by this user's game server; the game runs without it"
      return 2
    fi
    game_port=$served
    return 0
  fi
  if [ "$game_port" != 0 ] && [ -n "$(listener_uids "$game_port")" ]; then
    tw_note "port $game_port (the game server's) is held by $(holder "$game_port"), not by this user's game server; the game runs without it"
    return 2
  fi
  return 1
}

# running_server: the line of the server that holds this user's server
# data folder (its lock file: "pid=PID listen=ADDR game_port=G
# web_port=W") when that process still runs (a server of this user, not
# one that ended and waits to be reaped); sets its pid, listen, game_port
# and web_port as run_pid, run_listen, run_game and run_web.
running_server() {
  local line
  line=$(head -n 1 "$server_data/server.lock" 2>/dev/null) || return 1
  run_pid=$(printf '%s' "$line" | sed -n 's/.*pid=\([0-9]*\).*/\1/p')
  run_listen=$(printf '%s' "$line" | sed -n 's/.*listen=\([^ ]*\).*/\1/p')
  run_game=$(printf '%s' "$line" | sed -n 's/.*game_port=\([0-9]*\).*/\1/p')
  run_web=$(printf '%s' "$line" | sed -n 's/.*web_port=\([0-9]*\).*/\1/p')
  [ -n "$run_pid" ] && kill -0 "$run_pid" 2>/dev/null &&
    ! grep -q '^State:[[:space:]]*Z' "/proc/$run_pid/status" 2>/dev/null &&
    tr '\0' ' ' < "/proc/$run_pid/cmdline" 2>/dev/null | grep -q tarnwick
}

# say_running_server: the line for a server that running_server found.
say_running_server() {
  local whose="this game's settings name"
  [ -n "${1:-}" ] && whose=$1
  if [ "$run_game:$run_web" = "$game_port:$web_port" ]; then
    tw_note "this user's game server (pid $run_pid) holds the data folder $server_data but does not answer on ports $game_port and $web_port (game, web API); the game runs without it"
  else
    tw_note "this user's game server (pid $run_pid) already runs on the data folder $server_data with ports $run_game and $run_web (game, web API), not the $game_port and $web_port $whose; the game runs without it"
  fi
}

# take_start_lock: one launcher of this user's server data folder at a time
# checks for a server and starts one (fd 8), and every game that uses the
# server holds fd 9 shared, which the launcher that started the server takes
# whole before stopping it. Fails (nothing said) when the folder cannot be
# made.
have_lock=
take_start_lock() {
  mkdir -p -m 700 "$server_data" 2>/dev/null && [ -w "$server_data" ] || return 1
  exec 8>> "$server_data/launcher.start" 9>> "$server_data/launcher.play" || return 1
  flock 8
  flock -s 9
  have_lock=1
}
drop_start_lock() { flock -u 8 2>/dev/null; }

# start_server ARG...: starts the server (tw_server) on the game's ports
# with data in server_data, its log appended to tw_server_log (never
# emptied: a server of another run may still write it), with ARG... as
# further options, and waits for its ready line, read from a pipe as it
# comes. Sets server_pid and the ports it listens on (game_port, web_port);
# fails with the reason in server_failure.
server_pid=
start_server() {
  local fifo_dir size line status
  server_failure=
  fifo_dir=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-start.XXXXXX") && mkfifo -m 600 "$fifo_dir/ready" || {
    server_failure="no pipe for its ready line could be made"
    return 1
  }
  size=$(stat -c %s "$tw_server_log" 2>/dev/null) || size=0
  # Ended with this script however it ends (a kill included: the kernel
  # sends TERM when its parent dies); the locks are the launchers' own.
  setpriv --pdeathsig TERM -- /usr/bin/python3 -B "$tw_server" serve --data-dir "$server_data" \
    --listen 127.0.0.1 --game-port "$game_port" --web-port "$web_port" --exit-with-parent "$@" \
    > "$fifo_dir/ready" 2>> "$tw_server_log" 7>&- 8>&- 9>&- &
  server_pid=$!
  exec 7< "$fifo_dir/ready"
  rm -rf "$fifo_dir"
  if IFS= read -r -t 60 -u 7 line && [[ $line =~ ^tarnwick-server\ ready\ web=([0-9]+)\ game=([0-9]+) ]]; then
    web_port=${BASH_REMATCH[1]}
    game_port=${BASH_REMATCH[2]}
    return 0
  fi
  exec 7<&-
  kill "$server_pid" 2>/dev/null
  status=0
  wait "$server_pid" 2>/dev/null || status=$?
  server_pid=
  server_failure=$(tail -c "+$((size + 1))" "$tw_server_log" 2>/dev/null | tr -d '\r' | grep -v '^$' | tail -n 1)
  server_failure=${server_failure#tarnwick-server: }
  [ -n "$server_failure" ] || server_failure="no ready line (exit status $status)"
  return 1
}

# stop_server: stops the server whose process is $server_pid, if any.
stop_server() {
  if [ -n "${server_pid:-}" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=
  fi
  exec 7<&-
}

# finish_server: after this script's game, the server it started is
# stopped once no other game uses it (each holds fd 9 shared); the wait is
# said in a line, and a signal ends it at once.
finish_server() {
  if [ -n "${server_pid:-}" ] && [ -n "$have_lock" ]; then
    flock -u 9
    if ! flock -n 9; then
      tw_note "another game still uses the local server; it stops when that game ends"
      flock 9 &
      wait $!
    fi
  fi
  stop_server
}

# run_game GAME ARG...: the game, ended with this script however it ends
# (TERM from the kernel when this script dies); waited for so that a signal
# to this script is handled at once. Its status in game_status. Standard
# input stays the script's own.
game_pid=
run_game() {
  setpriv --pdeathsig TERM -- "$@" 0<&0 7<&- 8>&- 9>&- &
  game_pid=$!
  game_status=0
  # The shell's own word on a signal's end is replaced by crash_line's.
  wait "$game_pid" 2>/dev/null || game_status=$?
  game_pid=
}

# crash_line: after a game that a fault ended (a signal other than the ones
# that ask it to stop), one line with its status and its crash log.
crash_line() {
  local sig
  [ "$game_status" -gt 128 ] || return 0
  sig=$((game_status - 128))
  case $sig in 1 | 2 | 13 | 15) return 0 ;; esac
  tw_note "the game ended by signal SIG$(kill -l "$sig" 2>/dev/null || echo "$sig") (exit status $game_status); its crash log: $game_dir/crash.log"
}

# stop_all: the game and the server this script started, at once.
stop_all() {
  if [ -n "${game_pid:-}" ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=
  fi
  stop_server
}

# stop_server_at_exit: however the script ends (its end, Ctrl-C, a kill, a
# closed terminal), the game and the server it started end with it at once.
stop_server_at_exit() {
  trap stop_all EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
