#!/usr/bin/env bash
# Stops the server that start-postgis.sh started and removes its state
# folder. Does nothing when none runs. Honours PG_STATE_DIR.
set -euo pipefail
state=${PG_STATE_DIR:-/tmp/qel-postgis-test}
[ -d "$state" ] || exit 0
pidfile=$state/data/postmaster.pid
if [ -s "$pidfile" ]; then
  pid=$(head -1 "$pidfile")
  pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
  runuser -u postgres -- "$pgbin/pg_ctl" -D "$state/data" -m fast -w -t 30 stop >&2 2>/dev/null ||
    { kill "$pid" 2>/dev/null || true; }
fi
# Only a folder that start-postgis.sh made is removed.
if [ -e "$state/postgis.env" ] || [ -e "$state/data/PG_VERSION" ] || [ -d "$state/run" ]; then
  rm -rf "$state"
else
  printf '[stop-postgis] not removing %s: not a state folder of start-postgis.sh\n' "$state" >&2
fi
