# Everything a fresh Debian machine needs, in three commands:
#   make run       install what is missing, build, start the simulator
#   make test      install what is missing, build with sanitizers, run every test
#   make console   install what is missing, build, start the console client
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
CMAKE_FLAGS ?=

.PHONY: setup build run console test test-build bench clean

setup:
	bash tools/install-deps.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENORA_BUILD_TESTS=OFF -DZENORA_WERROR=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/zenora-aov

console: build
	$(BUILD)/bin/zenora-mcc

# The test build compiles the benchmarks as well: `make run` builds them, so one that no longer
# compiles has to fail here first.
test-build: setup
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENORA_SANITIZE=ON -DZENORA_WERROR=ON -DZENORA_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
