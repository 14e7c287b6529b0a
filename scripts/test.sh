#!/usr/bin/env bash
# shellcheck disable=SC2317  # the stage functions are called through stage()
# Installs what is needed and runs every check of the project:
#   1. build/       RelWithDebInfo: unit and peer tests (benchmarks are built, not run)
#   2. build-asan/  the same suites under AddressSanitizer and UndefinedBehaviorSanitizer
#   3. build-fuzz/  the libFuzzer targets, built with clang, a few seconds each
#   4. an installed copy of the library used by a CMake and a pkg-config consumer
# Every stage runs even when an earlier one failed; the exit status is non-zero
# when any stage failed, and the last line names the failed stages.
set -uo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

FUZZ_SECONDS=5
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# LibreOffice keeps its profile under HOME; a CI job may start without one.
if [ -z "${HOME:-}" ] || [ ! -w "${HOME}" ]; then
  HOME=$(mktemp -d)
  export HOME
fi

PASSED=()
FAILED=()

stage() {
  local name=$1
  shift
  rpt_say "$name"
  if "$@"; then
    PASSED+=("$name")
  else
    echo "test.sh: stage '$name' FAILED" >&2
    FAILED+=("$name")
  fi
}

main_build() {
  rpt_configure_main &&
    cmake --build "$RPT_ROOT/build" -j "$RPT_JOBS" &&
    ctest --test-dir "$RPT_ROOT/build" -j "$RPT_JOBS" --output-on-failure --no-tests=error
}

# The office engine and its tests run under the sanitizers too wherever
# LibreOffice's SDK is installed (named here, so an older build-asan/ cache
# that left the engine out takes it in).
sanitizer_build() {
  local office=OFF
  if command -v cppumaker >/dev/null || [ -x /usr/lib/libreoffice/sdk/bin/cppumaker ]; then
    office=ON
  fi
  cmake -S "$RPT_ROOT" -B "$RPT_ROOT/build-asan" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DRPTOUT_BUILD_OFFICE="$office" \
    -DCMAKE_CXX_FLAGS="-O1" \
    -DRPTOUT_SANITIZE=ON \
    -DRPTOUT_BUILD_TESTS=ON \
    -DRPTOUT_BUILD_BENCH=OFF \
    -DRPTOUT_BUILD_EXAMPLES=ON \
    -DRPTOUT_BUILD_FUZZ=OFF &&
    cmake --build "$RPT_ROOT/build-asan" -j "$RPT_JOBS" &&
    ctest --test-dir "$RPT_ROOT/build-asan" -j "$RPT_JOBS" --output-on-failure --no-tests=error
}

# Each target starts from an empty corpus; they run side by side.
run_fuzz_targets() {
  local work source name failed=0
  local -a names=() pids=()
  work=$(mktemp -d)
  for source in "$RPT_ROOT"/fuzz/*.cpp; do
    [ -e "$source" ] || continue
    name=$(basename "$source" .cpp)
    mkdir -p "$work/$name/corpus"
    (cd "$work/$name" &&
      "$RPT_ROOT/build-fuzz/fuzz/$name" -max_total_time="$FUZZ_SECONDS" -timeout=10 \
        -artifact_prefix="$RPT_ROOT/build-fuzz/$name-" corpus >log 2>&1) &
    names+=("$name")
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz ${names[$i]}: $(grep -E '^Done [0-9]+ runs' "$work/${names[$i]}/log" || echo ok)"
    else
      echo "fuzz ${names[$i]}: FAILED (input kept as build-fuzz/${names[$i]}-*)" >&2
      tail -n 60 "$work/${names[$i]}/log" >&2
      failed=1
    fi
  done
  rm -rf "$work"
  [ "${#names[@]}" -gt 0 ] || { echo "no fuzz targets found in fuzz/" >&2; return 1; }
  return "$failed"
}

fuzz_build() {
  CC=clang CXX=clang++ cmake -S "$RPT_ROOT" -B "$RPT_ROOT/build-fuzz" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRPTOUT_BUILD_FUZZ=ON \
    -DRPTOUT_BUILD_TESTS=OFF \
    -DRPTOUT_BUILD_BENCH=OFF \
    -DRPTOUT_BUILD_EXAMPLES=OFF \
    -DRPTOUT_SANITIZE=OFF &&
    cmake --build "$RPT_ROOT/build-fuzz" -j "$RPT_JOBS" &&
    run_fuzz_targets
}

# Installs build/ into a fresh prefix and builds a host program against it
# twice, as users of the package would: a CMake project with
# find_package(rptout), and the same source compiled with the flags that
# `pkg-config --cflags --libs rptout` gives.
install_check() {
  local prefix consumer status
  prefix=$(mktemp -d)
  consumer=$(mktemp -d)
  cmake --install "$RPT_ROOT/build" --prefix "$prefix" >/dev/null &&
    cmake -S "$RPT_ROOT/tests/install_consumer" -B "$consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null &&
    cmake --build "$consumer" -j "$RPT_JOBS" &&
    "$consumer/rptout_consumer" &&
    pkg_config_consumer "$prefix" "$consumer/rptout_consumer_pc"
  status=$?
  rm -rf "$prefix" "$consumer"
  return "$status"
}

# A package built with the office engine has rptout-office.pc as well: the
# consumer then links the engine too.
pkg_config_consumer() {
  local prefix=$1 program=$2 flags libdir package=rptout defines=
  export PKG_CONFIG_PATH
  PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name rptout.pc -print -quit)")
  if [ -f "$PKG_CONFIG_PATH/rptout-office.pc" ]; then
    package=rptout-office
    defines=-DRPTOUT_CONSUMER_OFFICE
  fi
  flags=$(pkg-config --cflags --libs "$package") &&
    libdir=$(pkg-config --variable=libdir rptout) || return 1
  echo "pkg-config --cflags --libs $package: $flags"
  # shellcheck disable=SC2086  # the flags are separate words
  c++ -Wall -Wextra -Werror $defines "$RPT_ROOT/tests/install_consumer/main.cpp" $flags -o "$program" &&
    LD_LIBRARY_PATH="$libdir" "$program"
}

if ! bash "$RPT_ROOT/scripts/setup-deps.sh"; then
  echo "test.sh: FAILED: the packages could not be installed" >&2
  exit 1
fi
stage "build and test (build/)" main_build
stage "sanitizer build and test (build-asan/)" sanitizer_build
stage "fuzz targets (build-fuzz/)" fuzz_build
stage "install and consumer build" install_check

echo
if [ "${#FAILED[@]}" -eq 0 ]; then
  echo "test.sh: OK, all ${#PASSED[@]} stages succeeded: ${PASSED[*]}"
  exit 0
fi
printf 'test.sh: FAILED stages (%d of %d): %s\n' "${#FAILED[@]}" "$((${#PASSED[@]} + ${#FAILED[@]}))" "$(IFS=';'; echo "${FAILED[*]}")"
exit 1
