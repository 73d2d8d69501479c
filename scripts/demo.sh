#!/usr/bin/env bash
# Runs Tarvex's main job end to end with the command line and shows what happened.
# It grows with the program: today it builds tarvex-cli, creates a sample company and opens it as
# the window would, shows its history, and generates, signs and validates the table events with a
# test certificate. Sending to the eSocial services (and the local simulator) comes next.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${TARVEX_JOBS:-2}" --target tarvex-cli >/dev/null

cli=build/bin/tarvex-cli
echo "== $($cli --versao) =="
$cli --help

echo
echo "== empresa de exemplo =="
sistema=build/demo-empresa
rm -rf "$sistema"
$cli empresa-exemplo "$sistema" --funcionarios 12
echo "-- abrir (como a janela faria: trava do ES_1000, cabeçalho, tabelas iniciais)"
TARVEX_PASTA_INI="$sistema" $cli abrir "$sistema/FIRMA01" --usuario DEMO
echo "-- funcionários pela ordem do índice FONOMFUN (três primeiros)"
$cli dbf listar "$sistema/FIRMA01/FUNCIONA.dbf" --ordem FONOMFUN | cut -f1-3 | head -4
echo "-- índices do histórico"
$cli dbf verificar "$sistema/FIRMA01/ES_HIST.dbf"
echo "-- totais de remuneração por período (SQL sobre as tabelas DBF)"
$cli sql "$sistema/FIRMA01" "select PERAPUR, COUNT(*) AS QTDE from ES1200 GROUP BY PERAPUR ORDER BY PERAPUR"
echo "-- histórico de envios (primeiras linhas)"
$cli historico "$sistema/FIRMA01" | cut -f1-5,9 | head -4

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
