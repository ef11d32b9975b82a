#!/usr/bin/env bash
# Builds Selvane and starts it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh selvane make-callinfo

# Without any display (a bare server or container) the program still runs,
# on a virtual X server.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  exec xvfb-run -a build/selvane
fi
exec build/selvane
