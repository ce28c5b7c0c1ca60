#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test
# beside a throw-away PostgreSQL cluster (scripts/test-server.sh), which is stopped however the run ends.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
build=${VORNU_TEST_BUILD_DIR:-build/ci}
jobs=${VORNU_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNU_SANITIZE=ON -DVORNU_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec scripts/test-server.sh ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
