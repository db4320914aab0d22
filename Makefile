# The front door: every command installs what is missing, configures and builds first. Each
# preset's `<name>-build` only builds and its `<name>-run` only runs what is built, so that CI can
# run one preset's suites while the next one builds; the targets run one at a time even under
# `make -j`, since each step spreads over JOBS itself.
.PHONY: all setup packages build test test-run asan asan-build asan-run tsan tsan-build tsan-run \
  debian13 debian13-build debian13-run tidy tidy-run format format-check bench bench-build fuzz \
  fuzz-build fuzz-run run screenshots package clean
.NOTPARALLEL:

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# CI's builds carry line tables only, a developer's the full debug information (CMakeLists.txt),
# and CI compiles the benchmarks within the default build, where they cost only their own files.
CONFIGURE := -DKELVANE_DEBUG_INFO=$(if $(CI),lines,full)
DEFAULT_CONFIGURE := $(CONFIGURE) -DKELVANE_BUILD_BENCH=$(if $(CI),ON,OFF)
FUZZ_SECONDS ?= 60

all: build

# The machine's packages and the Debian 13 root; a build needs only the packages, the suites and
# the build inside the root need the root too.
setup:
	@scripts/setup
packages:
	@scripts/setup --machine

build: packages
	cmake --preset default $(DEFAULT_CONFIGURE)
	cmake --build --preset default -j $(JOBS)

test: setup build test-run
test-run:
	ctest --preset default -j $(JOBS)

asan: setup asan-build asan-run
asan-build: packages
	cmake --preset asan $(CONFIGURE)
	cmake --build --preset asan -j $(JOBS)
asan-run:
	ctest --preset asan -j $(JOBS)

# Kelvane built and its default suite run inside the Debian 13 root that scripts/setup makes
# (build/roots/trixie: its Qt, GCC and CMake, its KWin and GNOME Shell as the desktops' own), so
# that a newer toolchain's warnings and Qt's changes show here first. The build goes to
# build/debian13; the root sees this tree at its own path.
IN_ROOT = scripts/in-debian-root build/roots/trixie $(CURDIR) --
debian13: debian13-build debian13-run
debian13-build: setup
	$(IN_ROOT) sh -c 'cd "$$0" && cmake --preset debian13 $$1 && cmake --build --preset debian13 -j $(JOBS)' $(CURDIR) '$(CONFIGURE)'
debian13-run:
	$(IN_ROOT) sh -c 'cd "$$0" && ctest --preset debian13 -j $(JOBS)' $(CURDIR)

# The suites that run threads (the application's engine queue and sleep path, the Mac window
# list read from several threads) under ThreadSanitizer. The logind tests are left out: the
# private bus daemon they start through QProcess is forked in a way ThreadSanitizer's runtime
# does not survive; the sleep path's hand-off onto the engine queue is tested without a bus.
# The Wayland session's services are left out too: the agent's bus connection and thread are
# ordered by Qt D-Bus and QThread locks that ThreadSanitizer cannot see into; so is the stand-in
# GNOME Shell that answers on a private bus from a thread of its own.
tsan: setup tsan-build tsan-run
tsan-build: packages
	cmake --preset tsan $(CONFIGURE)
	cmake --build --preset tsan -j $(JOBS)
tsan-run:
	ctest --preset tsan -j $(JOBS)

# clang-tidy over every source of the default build, with the checks in .clang-tidy; every
# finding is an error (WarningsAsErrors), and run-clang-tidy exits non-zero when any file has one.
TIDY_DIRS := core|mac|x11|agent|app|tests
tidy: build tidy-run
tidy-run:
	run-clang-tidy -quiet -p build/default -j $(JOBS) \
	  -header-filter='^$(CURDIR)/($(TIDY_DIRS))/' '^$(CURDIR)/($(TIDY_DIRS))/'

# Every C++, Objective-C++ and header file of ours against .clang-format (the Apple stand-in SDK
# under tests/apple/sdk included: it is our own text); `make format` rewrites them in place.
OURS := core mac x11 agent app tests bench fuzz
FORMAT_FILES = $(shell find $(OURS) -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.mm' \
  -o -name '*.h' \) | sort)
format-check:
	@clang-format --version
	@clang-format --dry-run -Werror $(FORMAT_FILES)
	@echo "format-check: $(words $(FORMAT_FILES)) files follow .clang-format"

format:
	clang-format -i $(FORMAT_FILES)

bench-build: packages
	cmake --preset bench $(CONFIGURE)
	cmake --build --preset bench -j $(JOBS)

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
fuzz: fuzz-build fuzz-run
fuzz-build: packages
	cmake --preset fuzz $(CONFIGURE)
	cmake --build --preset fuzz -j $(JOBS)
fuzz-run:
	@found=0; for f in build/fuzz/fuzz/*_fuzzer; do \
	  [ -x "$$f" ] || continue; found=1; name=$$(basename "$$f" _fuzzer); \
	  mkdir -p build/fuzz/corpus/$$name; set -- build/fuzz/corpus/$$name; \
	  [ -d fuzz/corpus/$$name ] && set -- "$$@" fuzz/corpus/$$name; \
	  [ -f fuzz/$$name.dict ] && set -- -dict=fuzz/$$name.dict "$$@"; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -max_len=1048576 -print_final_stats=1 "$$@" || exit 1; \
	done; [ $$found = 1 ] || { echo "fuzz: no fuzz target was built"; exit 1; }

# The Debian 13 root under build/ is entered only in mount namespaces of its own, so nothing of the
# machine is mounted inside it; --one-file-system keeps rm out of anything that ever is.
clean:
	rm -rf --one-file-system build
