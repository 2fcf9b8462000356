#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless, then prints
# how long the build and the tests took.
# QEL_JOBS sets how many compile jobs and test programs run at once (default:
# all cores); QEL_BUILD_DIR moves the build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-packages.sh"
start=$SECONDS
"$here/tools/build.sh"
built=$SECONDS
build="${QEL_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The keyring tests need a Secret Service: ctest runs on a private one. The
# web-service and GIS tests need their servers, the window-system tests an X
# display with a window manager: they run for the tests only.
status=0
"$here/tools/with-test-servers.sh" "$here/tools/with-test-keyring.sh" "$here/tools/with-window-manager.sh" \
  ctest --output-on-failure --parallel "${QEL_JOBS:-$(nproc)}" --timeout 900 || status=$?
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
echo "Build: $(minutes $((built - start))), tests: $(minutes $((SECONDS - built)))"
exit $status
