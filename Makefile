# The README's commands: `make run` and `make test`. Plain `make` only builds.
.PHONY: all build run test test-asan bench setup clean

RUN_ARGS ?=

all: build

setup:
	@scripts/setup

build/build.ninja:
	@scripts/setup
	cmake --preset dev

build: build/build.ninja
	cmake --build --preset dev

run: build
	./build/nimbet-zindles $(RUN_ARGS)

test: build
	ctest --preset dev

build-asan/build.ninja:
	@scripts/setup
	cmake --preset asan

test-asan: build-asan/build.ninja
	cmake --build --preset asan
	ctest --preset asan

bench: build
	./build/bench/nz_bench

clean:
	rm -rf build build-asan build-tools
