# Shared helpers of the test-server scripts of tools/servers (sourced, not
# run): package installs, free ports, and stopping a daemon with its whole
# process group by PID. Everything here touches loopback only.

log() { printf '[%s] %s\n' "${0##*/}" "$*" >&2; }
die() { log "ERROR: $*"; exit 1; }

# ensure_packages PKG...: installs the Debian packages that are missing.
# Runs 'apt-get update' only when something is missing. While installing, a
# policy-rc.d that forbids starting services is put in place if the machine has
# none, so that e.g. lighttpd's postinst cannot start a server on *:80.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || die "missing packages ${missing[*]} and not root"
  log "installing ${missing[*]}"
  local policy=/usr/sbin/policy-rc.d made_policy=
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' > "$policy" && chmod 755 "$policy" && made_policy=1
  fi
  local apt=(apt-get -q -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0)
  local rc=0
  DEBIAN_FRONTEND=noninteractive "${apt[@]}" update >&2 || rc=$?
  if [ $rc -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >&2 || rc=$?
  fi
  [ -n "$made_policy" ] && rm -f "$policy"
  [ $rc -eq 0 ] || die "apt-get failed for ${missing[*]}"
}

# port_in_use PORT: true if anything on this machine has PORT as local port.
port_in_use() { [ -n "$(ss -Htan "( sport = :$1 )" 2>/dev/null)" ]; }

# free_port [EXCLUDE...]: prints a random unused TCP port in 20000-59999.
free_port() {
  local p
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 40000))
    case " $* " in *" $p "*) continue ;; esac
    port_in_use "$p" || { echo "$p"; return 0; }
  done
  die "no free port found"
}

# wait_until SECONDS CMD...: polls CMD every 0.1 s until it succeeds.
wait_until() {
  local limit=$1; shift
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# proc_alive PID: true if PID runs. A zombie counts as gone: kill -0 succeeds on
# zombies, and PID 1 of a container may take a while to reap them.
proc_alive() {
  local st
  st=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [ -n "$st" ] && [ "${st#Z}" = "$st" ]
}

proc_gone() { ! proc_alive "$1"; }

# pid_alive PIDFILE: true if PIDFILE names a running process.
pid_alive() { [ -s "$1" ] && proc_alive "$(cat "$1")"; }

# term_wait PID SECONDS: TERM, then KILL if still there after SECONDS.
term_wait() {
  proc_alive "$1" || return 0
  kill "$1" 2>/dev/null || true
  wait_until "$2" proc_gone "$1" || { kill -9 "$1" 2>/dev/null || true; sleep 0.2; }
}

# save_pgid PIDFILE: remembers the process group of the daemon in PIDFILE
# (in PIDFILE.pgid), so that stop_group finds its children even if it died.
save_pgid() { ps -o pgid= -p "$(cat "$1")" | tr -d ' ' > "$1.pgid"; }

# stop_group PIDFILE [SECONDS]: stops the daemon in PIDFILE, then whatever is
# left of its process group: lighttpd may leave its FastCGI children running,
# and an idle mapserv catches SIGTERM but stays blocked in accept(), so they get
# one second before SIGKILL. Never touches the caller's own process group.
stop_group() {
  local f=$1 limit=${2:-10} pgid='' p
  [ -s "$f.pgid" ] && pgid=$(cat "$f.pgid")
  pid_alive "$f" && term_wait "$(cat "$f")" "$limit"
  if [ -n "$pgid" ] && [ "$pgid" -gt 1 ] && [ "$pgid" != "$(ps -o pgid= -p $$ | tr -d ' ')" ]; then
    for p in $(pgrep -g "$pgid" 2>/dev/null); do term_wait "$p" 1; done
  fi
  rm -f "$f" "$f.pgid"
}

# kv NAME VALUE: prints NAME='VALUE', quoted so that sh can source it.
kv() { printf "%s='%s'\n" "$1" "$(printf '%s' "$2" | sed "s/'/'\\\\''/g")"; }
