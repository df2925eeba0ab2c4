#!/bin/sh
# A throw-away PostgreSQL server for tests, from Debian's postgresql package.
#
#   pg_server.sh start [PID]
#                        initdb into a new temporary folder, start the server on
#                        a free private port (127.0.0.1 only, socket in that
#                        folder, trust for the test user), create a database;
#                        prints the folder on the first line and the address
#                        postgresql://USER@127.0.0.1:PORT/DBNAME on the second.
#                        With PID, a watchdog stops and removes the server when
#                        that process ends without stopping it (a crashed or
#                        killed test).
#   pg_server.sh stop FOLDER
#                        stops that server and removes its folder.
#
# Exit status 77 when the server programs are not installed. Run as root,
# the server runs as the system user postgres.
set -eu

user=kordel_test
dbname=kordel

bindir() {
    for d in /usr/lib/postgresql/*/bin; do
        [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && found=$d
    done
    [ -n "${found:-}" ] && echo "$found"
}

# Runs a command as the server's owner: postgres when we are root.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        su postgres -s /bin/sh -c "$1"
    else
        sh -c "$1"
    fi
}

free_port() {
    # A port nobody listens on, from the private range; the server's own
    # start fails if another one takes it in between, and we try again.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        p=$(( 20000 + $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 40000 ))
        if ! (ss -Htln 2>/dev/null | awk '{print $4}' | grep -q ":$p\$"); then
            echo "$p"
            return 0
        fi
    done
    echo "$p"
}

start() {
    bin=$(bindir) || { echo "pg_server.sh: the PostgreSQL server programs are not installed" >&2; exit 77; }
    folder=$(mktemp -d "${TMPDIR:-/tmp}/kordel-pg.XXXXXX")
    chmod 755 "$folder"
    [ "$(id -u)" -eq 0 ] && chown postgres "$folder"
    trap 'stop_folder "$folder" >/dev/null 2>&1' EXIT
    as_owner "'$bin/initdb' -D '$folder/data' -U '$user' -A trust -E UTF8 --locale=C.UTF-8 --no-sync >'$folder/initdb.log' 2>&1" \
        || { cat "$folder/initdb.log" >&2; exit 1; }
    started=no
    for _ in 1 2 3 4 5; do
        port=$(free_port)
        if as_owner "'$bin/pg_ctl' -D '$folder/data' -l '$folder/server.log' -w -t 30 \
            -o \"-c port=$port -c listen_addresses=127.0.0.1 -c unix_socket_directories='$folder' -c fsync=off -c synchronous_commit=off -c full_page_writes=off\" \
            start >/dev/null 2>&1"; then
            started=yes
            break
        fi
    done
    [ "$started" = yes ] || { cat "$folder/server.log" >&2; exit 1; }
    "$bin/createdb" -h 127.0.0.1 -p "$port" -U "$user" "$dbname" >&2
    trap - EXIT
    if [ -n "${1:-}" ]; then
        (
            while kill -0 "$1" 2>/dev/null && [ -d "$folder" ]; do sleep 1; done
            [ -d "$folder" ] && stop_folder "$folder"
        ) </dev/null >/dev/null 2>&1 &
    fi
    echo "$folder"
    echo "postgresql://$user@127.0.0.1:$port/$dbname"
}

stop_folder() {
    folder=$1
    case "$folder" in
        */kordel-pg.*) ;;
        *) echo "pg_server.sh: not a folder of this script: $folder" >&2; exit 2 ;;
    esac
    if bin=$(bindir) && [ -d "$folder/data" ]; then
        as_owner "'$bin/pg_ctl' -D '$folder/data' -m immediate -w stop >/dev/null 2>&1" || true
    fi
    rm -rf "$folder"
}

case "${1:-}" in
    start) start "${2:-}" ;;
    stop) [ $# -eq 2 ] || { echo "usage: pg_server.sh stop FOLDER" >&2; exit 2; }; stop_folder "$2" ;;
    *) echo "usage: pg_server.sh start | stop FOLDER" >&2; exit 2 ;;
esac
