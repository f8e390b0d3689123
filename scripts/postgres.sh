#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: its own cluster in a temporary folder, reachable
# only through a socket in that folder, run as the `postgres` user.
#   eval "$(bash scripts/postgres.sh start)"   # prints the exports of the connection
#   bash scripts/postgres.sh stop DIR
set -euo pipefail
bindir=""
for d in /usr/lib/postgresql/*/bin; do [ -x "$d/pg_ctl" ] && bindir="$d"; done
[ -n "$bindir" ] || { echo "postgres.sh: PostgreSQL is not installed" >&2; exit 1; }
as_postgres() {
  if [ "$(id -un)" = postgres ]; then "$@"; elif [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"
  else sudo -u postgres "$@"; fi
}
case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/kelsar-pg.XXXXXX)
  chmod 755 "$dir"
  chown postgres: "$dir" 2>/dev/null || sudo chown postgres: "$dir"
  as_postgres "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  # Speed over durability: the cluster lives as long as one test run.
  as_postgres "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s start \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    || { cat "$dir/server.log" >&2; exit 1; }
  echo "export KELSAR_TEST_POSTGRES='postgresql://postgres@/postgres?host=$dir'"
  echo "export KELSAR_TEST_POSTGRES_DIR='$dir'"
  ;;
stop)
  dir="${2:?usage: postgres.sh stop DIR}"
  as_postgres "$bindir/pg_ctl" -D "$dir/data" -s -m fast stop || true
  rm -rf "$dir"
  ;;
*)
  echo "usage: postgres.sh start | stop DIR" >&2; exit 2 ;;
esac
