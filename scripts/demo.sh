#!/usr/bin/env bash
# Runs Tarvex's main job end to end with the command line and shows what happened.
# It grows with the program: today it builds tarvex-cli, shows what it can do and generates the
# table events with a test certificate.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${TARVEX_JOBS:-2}" --target tarvex-cli >/dev/null

cli=build/bin/tarvex-cli
echo "== $($cli --versao) =="
$cli --help

# The table events with a test certificate: every event of S-1000 to S-1080 in inclusion,
# alteration and exclusion, signed and validated against the official schemas.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
SENHA=demo-tarvex bash tools/gerar-certificados-teste.sh "$tmp/certificados" >/dev/null 2>&1
echo "== esquemas importar =="
$cli esquemas importar "${TARVEX_SHARED_DIR:-../shared}/schemas" "$tmp/Schemas"
echo "== exemplos tabelas (certificado de teste) =="
TARVEX_SENHA=demo-tarvex $cli exemplos tabelas --saida "$tmp/eventos" --pfx "$tmp/certificados/empresa.pfx" \
    --esquemas "$tmp/Schemas" --versao 02_04_02
