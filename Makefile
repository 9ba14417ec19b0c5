BUILD ?= build
JOBS ?= $(shell nproc)
DATA_DIR ?= $(BUILD)/demo-data
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench docs clean

all: build

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and the demo game: playing the demo never waits for the tests to compile.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target gamehost demo
	$(BUILD)/gamehost run $(BUILD)/demo --data-dir $(DATA_DIR)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The generated references (docs/lua-api.md, docs/scene-format.md): run after changing a registration
# or a template under docs/templates, and commit the result; a test fails while they are stale.
docs: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target gamehost
	bash scripts/update-docs $(BUILD)

# The suite once more, built by the second compiler in a folder of its own with the address and
# undefined-behaviour sanitizers: a memory fault, a leak or undefined behaviour aborts the process it
# happens in, a test program or a gamehost it started, so the test fails.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ASAN_OPTIONS ?= abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
.PHONY: test-sanitize
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAMEHOST_SANITIZE=ON -DGAMEHOST_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=$(SANITIZE_ASAN_OPTIONS) UBSAN_OPTIONS=abort_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 300

# The code that crosses threads (the SDK stand-ins, the callback classes, HomeScreen's answers and ad handlers),
# built by the second compiler with the thread sanitizer in a folder of its own: only the two test
# programs that hold it, so the job stays short. A data race fails the test it happens in.
THREAD_BUILD ?= build-thread
.PHONY: test-thread
test-thread: deps
	cmake -S . -B $(THREAD_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAMEHOST_SANITIZE_THREAD=ON -DGAMEHOST_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(THREAD_BUILD) -j $(JOBS) --target test_sdk test_services
	cd $(THREAD_BUILD) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan-suppressions.txt \
		ctest --output-on-failure -j $(JOBS) --timeout 300 -R '^(CallBacks|HomeScreens|AdPlacements|StandIns)\.'

# Every benchmark program, then one table of every figure against its goal.
bench: build
	@rm -f $(BUILD)/bench-output.txt
	for b in $(BUILD)/bench/bench_*; do \
	  { $$b || echo "figure: $$(basename $$b) failed | - | - | - | - | MISSED"; } | tee -a $(BUILD)/bench-output.txt; \
	done
	@bash scripts/bench-summary $(BUILD)/bench-output.txt

clean:
	rm -rf $(BUILD)
