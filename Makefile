# The two commands a newcomer needs: `make run` and `make test`. Everything else is CMake.
# Each target first installs the Debian packages of its groups (scripts/install-deps).
BUILD ?= build
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
# Warnings are errors in every build made here (never in a packager's plain cmake build);
# WERROR=OFF turns that off.
WERROR ?= ON

.PHONY: all deps configure build run test stress test-release test-clang test-sanitize fuzz bench \
  install package test-package deb test-deb clean web serve-web test-web bench-web check-format dist test-dist

# configure FOLDER [CMAKE ARGUMENTS]
configure = cmake -S . -B $(1) -G Ninja -DVESTREL_WERROR=$(WERROR) $(2) $(CMAKE_FLAGS) > /dev/null
# The whole suite but the long stress runs; ctest_again: also without the real-window tests,
# which `make test` has run already.
ctest = ctest --test-dir $(1) --output-on-failure --no-tests=error -j $$(nproc) -LE stress
ctest_again = ctest --test-dir $(1) --output-on-failure --no-tests=error -j $$(nproc) -LE 'stress|window'

all: build

deps:
	@scripts/install-deps test

configure: deps
	@$(call configure,$(BUILD))

build: configure
	@cmake --build $(BUILD)

# The program and its data file only: no test tool is installed or built.
run:
	@scripts/install-deps run
	@$(call configure,$(BUILD))
	@cmake --build $(BUILD) --target vestrel vestrel_data_file
	@cd $(BUILD) && ./vestrel $(ARGS)

test: build
	@$(call ctest,$(BUILD))

# The long runs of label stress: the key storm of a million keys (only in a build configured
# with VESTREL_STRESS=ON, so a plain ctest never runs them).
stress: deps
	@$(call configure,$(BUILD),-DVESTREL_STRESS=ON)
	@cmake --build $(BUILD)
	@ctest --test-dir $(BUILD) --output-on-failure -L stress

# The suite built as packagers build it (GCC at -O3) and with clang, each in its own folder,
# without the review tools and benchmarks that the main build compiles.
RELEASE_BUILD ?= build-release
CLANG_BUILD ?= build-clang
test-release:
	@scripts/install-deps test
	@$(call configure,$(RELEASE_BUILD),-DCMAKE_BUILD_TYPE=Release -DVESTREL_EXTRAS=OFF)
	@cmake --build $(RELEASE_BUILD)
	@$(call ctest_again,$(RELEASE_BUILD))
test-clang:
	@scripts/install-deps test clang
	@CC=clang CXX=clang++ $(call configure,$(CLANG_BUILD),-DCMAKE_BUILD_TYPE=Release -DVESTREL_EXTRAS=OFF)
	@cmake --build $(CLANG_BUILD)
	@$(call ctest_again,$(CLANG_BUILD))

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer (the
# build-time generators too; the review tools and benchmarks, which no test runs, are left
# out). The suppressions name memory that system libraries keep. A test that fails is run once
# more: the CUPS server faults test, sixteen programs on the real clock at once, has twice
# outrun its minute under the sanitizers on a loaded machine; a real fault fails both runs.
SANITIZE_BUILD ?= build-san
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize:
	@scripts/install-deps test
	@$(call configure,$(SANITIZE_BUILD),-DVESTREL_SANITIZE=ON -DVESTREL_EXTRAS=OFF)
	@$(SANITIZER_ENV) cmake --build $(SANITIZE_BUILD)
	@$(SANITIZER_ENV) $(call ctest_again,$(SANITIZE_BUILD)) --repeat until-pass:2

# The libFuzzer targets of tests/fuzz, built with clang, each run for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps fuzz
	@CC=clang CXX=clang++ $(call configure,$(FUZZ_BUILD),-DVESTREL_FUZZ=ON -DBUILD_TESTING=OFF)
	@cmake --build $(FUZZ_BUILD) --target fuzzers
	@tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench:
	@scripts/install-deps test bench
	@$(call configure,$(BUILD))
	@cmake --build $(BUILD) --target bench

# The web version: the host build's generators (fonts, meaning tables) and data file first,
# then the program compiled with emscripten (Debian's emcc needs NODE_PATH for acorn), and the
# site in $(WEB_BUILD)/site. The browser test and the web benchmarks also need the host's
# headless program, for the snapshots they compare with.
WEB_BUILD ?= build-web
WEB_PORT ?= 8637
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
# web_site [MORE HOST TARGETS]
define web_site
	@scripts/install-deps web
	@$(call configure,$(BUILD))
	@cmake --build $(BUILD) --target vestrel_fonts meaning_tables vestrel_data_file $(1)
	@$(EMSCRIPTEN_ENV) emcmake cmake -S web -B $(WEB_BUILD) -G Ninja -DVESTREL_HOST_BUILD=$(CURDIR)/$(BUILD) \
	  -DVESTREL_WERROR=$(WERROR) > /dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD)
endef
web:
	$(call web_site)
	@echo "The site is in $(WEB_BUILD)/site; make serve-web serves it."

serve-web: web
	@scripts/serve-web $(WEB_BUILD)/site $(WEB_PORT)

