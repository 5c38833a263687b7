#!/usr/bin/env bash
# Runs the test suite several times in a row on a machine kept busy on purpose, and counts the
# tests that fail, to show that a change does not make a test depend on the machine's speed.
# The load is busy loops of normal priority (twice the processors by default) and a writer that
# keeps writing and syncing a file beside the tests' temporaries.
usage() {
  cat <<EOF
usage: $0 [-n rounds] [-c busy_loops] [-w writers] [-j jobs] [-b build_dir] [-R regex] [-x]
  -n  rounds of the suite, one after another (default 10)
  -c  busy loops of CPU load (default twice the processors: $((2 * $(nproc))))
  -w  writers of disk load (default 1)
  -j  tests run at once by ctest (default 4)
  -b  build folder (default build; it is brought up to date first unless -x)
  -R  only the tests whose name matches (ctest -R), e.g.
      -n 50 -R '^Programa_Real\.SigtermConUnMensajeAbiertoTerminaYGuardaLosAjustes\$'
  -x  do not build; run what the build folder holds
Prints each round's result and, at the end, every test that failed with the number of rounds it
failed in; exits 1 when any round had a failure, 2 on a usage or build error. The output of a
round with a failure is kept (its path is printed).
EOF
}
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
raiz=$PWD

rondas=10
bucles=$((2 * $(nproc)))
escritores=1
trabajos=4
construccion=build
filtro=""
construir=1
while getopts "n:c:w:j:b:R:xh" opcion; do
  case $opcion in
    n) rondas=$OPTARG ;;
    c) bucles=$OPTARG ;;
    w) escritores=$OPTARG ;;
    j) trabajos=$OPTARG ;;
    b) construccion=$OPTARG ;;
    R) filtro=$OPTARG ;;
    x) construir=0 ;;
    h) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -gt 0 ]; then usage >&2; exit 2; fi
for n in "$rondas" "$bucles" "$escritores" "$trabajos"; do
  case $n in '' | *[!0-9]*) usage >&2; exit 2 ;; esac
done
case $construccion in /*) ;; *) construccion=$raiz/$construccion ;; esac

if [ "$construir" = 1 ]; then
  if [ ! -f "$construccion/CMakeCache.txt" ]; then
    cmake -S "$raiz" -B "$construccion" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 2
  fi
  cmake --build "$construccion" -j "$trabajos" >/dev/null || {
    echo "the build failed: cmake --build $construccion" >&2
    exit 2
  }
fi
if [ ! -f "$construccion/CTestTestfile.cmake" ]; then
  echo "no tests in $construccion: build it first, or leave out -x" >&2
  exit 2
fi

trabajo=$(mktemp -d "${TMPDIR:-/tmp}/quelto-carga.XXXXXX") || exit 2
cargas=()

parar_carga() {
  local p
  for p in "${cargas[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${cargas[@]}"; do wait "$p" 2>/dev/null; done
  cargas=()
  rm -f "$trabajo"/escritor.*
}
trap 'parar_carga; exit 130' INT TERM
trap 'parar_carga' EXIT

for ((i = 0; i < bucles; i++)); do
  (while :; do :; done) &
  cargas+=($!)
done
for ((i = 0; i < escritores; i++)); do
  # Whole files written and synced, so the disk's queue stays busy and fsync waits are real.
  (
    trap 'kill $dd 2>/dev/null; exit 0' TERM
    while :; do
      dd if=/dev/zero of="$trabajo/escritor.$i" bs=1M count=64 conv=fsync status=none &
      dd=$!
      wait $dd
      rm -f "$trabajo/escritor.$i"
    done
  ) &
  cargas+=($!)
done

# The load average follows the busy loops over a minute or so: the first round starts once it
# shows them (or after two minutes, on a machine whose load never settles).
carga_antes=$(cut -d' ' -f1-3 /proc/loadavg)
for ((s = 0; s < 120; s++)); do
  awk -v b="$bucles" '{ exit !($1 >= b) }' /proc/loadavg && break
  sleep 1
done

echo "load: $bucles busy loops, $escritores disk writers; ctest -j $trabajos${filtro:+ -R $filtro};" \
  "$rondas rounds; load average before the loops: $carga_antes, with them: $(cut -d' ' -f1-3 /proc/loadavg)"

declare -A fallos=()
rondas_con_fallo=0
for ((r = 1; r <= rondas; r++)); do
  registro="$trabajo/ronda-$r.log"
  # Each round has runtime and temporary folders of its own, so no other run can meet it.
  ejecucion=$(mktemp -d "$trabajo/run.XXXXXX")
  temporales=$(mktemp -d "$trabajo/tmp.XXXXXX")
  chmod 700 "$ejecucion"
  inicio=$SECONDS
  args=(--test-dir "$construccion" -j "$trabajos" --timeout 600 --output-on-failure)
  [ -n "$filtro" ] && args+=(-R "$filtro")
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$ejecucion TMPDIR=$temporales \
    ctest "${args[@]}" >"$registro" 2>&1
  codigo=$?
  rm -rf "$ejecucion" "$temporales"
  nombres=$(sed -n '/The following tests FAILED:/,$s/^[[:space:]]*[0-9][0-9]* - \(.*\) ([^()]*)$/\1/p' "$registro")
  total=$(sed -n 's/.* tests passed, [0-9]* tests failed out of \([0-9]*\)$/\1/p' "$registro")
  if [ -z "$total" ] || [ "$total" = 0 ]; then
    # ctest ran nothing or stopped on its own error: a round that failed, whatever the tests did.
    [ -z "$nombres" ] && nombres="(ctest exited with $codigo; nothing run)"
  elif [ "$codigo" != 0 ] && [ -z "$nombres" ]; then
    nombres="(ctest exited with $codigo)"
  fi
  resumen="${total:-0} tests, $(( SECONDS - inicio )) s, load $(cut -d' ' -f1 /proc/loadavg)"
  resumen+=" ($(cut -d' ' -f4 /proc/loadavg | cut -d/ -f1) running now)"
  if [ -n "$nombres" ]; then
    rondas_con_fallo=$((rondas_con_fallo + 1))
    cuenta=0
    while IFS= read -r n; do
      fallos[$n]=$(( ${fallos[$n]:-0} + 1 ))
      cuenta=$((cuenta + 1))
    done <<<"$nombres"
    echo "round $r/$rondas: $resumen: $cuenta FAILED (output: $registro)"
    while IFS= read -r n; do echo "    $n"; done <<<"$nombres"
  else
    echo "round $r/$rondas: $resumen: all passed"
    rm -f "$registro"
  fi
done

parar_carga
trap - EXIT
if [ "$rondas_con_fallo" = 0 ]; then
  echo "no failure in $rondas rounds"
  rmdir "$trabajo" 2>/dev/null
  exit 0
fi
echo "failures in $rondas_con_fallo of $rondas rounds (rounds failed / test):"
for n in "${!fallos[@]}"; do printf '%5d/%d  %s\n' "${fallos[$n]}" "$rondas" "$n"; done | sort -rn
echo "outputs of the failed rounds: $trabajo"
exit 1
