# The two commands a newcomer needs: `make run` and `make test`. Everything else is CMake.
BUILD ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test stress test-sanitize fuzz bench install clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@if [ -x $(BUILD)/vestrel ]; then cd $(BUILD) && ./vestrel $(ARGS); \
	else echo "Built the platform layer and its tests; the program itself is not there yet."; fi

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc) -LE stress

# The long runs of label stress: the key storm of a million keys.
stress: build
	@ctest --test-dir $(BUILD) --output-on-failure -L stress

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer (the
# build-time generators too). The suppressions name memory that system libraries keep.
SANITIZE_BUILD ?= build-san
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DVESTREL_SANITIZE=ON $(CMAKE_FLAGS) > /dev/null
	@$(SANITIZER_ENV) cmake --build $(SANITIZE_BUILD)
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $$(nproc) -LE stress

# The libFuzzer targets of tests/fuzz, built with clang, each run for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DVESTREL_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers
	@tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)

bench: build
	@cmake --build $(BUILD) --target bench

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)
