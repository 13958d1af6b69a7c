# make run: install what is missing, build, play (a window with a display, else headless autoplay).
# make test: install, build, run every test, then the whole suite again under ASan+UBSan,
#            then each fuzzer briefly on its corpus (clang, libFuzzer).
# make fuzz: each fuzzer for FUZZ_SECONDS (default 60), see docs/fuzzing.md.
# make web: the game for a browser in build-web/ (its libraries built once into a cache, see README);
#           make run-web serves it on 127.0.0.1.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
.PHONY: all bootstrap build build-game build-asan build-fuzz run install package test test-release test-web test-asan test-fuzz fuzz bench soak check-assets clean web run-web

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# Only the game, not the tests and benchmarks: what run, install and package need.
build-game: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target pennyvale

build-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

build-fuzz: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

run: build-game
	@scripts/play

web: bootstrap
	@prefix=$$(JOBS=$(JOBS) scripts/web-deps) && cmake --preset web -DPV_WEB_PREFIX="$$prefix" >/dev/null
	@cmake --build --preset web -j $(JOBS)

run-web: web
	@scripts/serve-web build-web

# make install PREFIX=~/.local (DESTDIR is honoured too)
install: build-game
	@cmake --install build --prefix "$(PREFIX)" --strip

# A Debian package in build/packages/
package: build-game
	@cd build && cpack -G DEB -B packages

test: test-release test-web test-asan test-fuzz

# The release suite includes the browser build's tests (label web), so the page is built first.
test-release: build web
	@ctest --preset release

# The engine's unit suites built for the browser, under node.
test-web: web
	@cmake --build --preset web -j $(JOBS) --target web-units
	@ctest --preset web

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan

test-fuzz: build-fuzz
	@ctest --preset fuzz

fuzz: build-fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

bench: build
	@scripts/bench

# Many seeded monkey streams on the sanitizer build; prints events a second and what it found.
soak: build-asan
	@scripts/soak $(EVENTS)

check-assets: build
	@build/pennyvale-assets check assets

clean:
	rm -rf build build-asan build-fuzz build-wasm build-web
