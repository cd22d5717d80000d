# The one entry point. `make play` and `make test` each install what is missing, build and run.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
PACKAGES := $(shell grep -v '^\#' packages.txt)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
WERROR := $(if $(filter true,$(CI)),ON,OFF)
HEADLESS_ENV := SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

.PHONY: all deps release debug fuzz-build play test bench playtest screenshots trailers gallery fuzz format clean

all: release

# Installs the Debian packages that are not installed yet; a second run installs nothing.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# A release build of the named targets (all of them by default).
release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DARDENT_WERROR=$(WERROR) >/dev/null
	cmake --build build/release -j $(JOBS) $(if $(TARGETS),--target $(TARGETS))

debug: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DARDENT_SANITIZE=ON -DARDENT_WERROR=$(WERROR) >/dev/null
	cmake --build build/debug -j $(JOBS)

play:
	@$(MAKE) --no-print-directory release TARGETS=ardentfall
	./build/release/src/app/ardentfall $(ARGS)

# The fuzzers: clang's libFuzzer over the parsers of outside input, sanitizers on (tools/fuzz/).
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARDENT_FUZZ=ON -DARDENT_WERROR=$(WERROR) >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzzers

# Every test, then each fuzzer for a fixed number of inputs.
FUZZ_RUNS ?= 20000
test: debug fuzz-build
	cd build/debug && $(HEADLESS_ENV) ctest --output-on-failure -j $(JOBS)
	tools/fuzz/run.sh build/fuzz runs $(FUZZ_RUNS)

# Each fuzzer for FUZZ_SECONDS; what it learns stays in build/fuzz/fuzz-corpus for the next run.
FUZZ_SECONDS ?= 300
fuzz: fuzz-build
	tools/fuzz/run.sh build/fuzz seconds $(FUZZ_SECONDS)

bench:
	@$(MAKE) --no-print-directory release TARGETS=ardentfall-bench >/dev/null
	@$(HEADLESS_ENV) ./build/release/tools/ardentfall-bench

playtest:
	@$(MAKE) --no-print-directory release TARGETS=ardentfall-playtest >/dev/null
	$(HEADLESS_ENV) ./build/release/tools/ardentfall-playtest $(ARGS)

screenshots:
	@$(MAKE) --no-print-directory release TARGETS=ardentfall-screenshots >/dev/null
	$(HEADLESS_ENV) ./build/release/tools/ardentfall-screenshots --out build/screenshots

# Films the cross-promotion trailers from the game's scenes into assets/trailers/ (the shipped clips).
trailers:
	@$(MAKE) --no-print-directory release TARGETS=ardentfall-trailers >/dev/null
	$(HEADLESS_ENV) ./build/release/tools/ardentfall-trailers --out assets/trailers

gallery:
	@$(MAKE) --no-print-directory release TARGETS=ardentfall-gallery >/dev/null
	@mkdir -p build/gallery
	$(HEADLESS_ENV) ./build/release/tools/ardentfall-gallery --out build/gallery

# Formats every C++ source with the root .clang-format; `make test` fails on a file it would change.
format: deps
	find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -P $(JOBS) -n 16 clang-format -i

clean:
	rm -rf build
