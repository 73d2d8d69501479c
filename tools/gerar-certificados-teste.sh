#!/usr/bin/env bash
# Makes a set of test certificates with the openssl command line, in the folder given as the first
# argument (created when missing). Nothing here is secret: the keys serve only the test suite.
#
#   raiz.pem                 self-signed root ("AC Raiz Teste Tarvex")
#   intermediaria.pem        intermediate signed by the root ("AC Teste Tarvex RFB v5")
#   empresa.{pem,key,pfx}    CN=EMPRESA EXEMPLO LTDA:11222333000181, SAN 2.16.76.1.3.3 / .1
#                            ($CNPJ_EMPRESA, 14 digits, replaces that CNPJ, e.g. to match a company)
#   cnpjinvalido.{...}       CN with an invalid CNPJ; the SAN carries 11444777000161
#   vencido.{...}            the employer again, valid only in 2020
#   cpf.{...}                CN=FULANO DE TAL:12345678909 (a person)
#   servidor.{pem,key}       localhost server certificate (SAN DNS:localhost)
#   estranho-raiz.pem, estranho.{pem,key}  a server certificate from an unrelated root
#   cadeia.pem               intermediate + root
#
# Every PFX holds key, certificate and chain, protected by the password in $SENHA (default
# "senha-teste"). The .key files are unencrypted PKCS#8.
set -euo pipefail

dir=${1:?uso: gerar-certificados-teste.sh PASTA}
senha=${SENHA:-senha-teste}
cnpj=${CNPJ_EMPRESA:-11222333000181}
[[ "$cnpj" =~ ^[0-9]{14}$ ]] || { echo "CNPJ_EMPRESA: 14 dígitos" >&2; exit 2; }
mkdir -p "$dir"
cd "$dir"
mkdir -p db
: >db/index.txt
echo 3A7F0C9B1D2E4F60 >db/serial

cat >openssl.cnf <<'EOF'
[ ca ]
default_ca = ca_teste

[ ca_teste ]
dir = .
database = db/index.txt
serial = db/serial
new_certs_dir = db
default_md = sha256
policy = politica
unique_subject = no
copy_extensions = none
email_in_dn = no

[ politica ]
countryName = optional
organizationName = optional
organizationalUnitName = optional
commonName = supplied

[ req ]
distinguished_name = dn
prompt = no
[ dn ]
CN = sem uso

[ ext_raiz ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash

[ ext_intermediaria ]
basicConstraints = critical, CA:true, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid

[ ext_empresa ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
subjectAltName = @san_empresa
[ san_empresa ]
otherName.1 = 2.16.76.1.3.4;FORMAT:ASCII,OCTETSTRING:010119801234567890900000000000000000000000000000
otherName.2 = 2.16.76.1.3.2;FORMAT:ASCII,OCTETSTRING:JOSE DA SILVA
otherName.3 = 2.16.76.1.3.3;FORMAT:ASCII,OCTETSTRING:11222333000181
otherName.4 = 2.16.76.1.3.7;FORMAT:ASCII,OCTETSTRING:000000000000
otherName.5 = 2.16.76.1.3.1;FORMAT:ASCII,OCTETSTRING:0101198012345678909000000000000000000000000
email.1 = contato@empresa-exemplo.com.br

[ ext_cnpjinvalido ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth
subjectAltName = @san_cnpjinvalido
[ san_cnpjinvalido ]
otherName.1 = 2.16.76.1.3.2;UTF8:MARIA SOUZA
otherName.2 = 2.16.76.1.3.3;PRINTABLESTRING:11444777000161

[ ext_cpf ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth
subjectAltName = @san_cpf
[ san_cpf ]
otherName.1 = 2.16.76.1.3.1;FORMAT:ASCII,OCTETSTRING:0101198012345678909000000000000000000000000

[ ext_servidor ]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost
EOF

chave() { openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$1" 2>/dev/null; }
pedido() { openssl req -new -config openssl.cnf -key "$1" -subj "$2" -out "$3"; }
# assina EXTENSAO PEDIDO SAIDA CERT_EMISSOR CHAVE_EMISSOR [args of openssl ca...]
assina() {
    local ext=$1 req=$2 out=$3 cacert=$4 cakey=$5
    shift 5
    openssl ca -batch -config openssl.cnf -extensions "$ext" -cert "$cacert" -keyfile "$cakey" \
        -in "$req" -out "$out" -notext "$@" 2>/dev/null
}
pfx() {
    openssl pkcs12 -export -inkey "$1.key" -in "$1.pem" -certfile cadeia.pem -name "$1" \
        -passout "pass:$senha" -out "$1.pfx"
}

# Root and intermediate.
chave raiz.key
openssl req -new -x509 -config openssl.cnf -key raiz.key -days 3650 -sha256 -extensions ext_raiz \
    -subj "/C=BR/O=ICP-Brasil/OU=Teste Tarvex/CN=AC Raiz Teste Tarvex" -out raiz.pem
chave intermediaria.key
pedido intermediaria.key "/C=BR/O=ICP-Brasil/OU=Teste Tarvex/CN=AC Teste Tarvex RFB v5" intermediaria.csr
assina ext_intermediaria intermediaria.csr intermediaria.pem raiz.pem raiz.key -days 3000
cat intermediaria.pem raiz.pem >cadeia.pem

emite() { # nome extensao subject [args]
    local nome=$1 ext=$2 subj=$3
    shift 3
    chave "$nome.key"
    pedido "$nome.key" "$subj" "$nome.csr"
    assina "$ext" "$nome.csr" "$nome.pem" intermediaria.pem intermediaria.key "$@"
    pfx "$nome"
}

base="/C=BR/O=ICP-Brasil/OU=Secretaria da Receita Federal do Brasil - RFB/OU=e-CNPJ A1"
sed -i "s/OCTETSTRING:11222333000181/OCTETSTRING:$cnpj/" openssl.cnf
emite empresa ext_empresa "$base/CN=EMPRESA EXEMPLO LTDA:$cnpj" -days 1000
emite cnpjinvalido ext_cnpjinvalido "$base/CN=EMPRESA FALLBACK LTDA:11222333000199" -days 1000
emite vencido ext_empresa "$base/CN=EMPRESA EXEMPLO LTDA:$cnpj" \
    -startdate 20200101000000Z -enddate 20201231235959Z
emite cpf ext_cpf "/C=BR/O=ICP-Brasil/OU=e-CPF A1/CN=FULANO DE TAL:12345678909" -days 1000

chave servidor.key
pedido servidor.key "/C=BR/O=Teste Tarvex/CN=localhost" servidor.csr
assina ext_servidor servidor.csr servidor.pem intermediaria.pem intermediaria.key -days 1000
cat servidor.pem intermediaria.pem >servidor-cadeia.pem

# A server certificate from a root nobody trusts.
chave estranho-raiz.key
openssl req -new -x509 -config openssl.cnf -key estranho-raiz.key -days 3650 -sha256 -extensions ext_raiz \
    -subj "/CN=AC Estranha" -out estranho-raiz.pem
chave estranho.key
pedido estranho.key "/CN=localhost" estranho.csr
assina ext_servidor estranho.csr estranho.pem estranho-raiz.pem estranho-raiz.key -days 1000

rm -f ./*.csr
echo "certificados de teste em $(pwd)"
