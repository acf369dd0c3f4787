# The one piece of shell behind both launchers: `make run`
# (scripts/run-game.sh) and the installed /usr/games/tarnwick (which finds
# it in /usr/share/games/tarnwick/). Sourced by bash. It reads which server
# a run of the game would talk to, as the game reads it, finds this user's
# own server or starts one (on ports of its own when others hold the
# settings' ones) and tells the game where it is for this run, in
# TARNWICK_LOCAL_SERVER (docs/decisions/launcher.md).
#
# The caller sets tw_prefix (the start of its lines on stderr) and, before
# local_server, tw_server (the server's program) and tw_server_log.

# The game's options that take a value (the word after them is that value,
# never an option of its own).
valued=" --frames --seed --screenshot --screenshot-every --contact-sheet --suspend --param --input --dump-stage --data-dir "

tw_prefix=${tw_prefix:-tarnwick: }
tw_note() { printf '%s%s\n' "$tw_prefix" "$*" >&2; }

# find_option NAME ARG...: whether the game's options ARG... give option
# NAME; sets option to its value (empty for a switch). No subshell: the
# launcher's every step counts on the way to the first frame.
find_option() {
  local name=$1
  shift
  option=
  while [ "$#" -gt 0 ]; do
    if [ "$1" = "$name" ]; then
      case $valued in *" $1 "*) [ "$#" -gt 1 ] && option=$2 ;; esac
      return 0
    fi
    case $valued in *" $1 "*) [ "$#" -gt 1 ] && shift ;; esac
    shift
  done
  return 1
}

# option_value NAME ARG...: prints what find_option finds.
option_value() { find_option "$@" && printf '%s' "$option"; }

# plays_nothing ARG...: whether the options only print or write something
# and end (--help, --contact-sheet): such a run needs no server.
plays_nothing() { find_option --help "$@" || find_option -h "$@" || find_option --contact-sheet "$@"; }

is_port() { case $1 in '' | *[!0-9]* | 0*) return 1 ;; esac; [ "$1" -le 65535 ]; }

# without_trailing_slashes PATH: sets folder to PATH without its trailing
# slashes; the root becomes empty, so that "$folder/name" is "/name".
without_trailing_slashes() {
  folder=$1
  while [[ $folder == */ ]]; do folder=${folder%/}; done
}

