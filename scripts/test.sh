#!/usr/bin/env bash
# Builds Tarvex and runs every test: a normal build with warnings as errors, then a build with
# AddressSanitizer + UndefinedBehaviorSanitizer whose tests run too. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/deps.sh

jobs=${TARVEX_JOBS:-2}
shared=${TARVEX_SHARED_DIR:-$root/../shared}

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DTARVEX_WERROR=ON -DTARVEX_SHARED_DIR="$shared" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 900)
}

status=0
echo "== build and tests =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1

if [ "${TARVEX_SKIP_SANITIZERS:-0}" != "1" ]; then
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON -DTARVEX_BENCH=OFF || status=1
fi

if [ $status -ne 0 ]; then
    echo "test.sh: FAILED"
else
    echo "test.sh: all suites passed"
fi
exit $status
