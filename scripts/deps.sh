#!/usr/bin/env bash
# Installs every Debian package Tarvex needs to build, test and run. Idempotent.
# With --pacote also the tools that make and check the Debian package and the guide's PDF
# (scripts/pacote.sh): lintian, pandoc and LaTeX.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld ccache clang-format
    # core libraries
    libxml2-dev libssl-dev libcurl4-openssl-dev libsqlite3-dev libp11-dev libsecret-1-dev
    libmariadb-dev libcli11-dev libcpp-httplib-dev libxmlsec1-dev
    # window
    qt6-base-dev qt6-translations-l10n
    # tests and benchmarks
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    # independent oracles used by the tests
    openssl xmlsec1 libxml2-utils softhsm2 p11-kit opensc libdbd-xbase-perl python3 python3-dbf python3-dbfread
    mariadb-server mariadb-client xvfb xauth poppler-utils
    # installation: icons, menu entry and metainfo validators, manual pages (the package test)
    librsvg2-bin desktop-file-utils appstream man-db file
)
if [ "${1:-}" = "--pacote" ]; then
    packages+=(lintian pandoc texlive-latex-recommended texlive-fonts-recommended lmodern texlive-lang-portuguese)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "deps: installing ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
