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

echo
echo "== certificado, assinatura e validação =="
demo=build/demo-assinatura
rm -rf "$demo"
mkdir -p "$demo"
SENHA=demo-senha bash tools/gerar-certificados-teste.sh "$demo/certificados" >/dev/null
$cli esquemas importar "${TARVEX_SHARED_DIR:-../shared}/schemas" "$demo/Schemas"
export TARVEX_SENHA=demo-senha
$cli certificado --pfx "$demo/certificados/empresa.pfx"
$cli assinar --pfx "$demo/certificados/empresa.pfx" --elemento evtInfoEmpregador \
    tests/data/transmission/S1000.xml >"$demo/S1000-assinado.xml"
unset TARVEX_SENHA
echo "S-1000 assinado: $(wc -c <"$demo/S1000-assinado.xml") bytes"
echo -n "esquema: "
$cli validar --xsd "$demo/Schemas/evtInfoEmpregador-v02_04_02.xsd" "$demo/S1000-assinado.xml"
echo -n "xmlsec1: "
xmlsec1 --verify --crypto openssl --trusted-pem "$demo/certificados/raiz.pem" \
    --untrusted-pem "$demo/certificados/intermediaria.pem" "$demo/S1000-assinado.xml" 2>&1 | head -1

# The table events with the same test certificate: every event of S-1000 to S-1080 in inclusion,
# alteration and exclusion, signed and validated against the official schemas, one file each.
echo "== exemplos tabelas =="
TARVEX_SENHA=demo-senha $cli exemplos tabelas --saida "$demo/eventos" --pfx "$demo/certificados/empresa.pfx" \
    --esquemas "$demo/Schemas" --versao 02_04_02