# A whole reading in chromium against the headless program's snapshots, and the page offline.
test-web:
	$(call web_site,vestrel)
	@tests/web/run-browser-test $(BUILD) $(WEB_BUILD)

bench-web:
	$(call web_site,vestrel)
	@tests/web/run-browser-test $(BUILD) $(WEB_BUILD) bench

# The release tarball $(BUILD)/vestrel-VERSION.tar.xz of the last commit, the same bytes every
# time (git archive).
dist:
	@scripts/make-dist $(BUILD)

# The release tarball built as a distribution builds it: unpacked, configured with CMake's
# default generator (Unix Makefiles, written out so that no CMAKE_GENERATOR in the
# environment chooses another) and no Makefile of ours, and its suite run (the real-window
# tests, which make test runs, left out).
DIST_BUILD ?= build-dist
test-dist:
	@scripts/install-deps test
	@rm -rf $(DIST_BUILD) && mkdir -p $(DIST_BUILD)/source
	@tar -xJf "$$(scripts/make-dist $(DIST_BUILD))" -C $(DIST_BUILD)/source --strip-components=1
	@cd $(DIST_BUILD)/source && cmake -S . -B build -G "Unix Makefiles" -DVESTREL_WERROR=$(WERROR) > /dev/null && \
	  cmake --build build -j $$(nproc) > /dev/null && $(call ctest_again,build)

# The C++ sources in the layout of .clang-format (checked only, nothing is changed).
check-format:
	@scripts/install-deps format
	@scripts/check-format

clean:
	@rm -rf $(BUILD) $(RELEASE_BUILD) $(CLANG_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(PACKAGE_BUILD) $(DIST_BUILD) $(DEB_BUILD)

# make install and make package put the same files in the same places below their prefix.
install:
	@scripts/install-deps run
	@$(call configure,$(BUILD))
	@cmake --build $(BUILD) --target vestrel_installation
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages vestrel and vestrel-data, in $(PACKAGE_BUILD)/package/, built as a
# distribution builds them: with its flags and all hardening (dpkg-buildflags), the source's
# folder mapped to "." in everything compiled, every time in the packages SOURCE_DATE_EPOCH
# (the last commit's time; outside git the changelog's date) and modes that do not follow the
# caller's umask; so two builds of the same source in other folders, at other times, give the
# same bytes. Also the release's screenshots, in $(PACKAGE_BUILD)/screenshots/VERSION/.
PACKAGE_BUILD ?= build-package
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || \
  date -u -d "$$(sed -nE 's/^## \[[0-9.]+\] - ([0-9-]+)$$/\1/p' CHANGELOG.md | head -1) 12:00" +%s)
package_flags = $(shell DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))
# The build folder's own name counts as little as the source's (the last map that fits wins).
prefix_maps = -ffile-prefix-map=$(CURDIR)=. -ffile-prefix-map=$(abspath $(PACKAGE_BUILD))=build
PACKAGE_CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DVESTREL_EXTRAS=OFF -DVESTREL_DEBIAN_PACKAGING=ON \
  -DCMAKE_C_FLAGS="$(call package_flags,CPPFLAGS) $(call package_flags,CFLAGS) $(prefix_maps)" \
  -DCMAKE_CXX_FLAGS="$(call package_flags,CPPFLAGS) $(call package_flags,CXXFLAGS) $(prefix_maps)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(call package_flags,LDFLAGS)" -DCMAKE_STRIP=$(CURDIR)/data/install/strip
package:
	@scripts/install-deps package
	@umask 022 && export SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) && \
	  $(call configure,$(PACKAGE_BUILD),$(PACKAGE_CMAKE_FLAGS)) && \
	  cmake --build $(PACKAGE_BUILD) --target vestrel_installation vestrel_screenshots && \
	  rm -f $(PACKAGE_BUILD)/package/*.deb && \
	  cd $(PACKAGE_BUILD) && cpack -G DEB > /dev/null
	@ls $(PACKAGE_BUILD)/package/*.deb

# The packages checked: their contents and control fields, hardening, lintian, the metainfo
# and desktop entry, a whole reading of the program unpacked into a temporary root, and a
# second build of the same source elsewhere that must give the same bytes; and the release
# tarball made twice.
test-package: package
	@tests/package/package_test.sh $(PACKAGE_BUILD)
	@tests/package/reproducible_test.sh $(PACKAGE_BUILD) $(SOURCE_DATE_EPOCH)
	@tests/package/dist_test.sh

# The packager's path: the Debian source package of debian/ and its binary packages vestrel and
# vestrel-data, built by dpkg-buildpackage -us -uc in a clean bookworm chroot that holds only
# the build dependencies (made by mmdebstrap from this machine's apt sources and kept in
# /var/cache/vestrel-deb between runs, VESTREL_DEB_CACHE=… elsewhere), in $(DEB_BUILD)/.
DEB_BUILD ?= build-deb
deb:
	@scripts/install-deps deb
	@scripts/build-deb $(DEB_BUILD)

# The source package built twice with the same bytes, lintian clean at every level, the
# program hardened, and its autopkgtest in a fresh chroot; skipped where no chroot can be made.
test-deb:
	@scripts/install-deps deb
	@tests/package/deb_test.sh $(DEB_BUILD)
