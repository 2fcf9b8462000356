#!/usr/bin/env bash
# Runs a command against a private Secret Service: a D-Bus session of its own
# with a freshly started, unlocked gnome-keyring, in a temporary home, so that
# tests of the desktop keyring never touch the user's own keyring.
# QEL_TEST_KEYRING=1 tells the tests that it is there.
#
#   tools/with-test-keyring.sh build/bin/params_tests
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 command [argument ...]" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/qel-keyring.XXXXXX")
trap 'rm -rf "$scratch" 2>/dev/null || true' EXIT
mkdir -m 700 "$scratch/home" "$scratch/run"

# Nothing of the user's own session may leak in: home, runtime folder (where
# a running gnome-keyring has its control socket) and session bus.
export HOME="$scratch/home"
export XDG_RUNTIME_DIR="$scratch/run"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
export QEL_TEST_KEYRING=1

session() {
  # A new login keyring with the password "test", unlocked.
  printf test | gnome-keyring-daemon --foreground --unlock --components=secrets >"$HOME/keyring.log" 2>&1 &
  local daemon=$!
  local tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do
    tries=$((tries + 1))
    if [ "$tries" -ge 200 ] || ! kill -0 "$daemon" 2>/dev/null; then
      echo "gnome-keyring did not start:" >&2
      cat "$HOME/keyring.log" >&2
      kill "$daemon" 2>/dev/null || true
      return 1
    fi
    sleep 0.05
  done
  local status=0
  "$@" || status=$?
  kill "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
  return "$status"
}
export -f session

status=0
dbus-run-session -- bash -c 'session "$@"' qel-keyring "$@" || status=$?
exit "$status"
