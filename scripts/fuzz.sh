#!/usr/bin/env bash
# Fuzzes one harness for real: scripts/fuzz.sh TARGET SECONDS
# TARGET is one of content, level_boot, finger_script, save_store, font_atlas, sprite_atlas, sound_bank
# (tests/fuzz). The build (clang, libFuzzer, ASan + UBSan) lives in build-fuzz/; new corpus entries in
# build-fuzz/corpus/TARGET;
# an input that crashes lands in tests/fuzz/crashes/TARGET/, where the normal test suite replays it from then on.
# A whole level under the sanitizers can take seconds on a busy machine, hence the generous timeout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
build=${INKFALL_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${INKFALL_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh" clang libclang-rt-14-dev
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DINKFALL_FUZZ=ON -DINKFALL_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target "fuzz_$target"

corpus=$build/corpus/$target
crashes=$root/tests/fuzz/crashes/$target
mkdir -p "$corpus" "$crashes"
# libFuzzer reads folders only: seed files join the working corpus, seed folders are read where they are.
seeds=()
while read -r seed; do
  if [ -d "$seed" ]; then seeds+=("$seed"); elif [ -f "$seed" ]; then cp "$seed" "$corpus/"; fi
done < "$build/tests/fuzz/$target.seeds"
cd "$build"
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=120 -report_slow_units=120 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$crashes" "${seeds[@]}"
