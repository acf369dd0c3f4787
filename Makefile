# Two entry points do everything on a fresh Debian machine (as root):
#   make run   - set-up, build, start the local server and the game
#   make test  - set-up, build, run every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SHOTS_DIR ?= $(CURDIR)/screenshots
CMAKE_FLAGS ?=
# Further options of the game (ARGS) and of the local server (SERVER_ARGS).
export ARGS SERVER_ARGS

# The crypto benchmark's OpenSSL reference without its AES-NI/PCLMULQDQ
# (CPUID.1:ECX bits 25 and 1) and SHA (CPUID.7:EBX bit 29) instructions:
# bench_crypto compares software paths. bench_crypto_hw compares the
# hardware paths and runs OpenSSL unmasked.
OPENSSL_NO_AES_SHA := ~0x200000200000000:~0x20000000

.PHONY: all setup configure build build-game run server test bench fuzz check-sanitizers check-clang clang-passes package check-reproducible clean

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the game needs (CMake's target `game`: the executable, its
# libraries and asset files), so a first `make run` compiles no test program.
build-game: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target game

# This user's local game server and web API (server/, on this user's ports,
# or on free ones when another program holds those, unless this user's
# server already runs; it stops by itself once the last game that plays on
# it has ended), then the window when there is a display, headless when
# there is none or when the executable cannot open a window on it (exit
# status 3, e.g. a stale DISPLAY). A TERM to make, or Ctrl-C or a closed
# terminal, ends the game at once (make passes no INT or HUP sent to it
# alone on). ARGS go to the game, SERVER_ARGS to the server
# (scripts/run-game.sh).
run: build-game
	@./scripts/run-game.sh $(BUILD_DIR) $(SHOTS_DIR)

# The Debian package build/tarnwick_<version>_amd64.deb (the game, its files,
# the local server and the launcher /usr/games/tarnwick; packaging/).
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target deb

# The package built twice from the commit at HEAD, in two clones at paths of
# different lengths, without ccache (whose cache could hand the second
# build the first one's objects), compared byte for byte; not part of
# `make test`. REPRO_DIR keeps the two clones (removed after a match).
REPRO_DIR ?= $(BUILD_DIR)-reproducible
check-reproducible: setup
	@./scripts/check-reproducible.sh $(REPRO_DIR) $(JOBS)

# The local game server and web API alone, in the foreground, on this
# user's ports (what the game looks for without a settings.conf).
server: setup
	@./scripts/run-server.sh $(SERVER_ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The clang check run (only what changed since its last pass) and its
# passes committed as the seed a fresh clone starts from
# (tests/clang/passed.txt); a stale seed only costs time.
clang-passes: configure
	@cd $(BUILD_DIR) && ctest -R '^test_clang_syntax$$' --output-on-failure
	@cp $(BUILD_DIR)/clang-syntax/passed.txt tests/clang/passed.txt

bench: setup
	@cmake -S . -B $(BUILD_DIR)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=ON > /dev/null
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	@failed=; \
	for b in $$(find $(BUILD_DIR)-bench/bench -type f -executable -name 'bench_*' | sort); do \
	  echo "== $$b"; \
	  case $$b in \
	    */bench_crypto) OPENSSL_ia32cap="$(OPENSSL_NO_AES_SHA)" $$b ;; \
	    *) $$b ;; \
	  esac || failed="$$failed $$b"; \
	done; \
	echo "== bench/server_bench.py"; \
	python3 bench/server_bench.py || failed="$$failed bench/server_bench.py"; \
	echo "== bench/launcher_bench.py"; \
	python3 bench/launcher_bench.py --build-dir $(BUILD_DIR)-bench || failed="$$failed bench/launcher_bench.py"; \
	if [ -n "$$failed" ]; then echo "failed:$$failed" >&2; exit 1; fi

# Not part of `make test` or CI; each builds in a folder of its own. The
# sanitizer build uses the normal compiler (GCC ships both runtimes); `fuzz`
# installs clang and its runtimes first.
SAN_DIR ?= $(BUILD_DIR)-sanitizers
FUZZ_DIR ?= $(BUILD_DIR)-fuzz
FUZZ_SECONDS ?= 60
# Leaks are checked; the suppression file names only leaks inside system
# libraries. Undefined behaviour stops the test that met it. Mesa's software
# GL driver, which SDL's window loads and unloads again, is preloaded so it
# stays mapped until the leak check (unloaded, its allocations could be
# neither named nor suppressed).
SAN_GL_DRIVER := $(wildcard /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so)
SAN_ENV := LD_PRELOAD=$(SAN_GL_DRIVER) \
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:verify_asan_link_order=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Every libFuzzer target of fuzz/ for FUZZ_SECONDS seconds each (clang,
# AddressSanitizer, UndefinedBehaviorSanitizer); findings land in
# $(FUZZ_DIR)/findings and fail the run.
fuzz:
	@./scripts/setup.sh clang libclang-rt-dev
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@./scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The whole test suite built and run under AddressSanitizer (with leak
# checking) and UndefinedBehaviorSanitizer.
check-sanitizers: setup
	@cmake -S . -B $(SAN_DIR) -G Ninja -DTARNWICK_SANITIZE=ON > /dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS)
	@cd $(SAN_DIR) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) --timeout 1800

# The whole test suite built with clang (the normal build's options and
# CMAKE_FLAGS) and run, as `make test` does with GCC; not part of `make
# test`. test_clang_syntax is left out: it runs clang whatever the build's
# compiler, and `make test` runs it.
CLANG_DIR ?= $(BUILD_DIR)-clang
check-clang: setup
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_DIR) -G Ninja $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)
	@cd $(CLANG_DIR) && ctest --output-on-failure -j $(JOBS) -E '^test_clang_syntax$$'

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(SAN_DIR) $(FUZZ_DIR) $(CLANG_DIR) $(REPRO_DIR)
