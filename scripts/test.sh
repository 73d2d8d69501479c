#!/usr/bin/env bash
# Builds Tarvex and runs every test: a normal build with warnings as errors, a build with
# AddressSanitizer + UndefinedBehaviorSanitizer whose tests run too, and a short run of each
# libFuzzer target. Exits non-zero on any failure. Prints, at the end, the wall and CPU seconds of
# every phase (CPU: user + system of every process the phase waited for).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/deps.sh

jobs=${TARVEX_JOBS:-2}
shared=${TARVEX_SHARED_DIR:-$root/../shared}

# ccache makes rebuilds of unchanged files cheap; the results are the compiler's own.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Every build of this script: unity batches (each header parsed once per batch, not once per file),
# line tables only as debug information (sanitizer reports keep their file:line), lld as the linker.
comum=(-G Ninja -DTARVEX_WERROR=ON -DCMAKE_UNITY_BUILD=ON "${launcher[@]}")
if command -v ld.lld >/dev/null; then
    comum+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi

# Phase timing: wall seconds, and the CPU the phase's processes used (bash's `times`, children line).
fases=()
cpu_filhos() {
    local f
    f=$(mktemp)
    times >"$f"
    tail -1 "$f" | awk '{ for (i = 1; i <= 2; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] } } END { printf "%.1f", s }'
    rm -f "$f"
}
fase() {
    local nome=$1; shift
    local t0 c0 rc=0
    t0=$(date +%s.%N)
    c0=$(cpu_filhos)
    "$@" || rc=$?
    fases+=("$(awk -v n="$nome" -v a="$t0" -v b="$(date +%s.%N)" -v c="$c0" -v d="$(cpu_filhos)" -v r="$rc" \
        'BEGIN { printf "%-26s %7.0f s wall %7.0f s CPU%s", n, b - a, d - c, (r == 0 ? "" : "  FAILED") }')")
    return $rc
}

suite() {
    local nome=$1 dir=$2; shift 2
    fase "$nome: configure" cmake -S . -B "$dir" -DTARVEX_SHARED_DIR="$shared" "${comum[@]}" "$@" >/dev/null &&
        fase "$nome: build" cmake --build "$dir" -j"$jobs" &&
        fase "$nome: tests" ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900
}

status=0
echo "== formatting (.clang-format) =="
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    fontes=$(git ls-files '*.cpp' '*.h')
else
    fontes=$(find src tests bench -name '*.cpp' -o -name '*.h')
fi
mal=$(clang-format --dry-run -Werror $fontes 2>&1 | grep -o '^[^: ]*:[0-9]*:[0-9]*: error' | cut -d: -f1 | sort -u || true)
if [ -n "$mal" ]; then
    echo "fora do formato (clang-format -i ARQUIVO):"
    echo "$mal"
    status=1
fi

echo "== build and tests =="
suite normal build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" || status=1

if [ "${TARVEX_SKIP_SANITIZERS:-0}" != "1" ]; then
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    suite asan build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTARVEX_SANITIZE=ON \
        -DTARVEX_BENCH=OFF || status=1
fi

# Each target runs for a few seconds from the seeds of tests/fuzz/corpus (copied: libFuzzer adds
# the inputs it finds to its first corpus folder).
fuzz() {
    local corpus alvo
    corpus=$(mktemp -d)
    cp -r tests/fuzz/corpus/. "$corpus/"
    for alvo in dbf cdx leitor; do
        build-fuzz/bin/fuzz$alvo -max_total_time="${TARVEX_FUZZ_SECONDS:-5}" "$corpus/$alvo" >/dev/null 2>"$corpus/log" ||
            { tail -30 "$corpus/log"; rm -rf "$corpus"; return 1; }
    done
    rm -rf "$corpus"
}
if [ "${TARVEX_SKIP_FUZZ:-0}" != "1" ]; then
    echo "== libFuzzer: a short run of each target =="
    fase "fuzz: configure" cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DTARVEX_FUZZ=ON -DTARVEX_TESTS=OFF -DTARVEX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        "${comum[@]}" >/dev/null &&
        fase "fuzz: build" cmake --build build-fuzz -j"$jobs" &&
        fase "fuzz: run" fuzz || status=1
fi

echo "== time per phase =="
printf '%s\n' "${fases[@]}"
if [ $status -ne 0 ]; then
    echo "test.sh: FAILED"
else
    echo "test.sh: all suites passed"
fi
exit $status
