# Two entry points do everything on a fresh Debian machine (as root):
#   make run   - set-up, build, start the game
#   make test  - set-up, build, run every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
SHOTS_DIR ?= $(CURDIR)/screenshots
CMAKE_FLAGS ?=

# The crypto benchmark's OpenSSL reference without its AES-NI/PCLMULQDQ
# (CPUID.1:ECX bits 25 and 1) and SHA (CPUID.7:EBX bit 29) instructions.
OPENSSL_NO_AES_SHA := ~0x200000200000000:~0x20000000

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The window when there is a display; headless when there is none or when
# the executable cannot open a window on it (exit status 3, e.g. a stale
# DISPLAY). Any other status of the window run is the run's own.
NO_WINDOW_STATUS := 3

run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  status=0; $(BUILD_DIR)/app/tarnwick $(ARGS) || status=$$?; \
	  [ $$status -eq $(NO_WINDOW_STATUS) ] || exit $$status; \
	fi; \
	echo "No display found: running headless for 300 frames, screenshots in $(SHOTS_DIR)"; \
	mkdir -p $(SHOTS_DIR); \
	$(BUILD_DIR)/app/tarnwick --headless --frames 300 --screenshot $(SHOTS_DIR)/frame.png --screenshot-every 60 $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B $(BUILD_DIR)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=ON > /dev/null
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	@for b in $$(find $(BUILD_DIR)-bench/bench -type f -executable -name 'bench_*' | sort); do \
	  echo "== $$b"; \
	  case $$b in \
	    */bench_crypto) OPENSSL_ia32cap="$(OPENSSL_NO_AES_SHA)" $$b ;; \
	    *) $$b ;; \
	  esac; \
	done

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench
