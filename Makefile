# The front door: `make run` plays the game, `make test` runs every test. Both install what the machine
# lacks first (scripts/setup), so a fresh clone needs nothing else.
#
#   make run [ARGS="--dev ..."]   build and start the game (build/)
#   make test                     build and run every test through ctest (build/)
#   make bench [BENCH_ARGS=...]   build the benchmarks optimised (build-release/) and run them
#   make bench-window [LEVELS=0-19]  each level's route in a window on two cores of software GL
#   make check                    the tests again under AddressSanitizer and UBSan (build-asan/), then a
#                                 short fuzz of every loader, 50 store kills and a 60 s monkey
#   make fuzz [FUZZ_SECONDS=600]  fuzz every loader of outside data for that long each (build-fuzz/)
#   make soak                     1,000 store kills and a 10-minute monkey under the sanitizers, then
#                                 the bot's 10 rounds of every level in one optimised process
#   make package                  a Debian package of the release build (build-release/), checked by lintian
#   make clean                    remove the build folders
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

.PHONY: help setup build run test bench bench-window check fuzz soak package clean

help:
	@sed -n '4,15s/^# \{0,1\}//p' Makefile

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
	@# Software GL starts raster threads in every test that draws; LeakSanitizer stops all threads at
	@# exit to scan them, and with raster threads about, its tracer has crashed after a test passed
	@# (with 4 of them as well as with one per core). With none, the drawing thread rasterises itself
	@# and draws the same pictures.
	@$(SANITIZER_ENV) $(CTEST) --test-dir build-asan
	@# The harnesses, briefly: each fuzz target (the mutation loop of this g++ build), the store's
	@# kill test and the monkey over every scene and level.
	@$(SANITIZER_ENV) scripts/fuzz build-asan $(CHECK_FUZZ_SECONDS)
	@$(SANITIZER_ENV) build-asan/soak/store_kill --runs 50
	@$(SANITIZER_ENV) build-asan/app/familydays --headless --monkey $(CHECK_MONKEY_SECONDS) \
	  --seed $(MONKEY_SEED)

SANITIZER_ENV := LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
CHECK_FUZZ_SECONDS ?= 5
CHECK_MONKEY_SECONDS ?= 60
# make check plays one fixed seed, so that a failure there is the change's; make soak a new one each time.
MONKEY_SEED ?= 1
SOAK_KILLS ?= 1000
SOAK_SECONDS ?= 600
SOAK_LEVELS ?= 0-19
SOAK_ROUNDS ?= 10
FUZZ_SECONDS ?= 600

# Coverage-guided fuzzing with clang's libFuzzer in build-fuzz/ (setup installs clang for it), with
# the sanitizers and assertions on. Where clang cannot be had, the mutation loop of build-asan/ runs
# instead over the same targets and seeds.
FUZZ_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DFD_SANITIZE=ON -DFD_LIBFUZZER=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
fuzz:
	@FD_SETUP_FUZZ=1 scripts/setup || echo "fuzz: clang could not be installed; using the mutation loop"
	@if command -v clang++ >/dev/null; then $(MAKE) --no-print-directory fuzz-libfuzzer; \
	else $(MAKE) --no-print-directory fuzz-loop; fi

.PHONY: fuzz-libfuzzer fuzz-loop
fuzz-libfuzzer:
	$(call configure,build-fuzz,$(FUZZ_FLAGS))
	@cmake --build build-fuzz -j$(NPROC) --target fuzz_targets
	@$(SANITIZER_ENV) scripts/fuzz build-fuzz $(FUZZ_SECONDS)

fuzz-loop: setup
	$(call configure,build-asan,$(ASAN_FLAGS))
	@cmake --build build-asan -j$(NPROC) --target fuzz_targets
	@$(SANITIZER_ENV) scripts/fuzz build-asan $(FUZZ_SECONDS)

# Long runs under the sanitizers: the kill test many times, the monkey for minutes on a new seed.
soak: setup
	$(call configure,build-asan,$(ASAN_FLAGS))
	@cmake --build build-asan -j$(NPROC) --target store_kill familydays
	@$(SANITIZER_ENV) build-asan/soak/store_kill --runs $(SOAK_KILLS)
	@seed=$$(od -An -N4 -tu4 /dev/urandom | tr -d ' '); \
	  $(SANITIZER_ENV) build-asan/app/familydays --headless --monkey $(SOAK_SECONDS) --seed $$seed
	@# The play scene's soak measures the process's own memory, so it runs in the optimised build:
	@# the sanitizers' shadow memory and quarantine would swamp the figure.
	$(call configure,build-release,$(RELEASE_FLAGS))
	@cmake --build build-release -j$(NPROC) --target familydays fd_navmesh
	@build-release/app/familydays --headless --autoplay $(SOAK_LEVELS) --rounds $(SOAK_ROUNDS)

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
	rm -rf build build-release build-asan build-fuzz
