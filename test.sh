#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-packages.sh"
"$here/tools/build.sh"
build="${QEL_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The keyring tests need a Secret Service: ctest runs on a private one.
"$here/tools/with-test-keyring.sh" ctest --output-on-failure --parallel "$(nproc)" --timeout 600
