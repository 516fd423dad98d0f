#!/usr/bin/env bash
# Builds the plug-in alone for each platform named (linux, windows) and writes its release
# archive into dist/. The builds live under build/release-<platform>, apart from the test builds,
# with the source tree's paths kept out of the binary and the commit's time as every time
# inside (SOURCE_DATE_EPOCH, also the compiler's __DATE__), so two builds of one commit give
# byte-identical archives.
#   scripts/release.sh linux [windows]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
fi
export SOURCE_DATE_EPOCH
mkdir -p dist
for platform in "$@"; do
  case "$platform" in
    linux) toolchain=cmake/linux-x86.cmake ;;
    windows) toolchain=cmake/mingw-i686.cmake ;;
    *) echo "release: unknown platform '$platform' (linux or windows)" >&2; exit 2 ;;
  esac
  build="build/release-$platform"
  rm -rf "$build"  # from scratch: the time inside the binary and the archive is this commit's
  cmake -S . -B "$build" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCRIMZOR_PLUGIN_ONLY=ON -DCRIMZOR_RELEASE=ON -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" --target release_archive -j "${JOBS:-4}"
  for archive in "$build"/dist/crimzor-*-"$platform".*; do
    cp "$archive" dist/
    echo "release: dist/$(basename "$archive")"
  done
done
