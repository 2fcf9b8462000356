#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
# QEL_JOBS sets how many compile jobs and test programs run at once (default:
# all cores); QEL_BUILD_DIR moves the build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/install-packages.sh"
"$here/tools/build.sh"
build="${QEL_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The GIS import tests read a private PostGIS server: started here, stopped on exit.
trap '"$here/tools/servers/stop-postgis.sh"' EXIT
pg_env=$("$here/tools/servers/start-postgis.sh")
set -a; eval "$pg_env"; set +a
# The keyring tests need a Secret Service: ctest runs on a private one.
"$here/tools/with-test-keyring.sh" ctest --output-on-failure --parallel "${QEL_JOBS:-$(nproc)}" --timeout 600
