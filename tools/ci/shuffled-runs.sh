#!/usr/bin/env bash
# Runs the built test suite shuffled in one process N times (default 20), each with its own seed,
# JOBS processes at a time (default 4), and lists the seeds that failed, so that an order-dependent
# test can be replayed with `keyfall_tests --gtest_shuffle --gtest_random_seed=SEED`.
# Build first (./test.sh). Usage: [JOBS=n] tools/ci/shuffled-runs.sh [N] [first seed]
set -uo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-20}
first=${2:-1}
jobs=${JOBS:-4}
[[ -x build/asan/keyfall_tests ]] || { echo "shuffled-runs: build/asan/keyfall_tests is not built (run ./test.sh first)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

one() {
    local seed=$1 logs=$2
    if (cd build/asan && ./keyfall_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) \
        >"$logs/$seed.log" 2>&1; then
        echo "seed $seed: passed"
    else
        echo "seed $seed: FAILED"
        grep -E '^\[  FAILED  \]' "$logs/$seed.log" | sort -u | sed 's/^/    /'
        touch "$logs/$seed.failed"
    fi
}
export -f one
seq "$first" $((first + runs - 1)) | xargs -P "$jobs" -I{} bash -c 'one {} '"$logs"

failed=$(cd "$logs" && ls -- *.failed 2>/dev/null | sed 's/\.failed$//' | sort -n | tr '\n' ' ')
if [[ -n $failed ]]; then
    echo "shuffled runs that failed, of $runs: seeds $failed"
    exit 1
fi
echo "$runs of $runs shuffled runs passed (seeds $first to $((first + runs - 1)))"
