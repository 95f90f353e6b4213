#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build and
# its Debian package, then the whole suite again under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS=$(nproc)

# A PDF printer behind CUPS for the printing test: the scheduler started when
# it is not running, the queue QuelbrimPDF added once. Without a reachable
# scheduler the printing test skips itself.
if command -v lpstat >/dev/null; then
  if ! lpstat -r >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO /usr/sbin/cupsd || true
    for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  if lpstat -r >/dev/null 2>&1 && ! lpstat -p QuelbrimPDF >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO lpadmin -p QuelbrimPDF -E -v cups-pdf:/ \
      -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || true
  fi
fi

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
