#!/usr/bin/env bash
# Brings the toolchain both builds need onto a Debian machine. Idempotent: it only
# calls apt-get when something is missing, so `make test` stays quick on a ready machine.
set -euo pipefail

want_windows=1
[ "${1:-}" = "--linux-only" ] && want_windows=0

missing=()
have() { command -v "$1" >/dev/null 2>&1; }
pkg_ok() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have cmake || missing+=(cmake)
have make || missing+=(make)
pkg_ok g++-multilib || missing+=(g++-multilib)
# The sanitized build's 32-bit runtimes (g++-multilib brings them on Debian 12; named here so a
# machine that lacks them gets them).
for runtime in libasan.so:lib32asan8 libubsan.so:lib32ubsan1; do
  file=${runtime%%:*} package=${runtime##*:}
  if have gcc; then
    found=$(gcc -m32 -print-file-name="$file" 2>/dev/null)
    [ "$found" != "$file" ] && [ -e "$found" ] && continue
  fi
  missing+=("$package")
done
[ -d /usr/src/googletest/googletest ] || missing+=(googletest)
# The release archives are written by scripts/package.py; their test unpacks them with the
# operator's own tools.
have python3 || missing+=(python3)
have tar || missing+=(tar)
have unzip || missing+=(unzip)
# The hook benchmark marks its counted loop for callgrind (built with the tests, run by hand).
[ -e /usr/include/valgrind/callgrind.h ] || missing+=(valgrind)
if [ "$want_windows" = 1 ]; then
  have i686-w64-mingw32-g++-posix || missing+=(g++-mingw-w64-i686-posix)
  pkg_ok wine32:i386 || missing+=(wine32:i386)
  have wine || missing+=(wine)
  # The tests check the demo's page of a round in a real browser (headless, no display needed).
  have chromium || missing+=(chromium)
  pkg_ok fonts-dejavu-core || missing+=(fonts-dejavu-core)
  # The MSVC-ABI counterparts of tests/msvc_abi are compiled for i686-pc-windows-msvc.
  have clang || missing+=(clang)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" != 0 ]; then
  echo "install-deps: missing ${missing[*]}; run as root to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if printf '%s\n' "${missing[@]}" | grep -q ':i386'; then
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
