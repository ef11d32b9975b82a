#!/usr/bin/env bash
# Builds everything and runs every test headless. Fails when a test fails
# or when no test ran.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --no-tests=error -j"$(nproc)" --output-on-failure
