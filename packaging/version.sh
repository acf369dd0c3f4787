#!/bin/sh
# The Debian package's version: the project's version, then "+git" and the
# number of commits up to and including COMMIT (HEAD when none is named).
# A commit always has more commits behind it than any commit before it, so
# apt orders every build after every earlier one (and after the plain
# project version of the builds before this numbering); two clones of one
# commit agree.
#
# Usage: packaging/version.sh SOURCE_DIR PROJECT_VERSION [COMMIT]
# Prints the version; fails with one line where the commits cannot be
# counted (no git checkout, or a shallow clone, whose count is short).
set -eu
src=$1 version=$2 commit=${3:-HEAD}
if ! git -C "$src" rev-parse --git-dir > /dev/null 2>&1; then
  echo "version.sh: $src is no git checkout: the package's version counts its commits" >&2
  exit 1
fi
if [ "$(git -C "$src" rev-parse --is-shallow-repository)" = true ]; then
  echo "version.sh: $src is a shallow clone, whose commits cannot all be counted (git fetch --unshallow)" >&2
  exit 1
fi
printf '%s+git%s\n' "$version" "$(git -C "$src" rev-list --count "$commit")"
