#!/usr/bin/env bash
# Runs every libFuzzer target of a `make fuzz` build for SECONDS each.
# Seeds: tests/fuzz/inputs/<name>/ (read only); the growing corpus stays in
# the build folder. A finding (crash, leak, time-out, memory blow-up) is
# written to <build>/findings/ and reported; keep it as a regression input by
# copying it to tests/fuzz/inputs/<name>/ once the reader is mended.
# Usage: run-fuzz.sh BUILD_DIR SECONDS
set -uo pipefail

build=${1:?build folder}
seconds=${2:-60}
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/findings" "$build/corpus"

failed=()
targets=$(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' | sort)
if [ -z "$targets" ]; then
  echo "run-fuzz: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
for exe in $targets; do
  name=${exe##*/fuzz_}
  corpus="$build/corpus/$name"
  seeds="$src/tests/fuzz/inputs/$name"
  mkdir -p "$corpus"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  echo "== fuzz_$name for ${seconds}s"
  # Leaks inside system libraries only (fontconfig and friends).
  if ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
     LSAN_OPTIONS="suppressions=$src/tests/sanitizers/lsan.supp:print_suppressions=0" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
            -print_final_stats=0 -artifact_prefix="$build/findings/$name-" "${args[@]}" \
            > "$build/findings/$name.log" 2>&1; then
    echo "   no finding ($(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$build/findings/$name.log" | tail -1)s)"
  else
    echo "   FINDING: see $build/findings/$name.log and $build/findings/$name-*" >&2
    tail -n 30 "$build/findings/$name.log" >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s with no finding"
