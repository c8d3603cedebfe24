# Thin wrapper around CMake. Every target installs what is missing first.
BUILD_DIR      ?= build
ASAN_DIR       ?= build-asan
BENCH_DIR      ?= build-bench
FUZZ_DIR       ?= build-fuzz
FUZZ_SECONDS   ?= 60
JOBS           ?= $(shell nproc)
CMAKE_FLAGS    ?=

.PHONY: all deps build run test test-asan bench fuzz package format clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The Debian package, build/pochetto_VERSION-1_ARCH.deb.
package: build
	cmake --build $(BUILD_DIR) --target package -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD_DIR)/pochetto

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOCHETTO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCHETTO_TESTS=OFF -DPOCHETTO_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@# Only the benchmark programs (not the build's bench_*_autogen folders); any that fails fails the run.
	@status=0; \
	for b in $(BENCH_DIR)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || { echo "$$b failed" >&2; status=1; }; fi; \
	done; \
	bench/startup_commands.sh $(BENCH_DIR) || { echo "bench/startup_commands.sh failed" >&2; status=1; }; \
	exit $$status

# Every fuzz target for FUZZ_SECONDS each (clang, libFuzzer, ASan and UBSan), in its own build folder.
fuzz:
	@scripts/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DPOCHETTO_SANITIZE=ON -DPOCHETTO_FUZZ=ON -DPOCHETTO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(BENCH_DIR) $(FUZZ_DIR)
