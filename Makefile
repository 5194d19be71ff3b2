# The front door: `make run` plays the game, `make test` runs every test. Both install what the machine
# lacks first (scripts/setup), so a fresh clone needs nothing else.
#
#   make run [ARGS="--dev ..."]   build and start the game (build/)
#   make test                     build and run every test through ctest (build/)
#   make bench [BENCH_ARGS=...]   build the benchmarks optimised (build-release/) and run them
#   make bench-window [LEVELS=0-19]  each level's route in a window on two cores of software GL
#   make check                    the tests again under AddressSanitizer and UBSan (build-asan/)
#   make package                  a Debian package of the release build (build-release/), checked by lintian
#   make clean                    remove those three build folders
#
# FD_WERROR=1 in the environment (CI sets it) makes every warning in our own code an error in these
# builds; without it warnings stay warnings, so a newer compiler's new one does not stop a first build.

SHELL := /bin/bash
.DEFAULT_GOAL := help
NPROC := $(shell nproc 2>/dev/null || echo 2)
# The game opens at the splash; ARGS="--scene NAME" starts elsewhere.
ARGS ?=
BENCH_ARGS ?=

# Warnings as errors (FD_WERROR=1) or not; a folder configured the other way is configured again.
WERROR := $(if $(filter 1,$(FD_WERROR)),ON,OFF)

# Configures build folder $(1) with cmake options $(2) when it has no build files yet, or when its
# FD_WERROR setting is not the one asked for; later builds re-run cmake by themselves when a
# CMakeLists.txt changes. Ninja is picked at first configure only (setup may have just installed it); a
# folder keeps the generator it was made with. cmake's progress goes to $(1)/configure.log; its errors
# still reach the terminal.
define configure
	@if [ ! -f $(1)/CMakeCache.txt ] || { [ ! -f $(1)/build.ninja ] && [ ! -f $(1)/Makefile ]; } || \
	    ! grep -qx 'FD_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt; then \
	  gen=(); \
	  if [ ! -f $(1)/CMakeCache.txt ] && command -v ninja >/dev/null; then gen=(-G Ninja); fi; \
	  echo "configure: $(1)/ ($(strip $(2)) -DFD_WERROR=$(WERROR))"; \
	  mkdir -p $(1); \
	  cmake -S . -B $(1) "$${gen[@]}" $(2) -DFD_WERROR=$(WERROR) >$(1)/configure.log || \
	    { echo "configure: failed (full log: $(1)/configure.log)"; exit 1; }; \
	fi
endef

BUILD_FLAGS   := -DCMAKE_BUILD_TYPE=RelWithDebInfo
RELEASE_FLAGS := -DCMAKE_BUILD_TYPE=Release
# Debug keeps assertions on beside the sanitizers.
ASAN_FLAGS    := -DCMAKE_BUILD_TYPE=Debug -DFD_SANITIZE=ON
CTEST         := ctest --output-on-failure --no-tests=error -j$(NPROC)

LEVELS ?=

.PHONY: help setup build run test bench bench-window check package clean

help:
	@sed -n '4,10s/^# \{0,1\}//p' Makefile

setup:
	@scripts/setup

build: setup
	$(call configure,build,$(BUILD_FLAGS))
	@cmake --build build -j$(NPROC)

run: setup
	$(call configure,build,$(BUILD_FLAGS))
	@cmake --build build -j$(NPROC) --target familydays fd_navmesh
	@scripts/run build/app/familydays $(ARGS)

test: build
	@$(CTEST) --test-dir build

# The benchmark program appears once bench/ has sources; until then there is nothing to build.
bench: setup
	@if compgen -G 'bench/*.cpp' >/dev/null; then $(MAKE) --no-print-directory bench-release; \
	else echo "bench: no benchmarks yet (bench/ has no sources)"; fi

.PHONY: bench-release
bench-release:
	$(call configure,build-release,$(RELEASE_FLAGS))
	@cmake --build build-release -j$(NPROC) --target familydays-bench
	@build-release/bench/familydays-bench $(BENCH_ARGS)

# Frame times in the real window (starts a virtual display when there is none): scripts/bench_window.
bench-window: setup
	$(call configure,build-release,$(RELEASE_FLAGS))
	@cmake --build build-release -j$(NPROC) --target familydays
	@scripts/bench_window build-release/app/familydays $(LEVELS) $(ARGS)

# Leaks, overflows and undefined behaviour stop the test that caused them, with a stack trace.
check: setup
	$(call configure,build-asan,$(ASAN_FLAGS))
	@cmake --build build-asan -j$(NPROC)
	@# Software GL starts a raster thread per core in every test that draws; LeakSanitizer stops all
	@# threads at exit to scan them, and with dozens of them in parallel tests its tracer has crashed
	@# once (after the test passed). Four raster threads draw the same pictures.
	@LP_NUM_THREADS=4 ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST) --test-dir build-asan

# The .deb of the optimised build: its dependencies come from the binary's libraries (dpkg-shlibdeps),
# and lintian must find no error in it. The tools it takes are installed for this target only.
PACKAGE_TOOLS := dpkg-dev lintian desktop-file-utils appstream file fakeroot
package:
	@FD_SETUP_EXTRA_PACKAGES="$(PACKAGE_TOOLS)" scripts/setup
	$(call configure,build-release,$(RELEASE_FLAGS))
	@cmake --build build-release -j$(NPROC) --target familydays fd_navmesh fd_changelog fd_manual
	@cd build-release && cpack -G DEB >cpack.log || { tail -n 30 cpack.log; exit 1; }
	@deb=$$(ls -t build-release/familydays_*.deb | head -n 1); \
	  desktop-file-validate packaging/familydays.desktop && \
	  lintian --fail-on error "$$deb" && echo "package: $$deb"

clean:
	rm -rf build build-release build-asan
