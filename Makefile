# The README's commands: `make run` and `make test`. Plain `make` builds, running the set-up first on a fresh tree.
.PHONY: all build game run test test-asan clang release bench bench-window bench-framework soak fuzz setup install clean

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

# The game and its resources only: no tests or benchmarks to wait for.
game: build/build.ninja
	cmake --build --preset dev -j $(JOBS) --target nimbet-zindles

run: game
	./build/nimbet-zindles $(RUN_ARGS)

test: build
	ctest --preset dev

build-asan/build.ninja:
	@scripts/setup
	cmake --preset asan

test-asan: build-asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Everything built with clang and its own warnings (as errors); the tests are
# the same as under gcc, so CI builds them here without running them again.
build-clang/build.ninja:
	@scripts/setup
	cmake --preset clang

clang: build-clang/build.ninja
	cmake --build --preset clang -j $(JOBS)

# A packager's Release build (gcc at -O3, whose extra warnings the dev build
# never sees), its warnings as errors; built, not run, in CI.
build-release/build.ninja:
	@scripts/setup
	cmake --preset release

release: build-release/build.ninja
	cmake --build --preset release -j $(JOBS)

# The stripped binary, its resources, the desktop entry, icons, metainfo, man
# page and the assets' licences under PREFIX (DESTDIR is honoured for staging a
# package); the unstripped binary stays in build/.
install: game
	cmake --install build --prefix "$(PREFIX)" --strip

bench: build
	./build/bench/nz_bench

# The game in a full-screen 1920 x 1080 window on Xvfb under openbox, with the
# GL and the software renderer (needs xvfb, openbox and xdotool): frame
# intervals, CPU and late frames after each pick and scene change, one table.
# BENCH_RUNS=3 gives the median of three runs; BENCH_LEVELS=5,16 other levels.
BENCH_RUNS ?= 1
BENCH_LEVELS ?= 5,16,28,41
bench-window: build
	RUNS=$(BENCH_RUNS) LEVELS=$(BENCH_LEVELS) scripts/bench-window

# The rain scene's update beside the same scene in LÖVE (needs love and xvfb);
# BENCH_ARGS=--instructions counts instructions under callgrind instead.
BENCH_ARGS ?=
bench-framework: build
	scripts/bench-framework $(BENCH_ARGS)

# Seeded random play of every level with each zindle of its toolbar, under the
# sanitizers: `make soak SOAK_ARGS="--minutes 10 --seed 7"` (nz_soak --help).
SOAK_ARGS ?=
soak: build-asan/build.ninja
	cmake --build --preset asan -j $(JOBS) --target nz_soak
	./build-asan/nz_soak --logs build-asan/soak-logs $(SOAK_ARGS)

# libFuzzer harnesses, FUZZ_SECONDS each (0: no limit; clang, sanitizers). The
# corpus grows in build-fuzz/corpus; FUZZ_ARGS goes to every harness.
# fuzz_deploy's inputs may grow past the deployment file's 64 KiB bound.
FUZZERS := script deploy shape_body oauth progress saved_files
FUZZ_MAX_LEN_deploy := 131072
FUZZ_SECONDS ?= 5
FUZZ_ARGS ?=
build-fuzz/build.ninja:
	@scripts/setup
	cmake --preset fuzz

fuzz: build build-fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	@for f in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$f && \
	  echo "fuzz_$$f: $(FUZZ_SECONDS) s" && \
	  case $$f in deploy) len=-max_len=$(FUZZ_MAX_LEN_deploy);; *) len=;; esac && \
	  NZ_RESOURCE_DIR=$(CURDIR)/build/resources ./build-fuzz/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) $$len \
	    -print_final_stats=1 -artifact_prefix=build-fuzz/ $(FUZZ_ARGS) build-fuzz/corpus/$$f tests/fuzz/seeds/$$f 2>build-fuzz/fuzz_$$f.log \
	    && grep -h "number_of_executed_units" build-fuzz/fuzz_$$f.log \
	    || { tail -40 build-fuzz/fuzz_$$f.log; exit 1; }; \
	done

clean:
	rm -rf build build-asan build-clang build-release build-tools build-fuzz
