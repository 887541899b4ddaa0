#!/usr/bin/env bash
# Installs what is missing, builds, and starts the layout planner
# (./run.sh kitbench starts the track-library editor).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
program="quorvel"
arguments="$*"
if [ $# -gt 0 ]; then
    program="$1"
    shift
fi

# The programs show windows: without a display there is nothing to start them on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "$program needs a graphical desktop, and no display is set (DISPLAY is empty): run it in a desktop session, or without one under a virtual display: xvfb-run ./run.sh${arguments:+ $arguments}" >&2
    exit 1
fi

"$root/scripts/install-deps.sh"
# The programs, their resources and the benchmarks; the tests are built by ./test.sh.
QV_BUILD_TARGETS=qv_programs "$root/scripts/build.sh" release

exe="$root/build/release/bundle/bin/$program"
if [ ! -x "$exe" ]; then
    echo "The program '$program' is not built yet; everything else was built." >&2
    exit 0
fi
exec "$exe" "$@"
