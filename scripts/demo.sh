#!/usr/bin/env bash
# Runs Tarvex's main job end to end with the command line and shows what happened.
# It builds tarvex-cli and esocial-sim, creates a sample company and opens it as the window would,
# shows its tables and history, signs and validates an event with a test certificate, then starts
# the local eSocial simulator and runs the operator's job: the employer and table events built from
# the company's own tables, sent, polled and recorded, and the history listed with its receipts.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${TARVEX_JOBS:-2}" --target tarvex-cli esocial-sim >/dev/null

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
$cli dbf listar "$sistema/FIRMA01/FUNCIONA.dbf" --ordem FONOMFUN | cut -f1-3 | sed -n "1,4p"
echo "-- índices do histórico"
$cli dbf verificar "$sistema/FIRMA01/ES_HIST.dbf"
echo "-- totais de remuneração por período (SQL sobre as tabelas DBF)"
$cli sql "$sistema/FIRMA01" "select PERAPUR, COUNT(*) AS QTDE from ES1200 GROUP BY PERAPUR ORDER BY PERAPUR"
echo "-- histórico de envios (primeiras linhas)"
$cli historico "$sistema/FIRMA01" | cut -f1-5,9 | sed -n "1,4p"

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
    --untrusted-pem "$demo/certificados/intermediaria.pem" "$demo/S1000-assinado.xml" 2>&1 | sed -n "1,1p"

# The table events with the same test certificate: every event of S-1000 to S-1080 in inclusion,
# alteration and exclusion, signed and validated against the official schemas, one file each.
echo "== exemplos tabelas =="
TARVEX_SENHA=demo-senha $cli exemplos tabelas --saida "$demo/eventos" --pfx "$demo/certificados/empresa.pfx" \
    --esquemas "$demo/Schemas" --versao 02_04_02

# The local eSocial simulator with the test certificates: the employer certificate carries the
# sample company's CNPJ, so the company itself is employer and transmitter.
echo
echo "== envio ao simulador do eSocial =="
sim=build/demo-simulador
rm -rf "$sim"
mkdir -p "$sim/programa" "$sim/dados"
SENHA=demo-senha CNPJ_EMPRESA=12345678000195 bash tools/gerar-certificados-teste.sh "$sim/certificados" >/dev/null
$cli esquemas importar "${TARVEX_SHARED_DIR:-../shared}/schemas" build/bin/Schemas >/dev/null
build/bin/esocial-sim --porta 0 --certificado "$sim/certificados/servidor-cadeia.pem" \
    --chave "$sim/certificados/servidor.key" --ac-clientes "$sim/certificados/cadeia.pem" \
    --esquemas "${TARVEX_SHARED_DIR:-../shared}/schemas" --dados "$sim/dados" --atraso-processamento 1000 \
    --gravar-servicos "$sim/programa/eSocialServicos.ini" >"$sim/url" 2>"$sim/simulador.log" &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$sim/url" ] && break; sleep 0.1; done
echo "simulador em $(cat "$sim/url")"

export TARVEX_PASTA_INI="$sim/programa" TARVEX_SENHA=demo-senha
empresa="$sistema/FIRMA01"
echo "-- configurar a empresa (certificado, UF, leiaute, AC do servidor)"
$cli configurar "$empresa" --pfx "$sim/certificados/empresa.pfx" --uf SP --versao 02_04_02 \
    --ac-servidor "$sim/certificados/raiz.pem"

# The operator's run from the command line: tick the boxes and press "Gerar Arquivos e Enviar". Each
# event is built from the company's own tables, signed, validated, sent as a batch, its protocol
# polled and the result recorded in the history and in the source records.
# "Envia Lote" of the batch tab: the whole initial load, family by family in the tab's order, each
# batch queried before the next; the full output goes to a log, the closing table is shown.
echo "-- Envia Lote: a carga inicial (S-1000, S-1005, S-1020, S-1030, S-1050, S-1010; o resto quando houver gerador)"
$cli lote "$empresa" --usuario DEMO --espera-consulta 500 >"$sim/lote.log"
sed -n '/^Família /,$p' "$sim/lote.log"
echo "-- Envia Lote de novo: nada a enviar"
$cli lote "$empresa" --usuario DEMO --espera-consulta 500 >"$sim/lote2.log"
sed -n '/^Família /,$p' "$sim/lote2.log"
echo "-- S-1070 (fora do lote de tabelas)"
$cli gerar "$empresa" --eventos S-1070 --usuario DEMO --espera-consulta 500 >"$sim/s1070.log"
tail -n 3 "$sim/s1070.log"
# The Individual tab from the command line, as the payroll suite opens the program on one record
# (shortcut 4, a function): exactly that record is built and sent; the second time it goes as an
# alteration of its last receipt; a code that names no function is refused and nothing is sent.
echo "-- aba Individual, atalho 4: a função 00012 (incluída na tabela agora)"
$cli dbf incluir "$empresa/FUNCAO.dbf" COD_FUNC=12 DESC_FUNC="Supervisor de Produção" CBO_FUNC=410105 \
    CD_ESOCIAL=F12 INI_VALID=2018-01 CDES_REG=0 >/dev/null
$cli gerar "$empresa" --atalho 4 --selecao 00012 --usuario DEMO --espera-consulta 500
echo "-- a mesma função de novo: alteração do último recibo"
$cli gerar "$empresa" --atalho 4 --selecao 00012 --usuario DEMO --espera-consulta 500
echo "-- um código que não existe"
if $cli gerar "$empresa" --atalho 4 --selecao 00099 --usuario DEMO; then
    echo "ERRO: o código inexistente foi aceito" >&2
    exit 1
else
    echo "(saída $?: nada enviado)"
fi
# The period close (periodic tab, S-1299): the question answered Yes with --sim; the service
# closes the company's payroll month and answers with its S-5011 (under "Consulta Status").
echo "-- S-1299: fechamento do mês da folha, com o S-5011 do retorno"
$cli gerar "$empresa" --eventos S-1299 --fechamento remun,pgtos --sim --usuario DEMO --espera-consulta 500
echo "-- histórico com os recibos (COD_REG, EVENTO, REGISTRO, OPCAO, COD_RET, NR_RECIBO, NR_ID)"
$cli historico "$empresa" | cut -f1,2,5,6,12,13,17
echo "-- protocolos ainda sem retorno"
$cli consultar-protocolo "$empresa" --pendentes --espera-consulta 500
unset TARVEX_SENHA

# The closing table: per event, the history rows sent, accepted (201/202), refused (another code),
# still without result, and the receipts recorded.
echo
echo "== resumo: histórico por evento =="
TARVEX_SENHA=demo-senha $cli historico "$empresa" | awk -F'\t' '
    NR == 1 { next }
    $9 != "" || $12 != "" {
        ev = $2; enviados[ev]++
        if ($12 == "201" || $12 == "202") aceitos[ev]++
        else if ($12 != "") recusados[ev]++
        else pendentes[ev]++
        if ($13 != "") recibos[ev]++
        if (!(ev in visto)) { visto[ev] = 1; ordem[++n] = ev }
    }
    END {
        printf "%-8s %8s %8s %9s %9s %8s\n", "Evento", "Enviados", "Aceitos", "Recusados", "Pendentes", "Recibos"
        for (i = 1; i <= n; i++) { e = ordem[i]
            printf "%-8s %8d %8d %9d %9d %8d\n", e, enviados[e], aceitos[e], recusados[e], pendentes[e], recibos[e] }
    }'
