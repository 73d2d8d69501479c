#!/usr/bin/env bash
# A throw-away MariaDB server for the web-export tests: its own data folder, a loopback TCP port
# and a unix socket, TLS with a certificate made here, one database and one user with a password.
#
#   servidor_mariadb.sh inicia PASTA   starts it; PASTA/ambiente then holds PORTA=, SOQUETE=, ...
#   servidor_mariadb.sh para PASTA     stops it and removes PASTA
#
# Run as root it runs the server as "nobody" when it can (falling back to --user=root).
set -euo pipefail

acao=${1:?inicia ou para}
pasta=${2:?pasta}

para() {
    if [ -f "$pasta/mariadbd.pid" ]; then
        local pid
        pid=$(cat "$pasta/mariadbd.pid")
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$pid" 2>/dev/null || true
        fi
    fi
    if [ -f "$pasta/dados" ]; then rm -rf "$(cat "$pasta/dados")"; fi
    rm -rf "$pasta"
}

if [ "$acao" = para ]; then
    para
    exit 0
fi

[ "$acao" = inicia ] || { echo "uso: $0 inicia|para PASTA" >&2; exit 2; }
para
mkdir -p "$pasta"
pasta=$(cd "$pasta" && pwd)
mysqld=$(command -v mariadbd || echo /usr/sbin/mariadbd)
instala=$(command -v mariadb-install-db || echo /usr/bin/mariadb-install-db)

# The data lives in a short /tmp folder (unix socket paths are limited to ~100 bytes).
dados=$(mktemp -d /tmp/tarvex-mdb.XXXXXX)
echo "$dados" >"$pasta/dados"
usuario=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    if id nobody >/dev/null 2>&1; then usuario=nobody; else usuario=root; fi
fi

# TLS: a self-signed CA and a server certificate for 127.0.0.1 / localhost.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tarvex Teste CA" \
    -keyout "$dados/ca.key" -out "$dados/ca.pem" >/dev/null 2>&1
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$dados/servidor.key" \
    -out "$dados/servidor.csr" >/dev/null 2>&1
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >"$dados/ext.cnf"
openssl x509 -req -in "$dados/servidor.csr" -CA "$dados/ca.pem" -CAkey "$dados/ca.key" -CAcreateserial \
    -days 2 -extfile "$dados/ext.cnf" -out "$dados/servidor.pem" >/dev/null 2>&1
cp "$dados/ca.pem" "$pasta/ca.pem"
chmod 644 "$dados"/*.pem "$dados"/*.key

# Each server keeps its temporary tables in its own folder: two bootstraps sharing /tmp (the two
# fixtures start side by side) have been seen removing each other's files.
mkdir -p "$dados/tmp"
[ "$usuario" != "$(id -un)" ] && chown -R "$usuario" "$dados" && chmod 755 "$dados"

"$instala" --no-defaults --user="$usuario" --datadir="$dados/db" --auth-root-authentication-method=normal \
    --skip-test-db --tmpdir="$dados/tmp" >"$pasta/install.log" 2>&1 || { cat "$pasta/install.log" >&2; exit 1; }

# TARVEX_MARIADB_SEM_TLS=1: a server that does not offer TLS.
tls=(--ssl-ca="$dados/ca.pem" --ssl-cert="$dados/servidor.pem" --ssl-key="$dados/servidor.key")
[ "${TARVEX_MARIADB_SEM_TLS:-0}" = 1 ] && tls=(--skip-ssl)
porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
soquete="$dados/mysqld.sock"

"$mysqld" --no-defaults --user="$usuario" --datadir="$dados/db" --bind-address=127.0.0.1 --port="$porta" \
    --socket="$soquete" --pid-file="$dados/mariadbd.pid" --skip-name-resolve --innodb-buffer-pool-size=16M \
    --tmpdir="$dados/tmp" "${tls[@]}" \
    --log-error="$pasta/erro.log" >/dev/null 2>&1 &
echo $! >"$pasta/mariadbd.pid"

for _ in $(seq 1 300); do
    if mariadb --no-defaults -uroot --socket="$soquete" -e 'select 1' >/dev/null 2>&1; then break; fi
    if ! kill -0 "$(cat "$pasta/mariadbd.pid")" 2>/dev/null; then cat "$pasta/erro.log" >&2; exit 1; fi
    sleep 0.1
done

senha="s3nh@'Web-$RANDOM"
mariadb --no-defaults -uroot --socket="$soquete" <<SQL
CREATE DATABASE tarvex_web;
CREATE USER 'tarvex'@'127.0.0.1' IDENTIFIED BY '${senha//\'/\'\'}';
CREATE USER 'tarvex'@'localhost' IDENTIFIED BY '${senha//\'/\'\'}';
GRANT ALL ON tarvex_web.* TO 'tarvex'@'127.0.0.1';
GRANT ALL ON tarvex_web.* TO 'tarvex'@'localhost';
-- Every test works in a database of its own, made by the test through the root socket.
GRANT ALL ON \`tvw\\_%\`.* TO 'tarvex'@'127.0.0.1';
GRANT ALL ON \`tvw\\_%\`.* TO 'tarvex'@'localhost';
SQL

{
    echo "PORTA=$porta"
    echo "SOQUETE=$soquete"
    echo "BANCO=tarvex_web"
    echo "USUARIO=tarvex"
    echo "SENHA=$senha"
    echo "CA=$pasta/ca.pem"
} >"$pasta/ambiente"
