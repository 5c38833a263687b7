#!/bin/sh
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer, in build-san/.
# Any report ends the test that made it, so ctest counts it as failed. Leak checking is off: the
# libraries the windows use (fonts, the display plug-ins) keep memory until the process ends.
#   scripts/sanitizar.sh [jobs]
set -eu
cd "$(dirname "$0")/.."
trabajos="${1:-4}"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELTO_SANITIZAR=ON
cmake --build build-san -j"$trabajos"
cd build-san
ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
QT_QPA_PLATFORM=offscreen ctest -j"$trabajos" --timeout 1800 --output-on-failure
