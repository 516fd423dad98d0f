#!/bin/sh
# Instructions per hooked call and per idle server frame, counted by callgrind inside
# hook_bench's measured loop only (machine-independent, unlike the timings hook_bench prints).
# Prints rows of the benchmark table (scripts/bench.sh): | case | measured | baseline | ratio | goal |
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

# Instructions per call inside one function of the plug-in, callees included.
inside() {  # scenario calls function
    n=$(callgrind_annotate --inclusive=yes --threshold=100 "$out/$1" 2>/dev/null |
        grep -F "$3" | head -n 1 | sed 's/^ *\([0-9,]*\).*/\1/' | tr -d ,)
    echo $(( ${n:-0} / $2 ))
}

plain=$(count plain 100000)
printf '| hooked call: plain virtual call | %s instr | | | |\n' "$plain"
for s in unhooked_instance one_hook one_hook_floor 64_instances; do
    n=$(count $s 100000)
    printf '| hooked call: %s | %s instr | %s instr (plain call) | +%s | |\n' "$s" "$n" "$plain" $((n - plain))
done
frames=2000
idle=$(count idle_frame $frames)
bare=$(count idle_frame_bare $frames)
own=$(inside idle_frame $frames 'CrimzorPlugin::GameFrame(')
printf '| idle frame, no players: whole server frame | %s instr | %s instr (without the plug-in) | +%s | |\n' "$idle" "$bare" $((idle - bare))
pump=$(inside idle_frame $frames 'CTimerMngr::RunDue(')
printf "| idle frame: the plug-in's own code beside the hook function (its GameFrame handler, callees included) | %s instr | | | at most 30 |\n" "$own"
printf "| idle frame: of that, the timer list's pump past its 0.1 s gate (CTimerMngr::RunDue, every few frames) | %s instr | | | |\n" "$pump"
