#!/usr/bin/env bash
# Installs what is missing and builds the optimised system.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
build=${VORNU_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNU_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
echo "Built into $build. The host program does not exist yet; see README.md."
