# The two commands of the README, and their helpers.
PRESET ?= release
PREFIX ?= /usr/local
BUILD  := build/$(PRESET)

.PHONY: all deps configure build run test test-asan bench install clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Until the windows exist, the program shown is the command-line calculator.
run: build
	$(BUILD)/src/cli/strivola-calc --help
	$(BUILD)/src/cli/strivola-calc --men 1 10,00

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET)

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	$(BUILD)/bench/strivola_bench
	@scripts/bench-batch $(BUILD)/src/cli/strivola-calc

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build
