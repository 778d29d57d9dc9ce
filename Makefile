# The README's commands: `make run` and `make test`. Plain `make` only builds.
.PHONY: all build run test test-asan bench setup install clean

RUN_ARGS ?=
PREFIX ?= /usr/local
# Compile jobs: one a core, but no more than the free memory holds (a test
# file can take over a gigabyte to compile).
JOBS ?= $(shell awk -v cores=$$(nproc) '/MemAvailable/ { j = int($$2 / 1200000); if (j > cores) j = cores; if (j < 1) j = 1; print j }' /proc/meminfo)

all: build

setup:
	@scripts/setup

build/build.ninja:
	@scripts/setup
	cmake --preset dev

build: build/build.ninja
	cmake --build --preset dev -j $(JOBS)

run: build
	./build/nimbet-zindles $(RUN_ARGS)

test: build
	ctest --preset dev

build-asan/build.ninja:
	@scripts/setup
	cmake --preset asan

test-asan: build-asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The binary, its resources, the desktop entry and the icon under PREFIX
# (DESTDIR is honoured for staging a package).
install: build
	cmake --install build --prefix "$(PREFIX)"

bench: build
	./build/bench/nz_bench

clean:
	rm -rf build build-asan build-tools
