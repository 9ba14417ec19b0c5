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

# Every benchmark program, then one table of every figure against its goal.
bench: build
	@rm -f $(BUILD)/bench-output.txt
	for b in $(BUILD)/bench/bench_*; do \
	  { $$b || echo "figure: $$(basename $$b) failed | - | - | - | - | MISSED"; } | tee -a $(BUILD)/bench-output.txt; \
	done
	@bash scripts/bench-summary $(BUILD)/bench-output.txt

clean:
	rm -rf $(BUILD)
