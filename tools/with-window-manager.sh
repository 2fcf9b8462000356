#!/usr/bin/env bash
# Runs a command with a private X display (Xvfb, 1920 x 1080) that a window
# manager (openbox) manages, and stops both afterwards, whatever the
# command's outcome. QEL_WM_DISPLAY names the display to the command; the
# command's own DISPLAY is left as it was, so that everything else keeps to
# the offscreen platform; QEL_WM_PIDS names the processes of the X server
# and the window manager. The window-system tests (windowsystem_tests) run
# there: where windows stand, which is in front and which has the keyboard,
# as the window manager decides it.
#
#   tools/with-window-manager.sh ctest --output-on-failure
#
# To see what the window manager did: QEL_OPENBOX_DEBUG=--debug-focus (or
# --debug) and QEL_OPENBOX_LOG=<file> keep its log.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 command [argument ...]" >&2; exit 2; }
for program in Xvfb openbox xprop; do
  command -v "$program" >/dev/null || { echo "$0: $program is missing (packages.txt)" >&2; exit 1; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/qel-window-manager.XXXXXX")
server=""
manager=""
stop_display() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
  rm -rf "$scratch" 2>/dev/null || true
}
trap stop_display EXIT

# Xvfb picks a free display number itself and writes it to the pipe once it
# accepts clients.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
server=$!
number=""
read -r -t 30 number <"$scratch/display" || true
if [ -z "$number" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
display=":$number"

# openbox with its defaults, not the user's configuration.
mkdir -p "$scratch/config"
DISPLAY=$display XDG_CONFIG_HOME="$scratch/config" openbox --sm-disable ${QEL_OPENBOX_DEBUG:-} >"${QEL_OPENBOX_LOG:-$scratch/openbox.log}" 2>&1 &
manager=$!
tries=0
until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -ge 300 ] || ! kill -0 "$manager" 2>/dev/null; then
    echo "$0: openbox did not start:" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
  fi
  sleep 0.05
done

export QEL_WM_DISPLAY=$display
# The display's own processes, for a test that makes the machine busy for
# them too (tests/windowsystem/busycpus.h).
export QEL_WM_PIDS="$server $manager"
status=0
"$@" || status=$?
exit "$status"
