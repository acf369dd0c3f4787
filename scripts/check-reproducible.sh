#!/usr/bin/env bash
# `make check-reproducible`: the Debian package of the commit at HEAD built
# twice, in two fresh clones at paths of different lengths, each in a build
# without tests and without ccache, and the two .deb files compared byte for
# byte. On a difference it names the files that differ and keeps both trees.
#
# Usage: scripts/check-reproducible.sh DIR JOBS
set -euo pipefail

dir=$1 jobs=$2
top=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$dir"
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# One commit for both, whatever HEAD does meanwhile.
commit=$(git -C "$top" rev-parse HEAD)
debs=()
for clone in a "second-clone-with-a-longer-path"; do
  git clone -q --no-local --no-checkout "$top" "$dir/$clone"
  git -C "$dir/$clone" checkout -q --detach "$commit"
  echo "== building the package in $dir/$clone"
  CCACHE_DISABLE=1 cmake -S "$dir/$clone" -B "$dir/$clone/build" -G Ninja -DTARNWICK_TESTS=OFF > /dev/null
  CCACHE_DISABLE=1 cmake --build "$dir/$clone/build" -j "$jobs" --target deb > "$dir/$clone.log" 2>&1 || {
    tail -n 20 "$dir/$clone.log" >&2
    echo "check-reproducible: the build in $dir/$clone failed (log: $dir/$clone.log)" >&2
    exit 1
  }
  debs+=("$(ls "$dir/$clone/build"/tarnwick_*_amd64.deb)")
done
if cmp -s "${debs[0]}" "${debs[1]}"; then
  echo "Reproducible: both builds of $commit gave $(basename "${debs[0]}") ($(sha256sum < "${debs[0]}" | cut -c1-16)...)"
  rm -rf "$dir"
  exit 0
fi
for i in 0 1; do
  mkdir -p "$dir/x$i/DEBIAN"
  dpkg-deb -x "${debs[$i]}" "$dir/x$i/root"
  dpkg-deb -e "${debs[$i]}" "$dir/x$i/DEBIAN"
done
echo "check-reproducible: the two packages differ:" >&2
diff -rq "$dir/x0" "$dir/x1" >&2 || true
echo "(both trees are kept in $dir)" >&2
exit 1
