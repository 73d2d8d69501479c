#!/usr/bin/env bash
# The dbf, sql and empresa-exemplo subcommands, end to end.
set -euo pipefail
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TARVEX_DBF_SEM_SYNC=1
"$cli" empresa-exemplo "$dir/sis" --funcionarios 8 >/dev/null
f="$dir/sis/FIRMA01/FUNCIONA.dbf"
# Header line and rows in the tag's order.
out=$("$cli" dbf listar "$f" --ordem FOCODFUN)
[ "$(echo "$out" | head -1 | cut -f1,2)" = "$(printf 'CODIGO_FUN\tNOME_FUN')" ]
[ "$(echo "$out" | tail -n +2 | cut -f1 | tr '\n' ' ')" = "00001 00002 00003 00004 00005 00006 00007 00008 " ]
"$cli" dbf incluir "$f" CODIGO_FUN=00000 NOME_FUN="Ângelo Açaí" DT_ADM_FUN=02/01/2000 >/dev/null
[ "$("$cli" dbf listar "$f" --ordem FOCODFUN | sed -n 2p | cut -f1,2)" = "$(printf '00000\tÂngelo Açaí')" ]
[ "$("$cli" dbf listar "$f" --ordem FODATFUN | sed -n 2p | cut -f1)" = "00000" ]
"$cli" dbf verificar "$f" >/dev/null
# Damage one key of FOCODFUN: the checker fails with what is wrong; a reindex repairs it.
/usr/bin/python3 - "$dir/sis/FIRMA01/FOCODFUN.CDX" <<'PY'
import sys
p = sys.argv[1]
b = bytearray(open(p, 'rb').read())
# the last byte of the first leaf's packed keys (end of the tag's root leaf at 1024+1024..)
b[1024 + 1024 + 511] ^= 0x01
open(p, 'wb').write(b)
PY
if "$cli" dbf verificar "$f" >"$dir/v.txt"; then echo "verificar did not fail"; exit 1; fi
grep -q "FOCODFUN" "$dir/v.txt"
"$cli" dbf reindexar "$f" >/dev/null
"$cli" dbf verificar "$f" >/dev/null
# --indice adds to the catalogue's files (a write maintains them all); its path is taken from the
# current folder.
(cd "$dir/sis" && "$cli" dbf incluir FIRMA01/FUNCIONA.dbf CODIGO_FUN=00099 NOME_FUN="Zé" --indice FIRMA01/FONOMFUN.CDX >/dev/null)
"$cli" dbf verificar "$f" >/dev/null
[ "$("$cli" dbf listar "$f" --ordem FODATFUN | cut -f2 | grep -cx "Zé")" = "1" ]
# A file named twice is opened once.
(cd "$dir/sis/FIRMA01" && "$cli" dbf verificar FUNCIONA.dbf --indice FOCODFUN.CDX --indice ./FOCODFUN.CDX) | grep -q "3 tags"
# An index the engine cannot keep in order refuses the append before anything is written: the
# table and the other indexes stay as they were, and a retry adds no duplicate.
/usr/bin/python3 - "$dir/sis/FIRMA01/FONOMFUN.CDX" <<'PY'
import sys
p = sys.argv[1]
b = bytearray(open(p, 'rb').read())
h = 1024  # the only tag's header
e = b"FOO(NOME_FUN)"
b[h + 512:h + 512 + len(e) + 1] = e + b"\0"
b[h + 510] = len(e) + 1
open(p, 'wb').write(b)
PY
antes=$(md5sum "$f" "$dir/sis/FIRMA01/FOCODFUN.CDX" "$dir/sis/FIRMA01/FODATFUN.CDX")
if "$cli" dbf incluir "$f" CODIGO_FUN=00077 NOME_FUN="Novo" 2>"$dir/e.txt"; then echo "incluir did not fail"; exit 1; fi
grep -q "FONOMFUN" "$dir/e.txt"
[ "$(md5sum "$f" "$dir/sis/FIRMA01/FOCODFUN.CDX" "$dir/sis/FIRMA01/FODATFUN.CDX")" = "$antes" ]
"$cli" dbf verificar "$f" | grep -q "tag não mantida"
# The summary counts only the tags it checked.
"$cli" dbf verificar "$f" | grep -qx "Índices íntegros: 2 tags verificadas"
"$cli" dbf reindexar "$f" 2>/dev/null && exit 1
# SQL only reads.
if "$cli" sql "$dir/sis/FIRMA01" "ATTACH DATABASE '$dir/x.db' AS x" 2>"$dir/e.txt"; then exit 1; fi
grep -q "somente uma consulta SELECT" "$dir/e.txt"
[ ! -e "$dir/x.db" ]
# SQL with a parameter.
out=$("$cli" sql "$dir/sis/FIRMA01" "select COM_IND as IndCom,SUM(ADQ_VRCOM) AS VrTotCom from ES_1260A where NO_S1260 = :xNoReg GROUP BY COM_IND ORDER BY COM_IND" --param xNoReg=1)
[ "$out" = "$(printf 'IndCom\tVrTotCom\n2\t849,25\n3\t150,75\n8\t1000,1\n9\t300')" ]
# Errors: a message and exit 1.
if "$cli" dbf listar "$dir/nao.dbf" 2>"$dir/e.txt"; then exit 1; fi
grep -q "nao.dbf" "$dir/e.txt"
echo ok
