# Shared by the scripts in this folder; sourced, never run.
# shellcheck shell=bash

RPT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck disable=SC2034  # used by the scripts that source this file
RPT_JOBS=$(nproc)

rpt_say() {
  printf '\n==> %s\n' "$*"
}

# Runs a command as root: directly when we are root, through sudo on a
# developer machine, and fails with a clear message otherwise.
rpt_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "error: '$*' needs root (run this script as root or install sudo)" >&2
    return 1
  fi
}

# Configures the main build folder.  The demo and the test script share it
# with the same options, so neither invalidates the other's build.
rpt_configure_main() {
  cmake -S "$RPT_ROOT" -B "$RPT_ROOT/build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRPTOUT_BUILD_TESTS=ON \
    -DRPTOUT_BUILD_BENCH=ON \
    -DRPTOUT_BUILD_EXAMPLES=ON \
    -DRPTOUT_BUILD_FUZZ=OFF \
    -DRPTOUT_SANITIZE=OFF
}
