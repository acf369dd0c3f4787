#!/usr/bin/env bash
# Runs the GoogleTest entries of a build folder in other orders than
# `make test` does: every entry with its cases shuffled under each seed
# given, and every case of every entry alone in a process of its own. A test
# that passes only after the ones before it fails here.
#
#   scripts/test-order.sh BUILD_DIR [-j N] [-R REGEX] [--seeds "1 2 3"] [--no-alone] [--no-shuffle]
#
# Only the GoogleTest entries (CTest label "gtest", given by tw_add_test).
# Failures are listed at the end (entry, seed or case); their output is kept
# under BUILD_DIR/test-order/. Exit status 1 when anything failed, 2 when
# nothing was selected to run (no entry matches -R, or no case to run).
set -u

build=${1:?usage: $0 BUILD_DIR [-j N] [-R REGEX] [--seeds LIST] [--no-alone] [--no-shuffle]}
shift
jobs=4
regex=.
seeds="101 202 303 404 505"
alone=1
shuffle=1
while [ $# -gt 0 ]; do
  case $1 in
    -j) jobs=$2; shift 2 ;;
    -R) regex=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --no-alone) alone=0; shift ;;
    --no-shuffle) shuffle=0; shift ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done

build=$(cd "$build" && pwd)
out=$build/test-order
rm -rf "$out"
mkdir -p "$out/logs"

# Each GoogleTest entry's command and working folder: the entries that
# tw_add_test made (CTest label "gtest"). Python tests, CMake commands such
# as test_package_build and other scripts take no --gtest_* options.
(cd "$build" && ctest -N --show-only=json-v1) | python3 -c '
import json, re, sys
regex = re.compile(sys.argv[1])
for t in json.load(sys.stdin)["tests"]:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    cmd = t.get("command") or []
    if not cmd or not regex.search(t["name"]) or "gtest" not in (props.get("LABELS") or []):
        continue
    print("\t".join([t["name"], props.get("WORKING_DIRECTORY") or ".", *cmd]))
' "$regex" > "$out/entries.tsv" || { echo "could not read the CTest entries of $build" >&2; exit 2; }
entries=$(wc -l < "$out/entries.tsv")
if [ "$entries" = 0 ]; then
  echo "no GoogleTest entry of $build matches -R '$regex' (ctest -N -L gtest lists them)" >&2
  exit 2
fi

# One job per line: kind, entry, seed or case.
: > "$out/jobs.tsv"
: > "$out/listing.tsv"
# An entry of one case is run alone only (shuffled it is the same run).
while IFS=$'\t' read -r name wd cmd rest; do
  # shellcheck disable=SC2086
  if ! (cd "$wd" && "$cmd" $rest --gtest_list_tests) < /dev/null > "$out/list.txt" 2>&1; then
    echo "FAIL	list	$name	--gtest_list_tests" >> "$out/listing.tsv"
    cp "$out/list.txt" "$out/logs/$name.list.log"
    continue
  fi
  awk '
    /^[^ ]/ { suite = $1; next }
    /^  / { print suite $1 }' "$out/list.txt" > "$out/cases.txt"
  n=$(wc -l < "$out/cases.txt")
  if [ $shuffle = 1 ] && { [ "$n" -gt 1 ] || [ $alone = 0 ]; }; then
    for s in $seeds; do printf 'shuffle\t%s\t%s\n' "$name" "$s" >> "$out/jobs.tsv"; done
  fi
  if [ $alone = 1 ]; then
    while read -r c; do printf 'alone\t%s\t%s\n' "$name" "$c" >> "$out/jobs.tsv"; done < "$out/cases.txt"
  fi
done < "$out/entries.tsv"

export out
run_one() {
  kind=$1 name=$2 arg=$3
  line=$(awk -F'\t' -v n="$name" '$1 == n' "$out/entries.tsv")
  wd=$(printf '%s' "$line" | cut -f2)
  cmd=$(printf '%s' "$line" | cut -f3-)
  log="$out/logs/$name.$kind.$(printf '%s' "$arg" | tr '/ ' '__').log"
  if [ "$kind" = shuffle ]; then
    flags="--gtest_shuffle --gtest_random_seed=$arg"
  else
    flags="--gtest_filter=$arg"
  fi
  # shellcheck disable=SC2086
  if (cd "$wd" && timeout 900 $cmd $flags) > "$log" 2>&1; then
    echo "ok	$kind	$name	$arg"
    rm -f "$log"
  else
    echo "FAIL	$kind	$name	$arg"
  fi
}
export -f run_one

if [ ! -s "$out/jobs.tsv" ] && [ ! -s "$out/listing.tsv" ]; then
  echo "nothing to run: no case of the $(wc -l < "$out/entries.tsv") entries selected to run alone or shuffled" >&2
  exit 2
fi
cp "$out/listing.tsv" "$out/results.tsv"
tr '\t' '\n' < "$out/jobs.tsv" | xargs -r -d '\n' -n 3 -P "$jobs" bash -c 'run_one "$@"' _ >> "$out/results.tsv"

for kind in shuffle alone; do
  total=$(grep -c "	$kind	" "$out/results.tsv")
  failed=$(grep -c "^FAIL	$kind	" "$out/results.tsv")
  [ "$total" -gt 0 ] && echo "$kind: $((total - failed)) of $total passed"
done
echo "entries: $entries"
if grep -q '^FAIL' "$out/results.tsv"; then
  grep '^FAIL' "$out/results.tsv" | sort
  exit 1
fi
