#!/usr/bin/env bash
# Runs Tarvex's main job end to end with the command line and shows what happened.
# It grows with the program: today it builds tarvex-cli and shows what it can do.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${TARVEX_JOBS:-2}" --target tarvex-cli >/dev/null

cli=build/bin/tarvex-cli
echo "== $($cli --versao) =="
$cli --help
