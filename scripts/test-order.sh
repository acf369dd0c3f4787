#!/usr/bin/env bash
# Runs the GoogleTest entries of a build folder in other orders than
# `make test` does: every entry with its cases shuffled under each seed
# given, and every case of every entry alone in a process of its own. A test
# that passes only after the ones before it fails here.
#
#   scripts/test-order.sh BUILD_DIR [-j N] [-R REGEX] [--seeds "1 2 3"] [--no-alone] [--no-shuffle]
#
# Failures are listed at the end (entry, seed or case); their output is kept
# under BUILD_DIR/test-order/. Exit status 1 when anything failed.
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

# Each CTest entry's command and working folder (the GoogleTest ones: their
# command is a program, not an interpreter running a script).
(cd "$build" && ctest -N --show-only=json-v1) | python3 -c '
import json, re, sys
regex = re.compile(sys.argv[1])
for t in json.load(sys.stdin)["tests"]:
    cmd = t.get("command") or []
    if not cmd or not regex.search(t["name"]) or "python" in cmd[0].rsplit("/", 1)[-1]:
        continue
    wd = next((p["value"] for p in t.get("properties", []) if p["name"] == "WORKING_DIRECTORY"), "")
    print("\t".join([t["name"], wd or ".", *cmd]))
' "$regex" > "$out/entries.tsv"

# One job per line: kind, entry, seed or case.
: > "$out/jobs.tsv"
# An entry of one case is run alone only (shuffled it is the same run).
while IFS=$'\t' read -r name wd cmd rest; do
  # shellcheck disable=SC2086
  (cd "$wd" && "$cmd" $rest --gtest_list_tests) | awk '
    /^[^ ]/ { suite = $1; next }
    /^  / { print suite $1 }' > "$out/cases.txt"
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

tr '\t' '\n' < "$out/jobs.tsv" | xargs -d '\n' -n 3 -P "$jobs" bash -c 'run_one "$@"' _ > "$out/results.tsv"

entries=$(wc -l < "$out/entries.tsv")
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
