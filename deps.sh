#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only what is missing).
set -euo pipefail
# Each for a reason: the compiler and build tools; Qt (Core/Gui/Widgets/Svg/Test;
# the Gui CMake package needs the GL headers); RapidJSON; GoogleTest/GMock and
# Google Benchmark; locales (tests read dates in pt_BR); a font for the
# offscreen screenshots; poppler-utils (pdftotext reads the PDF reports back in
# the tests, pdftoppm renders a page for the README); Qt's own translations (the
# window's dialogs in the user's language, tested under pt_BR); for the Debian
# package: dpkg-dev and file (CPack computes its dependencies with
# dpkg-shlibdeps), lintian to check it, desktop-file-utils and appstream to
# validate the launcher and metadata; libfuse3-dev and fuse3 (fusermount3) for
# a FUSE view that plays a network share which stops answering; CUPS with the
# cups-pdf printer driver (the printing test prints the report through a real
# queue; Qt Print Support itself comes with qt6-base-dev); Qt SQL's SQLite and
# PostgreSQL drivers (the events journal) and a PostgreSQL server (its contract
# tests run against a cluster of their own). clang is needed only for the fuzz
# preset: FUZZ=1 ./deps.sh.
PKGS=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6-dev libgl-dev
      rapidjson-dev libgtest-dev libgmock-dev libbenchmark-dev locales fonts-dejavu-core
      poppler-utils qt6-translations-l10n dpkg-dev file lintian desktop-file-utils appstream
      libfuse3-dev fuse3 cups printer-driver-cups-pdf libqt6sql6-sqlite libqt6sql6-psql postgresql)
[ "${FUZZ:-0}" = 1 ] && PKGS+=(clang libclang-rt-14-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests use the pt_BR locale for dates and decimal commas.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR.utf8$'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen || true
  grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
