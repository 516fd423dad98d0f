#!/usr/bin/env bash
# Builds the benchmarks and runs every one of them: each program under out/bench and each
# bench/*.sh script (given the build directory). What they print is gathered into one table:
# a line starting with "|" is a row ("| case | measured | baseline | ratio | goal |"), any
# other non-empty line a row of its own under the benchmark's name. A benchmark that fails
# gets a row saying so and the run goes on.
#   scripts/bench.sh [build/linux-x86]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/linux-x86}
preset=$(basename "$build")

if [ ! -f "$build/CMakeCache.txt" ]; then cmake --preset "$preset" >/dev/null || exit 1; fi
cmake --build "$build" --target benchmarks -j4 >/dev/null || { echo "bench: the benchmarks did not build" >&2; exit 1; }

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

gather() {  # name, then the command
    local name=$1 out status line
    shift
    echo "bench: running $name" >&2
    out=$("$@" 2>/dev/null)
    status=$?
    while IFS= read -r line; do
        [ -z "${line// /}" ] && continue
        if [[ $line == \|* ]]; then
            printf '| %s %s\n' "$name" "$line" >>"$rows"
        else
            printf '| %s | %s | | | | |\n' "$name" "$line" >>"$rows"
        fi
    done <<<"$out"
    [ $status -eq 0 ] || printf '| %s | FAILED (exit status %d) | | | | |\n' "$name" "$status" >>"$rows"
}

for program in "$build"/out/bench/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    case $program in *.so | *.dll) continue ;; esac
    gather "$(basename "$program")" "$program"
done
for script in bench/*.sh; do
    [ -f "$script" ] || continue
    gather "$(basename "$script" .sh)" sh "$script" "$build"
done

echo "| benchmark | case | measured (with Crimzor) | baseline, same run | ratio | goal |"
echo "|---|---|---|---|---|---|"
cat "$rows"