# data_folders ARG...: the data folders, as the game and the server find
# them: the base is $XDG_DATA_HOME when set and absolute, else
# $HOME/.local/share when HOME is set and absolute, else the password
# database's home of the user running this + /.local/share; game_data is
# base/tarnwick, server_data base/tarnwick-server. With no home known at
# all, the game's own --data-dir DIR (among ARG...) is the way out: the game
# keeps its data there, the server beside it in DIR-server, said in one
# line. With neither, one line and failure.
data_folders() {
  local found=1 home= dir
  if [[ ${XDG_DATA_HOME:-} == /* ]]; then
    without_trailing_slashes "$XDG_DATA_HOME"
  elif [[ ${HOME:-} == /* ]]; then
    without_trailing_slashes "$HOME"
    folder+=/.local/share
  else
    IFS=: read -r _ _ _ _ _ home _ < <(getent passwd "$UID" 2> /dev/null)
    without_trailing_slashes "$home"
    folder+=/.local/share
    [[ $home == /* ]] || found=
  fi
  if [ -n "$found" ]; then
    game_data=$folder/tarnwick
    server_data=$folder/tarnwick-server
    return 0
  fi
  if find_option --data-dir "$@" && [ -n "$option" ]; then
    dir=$option
    [[ $dir == /* ]] || dir=$PWD/$dir
    without_trailing_slashes "$dir"
    game_data=${folder:-/}
    server_data=${folder:-/tarnwick}-server
    tw_note "no home folder is known for user $UID (XDG_DATA_HOME and HOME are unset or not absolute, and the password database names none): the game keeps its data in $game_data, its server in $server_data"
    return 0
  fi
  tw_note "no data folder: XDG_DATA_HOME and HOME are unset or not absolute and the password database names no absolute home for user $UID; name one with --data-dir"
  return 1
}

# Each user of a computer has ports of their own: the built-in local ports
# (the web API's, which every built-in page shares, and the game server's)
# are moved up by twice the user id modulo 4096 (server_settings), as the
# game moves its built-in settings (src/mod/core/GameSettings.cpp). A
# settings.conf that names ports keeps them.

# local_port URL: sets web_port to the port of a web address on this
# machine over HTTP (80 when it names none); empty for any other address.
local_port() {
  local hostport
  web_port=
  case $1 in
    http://127.0.0.1 | http://127.0.0.1:* | http://127.0.0.1/* | http://localhost | http://localhost:* | http://localhost/*)
      hostport=${1#http://}
      hostport=${hostport%%/*}
      case $hostport in *:*) web_port=${hostport#*:} ;; *) web_port=80 ;; esac
      ;;
  esac
}

# read_settings FILE PREFIX: the game's reading of a settings file (key=value
# lines; blanks and carriage returns around the name and the value do not
# count, '#' starts a comment line, a later line wins), by bash alone (a
# file named like an option or an assignment is read all the same): sets
# PREFIX_web_api_host, PREFIX_game_server_port and PREFIX_app_key for the
# names the file gives (and PREFIX_has_NAME).
read_settings() {
  local line key value blank=$' \t\r'
  [ -r "$1" ] || return 0
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line#"${line%%[!$blank]*}"}
    line=${line%"${line##*[!$blank]}"}
    case $line in '' | '#'*) continue ;; *=*) ;; *) continue ;; esac
    key=${line%%=*}
    key=${key%"${key##*[!$blank]}"}
    value=${line#*=}
    value=${value#"${value%%[!$blank]*}"}
    case $key in
      web_api_host | game_server_port | app_key) printf -v "$2_$key" '%s' "$value"; printf -v "$2_has_$key" 1 ;;
    esac
  done < "$1"
}

# server_settings DEFAULTS ARG...: the server of a game run with options
# ARG...: its settings are the built-in ones (the file DEFAULTS, from
# cmake/server-defaults.conf) with this user's ports, replaced by
# settings.conf in its data folder (ARG...'s --data-dir, else the game's
# default folder), both read as the game reads them. Needs data_folders
# first. Sets game_dir, settings_file, web_api (web_api_host), web_port (the
# web API's port when it is on this machine over HTTP, 80 when none is
# named; empty when it is elsewhere), game_port (game_server_port; 0, any
# free port, when it names none) and app_key. The game asks the web API for
# the game server's port, so the web port is the one that must agree.
server_settings() {
  local defaults=$1 shift_by=$((2 * (UID % 4096))) port
  shift
  if find_option --data-dir "$@"; then game_dir=$option; else game_dir=$game_data; fi
  settings_file="$game_dir/settings.conf"
  d_web_api_host= d_game_server_port= d_app_key= s_has_web_api_host= s_has_game_server_port= s_has_app_key=
  read_settings "$defaults" d
  read_settings "$settings_file" s
  # The built-in web API on 127.0.0.1 moves by the shift, as the game moves
  # it; one that settings.conf names stays as written.
  web_api=$d_web_api_host
  if [[ $web_api =~ ^http://127\.0\.0\.1:([0-9]{1,5})(.*)$ ]]; then
    web_api=http://127.0.0.1:$((10#${BASH_REMATCH[1]} + shift_by))${BASH_REMATCH[2]}
  fi
  game_port=$d_game_server_port
  [[ $game_port =~ ^[0-9]{1,5}$ ]] && game_port=$((10#$game_port + shift_by))
  [ -n "$s_has_web_api_host" ] && web_api=$s_web_api_host
  [ -n "$s_has_game_server_port" ] && game_port=$s_game_server_port
  app_key=$d_app_key
  [ -n "$s_has_app_key" ] && app_key=$s_app_key
  local_port "$web_api"
  is_port "$game_port" || game_port=0
}

# crash_log_state: the size and time of the game's crash log before the
# game runs (crash_before; empty when there is none), looked at by stat
# beside the launcher's other steps (a process substitution) and read just
# before the game starts (crash_log_state_read).
crash_log_state() {
  crash_log=$game_dir/crash.log
  [[ $crash_log == /* ]] || crash_log=$PWD/$crash_log
  exec {crash_fd}< <(stat -L --printf '%s %.9Y' -- "$crash_log" 2> /dev/null)
}
crash_log_state_read() {
  [ -n "${crash_fd:-}" ] || return 0
  crash_before=
  read -r -u "$crash_fd" crash_before
  exec {crash_fd}<&-
  crash_fd=
}

# running_server: whether this user's server of the server data folder
# runs: the process its lock file's line names holds that file's lock (the
# kernel lists a descriptor's locks in /proc/PID/fdinfo), so a stale line
# whose pid now belongs to another program counts for nothing. Sets
# run_pid, and from the line the server wrote once bound, run_listen,
# run_game and run_web (empty while it still starts). By bash alone: the
# lock file's inode comes from the kernel's word on the descriptor that
# reads the line (stat where it gives none). (/proc/locks would tell as
# much, but builds its whole table, which took tens of milliseconds.)
running_server() {
  local fd key rest line= field inode= pid= info lock
  run_pid= run_listen= run_game= run_web=
  { exec {fd}< "$server_data/server.lock"; } 2> /dev/null || return 1
  IFS= read -r -u "$fd" line
  while IFS=$': \t' read -r key rest; do
    [ "$key" = ino ] && inode=${rest//[!0-9]/}
  done < "/proc/$BASHPID/fdinfo/$fd"
  exec {fd}<&-
  [ -n "$inode" ] || inode=$(stat -L -c %i -- "$server_data/server.lock" 2> /dev/null) || return 1
  for field in $line; do
    case $field in
      pid=*) pid=${field#pid=} ;;
      listen=*) run_listen=${field#listen=} ;;
      game_port=*) run_game=${field#game_port=} ;;
      web_port=*) run_web=${field#web_port=} ;;
    esac
  done
  case $pid in '' | *[!0-9]*) return 1 ;; esac
  for info in /proc/"$pid"/fdinfo/*; do
    while IFS= read -r lock; do
      case $lock in "lock:"*" FLOCK "*" WRITE "*":$inode "*) run_pid=$pid && break 2 ;; esac
    done < "$info"
  done 2> /dev/null
  [ -n "$run_pid" ] && return 0
  run_listen= run_game= run_web=
  return 1
}

# port_holders PORT...: the listeners on PORT... that take connections to
# 127.0.0.1 (on 127.0.0.1 or any IPv4 address, on any IPv6 address unless
# IPv6 only, on the IPv4-mapped 127.0.0.1), in one look at the kernel's
# socket table (ss): holders_PORT is set to their user ids, each once.
# A listener on another address, or on [::] with IPv6 only, holds nothing
# for the game.
port_holders() {
  local filter= p state recvq sendq local peer rest addr port uid f
  for p; do
    filter+="${filter:+ or }sport = :$p"
    eval "holders_$p="
  done
  while read -r state recvq sendq local peer rest; do
    port=${local##*:}
    addr=${local%:*}
    addr=${addr%%\%*}
    case $addr in
      127.0.0.1 | 0.0.0.0 | '*' | '[::ffff:127.0.0.1]' | '[::ffff:0.0.0.0]') ;;
      '[::]') [[ " $rest " == *" v6only:0 "* ]] || continue ;;
      *) continue ;;
    esac
    uid=0
    for f in $rest; do case $f in uid:*) uid=${f#uid:} ;; esac; done
    case $uid in '' | *[!0-9]*) continue ;; esac
    is_port "$port" || continue
    eval "case \" \$holders_$port \" in *\" $uid \"*) ;; *) holders_$port+=\" $uid\" ;; esac"
  done < <(ss -Htlne "( $filter )" 2> /dev/null)
}

# holder PORT: who holds PORT, in words (port_holders first): each user
# once, by name and uid, or this user's own program by pid and command.
holder() {
  local uid uids others="" who name pid
  eval "uids=\$holders_$1"
  for uid in $uids; do
    if [ "$uid" = "$UID" ]; then
      # Which program: only here, where a line is said, are the processes'
      # descriptors looked through (ss -p).
      who=$(ss -Htlnp "sport = :$1" 2> /dev/null | sed -n 's/.*users:(("\([^"]*\)",pid=\([0-9]*\),.*/\2 (\1)/p' | head -n 1)
      others="${others:+$others, }a program of this user${who:+ (pid $who)}"
    else
      IFS=: read -r name _ < <(getent passwd "$uid" 2> /dev/null)
      others="${others:+$others, }a program of ${name:+user $name (}uid $uid${name:+)}"
    fi
  done
  printf '%s' "${others:-a program}"
}

# served_game_port WEB_PORT: the game server's port that a Tarnwick web API
# on 127.0.0.1:WEB_PORT names (the game's own first question to it, with
# its key), or failure when what answers there is no Tarnwick web API. Only
# asked of this user's own listeners.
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
  [[ $reply =~ \"code\":\ *0,.*\"port\":\ *([0-9]+) ]] && printf '%s' "${BASH_REMATCH[1]}"
}

# take_play_lock: this launcher holds fd 9 (DATA/launcher.play) shared for
# as long as its game runs (closed for the game and the server
# themselves): the server stops once nobody holds it, whichever launcher
# started it and however they end. Taken before a server is looked for, so
# one found cannot stop under the game. Fails (nothing said) when the
# folder cannot be made.
take_play_lock() {
  { [ -d "$server_data" ] || mkdir -p -m 700 -- "$server_data"; } 2> /dev/null && [ -w "$server_data" ] || return 1
  { exec 8>> "$server_data/launcher.start" 9>> "$server_data/launcher.play"; } 2> /dev/null || return 1
  flock -s 9
}
# take_start_lock: one launcher of this user's server data folder at a time
# looks again and starts a server (fd 8), where none ran; closing the file,
# this launcher's own, lets go.
take_start_lock() { flock 8; }
drop_start_lock() { exec 8>&-; }

# start_server GAME_PORT WEB_PORT ARG...: starts the server (tw_server) on
# those ports (0: one the kernel picks) with data in server_data, its log
# appended to tw_server_log (never emptied: a server of another run may
# still write it), with ARG... as further options, in a session of its
# own (a terminal's signals to its launcher are not its), serving while
# any launcher holds the games' lock; waits for its ready line, read from a
# pipe as it comes. Sets server_pid and the ports it listens on (game_port,
# web_port); fails with the reason in server_failure.
server_pid=
start_server() {
  local on_game=$1 on_web=$2 fifo_dir size line
  shift 2
  crash_log_state_read
  server_failure=
  fifo_dir=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-start.XXXXXX") && mkfifo -m 600 "$fifo_dir/ready" || {
    server_failure="no pipe for its ready line could be made"
    return 1
  }
  size=$(stat -c %s -- "$tw_server_log" 2> /dev/null) || size=0
  # Started from a subshell that ends at once, so the server is no child of
  # this launcher: a launcher waiting for its game after a signal would
  # otherwise wait for any child of its own, the server included. The
  # subshell hands out its pid on fd 3, which the server closes before its
  # open of the pipe (that waits for this launcher to read it).
  server_pid=$(
    exec 3>&1 > /dev/null
    setsid -- /usr/bin/python3 -B "$tw_server" serve --data-dir "$server_data" --listen 127.0.0.1 \
      --game-port "$on_game" --web-port "$on_web" --games-lock "$server_data/launcher.play" "$@" \
      3>&- < /dev/null > "$fifo_dir/ready" 2>> "$tw_server_log" 7>&- 8>&- 9>&- &
    echo "$!" >&3
  )
  exec 7< "$fifo_dir/ready"
  rm -rf "$fifo_dir"
  if IFS= read -r -t 60 -u 7 line && [[ $line =~ ^tarnwick-server\ ready\ web=([0-9]+)\ game=([0-9]+) ]]; then
    web_port=${BASH_REMATCH[1]}
    game_port=${BASH_REMATCH[2]}
    exec 7<&-
    return 0
  fi
  exec 7<&-
  kill "$server_pid" 2> /dev/null
  server_pid=
  server_failure=$(tail -c "+$((size + 1))" -- "$tw_server_log" 2> /dev/null | tr -d '\r' | grep -v '^$' | tail -n 1)
  server_failure=${server_failure#tarnwick-server: }
  [ -n "$server_failure" ] || server_failure="no ready line, and no word in its log"
  return 1
}

# local_server ARG...: the server this run's game plays on, after
# server_settings and crash_log_state (ARG... are further options of a server
# started here). This user's server already running on the server data
# folder is used; else this user's Tarnwick server already answering on
# the settings' ports; else one is started there, or on ports the kernel
# picks when anything else holds either of them. The game is told in
# TARNWICK_LOCAL_SERVER ("web=W game=G", or "none": then it sends nothing
# to any local port), so a program that is not this user's own server
# never gets a byte of it. Every case but the plain ones gets one line.
# Sets server_state: remote (the settings name a web API elsewhere: the
# game is left to them), running, found, started or none.
local_server() {
  local held= served uid settings_ports="$game_port and $web_port"
  unset TARNWICK_LOCAL_SERVER
  if ! is_port "$web_port"; then
    server_state=remote
    return 0
  fi
  export TARNWICK_LOCAL_SERVER=none
  server_state=none
  if ! take_play_lock; then
    tw_note "the local game server cannot start ($server_data cannot be written); the game runs without it"
    return 0
  fi
  # Looked for again under the start lock: another launcher may have
  # started one meanwhile.
  if running_server || { take_start_lock && running_server; }; then
    if [ -z "$run_web" ] || [ -z "$run_game" ]; then
      tw_note "this user's game server (pid $run_pid) holds the data folder $server_data but has not bound its ports yet; the game runs without it"
    else
      case $run_listen in
        127.0.0.1 | 0.0.0.0 | :: | ::ffff:127.0.0.1)
          TARNWICK_LOCAL_SERVER="web=$run_web game=$run_game"
          server_state=running
          if [ "$run_game:$run_web" != "$game_port:$web_port" ]; then
            tw_note "this user's game server (pid $run_pid) already runs on the data folder $server_data with ports $run_game and $run_web (game, web API), not the $settings_ports this game's settings name; the game plays on it"
          fi
          game_port=$run_game web_port=$run_web
          ;;
        *) tw_note "this user's game server (pid $run_pid) on the data folder $server_data listens on $run_listen, where the game does not look; the game runs without it" ;;
      esac
    fi
    drop_start_lock
    return 0
  fi
  port_holders "$web_port" "$game_port"
  eval "web_holders=\$holders_$web_port game_holders=\$holders_$game_port"
  if [ -n "$web_holders" ]; then
    if [ "$web_holders" != " $UID" ]; then
      held="port $web_port (the web API's) is held by $(holder "$web_port"), not by this user's game server"
    elif ! served=$(served_game_port "$web_port" 2> /dev/null); then
      held="port $web_port (the web API's) is held by $(holder "$web_port"), which does not answer as a Tarnwick server"
    else
      # The game server it names must be this user's too.
      [ "$served" = "$game_port" ] || port_holders "$served"
      eval "uid=\$holders_$served"
      if [ "$uid" = " $UID" ]; then
        TARNWICK_LOCAL_SERVER="web=$web_port game=$served"
        server_state=found game_port=$served
        drop_start_lock
        return 0
      fi
      if [ -n "$uid" ]; then uid=$(holder "$served"); else uid="no program"; fi
      held="the web API on port $web_port names the game server port $served, which is held by $uid, not by this user's game server"
    fi
  elif [ "$game_port" != 0 ] && [ -n "$game_holders" ]; then
    held="port $game_port (the game server's) is held by $(holder "$game_port"), not by this user's game server"
  fi
  if [ -z "$held" ]; then
    if start_server "$game_port" "$web_port" "$@"; then
      server_state=started
    elif [[ $server_failure == "cannot listen for the "* ]]; then
      # Taken since the look at the table.
      held="the settings' ports $settings_ports (game, web API) were taken meanwhile ($server_failure)"
    fi
  fi
  if [ -n "$held" ]; then
    if start_server 0 0 "$@"; then
      server_state=started
      tw_note "$held; this user's server runs on ports $game_port and $web_port (game, web API) for this run"
    else
      tw_note "$held, and this user's server did not start on other ports ($server_failure; log: $tw_server_log); the game runs without it"
    fi
  elif [ "$server_state" != started ]; then
    tw_note "the local game server did not start ($server_failure; log: $tw_server_log); the game runs without it"
  fi
  [ "$server_state" = started ] && TARNWICK_LOCAL_SERVER="web=$web_port game=$game_port"
  drop_start_lock
  return 0
}

# run_game GAME ARG...: the game, ended with this script however it ends
# (TERM from the kernel when this script dies); waited for so that a signal
# to this script is handled at once. Its status in game_status. Standard
# input stays the script's own.
game_pid=
run_game() {
  crash_log_state_read
  setpriv --pdeathsig TERM -- "$@" 0<&0 7<&- 8>&- 9>&- &
  game_pid=$!
  game_status=0
  # The shell's own word on a signal's end is replaced by crash_line's.
  wait "$game_pid" 2> /dev/null || game_status=$?
  game_pid=
}

# crash_line: after a game that a fault ended (a signal other than the ones
# that ask it to stop), one line with its status, naming its crash log only
# when this run wrote it (the file's size or time changed).
crash_line() {
  local sig name after
  [ "$game_status" -gt 128 ] || return 0
  sig=$((game_status - 128))
  case $sig in 1 | 2 | 13 | 15) return 0 ;; esac
  name=SIG$(kill -l "$sig" 2> /dev/null || echo "$sig")
  after=$(stat -L --printf '%s %.9Y' -- "$crash_log" 2> /dev/null)
  if [ -n "$after" ] && [ "$after" != "$crash_before" ]; then
    tw_note "the game ended by signal $name (exit status $game_status); its crash log: $crash_log"
  else
    tw_note "the game ended by signal $name (exit status $game_status) and wrote no crash log"
  fi
}

# stop_game: the game this script started, at once (the server stops by
# itself once no launcher holds the games' lock).
stop_game() {
  if [ -n "${game_pid:-}" ]; then
    kill "$game_pid" 2> /dev/null
    wait "$game_pid" 2> /dev/null
    game_pid=
  fi
}

# stop_game_at_exit: however the script ends (its end, Ctrl-C, a kill, a
# closed terminal), the game it started ends with it at once.
stop_game_at_exit() {
  trap stop_game EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
