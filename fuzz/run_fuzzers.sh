#!/bin/bash
# Build every fuzz target with ASan and UBSan (KALDEX_FUZZ) and run each for a number of inputs,
# two at a time, seeded with the fuzz seeds and the test fixtures:
#   fuzz/run_fuzzers.sh [runs] [target...]      (runs: 1000000 by default; targets: all)
# Each run's output is in build-fuzz/fuzz/<target>.log; findings are written into build-fuzz/fuzz/
# as crash-*, leak-*, timeout-* files. The script ends non-zero when any run did.
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
build="${KALDEX_FUZZ_BUILD:-$src/build-fuzz}"
jobs="${KALDEX_JOBS:-3}"
# The project's packages and clang, whose libFuzzer and sanitizers the targets use.
source "$src/scripts/common.sh"
KALDEX_PACKAGES+=(clang)
install_packages
runs="${1:-1000000}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(import_fuzz structure_fuzz sg_parsers_fuzz finoutr_fuzz kdx_rewrite_fuzz)

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKALDEX_FUZZ=ON -DKALDEX_TESTS=OFF || exit 1
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}" || exit 1
wait_for_packages

out="$build/fuzz"
seeds="$out/seeds"
mkdir -p "$seeds"

# A fixture as a seed of the import targets: the reader's selector byte, then the file.
seed() {
  local dir=$1 selector=$2 file=$3
  mkdir -p "$seeds/$dir"
  { printf "\\x$selector"; cat "$file"; } > "$seeds/$dir/$(basename "$file").$selector"
}
for f in "$src"/tests/import/cif_files/*.cif; do seed import_fuzz 00 "$f"; done
for f in "$src"/tests/import/shelx_files/*.res; do seed import_fuzz 02 "$f"; done
for f in "$src"/tests/import/fixed_column_files/*.pcr; do seed import_fuzz 86 "$f"; done
for f in "$src"/tests/import/wien2k_files/*.struct; do seed structure_fuzz 00 "$f"; done
for f in "$src"/tests/import/zmatrix_files/*; do seed structure_fuzz 07 "$f"; done
mkdir -p "$seeds/finoutr_fuzz" "$seeds/sg_parsers_fuzz" "$seeds/kdx_rewrite_fuzz"
cp "$src"/examples/*.kdx "$src"/tests/datafiles/golden/*.kdx "$seeds/finoutr_fuzz/"
# kdx_rewrite_fuzz: a mode byte ('0' standard, '1' Cartesian) before the file.
for f in "$src"/examples/*.kdx "$src"/tests/datafiles/golden/*.kdx; do
  mode=0
  [ "$(sed -n 2p "$f" | cut -c30-35 | tr -d ' ')" = 1 ] && mode=1
  { printf '%s' "$mode"; cat "$f"; } > "$seeds/kdx_rewrite_fuzz/$(basename "$f")"
done

# Options and seed folders of each target.
declare -A options=(
  [import_fuzz]="-timeout=10"
  [structure_fuzz]="-timeout=10"
  [sg_parsers_fuzz]="-max_len=256"
  [finoutr_fuzz]="-dict=$src/fuzz/datafiles/kdx.dict"
  [kdx_rewrite_fuzz]="-dict=$src/fuzz/datafiles/kdx.dict"
)
declare -A corpora=(
  [import_fuzz]="$src/fuzz/import/seeds"
  [structure_fuzz]="$src/fuzz/import/structure_seeds"
  [sg_parsers_fuzz]="$src/fuzz/spacegroup/seeds"
  [finoutr_fuzz]=""
  [kdx_rewrite_fuzz]="$src/fuzz/datafiles/rewrite_seeds"
)

run() {
  local target=$1
  local corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086
  (cd "$out" && "./$target" -runs="$runs" ${options[$target]} "$corpus" "$seeds/$target" ${corpora[$target]} \
    > "$target.log" 2>&1)
  local status=$?
  echo "$target: exit $status, $(grep -o 'Done [0-9]* runs' "$out/$target.log" | tail -1)"
  return $status
}

failed=0
pending=("${targets[@]}")
while [ ${#pending[@]} -gt 0 ]; do
  run "${pending[0]}" &
  first=$!
  second=
  if [ ${#pending[@]} -gt 1 ]; then
    run "${pending[1]}" &
    second=$!
  fi
  wait $first || failed=1
  [ -n "$second" ] && { wait "$second" || failed=1; }
  pending=("${pending[@]:2}")
done
exit $failed
