#!/bin/sh
# The Debian package's version: the project's version, then "+git" and the
# committer time of COMMIT (HEAD when none is named) in UTC, as
# YYYYMMDD.HHMMSS. Every commit of the project's history is committed after
# the ones before it (nothing is rebased), so apt orders every build after
# every earlier one (and after the plain project version of the builds
# before this numbering); two clones of one commit agree, shallow ones too
# (a shallow clone has its commits' times but not their count).
#
# Usage: packaging/version.sh SOURCE_DIR PROJECT_VERSION [COMMIT]
# Prints the version; fails with one line where SOURCE_DIR is no git
# checkout or has no such commit.
set -eu
src=$1 version=$2 commit=${3:-HEAD}
if ! git -C "$src" rev-parse --git-dir > /dev/null 2>&1; then
  echo "version.sh: $src is no git checkout: the package's version is its commit's time" >&2
  exit 1
fi
stamp=$(TZ=UTC0 git -C "$src" log -1 --format=%cd --date=format-local:%Y%m%d.%H%M%S "$commit" --) || exit 1
printf '%s+git%s\n' "$version" "$stamp"
