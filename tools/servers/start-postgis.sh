#!/usr/bin/env bash
# Starts a private PostgreSQL + PostGIS server on 127.0.0.1 for the GIS
# import tests: its own cluster in a state folder (the machine's clusters
# are left alone), a database of small test tables in EPSG:25832, a login
# role whose password holds a blank and a quote.
#
#   eval "$(tools/servers/start-postgis.sh)"
#
# stdout carries only KEY='value' lines (kept in $PG_STATE_DIR/postgis.env
# too): PG_HOST, PG_PORT, PG_DB, PG_USER, PG_PASSWORD, PG_STATE_DIR. Logs go
# to stderr. A second start while the server runs prints the values again.
# stop-postgis.sh ends it. Needs root (initdb runs as the postgres user).
#
# Environment: PG_STATE_DIR (default /tmp/qel-postgis-test), PG_PORT (default
# a free one), PG_DB, PG_USER, PG_PASSWORD.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
state=${PG_STATE_DIR:-/tmp/qel-postgis-test}
db=${PG_DB:-qelgis}
user=${PG_USER:-landmaaler}
password=${PG_PASSWORD:-"gis s3cr't"}
pidfile=$state/data/postmaster.pid

log() { printf '[start-postgis] %s\n' "$*" >&2; }
die() { log "ERROR: $*"; exit 1; }
alive() { local st; st=$(ps -o stat= -p "$1" 2>/dev/null) && [ -n "$st" ] && [ "${st#Z}" = "$st" ]; }
kv() { printf "%s='%s'\n" "$1" "$(printf '%s' "$2" | sed "s/'/'\\\\''/g")"; }
as_pg() { runuser -u postgres -- "$@"; }

case "$db$user" in *[!A-Za-z0-9_]*) die "PG_DB and PG_USER must be plain identifiers" ;; esac
[ "$(id -u)" -eq 0 ] || die "must run as root (the cluster runs as the postgres user)"

if [ -s "$state/postgis.env" ] && [ -s "$pidfile" ] && alive "$(head -1 "$pidfile")"; then
  cat "$state/postgis.env"
  exit 0
fi

# Packages: only what is missing, and apt-get only then.
missing=()
for p in postgresql-15 postgresql-15-postgis-3 postgresql-client-15; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  apt=(apt-get -q -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0)
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" update >&2
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >&2
fi
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)

"$here/stop-postgis.sh"
mkdir -p "$state"/{data,run,log}
chown -R postgres:postgres "$state"
chmod 700 "$state/data" "$state/run"
as_pg test -w "$state/data" || die "the postgres user cannot write $state/data"

head -c 24 /dev/urandom | base64 | tr -d '/+=' > "$state/run/su.pw"
chown postgres "$state/run/su.pw"
as_pg "$pgbin/initdb" -D "$state/data" -U postgres -E UTF8 --locale=C.UTF-8 \
  --auth-local=trust --auth-host=scram-sha-256 --pwfile="$state/run/su.pw" -N \
  > "$state/log/initdb.log" 2>&1 || { cat "$state/log/initdb.log" >&2; die "initdb failed"; }
cat >> "$state/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$state/run'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 40
CONF

free_port() {
  local p
  for _ in $(seq 200); do
    p=$((20000 + RANDOM % 40000))
    [ -z "$(ss -Htan "( sport = :$p )" 2>/dev/null)" ] && { echo "$p"; return; }
  done
  die "no free port"
}
started=
for attempt in 1 2 3; do
  port=${PG_PORT:-$(free_port)}
  sed -i '/^port = /d' "$state/data/postgresql.conf"
  echo "port = $port" >> "$state/data/postgresql.conf"
  if as_pg "$pgbin/pg_ctl" -D "$state/data" -l "$state/log/postgres.log" -w -t 60 start >&2; then
    started=1; break
  fi
  [ -z "${PG_PORT:-}" ] && grep -qs 'already in use' "$state/log/postgres.log" || break
  log "port $port taken (attempt $attempt)"
done
[ -n "$started" ] || { tail -20 "$state/log/postgres.log" >&2; die "PostgreSQL did not start"; }
trap '[ -n "${up:-}" ] || as_pg "$pgbin/pg_ctl" -D "$state/data" -m fast -w stop >&2' EXIT

psql_su() { psql -X -q -v ON_ERROR_STOP=1 -h "$state/run" -p "$port" -U postgres "$@"; }
psql_su -d postgres -v pw="$password" >&2 <<SQL
CREATE ROLE $user LOGIN PASSWORD :'pw';
CREATE DATABASE $db OWNER $user ENCODING 'UTF8' TEMPLATE template0;
SQL
psql_su -d "$db" -c 'CREATE EXTENSION postgis' >&2

# The tables: a point table whose texts hold quotes and Danish letters, a
# line table, an area with a hole, 3D points in a mixed-case table with a
# blank in its name.
psql_su -d "$db" >&2 <<SQL
SET ROLE $user;
CREATE TABLE skel (id integer PRIMARY KEY, navn text, kode text, kote double precision,
  geom geometry(Point, 25832));
INSERT INTO skel VALUES
  (1, 'O''Brien''s sten', 'SK', 101.25, 'SRID=25832;POINT(500100 5600100)'),
  (2, 'Rør "hjørne"', 'SK', 102.5, 'SRID=25832;POINT(500500 5600500)'),
  (3, 'Træ', 'TR', NULL, 'SRID=25832;POINT(500900 5600800)');
CREATE TABLE veje (id integer PRIMARY KEY, navn text, geom geometry(LineString, 25832));
INSERT INTO veje VALUES
  (1, 'Ågade', 'SRID=25832;LINESTRING(500000 5600200, 501000 5600250)'),
  (2, 'Bæk', 'SRID=25832;LINESTRING(500300 5600000, 500350 5600500, 500400 5601000)');
CREATE TABLE flader (id integer PRIMARY KEY, navn text, geom geometry(Polygon, 25832));
INSERT INTO flader VALUES
  (1, 'Matrikel med hul', 'SRID=25832;POLYGON((500600 5600100, 500950 5600100, 500950 5600450,
      500600 5600450, 500600 5600100), (500700 5600200, 500700 5600300, 500800 5600300,
      500800 5600200, 500700 5600200))');
CREATE TABLE "Maalte Punkter" (id integer PRIMARY KEY, "Punkt Nr" text, kode text,
  geom geometry(PointZ, 25832));
INSERT INTO "Maalte Punkter" VALUES
  (1, '1001', 'FS', 'SRID=25832;POINT Z(500100 5600100 101.25)'),
  (2, '1002', 'Ø-mast', 'SRID=25832;POINT Z(500900 5600800 130.5)');
RESET ROLE;
ANALYZE;
SQL

{
  kv PG_HOST 127.0.0.1
  kv PG_PORT "$port"
  kv PG_DB "$db"
  kv PG_USER "$user"
  kv PG_PASSWORD "$password"
  kv PG_STATE_DIR "$state"
} > "$state/postgis.env"
cat "$state/postgis.env"
up=1
log "up: $user@127.0.0.1:$port/$db"
