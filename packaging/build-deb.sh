#!/usr/bin/env bash
# Builds the Debian package from an installed stage of the build tree: the
# install() rules (packaging/Packaging.cmake) laid under a temporary root,
# stripped as Debian's tools strip, its dependencies found by dpkg-shlibdeps
# and its control file written by dpkg-gencontrol from packaging/control.
# Its version is the project's with the commit's time
# (packaging/version.sh), told in a changelog entry of its own above
# packaging/changelog's.
#
# Usage: build-deb.sh BUILD_DIR VERSION CHANGELOG_VERSION STUB OUT_DIR
# Writes OUT_DIR/tarnwick_<package version>_amd64.deb (and removes the
# packages of earlier builds there). STUB is a program
# (packaging/deps-stub.cpp) that references every function the game looks up
# in the libraries it opens when first needed: with it dpkg-shlibdeps names
# their packages too, at versions that have them all.
set -euo pipefail

build=$1 version=$2 changelog_version=$3 stub=$4 out_dir=$5
here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")

if [ "$version" != "$changelog_version" ]; then
  echo "build-deb: the project's version is $version but packaging/changelog's top entry is $changelog_version;" \
       "add an entry for $version" >&2
  exit 1
fi
package_version=$("$here/version.sh" "$src" "$version")
out=$out_dir/tarnwick_${package_version}_amd64.deb

# Staged outside the build tree, whose checks read every library in it.
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The build's own changelog entry, dated by its commit, above the
# releases'. Reproducible: every time in the package (its files', its
# members') is that entry's, as Debian's own builds take their top entry.
commit=$(git -C "$src" rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
{
  printf 'tarnwick (%s) unstable; urgency=medium\n\n' "$package_version"
  printf '  * Snapshot of commit %s.\n\n' "${commit:0:12}"
  printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$here/changelog" -S Maintainer)" \
    "$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
  cat "$here/changelog"
} > "$work/changelog"

stage=$work/root
mkdir -p "$stage" "$work/src/debian"
DESTDIR=$stage cmake --install "$build" --prefix /usr > "$work/install.log"
gzip -9n < "$work/changelog" > "$stage/usr/share/doc/tarnwick/changelog.gz"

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
cp "$work/changelog" "$work/src/debian/changelog"
mkdir -p "$stage/DEBIAN"
(
  cd "$work/src"
  # Said of what is meant so: the private libraries carry no version in
  # their names.
  dpkg-shlibdeps -Tdebian/substvars -l"$private" -S"$stage" "$private"/tarnwick ${libs[@]+"${libs[@]}"} "$stub" 2>&1 |
    { grep -v -e 'could avoid a useless dependency' -e "can't extract name and version" -e 'should already be installed' >&2 || true; }
  dpkg-gencontrol -ptarnwick -v"$package_version" -Tdebian/substvars -P"$stage" -Vmisc:Depends=
)
(cd "$stage" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' | xargs md5sum > DEBIAN/md5sums)
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
rm -f "$out_dir"/tarnwick_*_amd64.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$out" > /dev/null
echo "Built $out"
