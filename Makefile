# SPDX-License-Identifier: MIT
# Front door of the KOVA build.
#   make run       run the demo on the simulated board: in a window where a display
#                  exists, otherwise the headless tour, whose screens go to build/tour/
#   make sim       run the demo on the simulated board in a window
#   make gallery   rewrite docs/gallery/ (the README's pictures and the screen
#                  test's references) from the tour
#   make test      build and run all tests (sanitized host build + firmware library)
#   make check     build the sanitized host tests and run the fast ones, for the
#                  edit-compile-test loop: all but the allocation sweep and its
#                  check against whole tours, the demo's soaks, the emulated
#                  tours, the library's corpus replay and the tests that build
#                  KOVA again (CHECK_SKIP)
#   make firmware  cross-compile the firmware for the STM32F4
#   make emu       run the demo firmware of each board on the emulated chip with the
#                  tour; its screens go to build/emu/ (build/emu-BOARD/ for another
#                  board) and are compared with the simulator's on the same board
#   make emu-soak  run the demo firmware on the emulated chip under the random
#                  finger for EMU_SOAK_MS of virtual time (default 600000, ten
#                  minutes) with seed EMU_SEED (default 1)
#   make bench     measure the simulator on this host: display fill against a
#                  plain array, each demo window's repaint, the finger held down
#   make fuzz      build the fuzz targets with clang and run each for FUZZ_SECONDS (default 60)
#   make fuzz-merge  add what fuzz runs found to the corpus in tests/fuzz/corpus/, minimized
#   make measurements  measure the firmware and the simulated board and rewrite
#                  docs/measurements.md (MEASURE_ARGS=--long adds the fuzz runs,
#                  the allocation sweep, the whole ctest and a fresh clone's
#                  make test on two cores, timed)
#   make web       build the demo and the examples for the browser into build/web/,
#                  a static folder: python3 -m http.server -d build/web
#   make deps      install the Debian packages the build needs (as root)
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: all run sim gallery bench test check host-test firmware emu emu-soak fuzz fuzz-merge measurements web deps clean

all: test

$(BUILD)/sim/Makefile:
	cmake -S . -B $(BUILD)/sim -DCMAKE_BUILD_TYPE=Release -DKOVA_TESTS=OFF

# The sanitized test build is optimised (-O2 with the asserts kept): the
# sanitizers check the same code, several times faster. Its debug
# information is line tables (-g1), which is what the sanitizers' reports
# read. Its emulator tests run the images of the firmware build in
# $(BUILD)/fw rather than compiling them again in a firmware build of
# their own.
$(BUILD)/test/Makefile:
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1" \
	      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DKOVA_SANITIZE=ON -DKOVA_SANITIZE_DEBUG=-g1 \
	      -DKOVA_EMU_FW_DIR=$(abspath $(BUILD)/fw)

$(BUILD)/fw/Makefile:
	cmake -S . -B $(BUILD)/fw -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/arm-none-eabi.cmake

SIM = $(BUILD)/sim/sim/kova_sim
EMU = $(BUILD)/sim/emu/kova_emu

run: $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS)
	mkdir -p $(BUILD)/tour
	$(SIM) --save-dir $(BUILD)/tour $(SIM_ARGS)

sim: $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS)
	$(SIM) $(SIM_ARGS)

gallery: $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS)
	mkdir -p docs/gallery
	rm -f docs/gallery/*.png
	$(SIM) --headless --save-dir docs/gallery

bench: $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS) --target kova_bench
	$(BUILD)/sim/bench/kova_bench $(BENCH_ARGS)

firmware: $(BUILD)/fw/Makefile
	cmake --build $(BUILD)/fw -j $(JOBS)

# The boards other than the default one (folders of lib/boards/ with a board.cmake).
OTHER_BOARDS = $(filter-out default,$(notdir $(patsubst %/board.cmake,%,$(wildcard lib/boards/*/board.cmake))))

emu: firmware $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS)
	mkdir -p $(BUILD)/tour $(BUILD)/emu
	$(SIM) --headless --save-dir $(BUILD)/tour > /dev/null
	$(EMU) $(BUILD)/fw/kova_demo.elf sim/tour.txt --save-dir $(BUILD)/emu --compare $(BUILD)/tour \
	       --stack-margin 1024 $(EMU_ARGS)
	set -e; for b in $(OTHER_BOARDS); do \
	  mkdir -p $(BUILD)/tour-$$b $(BUILD)/emu-$$b; \
	  $(SIM) --board $$b --headless --save-dir $(BUILD)/tour-$$b > /dev/null; \
	  $(EMU) $(BUILD)/fw/kova_demo_$$b.elf sim/tour.txt --board $$b --save-dir $(BUILD)/emu-$$b \
	         --compare $(BUILD)/tour-$$b --stack-margin 1024 $(EMU_ARGS); \
	done

EMU_SOAK_MS ?= 600000
EMU_SEED ?= 1

emu-soak: firmware $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS) --target kova_emu
	$(EMU) $(BUILD)/fw/kova_demo.elf --soak $(EMU_SOAK_MS) --seed $(EMU_SEED) --stack-margin 1024 $(EMU_ARGS)

host-test: firmware $(BUILD)/test/Makefile
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)

test: firmware host-test

CHECK_SKIP ?= ^(Shards/DemoAllocSweep|Samples/DemoAllocCutOff|Seeds/DemoSoakTest|EmuDemoTest|EmuBoardTourTest|EmuSoakTest|fuzz\.kova\.replay|cmake\.|docs\.|sim\.window)

check: $(BUILD)/test/Makefile
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest -j $(JOBS) -E '$(CHECK_SKIP)'

fuzz:
	bash tools/fuzz.sh $(BUILD)

fuzz-merge:
	bash tools/fuzz.sh --merge $(BUILD)

measurements:
	JOBS=$(JOBS) bash tools/measurements.sh $(MEASURE_ARGS)

# Debian's emscripten runs its helpers with node, which must see Debian's modules.
WEB_NODE_PATH = $(if $(NODE_PATH),$(NODE_PATH),/usr/share/nodejs)

web:
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S web -B $(BUILD)/web-build -DCMAKE_BUILD_TYPE=Release \
	          -DKOVA_WEB_OUT=$(abspath $(BUILD)/web)
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(BUILD)/web-build -j $(JOBS)
	@ls -l $(BUILD)/web

deps:
	bash tools/install_deps.sh

clean:
	rm -rf $(BUILD)
