#!/usr/bin/env bash
# Runs the whole test suite again and again on a machine kept busy, to show
# that no test depends on how fast the machine is. Stops at the first run
# that fails and prints its output.
#
#   bash scripts/stress-test.sh [runs] [busy|two-cores]
#
#   busy       (default) one busy loop on every core beside ctest -j<cores>
#   two-cores  the suite pinned to cores 0 and 1 (taskset) with ctest -j2
#
# Uses the Release build in build/ (made first if needed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

runs=${1:-20}
mode=${2:-busy}
cores=$(nproc)

case "$mode" in
  busy) ctest_cmd=(ctest --test-dir build --no-tests=error -j"$cores" --output-on-failure) ;;
  two-cores) ctest_cmd=(taskset -c 0,1 ctest --test-dir build --no-tests=error -j2 --output-on-failure) ;;
  *) echo "usage: $0 [runs] [busy|two-cores]" >&2; exit 2 ;;
esac

bash scripts/build.sh

hogs=()
stop_hogs() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_hogs EXIT
if [[ "$mode" == busy ]]; then
  for ((i = 0; i < cores; ++i)); do
    sh -c 'while :; do :; done' &
    hogs+=("$!")
  done
fi

export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
passed=0
for ((run = 1; run <= runs; ++run)); do
  start=$SECONDS
  if "${ctest_cmd[@]}" >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run of $runs: passed ($((SECONDS - start)) s)"
  else
    cat "$log"
    echo "run $run of $runs: FAILED; $passed of $runs runs passed before it ($mode)"
    rm -f "$log"
    exit 1
  fi
done
rm -f "$log"
echo "$passed of $runs runs passed ($mode)"
