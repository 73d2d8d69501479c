#!/usr/bin/env bash
# The Debian package, made by CPack over a finished build folder and checked without root: its name
# and control fields (dependencies from the programs' libraries), its exact file list with owners
# and modes, its control files, the menu entry and the metainfo through their validators, the manual
# pages through man's warnings, the completion of tarvex-cli, and the unpacked programs working from
# the installed layout: schemas imported into PREFIX/share/tarvex/Schemas, the settings in the
# user's XDG folder, a run of the sample company validated against the imported schemas.
#
#   confere-pacote.sh PASTA_BUILD PASTA_SHARED
set -euo pipefail
build=$(cd "$1" && pwd)
shared=$(cd "$2" && pwd)
fontes=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
falhas=0
falha() {
    echo "FALHA: $*" >&2
    falhas=$((falhas + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$tmp/saida" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log"
    exit 1
}
versao=$("$build/bin/tarvex-cli" --versao | cut -d' ' -f2)
arquitetura=$(dpkg --print-architecture)
deb="$tmp/saida/tarvex_${versao}_${arquitetura}.deb"
[ -f "$deb" ] || {
    echo "FALHA: nenhum $deb; gerados: $(ls "$tmp/saida")" >&2
    exit 1
}

echo "== campos de controle"
campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = tarvex ] || falha "Package: $(campo Package)"
[ "$(campo Version)" = "$versao" ] || falha "Version: $(campo Version), o programa diz $versao"
[ "$(campo Architecture)" = "$arquitetura" ] || falha "Architecture: $(campo Architecture)"
for c in Maintainer Section Priority Homepage Installed-Size Description; do
    [ -n "$(campo "$c")" ] || falha "sem o campo $c"
done
campo Maintainer | grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' || falha "Maintainer sem nome e endereço: $(campo Maintainer)"
# The extended description: lines of at most 80 characters, as Debian asks.
campo Description | tail -n +2 | awk 'length($0) > 81 { exit 1 }' || falha "descrição com linha longa demais"
# Dependencies come from the programs' own libraries (dpkg-shlibdeps), each with its minimum version.
depende=$(campo Depends)
for lib in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libxml2 libssl3 libcurl4 libsqlite3-0 \
    libsecret-1-0 libp11-3 libmariadb3 libxmlsec1-openssl; do
    grep -Eq "(^|, )${lib//+/\\+} \(>= [^)]+\)(,|$)" <<<"$depende" || falha "Depends sem $lib com versão: $depende"
done

echo "== arquivos"
pdf=""
[ -f "$build/pacote/guia-do-operador.pdf" ] && pdf="-rw-r--r-- root/root ./usr/share/doc/tarvex/guia-do-operador.pdf"
{
    for p in esocial-sim tarvex tarvex-cli; do echo "-rwxr-xr-x root/root ./usr/bin/$p"; done
    echo "-rw-r--r-- root/root ./usr/share/applications/br.com.tarvex.Tarvex.desktop"
    echo "-rw-r--r-- root/root ./usr/share/bash-completion/completions/tarvex-cli"
    echo "-rw-r--r-- root/root ./usr/share/doc/tarvex/changelog.gz"
    echo "-rw-r--r-- root/root ./usr/share/doc/tarvex/copyright"
    [ -n "$pdf" ] && echo "$pdf"
    for t in 16 22 24 32 48 64 128 256; do echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${t}x$t/apps/tarvex.png"; done
    echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/tarvex.svg"
    for p in esocial-sim tarvex-cli tarvex; do echo "-rw-r--r-- root/root ./usr/share/man/man1/$p.1.gz"; done
    echo "-rw-r--r-- root/root ./usr/share/metainfo/br.com.tarvex.Tarvex.metainfo.xml"
} | LC_ALL=C sort >"$tmp/esperados"
dpkg-deb -c "$deb" >"$tmp/conteudo"
grep -v '^d' "$tmp/conteudo" | awk '{print $1, $2, $6}' | LC_ALL=C sort >"$tmp/arquivos"
diff -u "$tmp/esperados" "$tmp/arquivos" || falha "lista de arquivos diferente da esperada (- esperado, + no pacote)"
grep '^d' "$tmp/conteudo" | awk '$1 != "drwxr-xr-x" || $2 != "root/root" || $6 !~ /^\.\/usr\// {print}' >"$tmp/pastas"
[ ! -s "$tmp/pastas" ] || falha "pastas fora de /usr ou com dono ou modo errado: $(cat "$tmp/pastas")"

echo "== arquivos de controle"
dpkg-deb -e "$deb" "$tmp/controle"
[ -x "$tmp/controle/postrm" ] || falha "postrm ausente ou não executável"
sh -n "$tmp/controle/postrm" || falha "postrm com erro de sintaxe"
dpkg-deb -x "$deb" "$tmp/raiz"
(cd "$tmp/raiz" && md5sum --quiet -c "$tmp/controle/md5sums") || falha "md5sums não confere com os arquivos"
[ "$(gzip -dc "$tmp/raiz/usr/share/doc/tarvex/changelog.gz" | head -1 | cut -d' ' -f2)" = "($versao)" ] ||
    falha "changelog sem a versão $versao no início"
for p in tarvex tarvex-cli esocial-sim; do
    file "$tmp/raiz/usr/bin/$p" | grep -q ', stripped' || falha "$p não foi reduzido (strip)"
done

echo "== menu, metainfo, manuais, completação"
desktop-file-validate "$tmp/raiz/usr/share/applications/br.com.tarvex.Tarvex.desktop" || falha "desktop-file-validate"
appstreamcli validate --no-net "$tmp/raiz/usr/share/metainfo/br.com.tarvex.Tarvex.metainfo.xml" >"$tmp/as.log" 2>&1 ||
    falha "appstreamcli validate: $(cat "$tmp/as.log")"
for p in tarvex tarvex-cli esocial-sim; do
    pagina="$tmp/raiz/usr/share/man/man1/$p.1.gz"
    avisos=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$pagina" 2>&1 >/dev/null)
    [ -z "$avisos" ] || falha "man --warnings em $p: $avisos"
    # Every option of the program's help is in its page.
    texto=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$pagina" 2>/dev/null)
    for o in $("$tmp/raiz/usr/bin/$p" --help | grep -oE '^ +--[a-z-]+' | tr -d ' '); do
        grep -q -- "$o" <<<"$texto" || falha "a página de $p não tem $o"
    done
done
texto=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$tmp/raiz/usr/share/man/man1/tarvex-cli.1.gz" 2>/dev/null)
for c in "tarvex-cli esquemas importar" "tarvex-cli dbf listar" "tarvex-cli gerar" "tarvex-cli consultar-protocolo"; do
    grep -q "^ *$c\$" <<<"$texto" || falha "a página do tarvex-cli não detalha $c"
done
completa() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tarvex_cli; echo "${COMPREPLY[*]}"' \
        _ "$tmp/raiz/usr/share/bash-completion/completions/tarvex-cli" "$@"
}
[ "$(completa tarvex-cli dbf '')" = "listar incluir verificar reindexar" ] || falha "completação de 'dbf': $(completa tarvex-cli dbf '')"
[ "$(completa tarvex-cli gerar --eventos S-1000 --op)" = "--operacao" ] || falha "completação de 'gerar --op'"

