#!/usr/bin/env bash
# Installs what is missing, builds the optimised system, creates the demo database when it is missing and
# runs the host program on it. Extra arguments go to the host (for example: --language 3 --company 2).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
build=${VORNU_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNU_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vornu-host Q52718_VX90437
data=${VORNU_DEMO_DATA:-demo-data}
[ -e "$data/main.db" ] || "$build/hostapp/vornu-host" init-demo "$data"
# A first argument that is no option names a host command ("./run.sh receiving"); it goes first.
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  command=$1
  shift
  exec "$build/hostapp/vornu-host" "$command" --data "$data" "$@"
fi
exec "$build/hostapp/vornu-host" --data "$data" "$@"
