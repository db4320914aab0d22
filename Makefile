# The front door: every command installs what is missing, configures and builds first.
.PHONY: all setup build test asan tsan tidy bench bench-build fuzz run screenshots package clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

all: build

setup:
	@scripts/setup

build: setup
	cmake --preset default
	cmake --build --preset default

test: build
	ctest --preset default -j $(JOBS)

asan: setup
	cmake --preset asan
	cmake --build --preset asan
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

# The suites that run threads (the application's engine queue and sleep path, the Mac window
# list read from several threads) under ThreadSanitizer. The logind tests are left out: the
# private bus daemon they start through QProcess is forked in a way ThreadSanitizer's runtime
# does not survive; the sleep path's hand-off onto the engine queue is tested without a bus.
# The Wayland session's services are left out too: the agent's bus connection and thread are
# ordered by Qt D-Bus and QThread locks that ThreadSanitizer cannot see into; so is the stand-in
# GNOME Shell that answers on a private bus from a thread of its own.
tsan: setup
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan -j $(JOBS)

# clang-tidy over every source of the default build, with the checks in .clang-tidy.
tidy: build
	run-clang-tidy -quiet -p build/default -j $(JOBS) \
	  -header-filter='^$(CURDIR)/(core|mac|x11|agent|app|tests)/' '^$(CURDIR)/(core|mac|x11|agent|app|tests)/'

bench-build: setup
	cmake --preset bench
	cmake --build --preset bench

bench: bench-build
	@for b in build/bench/bench/*_bench build/bench/bench/*/*_bench; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

# Kelvane on this X11 desktop, or the headless demo when there is none.
run: build
	@scripts/run

# The welcome window in both states and the open menu, as PNG files.
screenshots: build
	build/default/app/kelvane_screenshots build/screenshots

# The Debian package, build/default/package/kelvane_<version>_<arch>.deb (CPack from the default
# build), and the screenshots its metainfo names, in build/screenshots.
package: screenshots
	cd build/default && cpack
	@ls build/default/package/*.deb

# Every fuzz target for FUZZ_SECONDS each, from its seeds in fuzz/corpus/<name> (with the
# dictionary fuzz/<name>.dict when there is one); what it finds is kept in build/fuzz/corpus.
fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz
	@found=0; for f in build/fuzz/fuzz/*_fuzzer; do \
	  [ -x "$$f" ] || continue; found=1; name=$$(basename "$$f" _fuzzer); \
	  mkdir -p build/fuzz/corpus/$$name; set -- build/fuzz/corpus/$$name; \
	  [ -d fuzz/corpus/$$name ] && set -- "$$@" fuzz/corpus/$$name; \
	  [ -f fuzz/$$name.dict ] && set -- -dict=fuzz/$$name.dict "$$@"; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -max_len=1048576 -print_final_stats=1 "$$@" || exit 1; \
	done; [ $$found = 1 ] || { echo "fuzz: no fuzz target was built"; exit 1; }

clean:
	rm -rf build
