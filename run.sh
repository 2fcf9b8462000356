#!/usr/bin/env bash
# Installs what is missing, builds, and opens Tyxmain on the sample project.
# QEL_JOBS sets how many compile jobs run at once (default: all cores).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-packages.sh"
"$here/tools/build.sh"
build="${QEL_BUILD_DIR:-$here/build}"
# Tyxmain writes its parameter files back when it closes: it works on a copy
# of the sample in the build folder, so the bundled sample stays as it is.
project="$build/sample"
[ -d "$project" ] || cp -r "$here/sample" "$project"
program=("$build/bin/tyxmain" "$project/" "$project/demo.pkt")
# The sample's parameter files name their tables by bare file names, which
# are found from the current folder: start in the project folder.
cd "$project"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running Tyxmain under Xvfb."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "${program[@]}"
fi
exec "${program[@]}"
