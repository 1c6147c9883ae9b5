# The two commands a newcomer needs: `make run` and `make test`. Everything else is CMake.
BUILD ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench install clean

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
	@ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc)

clean:
	@rm -rf $(BUILD)

bench: build
	@cmake --build $(BUILD) --target bench

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)
