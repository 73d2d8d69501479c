#!/usr/bin/env bash
# The window's screens, as an operator sees them after a day's work, and the pictures of the
# operator's guide (docs/guia/, never edited by hand).
#
# A sample company in the payroll suite's folders (\QUIRA\FIRMA01 under $TARVEX_RAIZ), a test
# certificate with the company's CNPJ, the official schemas and the local eSocial simulator: the
# company is configured and its table events are generated, sent, polled and recorded with
# tarvex-cli, so the history has protocols and receipts. Then the window (tarvex-telas, under Xvfb)
# opens the company with shortcuts 0, 1, 4 (function 1 in the Individual tab), 12, 19 and 81 and saves
# a PNG of every page into build/telas/; the pictures the guide shows are copied to docs/guia/
# under the names the guide uses.
#
# Everything lives in one fixed folder (/tmp/tarvex-telas, or $TARVEX_TELAS_BASE) so the paths the
# pictures show are the same on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
[ -f build/build.ninja ] || [ -f build/Makefile ] ||
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${TARVEX_JOBS:-2}" --target tarvex tarvex-cli esocial-sim tarvex-telas >/dev/null

base=${TARVEX_TELAS_BASE:-/tmp/tarvex-telas}
saida=build/telas
guia=docs/guia
cli=$(pwd)/build/bin/tarvex-cli
rm -rf "$base" "$saida"
mkdir -p "$base/folha" "$base/config" "$base/simulador" "$saida"

export LANG=C.UTF-8 TARVEX_RAIZ="$base/folha" TARVEX_PASTA_INI="$base/config" \
    TARVEX_PASTA_ESQUEMAS="$base/Schemas" TARVEX_SEM_DIALOGOS=1 TARVEX_SENHA=telas
empresa='\QUIRA\FIRMA01'
"$cli" empresa-exemplo "$base/folha/QUIRA" --funcionarios 12 >/dev/null
"$cli" esquemas importar "${TARVEX_SHARED_DIR:-../shared}/schemas" >/dev/null
SENHA=telas CNPJ_EMPRESA=12345678000195 bash tools/gerar-certificados-teste.sh "$base/certificados" >/dev/null

# The simulator stands in for the eSocial services; its address file goes beside Tarvex.ini.
build/bin/esocial-sim --porta 0 --certificado "$base/certificados/servidor-cadeia.pem" \
    --chave "$base/certificados/servidor.key" --ac-clientes "$base/certificados/cadeia.pem" \
    --esquemas "${TARVEX_SHARED_DIR:-../shared}/schemas" --dados "$base/simulador" --atraso-processamento 300 \
    --gravar-servicos "$base/config/eSocialServicos.ini" >"$base/simulador/url" 2>"$base/simulador/log" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$base/simulador/url" ] && break; sleep 0.1; done

"$cli" configurar "$empresa" --pfx "$base/certificados/empresa.pfx" --uf SP --versao 02_04_02 \
    --ac-servidor "$base/certificados/raiz.pem" >/dev/null
"$cli" gerar "$empresa" --eventos S-1000 --usuario OPERADOR --espera-consulta 300 >/dev/null
"$cli" gerar "$empresa" --eventos S-1005,S-1010,S-1020,S-1030,S-1050,S-1070 --usuario OPERADOR \
    --espera-consulta 300 >/dev/null

for atalho in 0 1 4 12 19 81; do
    xvfb-run -a -s "-screen 0 1366x768x24" build/bin/tarvex-telas "$saida" "$empresa" OPERADOR "$atalho" 1 >/dev/null
done
kill $sim 2>/dev/null || true

# The guide's pictures: screen file -> name in the guide.
rm -rf "$guia"
mkdir -p "$guia"
while read -r tela nome; do
    cp "$saida/$tela.png" "$guia/$nome.png"
done <<'EOF'
atalho0-pagina0-aba0     janela-tabelas
atalho0-pagina0-aba1     nao-periodicos
atalho0-pagina0-aba2     periodicos
atalho0-pagina0-aba4     consulta-protocolo
atalho4-pagina0-aba3     individual
atalho1-pagina0-aba6     envio-lote
atalho0-pagina1          retorno-envio
atalho0-pagina2          xml-envio-arvore
atalho0-pagina2-vista1   xml-envio-texto
atalho81-pagina3         xml-retorno-arvore
atalho81-pagina4         consulta-status
atalho0-pagina5          dados-empresa
atalho0-pagina6          validacoes
atalho0-pagina7          conferencia
atalho0-aguarde          aguarde
atalho0-certificado      certificado
EOF
echo "telas em $saida, figuras do guia em $guia:"
ls "$guia"
