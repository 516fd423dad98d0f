# Two commands for a fresh Debian machine (as root): `make demo` and `make test`.
SHELL := /bin/bash
MAKEFLAGS += --no-print-directory
.PHONY: demo test bench linux windows package release deps deps-linux clean

deps:
	@bash scripts/install-deps.sh

deps-linux:
	@bash scripts/install-deps.sh --linux-only

linux: deps-linux
	@cmake --preset linux-x86 >/dev/null
	@cmake --build --preset linux-x86

windows: deps
	@cmake --preset windows-x86 >/dev/null
	@cmake --build --preset windows-x86

# GAME=cstrike (default), dod or hl2mp: which game's bundled round the demo plays.
GAME ?= cstrike
demo: linux
	@bash scripts/demo.sh build/linux-x86 $(GAME)

test: deps
	@cmake --preset linux-x86 >/dev/null
	@cmake --build --preset linux-x86
	@cmake --build --preset linux-x86 --target benchmarks  # built, not run: they must not rot
	@cmake --preset linux-x86-asan >/dev/null
	@cmake --build --preset linux-x86-asan
	@cmake --preset windows-x86 >/dev/null
	@cmake --build --preset windows-x86
	@bash scripts/run-tests.sh

# Builds every benchmark, runs them all (instruction counts under callgrind) and prints one table.
bench: deps-linux
	@cmake --preset linux-x86 >/dev/null
	@bash scripts/bench.sh build/linux-x86

# The archives an operator downloads: dist/crimzor-<version>-linux.tar.gz and, where mingw-w64
# is installed, dist/crimzor-<version>-windows.zip (`make release` insists on both). Built apart
# from the test builds, plug-in only, with the commit's time inside, so two builds of one commit
# give the same bytes.
package: deps-linux
	@bash scripts/release.sh linux $(if $(shell command -v i686-w64-mingw32-g++-posix),windows)

release: deps
	@bash scripts/release.sh linux windows

clean:
	rm -rf build dist
