#!/usr/bin/env bash
# Builds the tests with a sanitizer, in a build folder of its own, and runs
# them headless:
#
#   bash scripts/sanitize.sh address|thread [--all]
#
#   address  AddressSanitizer with UndefinedBehaviorSanitizer, in build-asan/
#   thread   ThreadSanitizer, in build-tsan/
#   --all    every test, not only those whose code runs on more than one
#            thread (CTest label "threads")
#
# What ThreadSanitizer reports inside Qt's own libraries is named, with its
# reason, in tests/tsan.supp.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

kind=${1:-}
case "$kind" in
  address) dir=build-asan ;;
  thread) dir=build-tsan ;;
  *) echo "usage: $0 address|thread [--all]" >&2; exit 2 ;;
esac
select=(-L threads)
target=(--target thread_tests)
if [[ "${2:-}" == --all ]]; then
  select=()
  target=()
fi

bash scripts/install-deps.sh

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVANE_SANITIZE="$kind"
cmake --build "$dir" -j"$(nproc)" "${target[@]}"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --no-tests=error -j"$(nproc)" --output-on-failure "${select[@]}"
