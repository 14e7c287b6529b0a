#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the tests, the fuzz targets
# and the demo use, and generates the decimal-comma locales that the tests
# switch to.  Does nothing (and needs no root) when all of it is present.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(
  # Compilers and build tools (clang and its runtime for libFuzzer).
  g++ clang libclang-rt-dev cmake pkg-config make binutils
  # Test and benchmark frameworks.
  libgtest-dev libgmock-dev libbenchmark-dev
  # Libraries the library links.
  libxml2-dev libxslt1-dev libfontconfig-dev libpng-dev libjpeg-dev libgif-dev
  # Peers that open the files the library writes.
  xsltproc libxml2-utils
  # Fonts for the font enumeration and the documents LibreOffice lays out.
  fonts-dejavu-core fonts-liberation2
  locales
)
# LibreOffice: the peer that opens the files the library writes, and the
# office engine (the UNO SDK with its cppumaker, Writer, Calc and Math).  Installed
# without their recommendations, which would pull in the desktop user
# interface and a few hundred packages more.
OFFICE_PACKAGES=(libreoffice-dev libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-math-nogui)
LOCALES=(de_DE.UTF-8 ru_RU.UTF-8)

# The packages of the given list that are not installed.
missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii'; then
      echo "$package"
    fi
  done
}

# "de_DE.UTF-8" is listed by `locale -a` as "de_DE.utf8".
missing_locales() {
  local name installed
  installed=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]')
  for name in "${LOCALES[@]}"; do
    local listed
    listed=$(echo "${name%%.*}.utf8" | tr '[:upper:]' '[:lower:]')
    grep -qx "$listed" <<<"$installed" || echo "$name"
  done
}

install_packages() {
  local missing office
  mapfile -t missing < <(missing_packages "${PACKAGES[@]}")
  mapfile -t office < <(missing_packages "${OFFICE_PACKAGES[@]}")
  if [ "${#missing[@]}" -eq 0 ] && [ "${#office[@]}" -eq 0 ]; then
    echo "setup-deps: all $((${#PACKAGES[@]} + ${#OFFICE_PACKAGES[@]})) packages are installed"
    return
  fi
  export DEBIAN_FRONTEND=noninteractive
  rpt_as_root apt-get update -q
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup-deps: installing ${missing[*]}"
    rpt_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  fi
  if [ "${#office[@]}" -gt 0 ]; then
    echo "setup-deps: installing ${office[*]} (without recommendations)"
    rpt_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${office[@]}"
  fi
}

generate_locales() {
  local missing name
  mapfile -t missing < <(missing_locales)
  if [ "${#missing[@]}" -eq 0 ]; then
    echo "setup-deps: locales ${LOCALES[*]} are installed"
    return
  fi
  echo "setup-deps: generating locales ${missing[*]}"
  for name in "${missing[@]}"; do
    # Enable the commented line of /etc/locale.gen, or add it when absent.
    if grep -qE "^[# ]*${name//./\\.} UTF-8" /etc/locale.gen 2>/dev/null; then
      rpt_as_root sed -i -E "s/^[# ]*(${name//./\\.} UTF-8)/\\1/" /etc/locale.gen
    else
      echo "$name UTF-8" | rpt_as_root tee -a /etc/locale.gen >/dev/null
    fi
  done
  rpt_as_root locale-gen
}

install_packages
generate_locales
