#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL 15 cluster of the installed server:
#
#     scripts/test-server.sh ctest --test-dir build/ci
#
# The cluster lives in a temporary folder, listens only on a Unix socket in that folder (no TCP port, so
# runs in parallel never meet), trusts local connections of the role "vornu", and is stopped and removed
# on every exit of this script (normal end, failure, Ctrl-C, kill). The command finds it through
# VORNU_TEST_PG, a libpq connection string for the maintenance database "postgres"; tests create their
# own databases from it. The server refuses to run as root, so under root it runs as "postgres".
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

bindir=${VORNU_PG_BINDIR:-}
if [ -z "$bindir" ]; then
  for candidate in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then bindir=$candidate; break; fi
  done
fi
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "test-server: no PostgreSQL server installed (initdb not found; scripts/setup.sh installs postgresql-15)" >&2
  exit 1
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/vornu-pg.XXXXXX")
as_owner=()
if [ "$(id -u)" = "0" ]; then
  chown postgres: "$root"
  as_owner=(runuser -u postgres --)
fi
chmod 0700 "$root"
data=$root/data
log=$root/server.log
port=5432

stop() {
  status=$?
  trap - EXIT INT TERM HUP
  if [ -f "$data/postmaster.pid" ]; then
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$root"
  exit $status
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

"${as_owner[@]}" "$bindir/initdb" -D "$data" -A trust -U vornu -E UTF8 --locale=C.UTF-8 >"$root/initdb.log" 2>&1 || {
  cat "$root/initdb.log" >&2
  echo "test-server: initdb failed" >&2
  exit 1
}
# fsync off: a crash of this machine loses a throw-away cluster, nothing else, and the tests run faster.
"${as_owner[@]}" "$bindir/pg_ctl" -D "$data" -l "$log" -w -t 60 \
  -o "-k $root -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
  start >/dev/null || {
  cat "$log" >&2
  echo "test-server: the server did not start" >&2
  exit 1
}

export VORNU_TEST_PG="host=$root port=$port user=vornu dbname=postgres"
set +e
"$@"
status=$?
set -e
exit $status
