#!/usr/bin/env bash
# The README's tarvex-cli examples (the sh blocks marked "executado pelos testes"), run as written
# in one shell, in a home folder of their own.
set -euo pipefail
readme=$1
bin=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk '/^<!-- executado pelos testes -->$/ {marcado=1; next}
     marcado && /^```sh$/ {dentro=1; next}
     dentro && /^```$/ {dentro=0; marcado=0; next}
     dentro {print}' "$readme" >"$dir/exemplos.sh"
[ "$(grep -c '^tarvex-cli ' "$dir/exemplos.sh")" -ge 5 ] || { echo "no examples found in $readme"; exit 1; }
export HOME="$dir/home" PATH="$bin:$PATH" TARVEX_PASTA_INI="$dir" TARVEX_DBF_SEM_SYNC=1
unset TARVEX_RAIZ DBUS_SESSION_BUS_ADDRESS
mkdir -p "$HOME"
cd "$dir"
bash -euo pipefail -x "$dir/exemplos.sh" </dev/null >"$dir/saida.txt" 2>&1 || { cat "$dir/saida.txt"; exit 1; }
grep -q "^Empresa: " "$dir/saida.txt" || { cat "$dir/saida.txt"; exit 1; }
echo ok
