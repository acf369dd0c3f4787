#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: packages already present are skipped by apt-get itself.
# Extra package names given as arguments are installed the same way (the
# fuzzing target asks for clang's runtimes so). clang itself is always
# installed: the tests check that the sources compile with it.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build ccache pkg-config git
  libsqlcipher-dev sqlcipher sqlite3
  zlib1g-dev libpng-dev libpugixml-dev libcurl4-openssl-dev
  libcairo2-dev libpixman-1-dev libpango1.0-dev libsdl2-dev libx11-dev
  fonts-noto-cjk fonts-wqy-microhei fontconfig
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libssl-dev openssl
  xvfb xauth libxtst-dev python3 nodejs clang
  xdg-utils
  lintian desktop-file-utils appstream dpkg-dev
  strace
  "$@"
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages (${missing[*]}); run as root to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
