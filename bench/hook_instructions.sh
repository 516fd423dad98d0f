#!/bin/sh
# Instructions per hooked call and per idle server frame, counted by callgrind inside
# hook_bench's measured loop only (machine-independent, unlike the timings hook_bench prints).
#   bench/hook_instructions.sh [build/linux-x86]
set -eu
build=${1:-build/linux-x86}
cmake --build "$build" --target hook_bench >/dev/null
bench="$build/out/bench/hook_bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {  # scenario calls -> instructions per call
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/$1" "$bench" "$1" "$2" >/dev/null 2>&1
    total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p;s/^summary: *\([0-9]*\).*/\1/p' "$out/$1" | head -n 1)
    echo $((total / $2))
}

plain=$(count plain 100000)
printf '%-18s %6s instructions per call\n' plain "$plain"
for s in unhooked_instance one_hook one_hook_floor 64_instances; do
    n=$(count $s 100000)
    printf '%-18s %6s instructions per call (%s above the plain call)\n' "$s" "$n" $((n - plain))
done
printf '%-18s %6s instructions per frame\n' idle_frame "$(count idle_frame 2000)"
