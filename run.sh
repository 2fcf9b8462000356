#!/usr/bin/env bash
# Installs what is missing, builds, and opens Tyxmain on the sample project.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-packages.sh"
"$here/tools/build.sh"
build="${QEL_BUILD_DIR:-$here/build}"
program=("$build/bin/tyxmain" "$here/sample/" "$here/sample/demo.pkt")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running Tyxmain under Xvfb."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "${program[@]}"
fi
exec "${program[@]}"
