#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build and
# its Debian package, then the whole suite again under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS"
ctest --preset release

# The launcher and the metadata as desktops and software centres read them, and
# the Debian package made from the Release build just tested, checked by lintian.
desktop-file-validate packaging/io.github.drevanto.Quelbrim.desktop
appstreamcli validate --no-net packaging/io.github.drevanto.Quelbrim.metainfo.xml
rm -f build/release/quelbrim_*.deb
(cd build/release && cpack -G DEB >/dev/null)
lintian --fail-on error build/release/quelbrim_*.deb

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan
