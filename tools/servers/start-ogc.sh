#!/usr/bin/env bash
# The OGC test server of the web-service tests: MapServer 8 (WMS, WFS, WCS)
# behind lighttpd on loopback, over HTTP and HTTPS (with a throw-away test CA),
# plus a copy under /secure/ that needs HTTP Basic authentication and a
# /redirect/ path that answers 302. Needs root (it installs what is missing and
# runs the server as www-data). tools/with-test-servers.sh runs it for ctest.
#
#   eval "$(tools/servers/start-ogc.sh)"   # or run it, then . "$OGC_STATE_DIR/ogc.env"
#
# Prints KEY='value' lines (also kept in $OGC_STATE_DIR/ogc.env); logs go to
# stderr. Idempotent: if the server of this state dir is up, it only prints the
# values again. stop-ogc.sh ends it and removes the state dir.
#
# Settings (environment):
#   OGC_STATE_DIR   where everything lives          (default /tmp/ogc-test-server)
#   OGC_HTTP_PORT, OGC_HTTPS_PORT, OGC_TLS13_PORT  fixed ports (default: random free ones)
#   OGC_USER, OGC_PASSWORD  the Basic auth login    (default tester / 's3cret pass:1')
#   OGC_MAPSERV_MODE  fastcgi (default, ~35 ms a request) or cgi (~200 ms)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/common.sh"

state=${OGC_STATE_DIR:-/tmp/ogc-test-server}
user=${OGC_USER:-tester}
password=${OGC_PASSWORD:-s3cret pass:1}
mode=${OGC_MAPSERV_MODE:-fastcgi}
mapserv=/usr/lib/cgi-bin/mapserv
pidfile=$state/run/lighttpd.pid
t0=$SECONDS

case "$mode" in fastcgi|cgi) ;; *) die "OGC_MAPSERV_MODE must be fastcgi or cgi" ;; esac
case "$user" in *:*|'') die "OGC_USER must be non-empty and without ':'" ;; esac

if pid_alive "$pidfile" && [ -s "$state/ogc.env" ]; then
  log "already running (pid $(cat "$pidfile"))"
  cat "$state/ogc.env"
  exit 0
fi

ensure_packages cgi-mapserver gdal-bin lighttpd lighttpd-mod-openssl openssl curl ca-certificates

# Whatever is left of an earlier run is stopped and thrown away.
"$here/stop-ogc.sh"
mkdir -p "$state"/{data,etc,tls,www,log,run}
chmod 755 "$state"
# lighttpd opens its logs and FastCGI sockets after dropping to www-data.
chown www-data:www-data "$state/log" "$state/run"

"$here/make-data.sh" "$state/data"

# --- MapServer ---------------------------------------------------------------
# MapServer 8 will not run without a config file (default /etc/mapserver.conf,
# which Debian does not ship); MAPSERVER_CONFIG_FILE, passed by lighttpd, points
# at ours. MS_MAPFILE makes the map= parameter unnecessary; MS_MAP_PATTERN must
# be set before a client may name a mapfile by path; MAPS gives it the alias TEST.
map_pattern="^$(printf '%s' "$state/etc/" | sed 's/[][\.^$*+?(){}|]/\\&/g')"
cat > "$state/etc/mapserver.conf" <<EOF
CONFIG
  ENV
    MS_MAP_PATTERN "$map_pattern"
    MS_MAPFILE "$state/etc/test.map"
    MS_ERRORFILE "stderr"
  END
  MAPS
    TEST "$state/etc/test.map"
  END
END
EOF

# TEMPLATE makes a layer queryable by GetFeatureInfo (the file is never read for
# text/plain and GML); gml_types auto types the DescribeFeatureType elements.
vector_layer() { # NAME TYPE TITLE STYLE
  cat <<EOF
  LAYER
    NAME "$1"
    TYPE $2
    STATUS ON
    CONNECTIONTYPE OGR
    CONNECTION "vector.gpkg"
    DATA "$1"
    PROJECTION "init=epsg:25832" END
    TEMPLATE "query"
    TOLERANCE 5
    TOLERANCEUNITS PIXELS
    METADATA
      "ows_title"         "$3"
      "gml_include_items" "all"
      "gml_featureid"     "id"
      "gml_types"         "auto"
      "wms_include_items" "all"
    END
    CLASS
      STYLE $4 END
    END
  END
EOF
}

{
cat <<EOF
MAP
  NAME "testmap"
  EXTENT 500000 5600000 501000 5601000
  SIZE 400 400
  MAXSIZE 4096
  UNITS METERS
  IMAGECOLOR 255 255 255
  SHAPEPATH "$state/data"
  PROJECTION "init=epsg:25832" END

  SYMBOL
    NAME "circle"
    TYPE ELLIPSE
    FILLED TRUE
    POINTS 1 1 END
  END

  OUTPUTFORMAT
    NAME "png"
    DRIVER "AGG/PNG"
    MIMETYPE "image/png"
    IMAGEMODE RGBA
    EXTENSION "png"
    TRANSPARENT ON
  END
  OUTPUTFORMAT
    NAME "GTiff"
    DRIVER "GDAL/GTiff"
    MIMETYPE "image/tiff"
    IMAGEMODE FLOAT32
    EXTENSION "tif"
  END
  OUTPUTFORMAT
    NAME "AAIGrid"
    DRIVER "GDAL/AAIGrid"
    MIMETYPE "text/plain"
    IMAGEMODE FLOAT32
    EXTENSION "asc"
    FORMATOPTION "FILENAME=dem.asc"
  END

  WEB
    METADATA
      "ows_title"            "Test OGC service"
      "ows_abstract"         "Small generated dataset in EPSG:25832"
      "ows_srs"              "EPSG:25832 EPSG:4326 EPSG:3857 EPSG:25833"
      "ows_enable_request"   "*"
      "wms_getmap_formatlist"         "image/png,image/jpeg"
      "wms_getfeatureinfo_formatlist" "text/plain,application/vnd.ogc.gml"
      "wms_feature_info_mime_type"    "text/plain"
      "wcs_label"            "Test WCS"
    END
  END

EOF
vector_layer polygons POLYGON Polygons 'COLOR 200 230 180 OUTLINECOLOR 0 120 0 WIDTH 2'
vector_layer lines LINE Lines 'COLOR 0 0 255 WIDTH 3'
vector_layer points POINT Points 'SYMBOL "circle" SIZE 10 COLOR 255 0 0'
cat <<EOF
  LAYER
    NAME "dem"
    TYPE RASTER
    STATUS ON
    DATA "dem.tif"
    PROJECTION "init=epsg:25832" END
    PROCESSING "SCALE=100,170"
    PROCESSING "NODATA=OFF"
    METADATA
      "ows_title"              "Elevation"
      "wcs_label"              "Elevation model"
      "wcs_rangeset_name"      "elevation"
      "wcs_rangeset_label"     "Elevation (m)"
      "wcs_rangeset_nullvalue" "-9999"
      "wcs_formats"            "GTiff AAIGrid"
      "wcs_nativeformat"       "GTiff"
      "wcs_bandcount"          "1"
      "wcs_imagemode"          "FLOAT32"
      "wcs_extent"             "500000 5600000 501000 5601000"
      "wcs_resolution"         "10 10"
      "wcs_size"               "100 100"
    END
  END
END
EOF
} > "$state/etc/test.map"

# --- TLS: a throw-away CA and a server certificate for 127.0.0.1 and localhost --
(
  cd "$state/tls"
  openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 \
    -keyout ca.key -out ca.pem -subj "/CN=OGC Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -sha256 \
    -keyout server.key -out server.csr -subj "/CN=127.0.0.1" 2>/dev/null
  printf '%s\n' "basicConstraints=CA:FALSE" \
    "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" \
    "subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost" > server.ext
  openssl x509 -req -sha256 -days 30 -in server.csr -CA ca.pem -CAkey ca.key \
    -CAcreateserial -extfile server.ext -out server.pem 2>/dev/null
  chmod 600 ca.key server.key   # lighttpd reads its key as root, before dropping
)

# lighttpd and mapserv run as www-data: every parent of the state dir must let it in.
runuser -u www-data -- test -r "$state/etc/test.map" -a -r "$state/data/dem.tif" ||
  die "user www-data cannot read $state: use an OGC_STATE_DIR whose parents are world-searchable"

# --- lighttpd ------------------------------------------------------------------
# mod_authn_file's "plain" backend: one user:password per line, read per request.
printf '%s:%s\n' "$user" "$password" > "$state/etc/users.plain"
chgrp www-data "$state/etc/users.plain" && chmod 640 "$state/etc/users.plain"
printf '<html><body><a href="/cgi-bin/mapserv?SERVICE=WMS&amp;REQUEST=GetCapabilities">WMS</a></body></html>\n' > "$state/www/index.html"

# How lighttpd runs mapserv under /cgi-bin/mapserv and /secure/cgi-bin/mapserv.
# FastCGI: one key per path, so that SCRIPT_NAME (from which MapServer builds the
# URLs in its capabilities) is the path itself; each key spawns its own backends
# (lighttpd appends -N to the socket name, so two keys cannot share one socket).
mapserv_conf() {
  if [ "$mode" = cgi ]; then
    cat <<EOF
setenv.add-environment = ( "MAPSERVER_CONFIG_FILE" => "$state/etc/mapserver.conf" )
alias.url += ( "/cgi-bin/mapserv" => "$mapserv", "/secure/cgi-bin/mapserv" => "$mapserv" )
\$HTTP["url"] =~ "^/(secure/)?cgi-bin/mapserv" { cgi.assign = ( "" => "" ) }
EOF
  else
    local key sock procs
    echo 'fastcgi.server = ('
    for key in /cgi-bin/mapserv /secure/cgi-bin/mapserv; do
      case $key in /secure/*) sock=secure; procs=1 ;; *) sock=open; procs=2 ;; esac
      cat <<EOF
  "$key" => ((
    "socket" => "$state/run/mapserv-$sock.sock",
    "bin-path" => "$mapserv",
    "bin-environment" => ( "MAPSERVER_CONFIG_FILE" => "$state/etc/mapserver.conf" ),
    "max-procs" => $procs,
    "check-local" => "disable" )),
EOF
    done
    echo ')'
  fi
}

write_lighttpd_conf() { # HTTP_PORT HTTPS_PORT TLS13_PORT
  cat > "$state/etc/lighttpd.conf" <<EOF
server.modules = ( "mod_access", "mod_alias", "mod_auth", "mod_authn_file", "mod_setenv",
                   "mod_redirect", "mod_cgi", "mod_fastcgi", "mod_openssl", "mod_accesslog" )
server.document-root = "$state/www"
server.bind          = "127.0.0.1"
server.port          = $1
server.pid-file      = "$pidfile"
server.errorlog      = "$state/log/error.log"
server.breakagelog   = "$state/log/cgi-stderr.log"
accesslog.filename   = "$state/log/access.log"
server.username      = "www-data"
server.groupname     = "www-data"
index-file.names     = ( "index.html" )
mimetype.assign      = ( ".html" => "text/html", ".xml" => "text/xml", ".tif" => "image/tiff",
                         ".asc" => "text/plain", ".geojson" => "application/geo+json",
                         ".gpkg" => "application/geopackage+sqlite3" )

alias.url = ( "/secure/data/" => "$state/data/", "/data/" => "$state/data/" )
$(mapserv_conf)

auth.backend                = "plain"
auth.backend.plain.userfile = "$state/etc/users.plain"
auth.require = ( "/secure/" => ( "method" => "basic", "realm" => "OGC test", "require" => "valid-user" ) )

# /redirect/X answers 302 to /X, to test that a client follows redirects;
# /redirect-host/X answers 302 to X on the host name localhost (the same
# server under another name), to test that a client does not send its login
# to another host.
url.redirect      = ( "^/redirect/(.*)\$" => "/\$1",
                      "^/redirect-host/(.*)\$" => "http://localhost:$1/\$1" )
url.redirect-code = 302

\$SERVER["socket"] == "127.0.0.1:$2" {
  url.redirect = ( "^/redirect/(.*)\$" => "/\$1",
                   "^/redirect-host/(.*)\$" => "https://localhost:$2/\$1" )
  ssl.engine  = "enable"
  ssl.pemfile = "$state/tls/server.pem"
  ssl.privkey = "$state/tls/server.key"
}

# The same over HTTPS that offers TLS 1.3 only, to test that a client that
# asks for at least TLS 1.2 takes 1.3 too.
\$SERVER["socket"] == "127.0.0.1:$3" {
  url.redirect = ()
  ssl.engine  = "enable"
  ssl.pemfile = "$state/tls/server.pem"
  ssl.privkey = "$state/tls/server.key"
  ssl.openssl.ssl-conf-cmd = ( "MinProtocol" => "TLSv1.3" )
}
EOF
}

caps_ok() { # URL: the server answers a WMS GetCapabilities
  curl -sf --noproxy '*' --max-time 10 "$1?SERVICE=WMS&VERSION=1.3.0&REQUEST=GetCapabilities" | grep -q '<WMS_Capabilities'
}

# A random free port can be taken between the check and the bind: then retry.
started=
for attempt in 1 2 3; do
  http_port=${OGC_HTTP_PORT:-$(free_port)}
  https_port=${OGC_HTTPS_PORT:-$(free_port "$http_port")}
  tls13_port=${OGC_TLS13_PORT:-$(free_port "$http_port" "$https_port")}
  write_lighttpd_conf "$http_port" "$https_port" "$tls13_port"
  lighttpd -tt -f "$state/etc/lighttpd.conf" >&2 || die "bad lighttpd config $state/etc/lighttpd.conf"
  if lighttpd -f "$state/etc/lighttpd.conf" 2> "$state/log/start.log" && wait_until 10 pid_alive "$pidfile"; then
    started=1; break
  fi
  cat "$state/log/start.log" >&2
  stop_group "$pidfile"
  grep -qs 'already in use' "$state/log/start.log" "$state/log/error.log" || break
  [ -z "${OGC_HTTP_PORT:-}${OGC_HTTPS_PORT:-}${OGC_TLS13_PORT:-}" ] || break
  log "port $http_port, $https_port or $tls13_port was taken (attempt $attempt), trying others"
done
[ -n "$started" ] || { cat "$state/log/error.log" >&2 2>/dev/null || true; die "lighttpd failed to start"; }
save_pgid "$pidfile"
# From here on a failure stops the server again; the logs stay for a look.
trap '[ -n "${up:-}" ] || stop_group "$pidfile"' EXIT

base=http://127.0.0.1:$http_port
tbase=https://127.0.0.1:$https_port
if ! wait_until 20 caps_ok "$base/cgi-bin/mapserv"; then
  cat "$state/log/error.log" "$state/log/cgi-stderr.log" >&2 2>/dev/null || true
  die "MapServer does not answer on $base/cgi-bin/mapserv"
fi

{
  kv OGC_STATE_DIR "$state"
  kv OGC_HTTP_PORT "$http_port"
  kv OGC_HTTPS_PORT "$https_port"
  kv OGC_URL "$base/cgi-bin/mapserv"
  kv OGC_HTTPS_URL "$tbase/cgi-bin/mapserv"
  kv OGC_TLS13_PORT "$tls13_port"
  kv OGC_TLS13_URL "https://127.0.0.1:$tls13_port/cgi-bin/mapserv"
  kv OGC_SECURE_URL "$base/secure/cgi-bin/mapserv"
  kv OGC_SECURE_HTTPS_URL "$tbase/secure/cgi-bin/mapserv"
  kv OGC_REDIRECT_URL "$base/redirect/cgi-bin/mapserv"
  kv OGC_SECURE_REDIRECT_HOST_URL "$tbase/redirect-host/secure/cgi-bin/mapserv"
  kv OGC_DATA_URL "$base/data"
  kv OGC_USER "$user"
  kv OGC_PASSWORD "$password"
  kv OGC_CA_CERT "$state/tls/ca.pem"
  kv OGC_DATA_DIR "$state/data"
} > "$state/ogc.env"
cat "$state/ogc.env"
up=1
log "up in $((SECONDS - t0)) s ($mode): $base/cgi-bin/mapserv, $tbase/cgi-bin/mapserv (pid $(cat "$pidfile"))"
