#!/usr/bin/env bash
# Builds Tarvex and runs every test: a normal build with warnings as errors, then a build with
# AddressSanitizer + UndefinedBehaviorSanitizer whose tests run too. Exits non-zero on any failure.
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

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DTARVEX_WERROR=ON -DTARVEX_SHARED_DIR="$shared" "${launcher[@]}" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 900)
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
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1

if [ "${TARVEX_SKIP_SANITIZERS:-0}" != "1" ]; then
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=ON -DTARVEX_BENCH=OFF || status=1
fi

if [ "${TARVEX_SKIP_FUZZ:-0}" != "1" ]; then
    echo "== libFuzzer: a short run of each target =="
    fuzz_seconds=${TARVEX_FUZZ_SECONDS:-5}
    if cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVEX_FUZZ=ON \
        -DTARVEX_TESTS=OFF -DTARVEX_BENCH=OFF -DTARVEX_WERROR=ON "${launcher[@]}" >/dev/null &&
        cmake --build build-fuzz -j"$jobs" --target fuzzdbf fuzzcdx fuzzleitor; then
        corpus=$(mktemp -d)
        TARVEX_DBF_SEM_SYNC=1 build/bin/tarvex-cli empresa-exemplo "$corpus/ex" --funcionarios 3 >/dev/null
        mkdir -p "$corpus/dbf" "$corpus/cdx"
        cp "$corpus/ex/FIRMA01/SECAO.dbf" "$corpus/ex/FIRMA01/ES_1005.dbf" "$corpus/dbf/"
        { printf '\x0a\x01'; head -c 3072 "$corpus/ex/FIRMA01/FONOMFUN.CDX"; } >"$corpus/cdx/nomes"
        build-fuzz/bin/fuzzdbf -max_total_time="$fuzz_seconds" "$corpus/dbf" >/dev/null 2>"$corpus/log" ||
            { tail -30 "$corpus/log"; status=1; }
        build-fuzz/bin/fuzzcdx -max_total_time="$fuzz_seconds" "$corpus/cdx" >/dev/null 2>"$corpus/log" ||
            { tail -30 "$corpus/log"; status=1; }
        mkdir -p "$corpus/ret"
        printf '%s' '<?xml version="1.0"?><retorno><evento Id="ID1"><ocorrencia><codigo>101</codigo></ocorrencia><ocorrencia><codigo>202</codigo><descricao>Texto &amp; mais</descricao></ocorrencia> </evento><evento Id='"'"'ID2'"'"'><codigo>7</codigo></evento><dat>2024-01-31</dat><CNPJ>1&#x41;</CNPJ><v>1,5</v></retorno>' >"$corpus/ret/retorno"
        build-fuzz/bin/fuzzleitor -max_total_time="$fuzz_seconds" "$corpus/ret" >/dev/null 2>"$corpus/log" ||
            { tail -30 "$corpus/log"; status=1; }
        rm -rf "$corpus"
    else
        status=1
    fi
fi

if [ $status -ne 0 ]; then
    echo "test.sh: FAILED"
else
    echo "test.sh: all suites passed"
fi
exit $status
