#!/usr/bin/env bash
# Builds Loftwise and starts it; arguments go to the program (an optional project file).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOFTWISE_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
exec "$build/bin/Loftwise" "$@"
