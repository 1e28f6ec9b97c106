# The two everyday commands: `make run` and `make test`. Each installs what is
# missing, configures and builds first: `make run` (and the demos) only the
# program it starts and the library, `make test` everything.
BUILD    ?= build
SANITIZE ?= build-sanitize
BENCHDIR ?= build-bench
FUZZDIR  ?= build-fuzz
GENERIC  ?= build-generic
CONSUMER ?= build-consumer
INSTALLDIR ?= build-install
PREFIX   ?= /usr/local
SHARED   ?= OFF
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test sanitize bench fuzz clean install generic

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target nestduel
	$(BUILD)/game/nestduel

# The sprites demo, from the repository root (it reads gfx/font.bmp).
.PHONY: demo
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target sprites
	$(BUILD)/examples/sprites/sprites

# The input demo, from the repository root (it reads gfx/font.bmp).
.PHONY: demo-input
demo-input: configure
	cmake --build $(BUILD) -j $(JOBS) --target input
	$(BUILD)/examples/input/input

# The gallery: a poster of every drawing operation, drawn at 32 bits and at
# 16 bits, written from the repository root to $(GALLERY) and beside it with
# "-16", both as 24-bit BMPs (SDL saves every surface without a palette at 24
# bits); with a window it is also shown until Escape.
GALLERY ?= gallery.bmp
.PHONY: gallery
gallery: configure
	cmake --build $(BUILD) -j $(JOBS) --target gallery
	$(BUILD)/examples/gallery/gallery $(GALLERY)

# Redraws the reference pictures (tests/references/, docs/gallery*.png) on
# purpose, after a change to what the library draws has been looked at.
# Never part of make test, which only compares.
.PHONY: references
references: configure
	JOBS=$(JOBS) scripts/update-references.sh $(BUILD)

# The tests on SDL 1.2.15, the same tests again on sdl12-compat, then the
# example consumer built against the installed library four ways.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) scripts/test-sdl12-compat.sh $(BUILD)
	JOBS=$(JOBS) scripts/check-consumer.sh $(CONSUMER)

# The unit tests built for another processor and run under qemu's user
# emulation: s390x (big-endian), arm64, and armhf (32-bit). Each sets up its
# cross compiler and a sysroot of the processor's Debian libraries first,
# when missing (scripts/cross-test.sh); CROSS_ARGS go to the test program.
.PHONY: test-s390x test-arm64 test-armhf
test-s390x test-arm64 test-armhf:
	JOBS=$(JOBS) scripts/cross-test.sh $(@:test-%=%) build-$(@:test-%=%) -- $(CROSS_ARGS)

# The library alone, e.g. make install PREFIX=$$HOME/.local SHARED=ON.
# Only lib/ has install rules, so installing from any build directory puts
# there the library, dux.h, the CMake package and dux.pc, never the tests or
# tools. A static library is installed from $(BUILD), the Release build that
# `make build` and `make test` use, once its `dux` target is up to date: no
# second build of the same library. One that $(BUILD) does not hold (a shared
# library, or $(BUILD) configured with other options) is built alone in
# $(INSTALLDIR). So is any library for the prefix /usr, for which CMake's
# install directories on Debian choose lib/<multiarch>, but only when
# configured with that prefix.
INSTALL_OPTIONS = BUILD_SHARED_LIBS:BOOL=OFF CMAKE_BUILD_TYPE:STRING=Release \
	DUX_GENERIC_ONLY:BOOL=OFF DUX_VECTOR:BOOL=ON DUX_SANITIZE:BOOL=OFF DUX_FUZZ:BOOL=OFF
INSTALL_REUSES_BUILD = $(and $(filter OFF,$(SHARED)),$(filter-out /usr /usr/,$(PREFIX)))
# Expanded in the recipe, after `configure` has written $(BUILD)'s cache.
INSTALL_FROM = $(or $(if $(INSTALL_REUSES_BUILD),$(shell for o in $(INSTALL_OPTIONS); do \
	grep -sqx "$$o" $(BUILD)/CMakeCache.txt || exit 0; done; echo $(BUILD))),$(INSTALLDIR))
install: $(if $(INSTALL_REUSES_BUILD),configure,deps)
	$(if $(filter $(INSTALLDIR),$(INSTALL_FROM)),cmake -S . -B $(INSTALLDIR) \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$(SHARED) \
		-DCMAKE_INSTALL_PREFIX=$(PREFIX) -DDUX_TESTS=OFF -DDUX_TOOLS=OFF)
	cmake --build $(INSTALL_FROM) -j $(JOBS) --target dux
	cmake --install $(INSTALL_FROM) --prefix $(PREFIX)

# The unit tests with every specialised kernel and all vector code off: the
# generic paths alone, and the portable side of each vector kernel.
generic: deps
	cmake -S . -B $(GENERIC) -DCMAKE_BUILD_TYPE=Release -DDUX_GENERIC_ONLY=ON -DDUX_VECTOR=OFF \
		-DDUX_TOOLS=OFF
	cmake --build $(GENERIC) -j $(JOBS) --target dux_tests
	cd $(GENERIC) && ctest --output-on-failure -j $(JOBS) -E '_e2e$$'

sanitize: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DDUX_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# Every row timed twice: by dux_bench_generic, against the library built with
# no fast path and no vector code (its table goes to $(BENCHDIR)/generic.txt,
# its times to generic.json), then by dux_bench, whose one table shows both.
# Google Benchmark flags go through BENCH_ARGS to both runs, e.g.
# make bench BENCH_ARGS=--benchmark_filter=Segment/16
bench:
	@scripts/install-deps.sh bench
	cmake -S . -B $(BENCHDIR) -DCMAKE_BUILD_TYPE=Release -DDUX_BENCH=ON
	cmake --build $(BENCHDIR) -j $(JOBS) --target dux_bench dux_bench_generic
	@rm -f $(BENCHDIR)/generic.json
	@echo "Timing the generic library first ($(BENCHDIR)/generic.txt), then the fast one..."
	$(BENCHDIR)/bench/dux_bench_generic $(BENCH_ARGS) --benchmark_out=$(BENCHDIR)/generic.json \
		--benchmark_out_format=json >$(BENCHDIR)/generic.txt
	$(BENCHDIR)/bench/dux_bench $(BENCH_ARGS) --generic_results=$(BENCHDIR)/generic.json

# The code's layout as .clang-format describes it: `format` rewrites the
# tree to it, `format-check` lists the files that differ and fails.
SOURCES = $(shell git ls-files '*.c' '*.cpp' '*.h')
.PHONY: format format-check
format:
	clang-format -i $(SOURCES)
format-check:
	clang-format --dry-run -Werror $(SOURCES)

# Every libFuzzer target: its seed corpus replayed, then FUZZ_SECONDS of
# fuzzing each, e.g. make fuzz FUZZ_SECONDS=600
fuzz:
	@scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZDIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DDUX_FUZZ=ON -DDUX_TESTS=OFF -DDUX_TOOLS=OFF
	cmake --build $(FUZZDIR) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzzers.sh $(FUZZDIR)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(BENCHDIR) $(FUZZDIR) $(GENERIC) $(CONSUMER) $(INSTALLDIR)
