# The front door: every command installs what is missing, configures and builds first.
.PHONY: all setup build test asan bench fuzz run screenshots clean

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

bench: setup
	cmake --preset bench
	cmake --build --preset bench
	@for b in build/bench/bench/*_bench build/bench/bench/*/*_bench; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

# Kelvane on this X11 desktop, or the headless demo when there is none.
run: build
	@scripts/run

# The welcome window in both states and the open menu, as PNG files.
screenshots: build
	build/default/app/kelvane_screenshots build/screenshots

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz
	@mkdir -p build/fuzz/corpus/layout_decode
	build/fuzz/fuzz/layout_decode_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -dict=fuzz/layout.dict \
	  build/fuzz/corpus/layout_decode fuzz/corpus/layout_decode
	@mkdir -p build/fuzz/corpus/agent_push
	build/fuzz/fuzz/agent_push_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -dict=fuzz/layout.dict \
	  build/fuzz/corpus/agent_push fuzz/corpus/agent_push

clean:
	rm -rf build