echo "== programas no leiaute instalado"
home="$tmp/home"
mkdir -p "$home"
bin="$tmp/raiz/usr/bin"
roda() { env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 TARVEX_DBF_SEM_SYNC=1 QT_QPA_PLATFORM=offscreen "$@"; }
[ "$(roda "$bin/tarvex" --versao)" = "tarvex $versao" ] || falha "tarvex --versao"
[ "$(roda "$bin/esocial-sim" --versao)" = "esocial-sim $versao" ] || falha "esocial-sim --versao"
# Whoever can write PREFIX/share (here the unpacked tree is ours; on a machine, root) fills the system folder.
saida=$(roda "$bin/tarvex-cli" esquemas importar "$shared/schemas") || falha "esquemas importar: $saida"
grep -q "importados em $tmp/raiz/usr/share/tarvex/Schemas\$" <<<"$saida" || falha "esquemas importados em outro lugar: $saida"
[ -f "$tmp/raiz/usr/share/tarvex/Schemas/EnvioLoteEventos-v1_1_1.xsd" ] || falha "pasta de esquemas do sistema vazia"
roda "$bin/tarvex-cli" empresa-exemplo "$tmp/folha/QUIRA" --funcionarios 1 >/dev/null
SENHA=teste CNPJ_EMPRESA=12345678000195 bash "$fontes/tools/gerar-certificados-teste.sh" "$tmp/certificados" >/dev/null 2>&1
empresa="$tmp/folha/QUIRA/FIRMA01"
roda TARVEX_SENHA=teste "$bin/tarvex-cli" configurar "$empresa" --pfx "$tmp/certificados/empresa.pfx" --uf SP \
    --versao 02_04_02 >"$tmp/configurar.log" 2>&1 || falha "configurar: $(cat "$tmp/configurar.log")"
# The settings of an installed program are the user's, never beside the program.
[ -f "$home/.config/tarvex/Tarvex.ini" ] || falha "Tarvex.ini não está em ~/.config/tarvex"
[ "$(stat -c %a "$home/.config/tarvex")" = 700 ] || falha "~/.config/tarvex não é só do usuário"
[ ! -e "$bin/Tarvex.ini" ] || falha "Tarvex.ini gravado ao lado do programa"
# A run validated against the schemas of the system folder.
roda TARVEX_SENHA=teste "$bin/tarvex-cli" gerar "$empresa" --eventos S-1000 --validar-sem-enviar \
    >"$tmp/gerar.log" 2>&1 || falha "gerar --validar-sem-enviar: $(tail -20 "$tmp/gerar.log")"
ls "$empresa/DocseSocial/"*.xml >/dev/null 2>&1 || falha "gerar não gravou o XML do S-1000"

if [ $falhas -ne 0 ]; then
    echo "$falhas falha(s)" >&2
    exit 1
fi
echo "pacote $(basename "$deb") conferido"
