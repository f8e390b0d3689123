#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
# The team catalogue's cases run on a PostgreSQL server: the one KELSAR_TEST_POSTGRES names, or
# else a throwaway one started here (scripts/postgres.sh) when PostgreSQL is installed and this
# user may run it. Without a server they are skipped, and this script says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELSAR_WERROR=ON
cmake --build build-test
if [ -z "${KELSAR_TEST_POSTGRES:-}" ]; then
  if started=$(bash scripts/postgres.sh start 2>/tmp/kelsar-postgres-start.log); then
    eval "$started"
    # The tests run from build-test, so the stop names the script by its full path.
    trap "bash '$PWD/scripts/postgres.sh' stop \"\$KELSAR_TEST_POSTGRES_DIR\"" EXIT
  else
    echo "test.sh: no PostgreSQL server could be started ($(head -c 300 /tmp/kelsar-postgres-start.log)); the team catalogue's cases are skipped." >&2
  fi
fi
[ -n "${KELSAR_TEST_POSTGRES:-}" ] && echo "test.sh: the team catalogue's cases run on $KELSAR_TEST_POSTGRES"
cd build-test
ctest --output-on-failure --no-tests=error "$@"
