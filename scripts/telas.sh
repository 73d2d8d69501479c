#!/usr/bin/env bash
# Starts the window under Xvfb on the sample company and saves a PNG of every page into build/telas/
# (for shortcuts 0, 1, 4, 12, 19 and 81), so anyone can look at the window without a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
[ -f build/build.ninja ] || [ -f build/Makefile ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${TARVEX_JOBS:-2}" --target tarvex tarvex-cli tarvex-telas >/dev/null

sistema=build/telas-empresa
saida=build/telas
rm -rf "$sistema" "$saida"
mkdir -p "$saida"
build/bin/tarvex-cli empresa-exemplo "$sistema" --funcionarios 12 >/dev/null
# The web services on a closed loopback port: shortcut 81's automatic query never leaves the machine.
printf '[%s]\r\nEnviarLoteEventos=https://127.0.0.1:9/envio\r\nConsultarLoteEventos=https://127.0.0.1:9/consulta\r\n\r\n' \
    eSocial_P eSocial_H >"$sistema/eSocialServicos.ini"
export TARVEX_PASTA_INI="$sistema" TARVEX_SEM_DIALOGOS=1 LANG=C.UTF-8
for atalho in 0 1 4 12 19 81; do
    xvfb-run -a -s "-screen 0 1366x768x24" build/bin/tarvex-telas "$saida" "$sistema/FIRMA01" OPERADOR "$atalho" 1
done
echo "telas em $saida:"
ls "$saida"
