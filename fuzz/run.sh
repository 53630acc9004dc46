#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them.
#   fuzz/run.sh                 each target once over its corpus (the regression run CI does)
#   fuzz/run.sh 600             each target for 600 s, one job each, growing its corpus
#   fuzz/run.sh 60 fuzz_png     only the named targets
# Corpora live in build/fuzz/corpus/<target>, seeded from fuzz/seeds/<target> and from content/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-0}"
shift || true
source tools/setup/deps.sh
KEYFALL_PACKAGES+=(clang)  # libFuzzer comes with clang (14 on Debian 12)
keyfall_install_deps
jobs="$(keyfall_jobs)"
export CC="${CC:-clang-14}" CXX="${CXX:-clang++-14}"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYFALL_FUZZ=ON -DKEYFALL_BENCH=OFF >/dev/null
cmake --build build/fuzz --target fuzz -j"$jobs"

seed() {  # seed <target> <files...>: copies content files into the target's corpus
  local target="$1"; shift
  local dir="build/fuzz/corpus/$target"
  mkdir -p "$dir"
  cp -n fuzz/seeds/"$target"/* "$dir"/ 2>/dev/null || true
  local f
  for f in "$@"; do cp -n "$f" "$dir/content-$(basename "$f" | tr ' ' '_')"; done
}
seed fuzz_chart content/JSON/*.json
seed fuzz_tables content/Sheets/*.json
seed fuzz_config content/config.json.android
seed fuzz_png $(find content -name '*.png' | sort | head -n 12)
seed fuzz_jpeg
seed fuzz_wav content/Sound/*.wav
seed fuzz_dates
seed fuzz_save_record
seed fuzz_prefs content/Sheets/LevelSheet.json
seed fuzz_midi
seed fuzz_service_answers
seed fuzz_input_script

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_chart fuzz_save_record fuzz_prefs fuzz_tables fuzz_config fuzz_dates fuzz_png fuzz_jpeg fuzz_wav fuzz_midi fuzz_service_answers fuzz_input_script)
status=0
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  # Bounded memory: a decoder that allocates what a header claims fails here instead of passing.
  limits=(-rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10)
  if [ "$seconds" = 0 ]; then
    echo "== $target: $(ls "$corpus" | wc -l) inputs"
    log="build/fuzz/$target.log"
    if "build/fuzz/$target" "${limits[@]}" -artifact_prefix="build/fuzz/$target-" -runs=0 "$corpus" >"$log" 2>&1; then
      grep -E "DONE" "$log" || true
    else
      grep -E "^(==|ERROR|SUMMARY|property)" "$log" || tail -n 20 "$log"
      status=1
    fi
  else
    echo "== $target: ${seconds}s"
    # One process; the targets' own messages about bad input go to the log, not the terminal.
    log="build/fuzz/$target.log"
    if ! "build/fuzz/$target" "${limits[@]}" -max_total_time="$seconds" -artifact_prefix="build/fuzz/$target-" \
      -print_final_stats=1 "$corpus" >"$log" 2>&1; then
      status=1
    fi
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY|property)|Test unit written" "$log" || true
  fi
done
exit $status
