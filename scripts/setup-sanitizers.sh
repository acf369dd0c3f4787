#!/usr/bin/env bash
# Installs what `make fuzz` and `make check-sanitizers` need beyond the
# normal build: clang with its sanitizer and libFuzzer runtimes. The normal
# build and CI never run it.
set -euo pipefail

PKGS=(clang libclang-rt-dev)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup-sanitizers: missing packages (${missing[*]}); run as root to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
