#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: its own cluster in a temporary folder, reachable
# only through a socket in that folder, run as the `postgres` user.
#   eval "$(bash scripts/postgres.sh start)"   # prints the exports of the connection
#   bash scripts/postgres.sh stop DIR
#   bash scripts/postgres.sh down DIR / up DIR   # the server stopped and started again, data kept
set -euo pipefail
bindir=""
for d in /usr/lib/postgresql/*/bin; do [ -x "$d/pg_ctl" ] && bindir="$d"; done
[ -n "$bindir" ] || { echo "postgres.sh: PostgreSQL is not installed" >&2; exit 1; }
as_postgres() {
  if [ "$(id -un)" = postgres ]; then "$@"; elif [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"
  else sudo -u postgres "$@"; fi
}
run_server() {
  # Speed over durability: the cluster lives as long as one test run.
  as_postgres "$bindir/pg_ctl" -D "$1/data" -l "$1/server.log" -w -s start \
    -o "-c listen_addresses='' -c unix_socket_directories='$1' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    || { cat "$1/server.log" >&2; exit 1; }
}
case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/kelsar-pg.XXXXXX)
  chmod 755 "$dir"
  chown postgres: "$dir" 2>/dev/null || sudo chown postgres: "$dir"
  as_postgres "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  run_server "$dir"
  echo "export KELSAR_TEST_POSTGRES='postgresql://postgres@/postgres?host=$dir'"
  echo "export KELSAR_TEST_POSTGRES_DIR='$dir'"
  ;;
stop)
  dir="${2:?usage: postgres.sh stop DIR}"
  as_postgres "$bindir/pg_ctl" -D "$dir/data" -s -m fast stop || true
  rm -rf "$dir"
  ;;
down)
  as_postgres "$bindir/pg_ctl" -D "${2:?usage: postgres.sh down DIR}/data" -w -s -m fast stop
  ;;
up)
  run_server "${2:?usage: postgres.sh up DIR}"
  ;;
*)
  echo "usage: postgres.sh start | stop DIR | down DIR | up DIR" >&2; exit 2 ;;
esac
