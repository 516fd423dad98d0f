#!/usr/bin/env bash
# Lays out a game directory with Crimzor installed the way an operator would, and runs the
# simulated dedicated server on that game's bundled round: scenarios/<game>.cfg. Beside the
# console's text (<game>-round.txt) it writes the round as a page to look at (<game>-round.html).
#   scripts/demo.sh [BUILD_DIR] [GAME]     GAME: cstrike (default), dod or hl2mp
#   DEMO_DIR=DIR: where the game directory and the two reports go (default BUILD_DIR/demo)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$here" && realpath -m "${1:-build/linux-x86}")"
game_name="${2:-cstrike}"
case "$game_name" in
  cstrike) map=de_dust ;;
  dod) map=dod_avalanche ;;
  hl2mp) map=dm_lockdown ;;
  *) echo "demo: unknown game '$game_name' (cstrike, dod or hl2mp)" >&2; exit 2 ;;
esac
root="$(realpath -m "${DEMO_DIR:-$build/demo}")"
game="$root/$game_name"
rm -rf "$game"
mkdir -p "$game/bin" "$game/addons/crimzor/bin" "$game/addons/metamod" "$game/cfg"
cp "$build/out/images/$game_name/full/server_i486.so" "$game/bin/"
cp "$build/out/plugin/crimzor_mm_i486.so" "$game/addons/crimzor/bin/"
cp "$here/package/addons/metamod/crimzor.vdf" "$game/addons/metamod/"
cp "$here/scenarios/$game_name.cfg" "$game/cfg/demo.cfg"
page="$root/$game_name-round.html"
report="$root/$game_name-round.txt"
rm -f "$page" "$report"
cd "$root"
{ echo "exec demo.cfg"; echo "quit"; } |
  "$build/simds" -game "$game_name" -root "$root" -record "$page" +map "$map" | tee "$report"
[ -s "$page" ] || { echo "demo: no page was written" >&2; exit 1; }
echo
echo "The round as text:    $report"
echo "The round as a page:  $page   (open it in a browser)"
