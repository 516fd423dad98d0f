#!/usr/bin/env bash
# Lays out a Counter-Strike: Source game directory with Crimzor installed the way an operator
# would, and runs the simulated dedicated server on the bundled scenario.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/${1:-build/linux-x86}"
root="$build/demo"
game="$root/cstrike"
rm -rf "$root"
mkdir -p "$game/bin" "$game/addons/crimzor/bin" "$game/addons/metamod" "$game/cfg"
cp "$build/out/images/cstrike/full/server_i486.so" "$game/bin/"
cp "$build/out/plugin/crimzor_mm_i486.so" "$game/addons/crimzor/bin/"
cp "$here/package/addons/metamod/crimzor.vdf" "$game/addons/metamod/"
cp "$here/scenarios/demo.cfg" "$game/cfg/demo.cfg"
cd "$root"
{ echo "exec demo.cfg"; echo "quit"; } | "$build/simds" -game cstrike -root "$root" +map de_dust
