#!/usr/bin/env python3
"""Writes the release archive an operator unpacks into a game directory (cstrike, dod, hl2mp):

    addons/crimzor/bin/<the plug-in>      crimzor_mm_i486.so (linux) or crimzor_mm.dll (windows)
    addons/crimzor/README.txt             the operator's guide
    addons/crimzor/LICENSE.txt
    addons/crimzor/VERSION
    addons/metamod/crimzor.vdf            the loader file Metamod:Source reads at start

The same inputs give the same bytes: entries in a fixed order, one fixed time (SOURCE_DATE_EPOCH
or 1980-01-01), owner root, fixed modes, no name or time in the gzip header. The binary
is stripped so no build path or debug record goes out with it.

  package.py --platform linux|windows --binary FILE --out DIR [--strip TOOL]
"""
import argparse
import gzip
import io
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EARLIEST_ZIP_TIME = 315532800  # 1980-01-01: no zip entry can be older
BINARY_NAMES = {"linux": "crimzor_mm_i486.so", "windows": "crimzor_mm.dll"}


def plugin_version():
    with open(os.path.join(SOURCE, "plugin", "crimzor.h"), encoding="utf-8") as header:
        match = re.search(r'#define\s+CRIMZOR_VERSION\s+"([^"]+)"', header.read())
    if not match:
        sys.exit("package: no CRIMZOR_VERSION in plugin/crimzor.h")
    return match.group(1)


def archive_time():
    """SOURCE_DATE_EPOCH when given (`make package` gives the commit's time), else 1980-01-01."""
    value = os.environ.get("SOURCE_DATE_EPOCH", "")
    return max(int(value), EARLIEST_ZIP_TIME) if value.isdigit() else EARLIEST_ZIP_TIME


def read(path):
    with open(path, "rb") as f:
        return f.read()


def stripped(binary, strip_tool):
    if not strip_tool:
        return read(binary)
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, os.path.basename(binary))
        # A PE image's header carries the time it was written: the archive's time, not the clock's.
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(archive_time()))
        subprocess.run([strip_tool, "--strip-all", "-o", copy, binary], check=True, env=env)
        return read(copy)


def contents(platform, binary, strip_tool):
    """(path, bytes, executable) of every file, in the order they are written."""
    text = lambda data: data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n") if platform == "windows" else data
    files = [
        ("addons/crimzor/bin/" + BINARY_NAMES[platform], stripped(binary, strip_tool), True),
        ("addons/crimzor/LICENSE.txt", text(read(os.path.join(SOURCE, "LICENSE"))), False),
        ("addons/crimzor/README.txt", text(read(os.path.join(SOURCE, "docs", "operators-guide.md"))), False),
        ("addons/crimzor/VERSION", text((plugin_version() + "\n").encode()), False),
        ("addons/metamod/crimzor.vdf", read(os.path.join(SOURCE, "package", "addons", "metamod", "crimzor.vdf")),
         False),
    ]
    return sorted(files)


def directories(files):
    dirs = set()
    for path, _, _ in files:
        parts = path.split("/")[:-1]
        for i in range(1, len(parts) + 1):
            dirs.add("/".join(parts[:i]) + "/")
    return sorted(dirs)


def write_tar(target, files, when):
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        entries = [(d, None, True) for d in directories(files)] + files
        for path, data, executable in sorted(entries, key=lambda e: e[0]):
            info = tarfile.TarInfo(path.rstrip("/"))
            info.mtime = when
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            if data is None:
                info.type = tarfile.DIRTYPE
                info.mode = 0o755
                tar.addfile(info)
            else:
                info.size = len(data)
                info.mode = 0o755 if executable else 0o644
                tar.addfile(info, io.BytesIO(data))
    with open(target, "wb") as out:
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, mtime=0, compresslevel=9) as gz:
            gz.write(raw.getvalue())


def write_zip(target, files, when):
    stamp = time.gmtime(when)[:6]
    with zipfile.ZipFile(target, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        entries = [(d, None, True) for d in directories(files)] + files
        for path, data, executable in sorted(entries, key=lambda e: e[0]):
            info = zipfile.ZipInfo(path, date_time=stamp)
            info.create_system = 3  # Unix, so the modes below are what unzip restores
            if data is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
            else:
                info.external_attr = (0o100755 if executable else 0o100644) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, data)


def main():
    parser = argparse.ArgumentParser(description="Writes Crimzor's release archive for one platform.")
    parser.add_argument("--platform", choices=sorted(BINARY_NAMES), required=True)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--strip", default="")
    args = parser.parse_args()

    version = plugin_version()
    files = contents(args.platform, args.binary, args.strip)
    os.makedirs(args.out, exist_ok=True)
    extension = "tar.gz" if args.platform == "linux" else "zip"
    target = os.path.join(args.out, "crimzor-%s-%s.%s" % (version, args.platform, extension))
    partial = target + ".partial"
    (write_tar if args.platform == "linux" else write_zip)(partial, files, archive_time())
    os.replace(partial, target)
    print(target)


if __name__ == "__main__":
    main()
