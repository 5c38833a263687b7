#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer (the
# whole tree, in build-fuzz/), writes the seed corpora from the test fixtures, and runs each
# target for a bounded time. Fails on any crash, hang, leak, undefined behaviour or incoherent
# store; the failing input is left in build-fuzz/fuzz/hallazgos/.
#   fuzz/correr.sh [seconds per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

# clang with its sanitizer and libFuzzer runtimes, besides what the normal build needs.
faltan=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

SEGUNDOS="${1:-60}"
shift || true
OBJETIVOS=("$@")
[ ${#OBJETIVOS[@]} -eq 0 ] && OBJETIVOS=(q7x g7x c7x memosmacros imagen_logs slots_glogs area_planes m7x b7x
  libro_xlsx libro_xls respuesta_xls ini respuesta_xmlrpc plantilla_docx respuesta_http parte_xml)

BUILD=build-fuzz
SANITIZADORES="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELTO_FUZZ=ON -DQUELTO_TESTS=ON \
  -DCMAKE_C_FLAGS="$SANITIZADORES -fsanitize=fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="$SANITIZADORES -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZADORES" >/dev/null
cmake --build "$BUILD" -j 4 --target quelto_fuzz quelto-semillas quelto-semillas-ficheros

# The readers write their temporaries into the data folder: one of the run's own, never the
# caller's home.
export XDG_DATA_HOME="$PWD/$BUILD/fuzz/datos"
mkdir -p "$XDG_DATA_HOME"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
SEMILLAS="$BUILD/fuzz/semillas"
rm -rf "$SEMILLAS"
# The generator shares the test fixtures, which keep a few objects alive to the end.
ASAN_OPTIONS="detect_leaks=0" "$BUILD/quelto-semillas" "$SEMILLAS"
ASAN_OPTIONS="detect_leaks=0" "$BUILD/quelto-semillas-ficheros" "$SEMILLAS"

fallos=0
for o in "${OBJETIVOS[@]}"; do
  corpus="$BUILD/fuzz/corpus/$o"
  hallazgos="$BUILD/fuzz/hallazgos/$o"
  mkdir -p "$corpus" "$hallazgos"
  # The memories-and-macros and backup files carry two 64 KiB images: a shorter limit would cut
  # every seed and never reach a backup that reads.
  largo=131072
  case "$o" in m7x | b7x) largo=196608 ;; esac
  # The .xls reader starts a child process per input, which libFuzzer's own limits do not see;
  # the child keeps to its time and memory limits.
  echo "== fuzz_$o: $SEGUNDOS s"
  # The seeds are read first; new inputs go to the corpus folder, a fault to hallazgos/.
  if ! "$BUILD/fuzz/fuzz_$o" "$corpus" "$SEMILLAS/$o" -max_total_time="$SEGUNDOS" \
      -timeout=10 -rss_limit_mb=2048 -max_len="$largo" -print_final_stats=1 \
      -artifact_prefix="$hallazgos/" >"$BUILD/fuzz/$o.log" 2>&1; then
    echo "FAILED: fuzz_$o (see $BUILD/fuzz/$o.log)"
    tail -40 "$BUILD/fuzz/$o.log"
    fallos=$((fallos + 1))
  else
    grep -E "stat::number_of_executed_units|cov:" "$BUILD/fuzz/$o.log" | tail -2
  fi
done
[ "$fallos" -eq 0 ] && echo "all ${#OBJETIVOS[@]} targets ran clean" || { echo "$fallos target(s) failed"; exit 1; }
