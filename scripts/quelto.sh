#!/usr/bin/env bash
# Set-up in one step on a fresh Debian 12 machine:
#   scripts/quelto.sh ejecutar   installs what is missing, builds, starts the program
#   scripts/quelto.sh pruebas    installs what is missing, builds, runs every test
set -euo pipefail
cd "$(dirname "$0")/.."

# libxml2-utils and python3-docx check written office files with readers apart from the program;
# poppler-utils reads the printed reports' PDF files back, and fonts-liberation2 gives them a face
# with Arial's metrics; desktop-file-utils and shared-mime-info register the installed menu entry
# and file kinds; qt6-translations-l10n has the toolkit's own words (standard buttons, the file
# and print dialogs) in the interface's language; openssl makes the certificates of the tests'
# HTTPS update service; locales has the sources from which the tests build a Spanish desktop's
# locale of their own (no locale of the machine is generated).
PAQUETES=(cmake make g++ pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
          libjpeg-dev libgtest-dev libgmock-dev libxlsxwriter-dev libzip-dev zlib1g-dev libfreexl-dev
          libxml2-utils python3-docx qt6-webengine-dev poppler-utils fonts-liberation2
          desktop-file-utils shared-mime-info qt6-translations-l10n openssl locales)

instalar() {
  local faltan=()
  for p in "${PAQUETES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
  done
  [ ${#faltan[@]} -eq 0 ] && return 0
  echo "Installing: ${faltan[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}"
}

compilar() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
}

case "${1:-}" in
  ejecutar)
    instalar
    compilar
    exec ./build/quelto "${@:2}"
    ;;
  pruebas)
    instalar
    compilar
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 ejecutar|pruebas" >&2
    exit 2
    ;;
esac
