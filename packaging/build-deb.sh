#!/usr/bin/env bash
# Builds the Debian package from an installed stage of the build tree: the
# install() rules (packaging/Packaging.cmake) laid under a temporary root,
# stripped as Debian's tools strip, its dependencies found by dpkg-shlibdeps
# and its control file written by dpkg-gencontrol from packaging/control.
#
# Usage: build-deb.sh BUILD_DIR VERSION CHANGELOG_VERSION STUB OUT.deb
# STUB is a program (packaging/deps-stub.cpp) that references every function
# the game looks up in the libraries it opens when first needed: with it
# dpkg-shlibdeps names their packages too, at versions that have them all.
set -euo pipefail

build=$1 version=$2 changelog_version=$3 stub=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)

if [ "$version" != "$changelog_version" ]; then
  echo "build-deb: the project's version is $version but packaging/changelog's top entry is $changelog_version;" \
       "add an entry for $version" >&2
  exit 1
fi

# Reproducible: every time in the package (its files', its members') is the
# changelog's top entry, as Debian's own builds take it.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# Staged outside the build tree, whose checks read every library in it.
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/root
mkdir -p "$stage" "$work/src/debian"
DESTDIR=$stage cmake --install "$build" --prefix /usr > "$work/install.log"

# Debian's stripping (as dh_strip does): debug info off, and the linker's
# notes and compiler comments off the executable and libraries.
private=$stage/usr/lib/games/tarnwick
# The private libraries (none in a build of static libraries).
libs=()
for f in "$private"/*.so; do [ -e "$f" ] && libs+=("$f"); done
for f in "$private"/*; do
  case $f in
    *.so) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$f"; chmod 0644 "$f" ;;
    *) strip --remove-section=.comment --remove-section=.note "$f" ;;
  esac
done
find "$stage" -type d -exec chmod 0755 {} +

# Dependencies: what the installed programs link (the private libraries
# are the package's own), and the libraries opened when first needed.
cp "$here/control" "$work/src/debian/control"
cp "$here/changelog" "$work/src/debian/changelog"
mkdir -p "$stage/DEBIAN"
(
  cd "$work/src"
  # Said of what is meant so: the private libraries carry no version in
  # their names.
  dpkg-shlibdeps -Tdebian/substvars -l"$private" -S"$stage" "$private"/tarnwick ${libs[@]+"${libs[@]}"} "$stub" 2>&1 |
    { grep -v -e 'could avoid a useless dependency' -e "can't extract name and version" -e 'should already be installed' >&2 || true; }
  dpkg-gencontrol -ptarnwick -v"$version" -Tdebian/substvars -P"$stage" -Vmisc:Depends=
)
(cd "$stage" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' | xargs md5sum > DEBIAN/md5sums)
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$out" > /dev/null
echo "Built $out"
