#!/usr/bin/env bash
# Lays out a game directory with Crimzor installed the way an operator would, and runs the
# simulated dedicated server on that game's bundled round: scenarios/<game>.cfg.
#   scripts/demo.sh [BUILD_DIR] [GAME]     GAME: cstrike (default), dod or hl2mp
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/${1:-build/linux-x86}"
game_name="${2:-cstrike}"
case "$game_name" in
  cstrike) map=de_dust ;;
  dod) map=dod_avalanche ;;
  hl2mp) map=dm_lockdown ;;
  *) echo "demo: unknown game '$game_name' (cstrike, dod or hl2mp)" >&2; exit 2 ;;
esac
root="$build/demo"
game="$root/$game_name"
rm -rf "$root"
mkdir -p "$game/bin" "$game/addons/crimzor/bin" "$game/addons/metamod" "$game/cfg"
cp "$build/out/images/$game_name/full/server_i486.so" "$game/bin/"
cp "$build/out/plugin/crimzor_mm_i486.so" "$game/addons/crimzor/bin/"
cp "$here/package/addons/metamod/crimzor.vdf" "$game/addons/metamod/"
cp "$here/scenarios/$game_name.cfg" "$game/cfg/demo.cfg"
cd "$root"
{ echo "exec demo.cfg"; echo "quit"; } | "$build/simds" -game "$game_name" -root "$root" +map "$map"
