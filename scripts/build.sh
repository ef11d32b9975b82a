#!/usr/bin/env bash
# Shared by run.sh and test.sh: dependencies, a Release build in build/,
# and an empty callinfo.mdb beside the executable when there is none.
# Any arguments are build targets (none: build everything).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
if (($# > 0)); then
  targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build build -j"$(nproc)" "${targets[@]}"
else
  cmake --build build -j"$(nproc)"
fi

# The program opens its database and never creates it.
if [[ ! -e build/callinfo.mdb ]]; then
  build/make-callinfo build/callinfo.mdb
fi
