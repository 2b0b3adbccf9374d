# The two commands of the README, and their helpers.
PRESET ?= release
PREFIX ?= /usr/local
BUILD  := build/$(PRESET)

.PHONY: format format-check all deps configure build run screenshot screenshot-check test test-asan test-load fuzz fuzz-long fuzz-build valgrind bench install package test-package clean

all: build

deps:
	@scripts/install-deps

# The prefix is known at build time too: the About box names the folder of
# the documentation it installs.
configure: deps
	@cmake --preset $(PRESET) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# Only the programs and the modules they load (the target programs), not the
# tests: on a fresh clone the window comes in a fraction of the whole build.
run: configure
	@cmake --build --preset $(PRESET) --target programs
	$(BUILD)/bin/strivola

# The pictures of the README and the guide, rendered offscreen; the check
# (run by CI) fails when a committed picture differs from what the windows draw.
screenshot: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/strivola-screenshot docs

screenshot-check: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/strivola-screenshot --check docs

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET)

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# The tests too long for every run (label load): 50 writers at once on a
# PostgreSQL server for a minute.
test-load:
	@$(MAKE) --no-print-directory build PRESET=release
	ctest --preset load

# BASE: another build folder (the previous commit's, say), which the journal
# benchmarks time beside this one in the same run.
bench: build
	$(BUILD)/bin/strivola_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/strivola_window_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/strivola_forecast_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/strivola_table_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/strivola_print_bench
	@scripts/bench-startup $(BUILD)
	@scripts/bench-batch $(BUILD)/bin/strivola-calc
	@scripts/bench-journal $(BUILD) $(BASE)
	@scripts/bench-journal-server $(BUILD) $(BASE) || [ $$? -eq 77 ]  # 77: no PostgreSQL server here

# Each fuzz target for FUZZ_SECONDS seconds (default 60), clang with ASan and
# UBSan; what they find is kept in build/fuzz-corpus/, never in the tree.
FUZZ_SECONDS ?= 60
fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

# Each fuzz target until it has run FUZZ_RUNS inputs (default 10 million) on
# FUZZ_JOBS workers (default 4).
fuzz-long: fuzz-build
	scripts/fuzz --long

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

# The model and sheet tests under valgrind's memcheck, in a debug build.
valgrind: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug
	scripts/valgrind-tests build/debug

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package, in a build folder of its own (build/package: release, installed
# under /usr, no tests), so that switching between make package and make test
# rebuilds nothing.
package: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package
	cd build/package && cpack -G DEB

# Checks that package, installs it into a fresh Debian system that did not build it,
# asks the installed programs there.
test-package: package
	scripts/test-package build/package

# The sources as .clang-format describes them; format-check fails on any difference.
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
format:
	clang-format -i $(SOURCES)
format-check:
	clang-format --dry-run -Werror $(SOURCES)

clean:
	rm -rf build
