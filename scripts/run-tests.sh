#!/usr/bin/env bash
# Runs every suite of every build (Linux, Linux with AddressSanitizer and
# UndefinedBehaviorSanitizer, Windows under wine) and ends with one summary line per build.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
status=0
summaries=()
for build in linux-x86 linux-x86-asan windows-x86; do
  # Tests run in parallel: make wine's prefix once, before any of them starts wine.
  [ "$build" = windows-x86 ] && bash scripts/wine-run.sh cmd /c exit >/dev/null 2>&1
  log="build/$build/ctest.log"
  ctest --preset "$build" 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  failed=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
  if [ -z "$line" ]; then total=0; failed=1; status=1; fi
  summaries+=("$build: $((total - failed)) passed, $failed failed")
done
echo
printf '%s\n' "${summaries[@]}"
exit $status
