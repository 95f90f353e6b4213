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

# A PostgreSQL cluster of the tests' own for the events journal's contract
# suite: initdb in a temporary folder, unix socket only (no TCP), trust for the
# local user, stopped and removed on exit. postgres refuses to run as root, so
# as root the cluster belongs to the postgres user.
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -x "$PGBIN/initdb" ]; then
  PGTMP=$(mktemp -d)
  as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
  [ "$(id -u)" -eq 0 ] && chown postgres "$PGTMP"
  as_pg "$PGBIN/initdb" -D "$PGTMP/data" -U postgres --auth=trust >/dev/null
  as_pg "$PGBIN/pg_ctl" -D "$PGTMP/data" -l "$PGTMP/log" -w -s \
    -o "-k $PGTMP -c listen_addresses='' -p 5432" start
  trap 'as_pg "$PGBIN/pg_ctl" -D "$PGTMP/data" -m fast -w -s stop; rm -rf "$PGTMP"' EXIT
  export QB_TEST_PGHOST=$PGTMP QB_TEST_PGPORT=5432 QB_TEST_PGUSER=postgres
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
