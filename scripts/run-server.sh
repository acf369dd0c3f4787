#!/usr/bin/env bash
# `make server`: the local game server and web API alone, in the
# foreground, with its data in this user's server folder and on this user's
# built-in ports (scripts/game-settings.sh), where a game without a
# settings.conf of its own looks. SERVER_ARGS (the options given) may choose
# others.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
tw_prefix="make server: "
. "$top/scripts/game-settings.sh"
data_folders || exit 1
server_settings "$top/cmake/server-defaults.conf"
ports=()
is_port "$web_port" && ports=(--game-port "$game_port" --web-port "$web_port")
exec python3 "$top/server/tarnwick_server.py" serve --data-dir "$server_data" ${ports[@]+"${ports[@]}"} "$@"
