#!/usr/bin/env bash
# Makes the Debian package of Tarvex and checks it. A build of its own (build-pacote/, or
# $TARVEX_PACOTE_DIR; unity batches, as CI builds) installed under /usr with Debian's hardening
# flags (dpkg-buildflags); the manual pages and the completion of tarvex-cli made from the programs'
# help; the operator's guide as PDF (pandoc); the package by CPack's DEB generator
# (cmake/Instalacao.cmake), its dependencies from the programs' shared libraries (dpkg-shlibdeps).
# Then lintian (no error allowed), desktop-file-validate and appstreamcli validate. The last line
# printed is the .deb's path.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh --pacote
dir=${TARVEX_PACOTE_DIR:-build-pacote}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_UNITY_BUILD=ON \
    -DTARVEX_TESTS=OFF -DTARVEX_BENCH=OFF -DTARVEX_SHARED_DIR="${TARVEX_SHARED_DIR:-$(pwd)/../shared}" "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" -j"${TARVEX_JOBS:-2}"
cmake --build "$dir" --target tarvex_guia_pdf

rm -f "$dir"/tarvex_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/tarvex_*.deb)

echo "== $(basename "$deb")"
dpkg-deb -f "$deb"
echo "== lintian"
lintian --fail-on error "$deb"
echo "== menu e metainfo"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
desktop-file-validate "$tmp"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$tmp"/usr/share/metainfo/*.metainfo.xml
echo "$deb"
