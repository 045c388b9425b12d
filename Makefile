# Front door of the KOVA build.
#   make run       render the simulator's main job and print where it went
#   make sim       run the application on the simulated board in a window
#   make test      build and run all tests (sanitized host build + firmware library)
#   make firmware  cross-compile the firmware for the STM32F4
#   make fuzz      build the fuzz targets with clang and run each for FUZZ_SECONDS (default 60)
#   make fuzz-merge  add what fuzz runs found to the corpus in tests/fuzz/corpus/, minimized
#   make deps      install the Debian packages the build needs (as root)
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: all run sim test host-test firmware fuzz fuzz-merge deps clean

all: test

$(BUILD)/sim/Makefile:
	cmake -S . -B $(BUILD)/sim -DCMAKE_BUILD_TYPE=Release -DKOVA_TESTS=OFF

$(BUILD)/test/Makefile:
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=Debug -DKOVA_SANITIZE=ON

$(BUILD)/fw/Makefile:
	cmake -S . -B $(BUILD)/fw -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_TOOLCHAIN_FILE=cmake/arm-none-eabi.cmake

run: $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS)
	$(BUILD)/sim/sim/kova_testcard $(BUILD)/testcard.png

sim: $(BUILD)/sim/Makefile
	cmake --build $(BUILD)/sim -j $(JOBS)
	$(BUILD)/sim/sim/kova_interim $(SIM_ARGS)

firmware: $(BUILD)/fw/Makefile
	cmake --build $(BUILD)/fw -j $(JOBS)

host-test: $(BUILD)/test/Makefile
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)

test: firmware host-test

fuzz:
	bash tools/fuzz.sh $(BUILD)

fuzz-merge:
	bash tools/fuzz.sh --merge $(BUILD)

deps:
	bash tools/install_deps.sh

clean:
	rm -rf $(BUILD)
