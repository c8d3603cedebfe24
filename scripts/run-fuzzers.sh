#!/usr/bin/env bash
# Runs every fuzz target of a libFuzzer build for a set time each, one after the other, and prints
# each one's executions per second and findings. Usage: run-fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# The seeds under fuzz/corpus/ are read, never written: what the fuzzer learns goes to
# BUILD_DIR/fuzz-work/TARGET/, what it finds to BUILD_DIR/fuzz-findings/TARGET/.
set -uo pipefail

build=${1:?build folder}
seconds=${2:-60}
shift 2 || true
here=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$here"/fuzz/corpus/*/; do
    targets+=("$(basename "$seeds")")
  done
fi

status=0
printf '%-16s %10s %12s %10s  %s\n' target seconds "exec/s" runs findings
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  work="$build/fuzz-work/$t"
  findings="$build/fuzz-findings/$t"
  log="$build/fuzz-work/$t.log"
  mkdir -p "$work" "$findings"
  if [ ! -x "$exe" ]; then
    echo "$exe is missing" >&2
    status=1
    continue
  fi
  # Inputs as large as the real ones get: settings and film files are a few kilobytes.
  case "$t" in
    settings | film_file | margin) max_len=4096 ;;
    *) max_len=65536 ;;
  esac
  # Several workers would share two cores with nothing gained; one process, its own time limit.
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "$here/fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf '%-16s %10s %12s %10s  %s\n' "$t" "$seconds" "${speed:-?}" "${runs:-?}" "$found"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    echo "  $t: exit $rc; see $log and $findings/" >&2
    status=1
  fi
done
exit $status
