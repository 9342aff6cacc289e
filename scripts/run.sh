#!/usr/bin/env bash
# Sets up the machine, builds SoVerse and starts it on the demo song the build copied beside
# the program (or on the file given).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" release
doc="${1:-$here/build/release/app/demo/小星星.zvkabc}"
if [ -f "$doc" ]; then
  exec "$here/build/release/app/soverse" "$doc"
else
  exec "$here/build/release/app/soverse"
fi
