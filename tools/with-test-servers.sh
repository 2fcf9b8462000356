#!/usr/bin/env bash
# Runs a command with the test servers of the web-service and GIS tests up,
# and stops them afterwards, whatever the command's outcome. Each server gets
# a state folder of its own for this run, so that two checkouts testing at the
# same time neither share nor stop each other's servers. The servers'
# variables (OGC_URL, ...) are exported to the command; a server that does
# not start ends the run with an error before the command runs. Starting
# them needs root (the scripts install what is missing).
#
#   tools/with-test-servers.sh ctest --output-on-failure
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 command [argument ...]" >&2; exit 2; }
scripts=$(cd "$(dirname "$0")/servers" && pwd)

# One line per server: NAME (tools/servers/start-NAME.sh, stop-NAME.sh) and
# the variable that gives the scripts their state folder.
servers=(
  "ogc OGC_STATE_DIR"
  "postgis PG_STATE_DIR"
)

# The servers run as www-data or postgres: the state folders must be
# searchable by those users, so they live under /tmp with mode 755.
scratch=$(mktemp -d /tmp/qel-test-servers.XXXXXX)
chmod 755 "$scratch"
started=()

stop_servers() {
  local i name
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    name=${started[i]}
    "$scripts/stop-$name.sh" || echo "$0: stop-$name.sh failed" >&2
  done
  rm -rf "$scratch" 2>/dev/null || true
}
trap stop_servers EXIT

for server in "${servers[@]}"; do
  read -r name state_var <<<"$server"
  export "$state_var=$scratch/$name"
  started+=("$name")
  values=$("$scripts/start-$name.sh") || { echo "$0: start-$name.sh failed" >&2; exit 1; }
  set -a
  eval "$values"
  set +a
done

status=0
"$@" || status=$?
exit "$status"
